/*
 * Keeps an object's listeners in one list, in the order they were added, and runs those of an
 * event's type. A run shares ownership of the handlers it copied, so one that removes itself stays
 * alive until its call returns.
 */
#include "runtime/events.h"

namespace rt {

void EventDispatcher::addEventListener(const std::string& type, const std::string& key,
                                       Handler handler) {
    for (const auto& l : listeners_)
        if (!l.removed && l.type == type && l.key == key) return;
    listeners_.push_back({type, key, std::make_shared<Handler>(std::move(handler)), false});
    // Reached only for a new pair, since a duplicate has returned above, and the hook finds the
    // listener already in the list.
    onListenerAdded(type);
}

void EventDispatcher::removeEventListener(const std::string& type, const std::string& key) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (!it->removed && it->type == type && it->key == key) {
            it->removed = true;
            listeners_.erase(it);
            return;
        }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    for (const auto& l : listeners_)
        if (l.type == type) return true;
    return false;
}

bool EventDispatcher::hasEventListener(const std::string& type, const std::string& key) const {
    for (const auto& l : listeners_)
        if (l.type == type && l.key == key) return true;
    return false;
}

void EventDispatcher::invokeListeners(Event& e) {
    // Handlers may add or remove listeners: run over a snapshot, skipping the ones removed since.
    std::vector<std::pair<std::string, std::shared_ptr<Handler>>> snapshot;
    for (const auto& l : listeners_)
        if (l.type == e.type) snapshot.emplace_back(l.key, l.handler);
    for (auto& [key, handler] : snapshot) {
        if (!hasEventListener(e.type, key)) continue;
        bool same = false;
        // An earlier handler may have removed this key and added it again. Comparing handler
        // pointers tells the new registration from the copied one, so the new one waits for the
        // next event.
        for (const auto& l : listeners_)
            if (l.type == e.type && l.key == key && l.handler == handler) same = true;
        if (!same) continue;
        (*handler)(e);
        if (e.immediateStopped) break;
    }
}

}  // namespace rt
