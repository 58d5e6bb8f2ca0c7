// Events and listeners: a handler is registered under a key, so adding the same
// (type, key) twice keeps one listener and a handler runs once per event.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;

namespace event {
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* EXIT_FRAME = "exitFrame";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* CLICK = "click";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
inline constexpr const char* ROLL_OVER = "rollOver";
inline constexpr const char* ROLL_OUT = "rollOut";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* KEY_UP = "keyUp";
inline constexpr const char* FOCUS_IN = "focusIn";
inline constexpr const char* FOCUS_OUT = "focusOut";
}  // namespace event

struct Event {
    std::string type;
    bool bubbles = false;
    // Set by the dispatcher.
    DisplayObject* target = nullptr;
    DisplayObject* currentTarget = nullptr;
    // Mouse events: stage coordinates and coordinates local to currentTarget.
    double stageX = 0, stageY = 0;
    double localX = 0, localY = 0;
    // Keyboard events.
    int keyCode = 0;
    std::string key;
    // Focus events: the object gaining or losing focus on the other side.
    DisplayObject* relatedObject = nullptr;

    bool propagationStopped = false;
    bool immediateStopped = false;
    bool defaultPrevented = false;

    void stopPropagation() { propagationStopped = true; }
    void stopImmediatePropagation() {
        propagationStopped = true;
        immediateStopped = true;
    }
    void preventDefault() { defaultPrevented = true; }
};

using Handler = std::function<void(Event&)>;

class EventDispatcher {
public:
    virtual ~EventDispatcher() = default;

    // Adds a listener; an existing (type, key) pair is left as it is.
    void addEventListener(const std::string& type, const std::string& key, Handler handler);
    void removeEventListener(const std::string& type, const std::string& key);
    bool hasEventListener(const std::string& type) const;
    bool hasEventListener(const std::string& type, const std::string& key) const;
    // Runs this object's listeners of the event's type, in the order they were added.
    void invokeListeners(Event& e);

protected:
    // Lets the stage keep a registry of objects that listen to broadcast events.
    virtual void onListenerAdded(const std::string&) {}

private:
    struct Listener {
        std::string type;
        std::string key;
        std::shared_ptr<Handler> handler;
        bool removed = false;
    };
    std::vector<Listener> listeners_;
};

}  // namespace rt
