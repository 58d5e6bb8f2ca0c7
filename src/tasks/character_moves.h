// Where a character is and moving it between scenes: the services the character, walk and clip
// tasks share. A character is one walking record per clip name; each scene that may hold it
// has its own copy of the clip, shown only where the record is.
#pragma once

#include <string>

class objScene;
namespace rt {
class DisplayObject;
}

namespace tasks {

// The scene the named character is in now; nullptr for an empty or unknown name or a
// character in no scene.
objScene* GetCharacterScene(const std::string& movieName);

// Moves the named character into the scene of that id (the current scene for ""): its record
// is placed there and its clip shown; with hideOld its clip in the scene it leaves is hidden.
// A character that is not the active one has its base freed where it was and blocked where it
// goes when refreshBases is set. An unknown scene is logged, and stops the engine when the
// character was in a scene.
void MoveCharacterToScene(const std::string& movieName, const std::string& sceneId,
                          bool refreshBases, bool hideOld);

// The place (from 1) of a masked clip in the engine's mask list, or -1.
int FindMaskIndex(const rt::DisplayObject* clip);

}  // namespace tasks
