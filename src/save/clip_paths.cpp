/*
 * Turns clips of the display tree into text paths and finds them again from such text. Going out,
 * the chain of parents is walked up to the root and each step is written as a name or, for clips
 * not named "mc...", as a signature of frame count and position. Coming back, GetMovieByPath takes
 * the steps one at a time and picks a child by the form of each. Both directions must agree on the
 * separators and on the signature's form.
 */
#include "save/clip_paths.h"

#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "runtime/clip_path.h"
#include "save/value_codec.h"

namespace save {

// substr stops at the end of the name, so a name shorter than the prefix simply does not match.
bool NameBegins(std::string_view name, std::string_view prefix) {
    return name.substr(0, prefix.size()) == prefix;
}

}  // namespace save

namespace {

rt::DisplayObject* rootClip() {
    return Engine::ctx().root;
}

// The steps from the root's child down to `object`; empty when the object is the root or hangs
// from no chain that reaches the root.
std::vector<rt::DisplayObject*> stepsFromRoot(rt::DisplayObject* object) {
    std::vector<rt::DisplayObject*> steps;
    rt::DisplayObject* top = rootClip();
    if (!object || !top || object == top) return steps;
    for (rt::DisplayObject* at = object; at != top; at = at->parent()) {
        // The chain ended without meeting the root: the object is detached, and a partial path
        // would mislead.
        if (!at) return {};
        steps.push_back(at);
    }
    // Collected from the object upwards, so the order is reversed for the caller.
    return {steps.rbegin(), steps.rend()};
}

// A signature's three pieces; false when it is not frames°x°y with a whole, positive number of
// frames and finite coordinates.
bool readSignature(const std::string& signature, int& frames, double& x, double& y) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = signature.find(save::SignatureSeparator, start);
        pieces.push_back(signature.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) break;
        start = at + save::SignatureSeparator.size();
    }
    if (pieces.size() != 3) return false;
    const double f = SaveUtil::ReadNumber(pieces[0]);
    x = SaveUtil::ReadNumber(pieces[1]);
    y = SaveUtil::ReadNumber(pieces[2]);
    // Empty pieces are refused by their text, whatever number ReadNumber makes of them.
    if (pieces[0].empty() || pieces[1].empty() || pieces[2].empty()) return false;
    // The range test comes before the cast to int and also rejects NaN.
    if (!(f >= 1 && f <= 1e6) || f != std::floor(f) || !std::isfinite(x) || !std::isfinite(y))
        return false;
    frames = static_cast<int>(f);
    return true;
}

}  // namespace

std::string Engine::GetMovieSignature(rt::DisplayObject* clip) {
    if (!clip) return {};
    const rt::Container* parent = clip->parent();
    // An only child needs no frames or position to be found again.
    if (parent && parent->numChildren() == 1) return std::string(save::UniqueChild);
    const rt::Clip* animated = clip->asClip();
    // Only animated clips are found by signature; anything else carries no frames.
    const int frames = animated ? animated->totalFrames() : 0;
    return std::to_string(frames) + std::string(save::SignatureSeparator) +
           SaveUtil::NumberText(clip->x()) + std::string(save::SignatureSeparator) +
           SaveUtil::NumberText(clip->y());
}

std::string Engine::GetMoviePath(rt::DisplayObject* clip) {
    std::string path;
    for (rt::DisplayObject* step : stepsFromRoot(clip)) {
        // With siblings around, a 12-frame clip at (10, 20) inside mcHud gives "mcHud|12°10°20|".
        path += save::NameBegins(step->name(), "mc") ? step->name() : GetMovieSignature(step);
        path += save::PathStepEnd;
    }
    return path;
}

std::string Engine::GetMovieFullName(rt::DisplayObject* clip) {
    const std::vector<rt::DisplayObject*> steps = stepsFromRoot(clip);
    // Stands for the root itself, for null and for a detached clip.
    if (steps.empty()) return "U";
    std::string path;
    for (rt::DisplayObject* step : steps) {
        if (!path.empty()) path += '.';
        path += step->name();
    }
    return path;
}

rt::DisplayObject* Engine::FindChildBySignature(rt::DisplayObject* parent,
                                                const std::string& signature) {
    const rt::Container* container = parent ? parent->asContainer() : nullptr;
    int frames = 0;
    double x = 0, y = 0;
    // A frame count of 0, as GetMovieSignature writes for anything but an animated clip, fails in
    // readSignature and ends in the log line below.
    if (container && readSignature(signature, frames, x, y)) {
        for (int i = 0; i < container->numChildren(); ++i) {
            rt::DisplayObject* child = container->getChildAt(i);
            const rt::Clip* animated = child ? child->asClip() : nullptr;
            if (animated && animated->totalFrames() == frames &&
                std::fabs(child->x() - x) <= 0.01 && std::fabs(child->y() - y) <= 0.01)
                return child;
        }
    }
    game::WriteLog("No se encontró el movie: " + signature + "en " +
                   (parent ? parent->name() : std::string("(nada)")));
    return nullptr;
}

rt::DisplayObject* Engine::GetMovieByPath(rt::DisplayObject* start, const std::string& path) {
    rt::DisplayObject* at = start ? start : rootClip();
    // Each step must be closed, so a path without the final mark is refused, and an empty path
    // gives null rather than the start.
    if (!at || path.empty() || path.back() != save::PathStepEnd) return nullptr;
    const std::vector<std::string_view> pieces = rt::splitPath(path, save::PathStepEnd);
    // The last piece is the empty one after the closing "|".
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const rt::Container* container = at->asContainer();
        const std::string piece(pieces[i]);
        if (!container || piece.empty()) return nullptr;
        // Tested first, before the piece is tried as a signature and finally as a plain name.
        if (piece == save::UniqueChild)
            at = container->getChildAt(0);
        else if (piece.find(save::SignatureSeparator, 1) != std::string::npos)
            at = FindChildBySignature(at, piece);
        else
            at = container->getChildByName(piece);
        // A step that is not found ends the search; no partial match is returned.
        if (!at) return nullptr;
    }
    return at;
}

rt::DisplayObject* Engine::GetMovieByDotPath(rt::DisplayObject* start, const std::string& path) {
    rt::DisplayObject* from = start ? start : rootClip();
    if (!from) return nullptr;
    return rt::resolvePath(from, path, '.', rt::Lookup::Children);
}
