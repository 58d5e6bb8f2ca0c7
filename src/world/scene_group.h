// Scene groups: the scenes of one map region in which one character moves. A group remembers
// the scene of its region where the character was last, so that going to the region leads
// back there. The groups are registered by the game frame before loading and live for the
// whole run; placing a character in one of its group's scenes makes it the current one.
#pragma once

#include <memory>
#include <string>
#include <vector>

class objSceneGroup {
public:
    explicit objSceneGroup(std::string id) : ID(std::move(id)) {}
    std::string ID;
    // The members, in the order added: a scene id and the character clip it stands for.
    std::vector<std::string> Scenes;
    std::vector<std::string> Characters;
    int nScenes = 0;
    std::string CurrentScene;  // the first scene added until the character enters another
    std::string PreviousScene;
    int SerialIndex = 0;

    void AddScene(const std::string& scene, const std::string& character);
    bool HasScene(const std::string& scene) const;
    // Every member scene that is registered names this group as its own.
    void ApplyGroup() const;
    // Remembers the scene before, and makes this the group last used.
    void SetCurrentScene(const std::string& scene);
    const std::string& GetCurrentScene() const { return CurrentScene; }
};
