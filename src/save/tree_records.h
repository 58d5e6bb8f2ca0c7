// The records of what a room's art shows: "scene_N.txt" (the display tree of scene N), and
// "playing.txt" (clips the pause stopped while they animated) and "mask.txt" (clips a mask task
// has masked).
//
// "scene_N.txt": a head of three digits, the number of depth-0 lines ("007"), then one line per
// display object, depth first, the children of a container from its top child down:
//   depth % name % index in its parent % kind letter [% extra]   CR LF
// The kind letters: S shape, H morph shape, M animated clip, I bitmap, B button, T text field,
// P container without a timeline, X static text, L text line. Our art compiler makes shapes (S),
// animated clips (M: every symbol, buttons included: a button is a clip of three labelled
// frames) and text fields (T); code makes containers (P), and bitmaps (I) are placeholders no art
// uses. H, B, X and L never appear in our trees.
// The extra field, for an M whose name begins with "mc": frame $ visible $ alpha, and at depth 0
// also $ height $ rotation $ scaleX $ scaleY $ width $ x $ y. At depth 0 a clip named "mcGraph"
// is written under its signature. The scene clip's own line comes last, without a line end:
//   -1 % visible $ alpha $ height $ scaleX $ scaleY $ width $ x $ y
//
// Writing refuses (nothing, logged) a scene of 1000 or more children and a name that would break
// its line. A clip carrying the property "DontSave" is left out with everything below it, and
// the head counts the children without it, as the reader does.
//
// Reading is strict about the text and lenient about the art, so that a broken or tampered
// record is refused while a record of the same art always loads:
// - refused (2, one log line): a head that is not three digits or differs from the scene's
//   children, a depth-0 line count that differs from the head, a line with too few fields or a
//   field that is no number where one is due, a depth that jumps, a named depth-0 clip the scene
//   lacks or a stored index outside its children, a frame outside the clip's timeline, an alpha
//   outside 0..1, a geometry value that is not finite or absurdly large, a missing own line;
// - logged and skipped, with the lines below it: an object at a stored index that is missing or
//   has another name or kind (an unnamed clip's frame is not restored, so its children may
//   differ), and a signature that finds no clip.
// Every depth-0 object, named or not, is found by its name and moved to its stored index, so the
// whole stacking of the room comes back (deeper objects are found at their index).
// Only values that differ are applied, so that the timeline keeps what code never changed.
#pragma once

#include <optional>
#include <string>

class objScene;
namespace rt {
class Container;
}

namespace save {

// The working state of one dump.
struct TreeDump {
    std::string text;
    int depth = 0;  // 0 for a direct child of the scene clip
    int count = 0;  // depth-0 lines written
};

// Appends the lines of the children of `container`; 2 when the tree cannot be saved (logged).
std::optional<int> DumpMovieTree(TreeDump& dump, const rt::Container& container);

// The whole record of a scene, or nothing when it cannot be saved (logged).
std::optional<std::string> SceneTreeText(const objScene& scene);
// Puts a record back into the scene's clips: nothing, or 2 (logged).
std::optional<int> LoadSceneTree(objScene& scene, const std::string& text);

// "playing.txt": display path % frame, CR LF, one line per clip of the engine's ChangedMovies.
// A clip that left the tree, or whose path would name another clip, is logged and left out.
std::string PlayingMoviesText();
// Replaces ChangedMovies: each clip goes to its frame and stops. 2 (logged) for a line without
// "%", a path that names no clip, a frame outside its timeline.
std::optional<int> LoadPlayingMoviesText(const std::string& text);

// "mask.txt": display path of the masked clip % display path of the mask, CR LF, one line per
// pair of the world's MaskedMovies and MaskMovies; pairs that cannot be named are logged and left
// out.
std::string MasksText();
// Replaces the pairs and masks each clip again. 2 (logged) for a broken line or a path that
// names nothing; the lists are only replaced when every line is good.
std::optional<int> LoadMasksText(const std::string& text);

}  // namespace save
