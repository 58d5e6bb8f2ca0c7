// The stage: the top of the display tree, the tick, and the routing of input.
//
// One tick: enter-frame to every listener in the tree, advance every playing clip, run the
// frame scripts of the frames that showed (children before parents), exit-frame to every
// listener, then the host renders. Go-tos never dispatch enter- or exit-frame. Listeners hear
// frame events in the order of the tree (parents before children, in child order). Parked
// containers (Container::setParked) and everything in them sit the tick out.
//
// Clips in button mode with the labels `_up`, `_over` and `_down` show the pointer's state
// (runtime/button_states.h): after every pointer input and at the end of every tick.
//
// Inside the scope the game names, Tab, the arrows, Enter and Space work the buttons
// (runtime/key_navigation.h); the keys still reach the game as key events first.
//
// What the stage tells the game about sound, through two hooks that may be empty: a press on
// a button (the nearest object under the pointer, or above it in the tree, in button mode with
// the hand cursor: where the hand shows), before the press is dispatched; and a frame sound of a
// clip on this stage (the art's `sounds` of a symbol), each time its frame shows, just before
// the frame's script.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/display_object.h"

namespace rt {

class Stage : public Container {
public:
    Stage(double width = 800, double height = 600);
    ~Stage() override;

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }

    // The rate the host ticks at. A rate that is not a positive number is refused, so the
    // rate is never unset; very high requests are held at 1000.
    double frameRate() const { return frameRate_; }
    bool setFrameRate(double fps);

    void tick();
    uint64_t tickCount() const { return ticks_; }

    // Input in stage coordinates.
    void mouseMove(double x, double y);
    void mouseDown(double x, double y);
    void mouseUp(double x, double y);
    // The pointer left the stage (the mouse off the canvas, a finger lifted): nothing is under
    // it until it moves or presses again.
    void mouseLeave();
    void keyDown(int keyCode, const std::string& key = "");
    void keyUp(int keyCode, const std::string& key = "");
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    // What the last pointer input came from: a finger (true) or a mouse or pen (false). The
    // host says so with each input; the game reads it to choose how a picked object follows.
    bool touchInput = false;
    // What the host knows of the screen: CSS pixels per stage unit (0 while it has not said) and
    // whether the screen's main pointer is a finger. The game lays its inventory out by them.
    double cssScale = 0;
    bool touchScreen = false;

    // The object a press at this point would reach: invisible objects are skipped, alpha-0
    // ones hit, objects with mouse switched off let the press through to what is beneath.
    // nullptr = nothing but the stage.
    DisplayObject* pick(double x, double y) const;

    DisplayObject* focus() const;
    void setFocus(DisplayObject* obj);

    // The part of the tree whose buttons the keyboard reaches; none (or no function): the
    // keyboard reaches no button.
    std::function<DisplayObject*()> keyNavigationScope;
    // The button the keyboard focused, while it is one of the scope's buttons.
    DisplayObject* keyFocus() const;
    // Its box on the stage, round which the ring is drawn.
    std::optional<Rect> keyFocusRing() const { return keyFocusRing_; }

    // Cursor: shown or hidden by the game; the hand shows over button-mode objects.
    bool cursorVisible = true;
    bool handCursor() const;
    // Explicit cursor request: "auto" or "button".
    std::string cursor = "auto";

    std::function<void(DisplayObject& button)> onButtonPress;
    std::function<void(Clip& clip, const std::string& sound)> onFrameSound;
    // The button a press at this point would press, or nullptr.
    DisplayObject* buttonAt(double x, double y) const;

    // Redraw without waiting for the next tick.
    void requestRender() { renderRequested_ = true; }
    bool takeRenderRequest() {
        bool r = renderRequested_;
        renderRequested_ = false;
        return r;
    }

    // An object on this stage with an enter- or exit-frame listener (display objects report
    // themselves when they gain one or reach the stage). Objects that left the stage, lost
    // their listeners or are gone drop out of the list at the next frame event.
    void noteFrameListener(DisplayObject& o);
    // A clip reached the stage with its frame's script still to run (new clips, a frame built
    // for a clip on the stage); and a child left a container on the stage. The tick walks the
    // tree for scripts again, and checks that clips are still on it, only after one of these.
    void notePending() { ++pendingNotes_; }
    void noteRemoval(const DisplayObjectPtr& child) {
        ++removals_;
        if (child->asContainer()) ++structure_;
        if (holding_) graveyard_.push_back(child);
    }
    // The containers on this stage changed: one came or went, moved among its siblings, or was
    // parked or unparked. The tick's lists of clips are made anew after one of these.
    void noteStructure() { ++structure_; }

private:
    void dispatchBroadcast(const char* type);
    void dispatchMouse(const char* type, DisplayObject* target, double x, double y);
    void updateHover(double x, double y);
    void setHover(DisplayObject* now, double x, double y);
    void syncButtonStates();
    void checkKeyFocus();
    void navigateByKey(int keyCode);

    double width_, height_;
    double frameRate_ = 25;
    uint64_t ticks_ = 0;
    double mouseX_ = 0, mouseY_ = 0;
    std::weak_ptr<DisplayObject> pressed_;
    std::weak_ptr<DisplayObject> hover_;
    std::weak_ptr<DisplayObject> focus_;
    std::weak_ptr<DisplayObject> keyFocus_;
    std::optional<Rect> keyFocusRing_;
    bool shiftHeld_ = false;
    bool keyPressing_ = false;  // the keyboard presses a button through the pointer
    bool renderRequested_ = false;
    bool pointerSeen_ = false;
    bool pressHeld_ = false;
    unsigned pendingNotes_ = 0, removals_ = 0;
    // While the walks' lists are in use, objects taken off the stage are kept here, so that the
    // lists can point at objects without holding each (they go when the outermost walk ends).
    friend struct HoldRemoved;
    int holding_ = 0;
    std::vector<DisplayObjectPtr> graveyard_;
    // The frame listeners; and the walks' buffers, kept so that a tick allocates nothing once
    // they have grown (emptied after each use, so they hold nothing alive between ticks).
    std::vector<std::weak_ptr<DisplayObject>> frameListeners_;
    struct Listening {
        std::shared_ptr<DisplayObject> object;
        std::vector<int> path;  // child indices from the stage down: the order of the tree
    };
    std::vector<Listening> listening_;
    std::vector<Clip*> clips_, buttons_;
    // The clips outside parked containers, parents first and children first, as they stood at
    // the structure count in listed_: walked again only when containers changed since, which
    // few frames do (leaves coming and going, as a walk cycle's shapes do, change nothing).
    unsigned structure_ = 0, listed_ = ~0u;
    std::vector<Clip*> preOrder_, postOrder_;
    void listClips();
    std::vector<std::weak_ptr<Clip>> pending_;
};

// Dispatches an event at target and bubbles it up to the stage when it bubbles.
void dispatchEvent(DisplayObject& target, Event& e);

}  // namespace rt
