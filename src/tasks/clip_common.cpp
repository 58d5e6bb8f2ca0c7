// What the clip tasks and the move task share: clip paths, switch values and the two fields a
// task writes on the clips it animates.
#include <cctype>
#include <string_view>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/main.h"
#include "tasks/clip_tasks.h"
#include "tasks/task.h"
#include "world/scene.h"
#include "world/walking.h"

namespace tasks {

bool SkipAnimations() {
    const Main* root = Main::Root();
    return world::FastTesting() && root && root->FastTestingSkipAnimations;
}

bool PlayLabel(rt::Clip& clip, const std::string& parentName, const std::string& label) {
    if (SkipAnimations()) {
        const double frame = Engine::GetLabelFrame(parentName, clip.name(), label);
        if (frame >= 1) clip.gotoAndStop(static_cast<int>(frame));
        clip.stop();
        SetPlaying(&clip, false);
        return true;
    }
    if (!clip.gotoAndPlay(label)) {
        game::WriteLog("El movie: " + clip.name() + " no tiene definido el label:" + label);
        return false;
    }
    SetPlaying(&clip, true);
    return true;
}

rt::DisplayObject* FindClip(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string dotted = path;
    for (char& c : dotted)
        if (c == '/') c = '.';
    // A path from the root clip by its name ("Main.Root.mcCuartoMapa.mcArea51Block") reaches the
    // clips of any room, the one on show or not.
    constexpr std::string_view kFromRoot = "Main.Root.";
    if (dotted.starts_with(kFromRoot)) dotted.erase(0, kFromRoot.size());
    if (rt::DisplayObject* found = game::findChild(Engine::ctx().root, dotted)) return found;
    objScene* scene = Engine::world().curScene;
    return scene && scene->Movie ? game::findChild(scene->Movie.get(), dotted) : nullptr;
}

bool IsTrue(const std::string& value) {
    if (value == "1") return true;
    if (value.size() != 4) return false;
    std::string lower = value;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "true";
}

void SetClipTask(rt::Clip* clip, objTask* task) {
    if (!clip) return;
    if (!task) task = Engine::tasks().NullTask;
    clip->fields.set("Task", task ? rt::Value(task->SerialIndex) : rt::Value(nullptr));
}

void SetPlaying(rt::DisplayObject* clip, bool playing) {
    if (clip) clip->fields.set("InPlayAnimation", rt::Value(playing));
}

}  // namespace tasks
