// Clips: containers with a timeline. Frames count from 1; labels and timeline scenes come from
// the symbol. A frame script runs each time its frame shows: inside a go-to, before the go-to
// returns, and for frames reached by play during the tick's script phase; the frame's sounds (the
// symbol's frame sounds) go to its stage's onFrameSound just before. A clip with the button
// labels `_up`, `_over` and `_down` starts stopped (runtime/button_states.h).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display_object.h"
#include "runtime/timeline_def.h"

namespace rt {

class Clip : public Container {
public:
    Clip();
    ~Clip() override;

    // Binds the timeline of a symbol and builds frame 1 (the library calls this).
    void bindSymbol(const SymbolDef* def, const SymbolFactory* factory);
    const SymbolDef* symbol() const { return def_; }
    // Its symbol has the three button states' labels (found once, when it is bound).
    bool hasButtonArt() const { return buttonArt_; }

    int currentFrame() const { return frame_; }
    int totalFrames() const;
    bool isPlaying() const { return playing_; }
    // The label on the current frame or the closest one before it, in the current scene.
    std::string currentLabel() const;
    // Labels of the timeline scene of the current frame.
    std::vector<FrameLabel> currentLabels() const;
    std::string currentSceneName() const;
    bool hasLabel(const std::string& label) const;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // A go-to to a missing label or scene returns false and leaves the playhead where it was.
    // Frame numbers are clamped to the timeline.
    bool gotoAndStop(int frame);
    bool gotoAndPlay(int frame);
    bool gotoAndStop(const std::string& label, const std::string& scene = "");
    bool gotoAndPlay(const std::string& label, const std::string& scene = "");

    // Frame scripts by frame number (from 1); a later one for the same frame replaces it.
    using FrameScript = std::function<void()>;
    void addFrameScript(int frame, FrameScript script);
    bool hasFrameScript(int frame) const { return scripts_.count(frame) != 0; }

    // Called by the stage each tick: move the playhead one frame when playing (wrapping), and
    // rebuild the children; the frame's script is queued, not run.
    void advance();
    // Runs the queued script of this clip, if any (children's before parents', by the stage).
    bool runPendingScript();
    bool hasPendingScript() const { return pendingScript_; }

private:
    int resolveLabel(const std::string& label, const std::string& scene) const;
    bool jump(int frame, bool play);
    void buildFrame(int frame, bool placeMissing);
    void runScriptsAfterJump();
    void runFrameScript();
    void playFrameSounds();

    const SymbolDef* def_ = nullptr;
    const SymbolFactory* factory_ = nullptr;
    int frame_ = 1;
    bool playing_ = true;
    bool buttonArt_ = false;
    bool pendingScript_ = false;
    bool inScript_ = false;
    unsigned buildGeneration_ = 0;  // changes with every frame built
    std::map<int, FrameScript> scripts_;
};

}  // namespace rt
