#include "world/scene_group.h"

#include "engine/engine.h"

namespace world {

objSceneGroup* FindSceneGroup(const std::string& name) {
    return Engine::world().SceneGroups.find([&](const objSceneGroup& g) { return g.Name == name; });
}

}  // namespace world

// A group is made by its first entry; its first scene is its current scene until the hero
// enters another one of its scenes.
void Engine::AddSceneToGroup(const std::string& group, const std::string& scene,
                             const std::string& characterMovie) {
    objSceneGroup* g = world::FindSceneGroup(group);
    if (!g) {
        g = world().SceneGroups.emplace(group);
        g->CurrentScene = scene;
    }
    g->SceneIds.push_back(scene);
    g->CharacterMovies.push_back(characterMovie);
}
