// What the art says about a symbol: its frames, labels, timeline scenes and, per keyframe,
// the placements on it. Loaded from the art files, shared by every instance of the symbol.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/graphics.h"
#include "runtime/text_format.h"

namespace rt {

class DisplayObject;

struct TextDef {
    std::string text;
    double width = 100, height = 20;
    TextFormat format;
    AutoSize autoSize = AutoSize::None;
    bool wordWrap = false;
    bool multiline = false;
    bool selectable = false;
};

struct PlacementDef {
    enum class Source { Symbol, Shape, Text };
    int depth = 0;
    // Same depth and id on the next keyframe: the same instance continues.
    std::string id;
    std::string name;  // instance name; "" gets an automatic "instanceN"
    Source source = Source::Shape;
    std::string symbol;                       // Source::Symbol: class name
    std::shared_ptr<const ShapeItems> shape;  // Source::Shape
    std::shared_ptr<const TextDef> text;      // Source::Text
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool tween = false;  // motion tween towards the same placement on the next keyframe
};

struct KeyframeDef {
    int frame = 1;
    std::vector<PlacementDef> placements;  // the whole state of the frame, in depth order
};

struct FrameLabel {
    std::string name;
    int frame = 1;
};

struct TimelineScene {
    std::string name;
    int firstFrame = 1;
    int lastFrame = 1;
};

struct FrameSound {
    int frame = 1;
    std::string sound;
};

struct SymbolDef {
    std::string className;
    std::string file;  // the art file it came from, for messages
    int totalFrames = 1;
    std::vector<FrameLabel> labels;      // sorted by frame
    std::vector<TimelineScene> scenes;   // cover 1..totalFrames; one "Scene1" when not given
    std::vector<KeyframeDef> keyframes;  // sorted by frame; the first is frame 1
    std::vector<FrameSound> sounds;      // sounds started when a frame shows

    // The keyframe in force on a frame (nullptr when there are none).
    const KeyframeDef* keyframeAt(int frame) const;
    const KeyframeDef* nextKeyframe(const KeyframeDef* k) const;
    const TimelineScene* sceneOf(int frame) const;
    const TimelineScene* findScene(const std::string& name) const;
};

// Makes instances of library symbols by class name; the art library is one.
class SymbolFactory {
public:
    virtual ~SymbolFactory() = default;
    virtual const SymbolDef* findSymbol(const std::string& className) const = 0;
    // A new instance on its first frame, or nullptr when the name is unknown.
    virtual std::shared_ptr<DisplayObject> create(const std::string& className) const = 0;
};

}  // namespace rt
