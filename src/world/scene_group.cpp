#include "world/scene_group.h"

#include "engine/engine.h"

namespace world {

std::vector<std::shared_ptr<objSceneGroup>>& SceneGroups() {
    static std::vector<std::shared_ptr<objSceneGroup>> groups{nullptr};
    return groups;
}

objSceneGroup* FindSceneGroup(const std::string& name) {
    const auto& groups = SceneGroups();
    for (std::size_t i = 1; i < groups.size(); ++i)
        if (groups[i]->Name == name) return groups[i].get();
    return nullptr;
}

void ResetSceneGroups() {
    SceneGroups().assign(1, nullptr);
}

}  // namespace world

// A group is made by its first entry; its first scene is its current scene until the hero
// enters another one of its scenes.
void Engine::AddSceneToGroup(const std::string& group, const std::string& scene,
                             const std::string& characterMovie) {
    objSceneGroup* g = world::FindSceneGroup(group);
    if (!g) {
        auto made = std::make_shared<objSceneGroup>(group);
        auto& groups = world::SceneGroups();
        groups.push_back(made);
        made->SerialIndex = static_cast<int>(groups.size()) - 1;
        made->CurrentScene = scene;
        g = made.get();
    }
    g->SceneIds.push_back(scene);
    g->CharacterMovies.push_back(characterMovie);
}
