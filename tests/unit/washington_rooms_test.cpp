// The Washington rooms' clips, compiled from art/rooms: what the engine takes from a room clip
// beyond the names in the art checker's table. One frame (a room with more stops the engine); a
// walk range on the stage and clear of the inventory bar (y 528 down); perspective lines that
// come as a pair, the near one lower; named children that the save code keeps ("mc..."); and
// something that moves.
#include <gtest/gtest.h>

#include <string>

#include "rooms/room_table.h"
#include "runtime/art_library.h"
#include "runtime/clip.h"

namespace {

class WashingtonRoomsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(library_.loadDirectory(VANTOR_ASSET_DIR "/art", &error)) << error;
        ASSERT_TRUE(library_.validateReferences(&error)) << error;
    }
    rt::Library library_;
};

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

TEST_F(WashingtonRoomsTest, RoomClipsHoldOneFrameAWalkRangeAboveTheBarAndSomeLife) {
    int rooms = 0;
    for (const rooms::RoomRow* room : rooms::MapRooms()) {
        if (std::string(room->region) != "WASHINGTON") continue;
        ++rooms;
        SCOPED_TRACE(room->clip);
        const rt::SymbolDef* def = library_.findSymbol(room->clip);
        ASSERT_TRUE(def);
        EXPECT_EQ(def->totalFrames, 1);
        auto clip = library_.createClip(room->clip);
        ASSERT_TRUE(clip);

        rt::DisplayObject* walk = clip->getChildByName("mcWalkRange");
        ASSERT_TRUE(walk);
        const rt::Rect r = walk->getRect(clip.get());
        EXPECT_GE(r.left(), 0);
        EXPECT_LE(r.right(), 800);
        EXPECT_GE(r.top(), 0);
        EXPECT_LE(r.bottom(), 520);
        EXPECT_GE(r.width, 300);  // a floor, not a sliver
        EXPECT_GE(r.height, 60);

        rt::DisplayObject* front = clip->getChildByName("mcProximityLineFront");
        rt::DisplayObject* bottom = clip->getChildByName("mcProximityLineBottom");
        EXPECT_EQ(front == nullptr, bottom == nullptr);
        if (front && bottom) {
            EXPECT_GT(front->y(), bottom->y());
        }

        bool moves = false;
        for (int i = 0; i < clip->numChildren(); ++i) {
            rt::DisplayObject* c = clip->getChildAt(i);
            const std::string& name = c->name();
            EXPECT_TRUE(startsWith(name, "mc") || startsWith(name, "instance")) << name;
            if (auto* child = dynamic_cast<rt::Clip*>(c)) moves = moves || child->totalFrames() > 1;
        }
        EXPECT_TRUE(moves) << "no looping child";
    }
    EXPECT_EQ(rooms, 7);
}

}  // namespace
