// "scene_N_dynvar.txt": the properties that tasks and frame scripts hang on a scene's clips
// ("Task", "padre", "OwnerItem", "Expresion", "InPlayAnimation" ...), so that the links between
// clips and the game's objects survive a load. One line per clip that has any worth keeping:
//   dotted path below the scene clip @ name % value text | name % value text | ... CR LF
// the value texts being the codec's ("N%3", "I%12", "B%f"). The scene clip's own properties
// come last, on a line whose path is "SCENE".
//
// Writing: every animated clip whose name begins with "mc" and that does not carry "DontSave"
// true; the children of every container are visited whatever its name. Values the codec writes
// as "DESIGN", "FUNCTION" or "ERROR" are left out; so is (logged) a name or value that would
// break its line, and a clip whose path would lead to another clip (a name used twice on one
// level).
//
// Reading refuses (2, one log line) a line without "@", a path that names no clip, an entry
// without "%", a name that is not a plain identifier, a property that holds a function now (code
// put it there: a saved game never replaces code), and a value the codec cannot read.
#pragma once

#include <optional>
#include <string>

class objScene;
namespace rt {
class Container;
}

namespace save {

// Appends the lines of the clips below `container`; `parentPath` is the dotted path of
// `container` below `sceneClip` ("" for the scene clip itself).
void DumpDynVars(std::string& text, const rt::Container& container, const std::string& parentPath,
                 rt::Container& sceneClip);

std::string SceneDynVarsText(const objScene& scene);
std::optional<int> LoadSceneDynVarsText(objScene& scene, const std::string& text);

}  // namespace save
