/*
 * Answers frame and scene lookups with pointers into the symbol's own vectors, which hold only
 * while those vectors stay unchanged.
 */
#include "runtime/timeline_def.h"

namespace rt {

const KeyframeDef* SymbolDef::keyframeAt(int frame) const {
    const KeyframeDef* best = nullptr;
    for (const auto& k : keyframes) {
        // Relies on the sort order: with keyframes at 1, 10 and 20, frame 15 gives the one at 10.
        if (k.frame > frame) break;
        best = &k;
    }
    return best;
}

const KeyframeDef* SymbolDef::nextKeyframe(const KeyframeDef* k) const {
    if (!k) return nullptr;
    // k must point into this symbol's keyframes.
    const auto i = static_cast<std::size_t>(k - keyframes.data()) + 1;
    return i < keyframes.size() ? &keyframes[i] : nullptr;
}

const TimelineScene* SymbolDef::sceneOf(int frame) const {
    for (const auto& s : scenes)
        if (frame >= s.firstFrame && frame <= s.lastFrame) return &s;
    return nullptr;
}

const TimelineScene* SymbolDef::findScene(const std::string& name) const {
    for (const auto& s : scenes)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace rt
