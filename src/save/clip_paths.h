// How a saved text names a clip. Two forms, both from the root's child down:
// - the display path: every step's name when it begins with "mc", else its signature, each step
//   followed by "|": "mcCuartoMuelle|12°310°402|mcOjo|";
// - the dotted path: the names joined by ".": "mcCuartoMuelle.mcPescador.mcOjo".
// A signature is "UNIQUE_CHILD" for a parent's only child, else the clip's number of frames, its
// x and its y joined by "°" ("12°310°402"); it finds the first animated clip of the parent with
// that number of frames at that place (x and y each within 0.01).
//
// Contract (the Engine statics of engine.h):
// - Nothing is created or changed. A path that leads nowhere, a broken signature or a step
//   through an object that is not a container gives nothing, never a crash; a signature that
//   finds no clip is logged.
// - GetMoviePath gives "" for the root itself and for an object off the tree; GetMovieFullName
//   gives "U" for both.
// - A display path must end with "|"; a path without it names nothing.
#pragma once

#include <string>
#include <string_view>

namespace save {

inline constexpr std::string_view SignatureSeparator = "\xC2\xB0";  // "°"
inline constexpr std::string_view UniqueChild = "UNIQUE_CHILD";
inline constexpr char PathStepEnd = '|';

// True when the name begins with the prefix.
bool NameBegins(std::string_view name, std::string_view prefix);

}  // namespace save
