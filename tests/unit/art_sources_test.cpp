// Art compiled from sources by tools/artc, loaded with the runtime's strict loader: the item
// template, guides and walk range of an example room, a caption, a track's tween, and the rigged
// test character's labels and loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/art_library.h"
#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace {

// Gives null for a null parent or one that is not a container, so a missing parent reads as a
// missing child.
rt::DisplayObject* child(rt::DisplayObject* o, const std::string& name) {
    auto* c = o ? o->asContainer() : nullptr;
    return c ? c->getChildByName(name) : nullptr;
}

// Names come in child index order, so comparing the result with a list checks the stacking as well
// as which children exist.
std::vector<std::string> childNames(rt::Clip& clip) {
    std::vector<std::string> out;
    for (int i = 0; i < clip.numChildren(); ++i) out.push_back(clip.getChildAt(i)->name());
    return out;
}

class ArtSourcesTest : public ::testing::Test {
protected:
    // Both libraries must load and resolve their references first; a failed ASSERT here is fatal,
    // so gtest skips the test body and prints the loader's own message.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(room_.loadDirectory(VANTOR_ART_FIXTURES, &error)) << error;
        ASSERT_TRUE(room_.validateReferences(&error)) << error;
        ASSERT_TRUE(game_.loadDirectory(VANTOR_ASSET_DIR "/art", &error)) << error;
        ASSERT_TRUE(game_.validateReferences(&error)) << error;
    }
    rt::Library room_, game_;
};

TEST_F(ArtSourcesTest, TheRoomCarriesItsItemGuidesAndWalkRange) {
    auto room = room_.createClip("mcCuartoPrueba");
    ASSERT_TRUE(room);
    ASSERT_TRUE(child(room.get(), "mcWalkRange"));
    auto* guide = child(room.get(), "mcGuiaPuerta");
    ASSERT_TRUE(guide && guide->asClip());
    EXPECT_EQ(guide->x(), 640);
    EXPECT_EQ(guide->y(), 480);

    auto* lamp = child(room.get(), "mcLampara")->asClip();
    ASSERT_TRUE(lamp);
    ASSERT_TRUE(lamp->gotoAndStop("Escenary"));
    EXPECT_EQ(childNames(*lamp), (std::vector<std::string>{"mcSombra", "mcGraph", "mcBase",
                                                           "mcDrag", "mcTarget", "mcPanel"}));
    // Looked up after the move to "Escenary" and again after the move to "Inventory", since each
    // label has its own set of children and a pointer from one need not serve the other.
    auto* graph = child(lamp, "mcGraph")->asClip();
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->hasLabel("Normal"));
    ASSERT_TRUE(lamp->gotoAndStop("Inventory"));
    EXPECT_EQ(childNames(*lamp), (std::vector<std::string>{"mcFondo", "mcGraph", "mcDrag"}));
    // Both labels have a child named mcGraph, so only the symbol's class name tells that this is
    // the inventory picture.
    EXPECT_EQ(child(lamp, "mcGraph")->asClip()->symbol()->className, "mcLampara_Inventory");
}

TEST_F(ArtSourcesTest, CaptionsAndTracksPlayAsWritten) {
    auto sign = room_.createClip("mcCartel");
    ASSERT_TRUE(sign);
    const std::vector<std::pair<std::string, std::string>> shown = {
        {"Ruso", "Выход"}, {"Chino", "Exit"}, {"Japones", "Exit"}, {"Spanish", "Salida"}};
    for (const auto& [label, text] : shown) {
        ASSERT_TRUE(sign->gotoAndStop(label)) << label;
        auto* t = dynamic_cast<rt::TextField*>(child(sign.get(), "txtTexto"));
        ASSERT_TRUE(t) << label;
        EXPECT_EQ(t->text(), text) << label;
    }
    // Alpha 0.2 at frame 1 to 1 at frame 11: one motion tween, halfway at frame 6.
    auto light = room_.createClip("mcLuz");
    ASSERT_TRUE(light);
    light->gotoAndStop(6);
    // Frame 6 is 5 of the 10 steps from frame 1 to frame 11: 0.2 + 0.8 * 5 / 10 = 0.6. The
    // tolerance only absorbs floating-point rounding.
    EXPECT_NEAR(child(light.get(), "mcBrillo")->alpha(), 0.6, 1e-9);
}

TEST_F(ArtSourcesTest, TheTestWalkerHasEveryViewAndItsCyclesLoop) {
    auto walker = game_.createClip("mcTestWalker");
    ASSERT_TRUE(walker);
    for (const char* label : {"Stand_Front", "Stand_Back", "Stand_Lateral_D", "Stand_Lateral_I",
                              "Walk_Front", "Walk_Back", "Walk_Lateral_D", "Walk_Lateral_I"})
        EXPECT_TRUE(walker->hasLabel(label)) << label;
    // Each cycle of 16 frames: the same parts on every frame, and the step from its last frame
    // back to its first no bigger than the largest step inside it.
    for (const char* label : {"Walk_Front", "Walk_Lateral_D", "Walk_Lateral_I"}) {
        ASSERT_TRUE(walker->gotoAndStop(label));
        const int first = walker->currentFrame();
        // Moves the walker itself to the frame, then flattens its parts in child order, three
        // numbers each: part i starts at index 3 * i.
        auto pose = [&](int frame) {
            walker->gotoAndStop(frame);
            std::vector<double> v;
            for (int i = 0; i < walker->numChildren(); ++i) {
                const auto* part = walker->getChildAt(i);
                v.insert(v.end(), {part->x(), part->y(), part->rotation()});
            }
            return v;
        };
        // The largest change in any single number, not a sum: {0, 0, 10} against {1, 0, 14} gives
        // 4. The loop runs over a's length, so b must be at least as long.
        auto distance = [](const std::vector<double>& a, const std::vector<double>& b) {
            double d = 0;
            for (std::size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
            return d;
        };
        std::vector<std::vector<double>> poses;
        for (int f = first; f < first + 16; ++f) poses.push_back(pose(f));
        double largest = 0;
        for (std::size_t i = 1; i < poses.size(); ++i) {
            // Must come before distance(), which would read past the end of a shorter pose.
            ASSERT_EQ(poses[i].size(), poses[0].size()) << label;
            largest = std::max(largest, distance(poses[i - 1], poses[i]));
        }
        // A walk that never moves would have a largest step of 0 and pass the loop check below, so
        // real movement is required too.
        EXPECT_GT(largest, 1.0) << label;
        EXPECT_LE(distance(poses.back(), poses.front()), largest + 1e-9) << label;
    }
}

}  // namespace
