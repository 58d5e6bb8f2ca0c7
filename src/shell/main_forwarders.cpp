// The document's forwarders: the room scripts' and content's way to the engine's registries
// and builder calls. They add nothing of their own.
#include "engine/engine.h"
#include "shell/main.h"

// Returns a reference to the world's own pointer, so an assignment such as Main::curScene() =
// scene changes the current scene for the engine too.
objScene*& Main::curScene() {
    return Engine::world().curScene;
}

objScene* Main::FindScene(const std::string& id) {
    return Engine::FindScene(id);
}

objScene* Main::AddScene(const std::string& id, const std::shared_ptr<rt::Clip>& clip,
                         const std::string& ambientSound) {
    return Engine::AddScene(id, clip, ambientSound);
}

// The caption stays optional all the way to the engine: nullopt and an empty string arrive there
// as different values.
objItem* Main::AddItem(const std::shared_ptr<rt::Clip>& clip, const std::string& id,
                       const std::string& kind, const std::optional<std::string>& caption,
                       bool hideAllParts) {
    return Engine::AddItem(clip, id, kind, caption, hideAllParts);
}

// A string literal as first argument selects this overload, since a shared_ptr is not made
// implicitly from a raw pointer.
objItem* Main::AddItem(const std::string& clipName, const std::string& id, const std::string& kind,
                       const std::optional<std::string>& caption, bool hideAllParts) {
    return Engine::AddItem(clipName, id, kind, caption, hideAllParts);
}

void Main::AddSceneToGroup(const std::string& group, const std::string& scene,
                           const std::string& characterMovie) {
    Engine::AddSceneToGroup(group, scene, characterMovie);
}

objMovieCharacter* Main::FindMovieCharacter(const std::string& movieName) {
    return Engine::FindMovieCharacter(movieName);
}

// Like curScene, this hands out the stored string itself; a caller that wants to keep the old name
// must copy it before assigning.
std::string& Main::StartSceneName() {
    return Engine::world().StartSceneName;
}

objBlockAdmin* Main::BlockAdmin() {
    return Engine::BlockAdmin();
}

objFrasePool* Main::GetFrasePool(const std::string& name) {
    return Engine::GetFrasePool(name);
}

// A call that leaves out action2 reaches the engine with an empty string, the default declared in
// the header.
objHint* Main::AddHint(const std::string& id, const std::string& textSpanish,
                       const std::string& textOther, const std::string& action,
                       const std::string& action2) {
    return Engine::AddHint(id, textSpanish, textOther, action, action2);
}
