/*
 * Keeps each group's member scenes and the scene to return to, and answers lookups by group, scene
 * or character. AddSceneToGroup creates a group on its first use, and ApplySceneGroups later
 * writes the group IDs into the scenes, so it must run once both are registered. SetCurrentScene
 * also records LastSceneGroupUsed, which FindGroupOfCurrentCharacter falls back on.
 */
#include "world/scene_group.h"

#include "engine/engine.h"
#include "world/scene.h"

// Scenes and Characters run in parallel: entry i of one belongs to entry i of the other, so they
// must grow together. Duplicates are kept.
void objSceneGroup::AddScene(const std::string& scene, const std::string& character) {
    Scenes.push_back(scene);
    Characters.push_back(character);
    nScenes = static_cast<int>(Scenes.size());
    if (CurrentScene.empty()) CurrentScene = scene;
}

bool objSceneGroup::HasScene(const std::string& scene) const {
    for (const auto& s : Scenes)
        if (s == scene) return true;
    return false;
}

// Ids without a registered scene are skipped. A scene listed in two groups ends up with the ID of
// the one applied last.
void objSceneGroup::ApplyGroup() const {
    for (const auto& s : Scenes)
        if (objScene* scene = Engine::FindScene(s)) scene->SceneGroup = ID;
}

void objSceneGroup::SetCurrentScene(const std::string& scene) {
    PreviousScene = CurrentScene;
    CurrentScene = scene;
    Engine::world().LastSceneGroupUsed = ID;
}

// ---- The engine's operations on the groups: each search takes the first match ----

void Engine::AddSceneToGroup(const std::string& group, const std::string& scene,
                             const std::string& characterMovie) {
    objSceneGroup* g = FindSceneGroup(group);
    if (!g) g = world().SceneGroups.emplace(group);
    g->AddScene(scene, characterMovie);
}

objSceneGroup* Engine::FindSceneGroup(const std::string& id) {
    return world().SceneGroups.find([&](const objSceneGroup& g) { return g.ID == id; });
}

objSceneGroup* Engine::FindGroupOfCharacterScene(const std::string& character,
                                                 const std::string& scene) {
    // Both must match at the same index: with ann in A and bob in B, asking for ann in B finds
    // nothing.
    return world().SceneGroups.find([&](const objSceneGroup& g) {
        for (int i = 0; i < g.nScenes; ++i)
            if (g.Characters[i] == character && g.Scenes[i] == scene) return true;
        return false;
    });
}

objSceneGroup* Engine::FindGroupOfCharacter(const std::string& character) {
    return world().SceneGroups.find([&](const objSceneGroup& g) {
        for (const auto& c : g.Characters)
            if (c == character) return true;
        return false;
    });
}

objSceneGroup* Engine::FindGroupOfScene(const std::string& scene) {
    return world().SceneGroups.find([&](const objSceneGroup& g) { return g.HasScene(scene); });
}

objSceneGroup* Engine::FindGroupOfCurrentCharacter(const std::string& scene) {
    objScene* current = world().curScene;
    // With no current scene or character there is no name to match, so the group last used
    // answers, provided it holds the scene.
    if (!current || !current->Personaje) {
        const std::string& last = world().LastSceneGroupUsed;
        if (last.empty()) return nullptr;
        objSceneGroup* g = FindSceneGroup(last);
        return g && g->HasScene(scene) ? g : nullptr;
    }
    return FindGroupOfCharacterScene(current->Personaje->name(), scene);
}

// Nothing means an unknown group; a group without scenes gives an empty string.
std::optional<std::string> Engine::GetGroupScene(const std::string& id) {
    objSceneGroup* g = FindSceneGroup(id);
    if (!g) {
        game::WriteLog("No existe la familia:" + id);
        return std::nullopt;
    }
    return g->CurrentScene;
}

void Engine::ApplySceneGroups() {
    for (const auto& g : world().SceneGroups) g->ApplyGroup();
}
