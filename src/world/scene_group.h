// Scene groups: the scenes of one map region that share the hero; entering one of them makes
// it the region's current scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

class objSceneGroup {
public:
    explicit objSceneGroup(std::string name) : Name(std::move(name)) {}
    std::string Name;
    std::vector<std::string> SceneIds;  // in the order added
    std::vector<std::string> CharacterMovies;
    std::string CurrentScene;
    std::string PreviousScene;
    int SerialIndex = 0;
};

namespace world {
// The group of that name in the session's registry, or nullptr.
objSceneGroup* FindSceneGroup(const std::string& name);
}  // namespace world
