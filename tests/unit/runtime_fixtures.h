// Small hand-built symbols for runtime tests, without going through the art loader.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/clip.h"
#include "runtime/diagnostics.h"
#include "runtime/stage.h"
#include "runtime/timeline_def.h"

namespace rt::testing {

// The outline starts at (x, y) and is closed: box(10, 20, 30, 40) visits (10,20), (40,20), (40,60)
// and (10,60).
inline std::shared_ptr<const ShapeItems> box(double x, double y, double w, double h,
                                             double strokeWidth = 0) {
    auto items = std::make_shared<ShapeItems>();
    ShapeItem it;
    it.path.commands = {{PathCommand::Op::Move, x, y},
                        {PathCommand::Op::Line, x + w, y},
                        {PathCommand::Op::Line, x + w, y + h},
                        {PathCommand::Op::Line, x, y + h},
                        {PathCommand::Op::Close}};
    it.fill.kind = Fill::Kind::Solid;
    it.fill.rgb = 0x336699;
    it.stroke.width = strokeWidth;
    it.pathId = newPathId();
    items->push_back(it);
    return items;
}

// The id comes from the depth alone, so two shapes placed at depth 3 both get "s3".
inline PlacementDef placeShape(int depth, std::shared_ptr<const ShapeItems> shape,
                               std::string name = "", double x = 0, double y = 0) {
    PlacementDef p;
    p.depth = depth;
    p.id = "s" + std::to_string(depth);
    p.name = std::move(name);
    p.source = PlacementDef::Source::Shape;
    p.shape = std::move(shape);
    p.x = x;
    p.y = y;
    return p;
}

// Without an id the depth gives one, "c3" at depth 3; pass an id where two placements at the same
// depth must differ.
inline PlacementDef placeSymbol(int depth, std::string symbol, std::string name, double x = 0,
                                double y = 0, std::string id = "") {
    PlacementDef p;
    p.depth = depth;
    p.id = id.empty() ? "c" + std::to_string(depth) : id;
    p.name = std::move(name);
    p.source = PlacementDef::Source::Symbol;
    p.symbol = std::move(symbol);
    p.x = x;
    p.y = y;
    return p;
}

// A library of symbols kept in memory.
class TestLibrary : public SymbolFactory {
public:
    // Adding a class twice reuses its entry: name, frame count and scenes are set again, the rest
    // stays as it was. The reference stays good while more symbols are added, because a std::map
    // does not move its entries.
    SymbolDef& add(const std::string& cls, int frames) {
        SymbolDef& d = defs[cls];
        d.className = cls;
        d.totalFrames = frames;
        d.scenes = {{"Scene1", 1, frames}};
        return d;
    }
    // The pointer leads into defs, so it lasts only as long as the library and that entry do.
    const SymbolDef* findSymbol(const std::string& cls) const override {
        auto it = defs.find(cls);
        return it == defs.end() ? nullptr : &it->second;
    }
    // An unknown class gives null. The clip is handed raw pointers to its definition and to this
    // library, so keep the library alive while its clips are in use.
    std::shared_ptr<DisplayObject> create(const std::string& cls) const override {
        const SymbolDef* d = findSymbol(cls);
        if (!d) return nullptr;
        auto c = std::make_shared<Clip>();
        c->setClassName(cls);
        if (auto it = classSetup.find(cls); it != classSetup.end()) it->second(*c);
        c->bindSymbol(d, this);
        return c;
    }
    // The cast needs no check because create() builds nothing but a Clip; its null for an unknown
    // class passes through as null.
    std::shared_ptr<Clip> make(const std::string& cls) const {
        return std::static_pointer_cast<Clip>(create(cls));
    }
    // Per-class set-up run before the first frame is built (frame scripts, as a class would).
    std::map<std::string, std::function<void(Clip&)>> classSetup;
    std::map<std::string, SymbolDef> defs;
};

}  // namespace rt::testing
