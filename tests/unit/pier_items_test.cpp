// The pier's object clips (art/rooms/cuarto_muelle_items.art), compiled and loaded as the game
// loads them: what the engine takes from an item clip and its graph beyond the names. An item
// clip rests on "Escenary" and has at most two frames, or the engine would animate the clip
// itself; its mcGraph starts on "Normal"; an inventory object shows on "Inventory" with its
// mcDrag; a label played with a wait runs to its own end frame and meets no other on the way;
// the rod's two pictures keep their labels on the same frames; the zoom frame has the stage's
// shape.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "runtime/art_library.h"
#include "runtime/clip.h"

namespace {

class PierItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(library_.loadDirectory(VANTOR_ASSET_DIR "/art", &error)) << error;
        ASSERT_TRUE(library_.validateReferences(&error)) << error;
    }
    rt::Clip* child(rt::Clip* clip, const std::string& name) {
        rt::DisplayObject* c = clip ? clip->getChildByName(name) : nullptr;
        return c ? c->asClip() : nullptr;
    }
    int labelFrame(const std::string& cls, const std::string& label) {
        const rt::SymbolDef* def = library_.findSymbol(cls);
        if (!def) return 0;
        for (const auto& l : def->labels)
            if (l.name == label) return l.frame;
        return 0;
    }
    rt::Library library_;
};

struct ItemRow {
    const char* cls;
    const char* graph;  // the class of its mcGraph on Escenary
    bool inventory;     // an inventory object: frame "Inventory" with mcGraph and mcDrag
    std::vector<const char*> children;  // the other children the room's flows need on Escenary
};

TEST_F(PierItemsTest, ItemClipsRestOnEscenaryWithTheirGraphAndParts) {
    const std::vector<ItemRow> items = {
        {"mcPalosAdelante", "mcPalosAdelante_Graph", false, {"mcBase", "mcFront"}},
        {"mcPalosAtras", "mcPalosAtras_Graph", false, {"mcBase", "mcFront"}},
        {"mcBaldeGusanosInv", "mcBaldeGusanosInv_Graph", false, {"mcBase", "mcDrag", "mcTarget"}},
        {"mcAuxCaña", "mcAuxCaña_Graph", false, {"mcDrag"}},
        {"mcPezAgua", "mcPezAgua_Graph_1651", false, {"mcBase"}},
        {"mcChanchoMuelle", "mcChanchoMuelle_Graph_1658", false, {"mcBase"}},
        {"mcLataGusanosInv2", "mcLataGusanosInv2_Graph", true, {"mcDrag"}},
        {"mcGusanoInv", "mcGusanoInv_Graph", true, {"mcDrag"}},
        {"mcCanaPescarInv", "mcCanaPescarInv_Graph", true, {"mcDrag"}},
        {"mcFlechaIzquierdaMuelle", "mcFlechaIzquierdaMuelle_Graph", false, {"mcTarget"}},
    };
    for (const ItemRow& row : items) {
        SCOPED_TRACE(row.cls);
        auto clip = library_.createClip(row.cls);
        ASSERT_TRUE(clip);
        EXPECT_LE(clip->totalFrames(), 2);
        EXPECT_EQ(labelFrame(row.cls, "Escenary"), 1);
        rt::Clip* graph = child(clip.get(), "mcGraph");
        ASSERT_TRUE(graph);
        EXPECT_EQ(graph->symbol()->className, row.graph);
        EXPECT_TRUE(graph->gotoAndStop("Normal"));
        EXPECT_GT(graph->getRect(clip.get()).width, 0) << "nothing to point at on Normal";
        for (const char* name : row.children) EXPECT_TRUE(clip->getChildByName(name)) << name;

        EXPECT_EQ(labelFrame(row.cls, "Inventory") == 2, row.inventory);
        if (row.inventory) {
            ASSERT_TRUE(clip->gotoAndStop("Inventory"));
            EXPECT_TRUE(child(clip.get(), "mcGraph"));
            EXPECT_TRUE(clip->getChildByName("mcDrag"));
            EXPECT_TRUE(clip->getChildByName("mcFondo"));
        }
    }
}

struct Played {
    const char* graph;
    const char* label;
    int end;  // the end frame that reports it
};

TEST_F(PierItemsTest, LabelsPlayedWithAWaitRunToTheirOwnEndFrame) {
    const std::vector<std::pair<const char*, std::set<int>>> endFrames = {
        {"mcPezAgua_Graph_1651", {13, 33}},
        {"mcChanchoMuelle_Graph_1658", {20, 27}},
    };
    const std::vector<Played> played = {
        {"mcPezAgua_Graph_1651", "Sale", 13},
        {"mcPezAgua_Graph_1651", "SeMete", 33},
        {"mcChanchoMuelle_Graph_1658", "Sale", 20},
    };
    for (const auto& [cls, ends] : endFrames) {
        const rt::SymbolDef* def = library_.findSymbol(cls);
        ASSERT_TRUE(def) << cls;
        EXPECT_GE(def->totalFrames, *ends.rbegin()) << cls;
        EXPECT_EQ(labelFrame(cls, "Normal"), 1) << cls;
    }
    for (const Played& p : played) {
        SCOPED_TRACE(std::string(p.graph) + " " + p.label);
        const int start = labelFrame(p.graph, p.label);
        ASSERT_GT(start, 1) << "a played label must not lie on frame 1, which stops";
        ASSERT_LT(start, p.end);
        const std::set<int>* ends = nullptr;
        for (const auto& [cls, e] : endFrames)
            if (std::string(cls) == p.graph) ends = &e;
        ASSERT_TRUE(ends);
        EXPECT_EQ(*ends->lower_bound(start), p.end) << "an earlier end frame would report it";
    }
    // The fish stays in sight on Sale2, after its leap has reported.
    EXPECT_GT(labelFrame("mcPezAgua_Graph_1651", "Sale2"), 13);
    EXPECT_LT(labelFrame("mcPezAgua_Graph_1651", "Sale2"),
              labelFrame("mcPezAgua_Graph_1651", "SeMete"));
}

TEST_F(PierItemsTest, GraphsShowTheirNamedPartsWhileTheyPlay) {
    struct Part {
        const char* graph;
        const char* label;
        int offset;  // frames after the label
        const char* name;
    };
    const std::vector<Part> parts = {
        {"mcPezAgua_Graph_1651", "Sale", 1, "mcPezSale"},  // in the air
        {"mcPezAgua_Graph_1651", "Sale", 0, "mcAguaPez"},  // the splash it comes out of
        {"mcPezAgua_Graph_1651", "SeMete", 8, "mcAguaPez"},
        {"mcChanchoMuelle_Graph_1658", "Normal", 0, "mcAguaOndas"},
        {"mcChanchoMuelle_Graph_1658", "Sale", 18, "mcAguaOndas"},
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(std::string(p.graph) + " " + p.label + " " + p.name);
        auto graph = library_.createClip(p.graph);
        ASSERT_TRUE(graph);
        ASSERT_TRUE(graph->gotoAndStop(labelFrame(p.graph, p.label) + p.offset));
        rt::DisplayObject* part = graph->getChildByName(p.name);
        ASSERT_TRUE(part);
        EXPECT_TRUE(part->visible());
        EXPECT_TRUE(part->asClip()) << "a named part is a clip, so a saved game keeps its frame";
    }
}

TEST_F(PierItemsTest, TheRodKeepsItsBaitOnTheSameFrameInTheRoomAndTheInventory) {
    auto rod = library_.createClip("mcCanaPescarInv");
    ASSERT_TRUE(rod);
    const std::string room = child(rod.get(), "mcGraph")->symbol()->className;
    ASSERT_TRUE(rod->gotoAndStop("Inventory"));
    const std::string inventory = child(rod.get(), "mcGraph")->symbol()->className;
    EXPECT_NE(room, inventory);
    for (const char* label : {"Normal", "ConGusano"}) {
        EXPECT_GT(labelFrame(room, label), 0) << label;
        EXPECT_EQ(labelFrame(room, label), labelFrame(inventory, label)) << label;
    }
    EXPECT_NE(labelFrame(room, "Normal"), labelFrame(room, "ConGusano"));
}

// The zoom fits the frame's outer bounds, strokes and all, to the stage: they start at the
// frame's origin and have the stage's shape.
TEST_F(PierItemsTest, TheZoomFrameHasTheStageShapeFromItsTopLeft) {
    auto zoom = library_.createClip("mcZoomMuelle");
    ASSERT_TRUE(zoom);
    const rt::Rect r = zoom->getBounds(zoom.get());
    EXPECT_NEAR(r.left(), 0, 0.5);
    EXPECT_NEAR(r.top(), 0, 0.5);
    ASSERT_GT(r.height, 0);
    EXPECT_NEAR(r.width / r.height, 800.0 / 600.0, 0.01);
}

}  // namespace
