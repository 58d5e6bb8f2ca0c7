// Frame cost of the runtime: one tick plus the draw list of a room-sized tree, the byte buffer
// for the browser, and shape hit tests as the mouse picks through a scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "runtime/clip.h"
#include "runtime/draw_list.h"
#include "runtime/stage.h"
#include "runtime/timeline_def.h"

using namespace rt;

namespace {

// A closed blob of four quadratic curves around (cx, cy), like the art's rounded shapes.
ShapeItem blob(double cx, double cy, double r, uint32_t rgb, double stroke) {
    ShapeItem it;
    using Op = PathCommand::Op;
    it.path.commands = {{Op::Move, cx + r, cy},
                        {Op::Quad, cx, cy + r, cx + r, cy + r},
                        {Op::Quad, cx - r, cy, cx - r, cy + r},
                        {Op::Quad, cx, cy - r, cx - r, cy - r},
                        {Op::Quad, cx + r, cy, cx + r, cy - r},
                        {Op::Close}};
    it.fill.kind = Fill::Kind::Solid;
    it.fill.rgb = rgb;
    it.stroke.width = stroke;
    it.pathId = newPathId();
    return it;
}

class BenchLibrary : public SymbolFactory {
public:
    const SymbolDef* findSymbol(const std::string& cls) const override {
        auto it = defs.find(cls);
        return it == defs.end() ? nullptr : &it->second;
    }
    std::shared_ptr<DisplayObject> create(const std::string& cls) const override {
        const SymbolDef* d = findSymbol(cls);
        if (!d) return nullptr;
        auto c = std::make_shared<Clip>();
        c->setClassName(cls);
        c->bindSymbol(d, this);
        return c;
    }
    std::map<std::string, SymbolDef> defs;
};

// A symbol of 40 shapes over 12 frames; the shapes continue from the first keyframe to the
// second, moving, so a playing clip re-places them as it goes.
void addCharacter(BenchLibrary& lib, const std::string& cls) {
    SymbolDef& d = lib.defs[cls];
    d.className = cls;
    d.totalFrames = 12;
    d.scenes = {{"Scene1", 1, 12}};
    for (int frame : {1, 7}) {
        KeyframeDef k;
        k.frame = frame;
        for (int i = 0; i < 40; ++i) {
            PlacementDef p;
            p.depth = i + 1;
            p.id = "s" + std::to_string(i);
            p.source = PlacementDef::Source::Shape;
            p.shape = std::make_shared<ShapeItems>(
                ShapeItems{blob(0, 0, 4 + i % 5, 0x224466 + i * 0x010203, i % 3 == 0 ? 1 : 0)});
            p.x = (i % 8) * 6 + (frame == 7 ? 2 : 0);
            p.y = (i / 8) * 6;
            p.tween = frame == 1;
            k.placements.push_back(std::move(p));
        }
        d.keyframes.push_back(std::move(k));
    }
}

int countObjects(const DisplayObject& o) {
    int n = 1;
    if (const auto* c = dynamic_cast<const Container*>(&o))
        for (const auto& child : c->children()) n += countObjects(*child);
    return n;
}

struct Room {
    BenchLibrary lib;
    Stage stage;

    Room() {
        addCharacter(lib, "Walker");
        auto room = std::make_shared<Container>();
        stage.addChild(room);
        for (int i = 0; i < 40; ++i) {
            auto clip = std::static_pointer_cast<Clip>(lib.create("Walker"));
            clip->setX(20 + (i % 8) * 95);
            clip->setY(30 + (i / 8) * 110);
            if (i % 4 != 0) clip->stop();  // a quarter keep playing
            // Nested containers by code, as the game's balloons and menus are.
            for (int n = 0; n < 2; ++n) {
                auto inner = std::make_shared<Container>();
                inner->setY(60 + n * 10);
                inner->setAlpha(0.8);
                for (int s = 0; s < 4; ++s) {
                    auto sh = std::make_shared<Shape>();
                    sh->graphics.addItems({blob(s * 8.0, 0, 3, 0x884422, 0)});
                    inner->addChild(sh);
                }
                clip->addChild(inner);
            }
            if (i == 5) clip->filters.push_back(GlowFilter{0, 1, 8, 8, 20});
            room->addChild(clip);
        }
        // One masked clip, as rooms mask doors and holes.
        auto mask = std::make_shared<Shape>();
        mask->graphics.addItems({blob(60, 60, 50, 0, 0)});
        room->addChild(mask);
        room->getChildAt(3)->setMask(mask);
    }
};

void BM_TickAndBuildDrawList(benchmark::State& state) {
    Room room;
    DrawList list;
    for (auto _ : state) {
        room.stage.tick();
        buildDrawList(room.stage, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["objects"] = countObjects(room.stage) - 1;
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_TickAndBuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawListOnly(benchmark::State& state) {
    Room room;
    DrawList list;
    for (auto _ : state) {
        buildDrawList(room.stage, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(BM_BuildDrawListOnly)->Unit(benchmark::kMicrosecond);

// Steady state: every path already sent.
void BM_EncodeDrawList(benchmark::State& state) {
    Room room;
    DrawList list;
    buildDrawList(room.stage, list);
    DrawEncoder enc;
    enc.encode(list);
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = enc.encode(list).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeDrawList)->Unit(benchmark::kMicrosecond);

// One sweep: hitTestPoint(x, y, true) against each of 200 shapes of a scene; argument 1 turns
// every shape, 0 leaves them upright as most of the art stands.
void BM_ShapeHitTestSweep(benchmark::State& state) {
    Stage stage;
    auto scene = std::make_shared<Container>();
    stage.addChild(scene);
    std::vector<std::shared_ptr<Shape>> shapes;
    for (int i = 0; i < 200; ++i) {
        auto s = std::make_shared<Shape>();
        s->graphics.addItems({blob(0, 0, 12 + i % 7, 0x336699, i % 2 ? 2 : 0)});
        s->setX(10 + (i % 20) * 39);
        s->setY(10 + (i / 20) * 58);
        if (state.range(0)) s->setRotation(i * 7);
        scene->addChild(s);
        shapes.push_back(s);
    }
    double x = 0;
    int hits = 0;
    for (auto _ : state) {
        x = x > 790 ? 0 : x + 3.7;
        for (const auto& s : shapes) hits += s->hitTestPoint(x, 300 - x * 0.3, true);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_ShapeHitTestSweep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
