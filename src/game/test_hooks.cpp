/*
 * Drives the running game for tests through the state behind Engine, and reports where on the
 * stage a press would land. The hooks that open screens, menus or scenes put a task or flow into
 * Engine::tasks(), run it in the same call and then read the shared state back to decide what to
 * return. The inventory and flag hooks call the ui and Engine functions directly. The start scene
 * can be set only while the game is loading, and the hooks that alter play refuse in any state but
 * STATE_PLAYING. The press points change nothing and give no value when the target cannot be
 * placed.
 */
#include "game/test_hooks.h"

#include <algorithm>

#include "engine/engine.h"
#include "rooms/room_kit.h"
#include "rooms/room_table.h"
#include "runtime/stage.h"
#include "tasks/flow.h"
#include "tasks/handlers.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "ui/interface_state.h"
#include "ui/inventory.h"
#include "world/item.h"
#include "world/scene.h"

namespace game {

namespace {
constexpr const char* kHeldChangeListener = "TestSceneChangeWaitingForRoom";
}  // namespace

bool StartInSceneForTest(const std::string& scene) {
    // The loader's step 3 picks the start scene (world::DetectStartScene).
    const EngineState& e = Engine::state();
    // An index of 3 still passes, because step 3 is the one that reads the name; from 4 on a write
    // would come too late to matter.
    if (!rooms::FindRoom(scene) || e.GameState != Engine::STATE_LOADING || e.LoadStepIndex > 3)
        return false;
    Engine::world().StartSceneName = scene;
    return true;
}

std::optional<rt::Point> BoxPressPoint(int n) {
    const auto& boxes = Engine::ui().Boxes;
    // n counts from 1, so 0, negatives and numbers past the last box stop here, before n - 1 is
    // used as an index.
    if (n < 1 || n > static_cast<int>(boxes.size())) return std::nullopt;
    const InventoryBox& box = boxes[static_cast<size_t>(n - 1)];
    rt::DisplayObject* back = box.Movie ? box.Movie->getChildByName("mcFondo") : nullptr;
    if (!back || !box.Item || !Engine::ctx().stage) return std::nullopt;
    // The rectangle is taken in stage coordinates, as the mouse events are: a back at x 100 with
    // width 40 gives a press at x 120.
    const rt::Rect r = back->getRect(Engine::ctx().stage);
    return rt::Point{r.x + r.width / 2, r.y + r.height / 2};
}

std::optional<rt::Point> ItemPressPoint(const std::string& id) {
    objItem* item = Engine::FindItem(id);
    rt::Stage* stage = Engine::ctx().stage;
    // The index has to pass LoadSteps; while it equals the count, the last step still counts as
    // unfinished and there is no point to give.
    if (!item || !stage || Engine::state().LoadStepIndex <= Engine::state().LoadSteps)
        return std::nullopt;
    if (ui::Carries(item)) {
        const int box = ui::FindBox(item);
        // FindBox counts from 0 and BoxPressPoint from 1, so box 0 is asked for as 1. A negative
        // result means the item has no box to press.
        return box >= 0 ? BoxPressPoint(box + 1) : std::nullopt;
    }
    if (!item->mc || item->Scene != Engine::world().curScene) return std::nullopt;
    // The touch area is preferred to the picture, and the whole clip is the last resort, so the
    // rectangle is as close as possible to what takes the press.
    rt::DisplayObject* clip = item->mc->getChildByName("mcGraphTouch");
    if (!clip) clip = item->mc->getChildByName("mcGraph");
    if (!clip) clip = item->mc.get();
    const rt::Rect r = clip->getRect(stage);
    auto reaches = [&](double x, double y) {
        // The picked object is often a part nested inside the item, so the walk goes up its
        // parents until it meets the item's clip. Another clip lying on top leads up a different
        // branch and gives false.
        for (rt::DisplayObject* o = stage->pick(x, y); o; o = o->parent())
            if (o == item->mc.get()) return true;
        return false;
    };
    // The middle first, then a grid over the picture, inside the stage.
    if (reaches(r.x + r.width / 2, r.y + r.height / 2))
        return rt::Point{r.x + r.width / 2, r.y + r.height / 2};
    // Steps of an eighth, from 1 to 7, keep off the edges of the rectangle: at x 100 with width 80
    // the columns are 110, 120 and so on to 170. This finds a spot when the middle is covered or
    // the picture has a hole there.
    for (int i = 1; i < 8; ++i)
        for (int j = 1; j < 8; ++j) {
            const double x = r.x + r.width * i / 8, y = r.y + r.height * j / 8;
            if (x >= 0 && y >= 0 && x < 800 && y < 600 && reaches(x, y)) return rt::Point{x, y};
        }
    // No point reached the item, so the middle is given anyway, pulled onto the 800 by 600 stage:
    // a middle at x 830 becomes 799, one at -20 becomes 0.
    const double x = std::clamp(r.x + r.width / 2, 0.0, 799.0);
    const double y = std::clamp(r.y + r.height / 2, 0.0, 599.0);
    return rt::Point{x, y};
}

bool OpenScreenForTest(const std::string& clip, const std::string& label) {
    if (Engine::state().GameState != Engine::STATE_PLAYING || clip.empty()) return false;
    objTask* task = Engine::tasks().Tasks.emplace("PRUEBA_PANTALLA", "SCREEN", "", "", nullptr, "");
    task->MovieName = clip;
    task->FrameLabel = label;
    task->Perform();
    // Success is read from the shared ScreenTask: if it holds another task or none after Perform,
    // the answer is false.
    return Engine::tasks().ScreenTask == task;
}

bool OpenInventoryMenuForTest(const std::string& itemId) {
    objItem* item = Engine::FindItem(itemId);
    const int box = ui::FindBox(item);
    // A flow that is already current also refuses the menu, so the test's flow is not started on
    // top of it.
    if (Engine::state().GameState != Engine::STATE_PLAYING || box < 0 ||
        Engine::tasks().curFlowFriend)
        return false;
    objFriend* flow = Engine::tasks().Friends.emplace("PRUEBA_MENU");
    flow->Item = item;
    flow->TargetItem = item;
    rt::DisplayObject* drag =
        Engine::ui().Boxes[static_cast<size_t>(box)].Movie->getChildByName("mcDragBox");
    // Without an mcDragBox, or when it is not a clip, DragMovie is null and the menu is still
    // built.
    flow->DragMovie = drag ? drag->asClip() : nullptr;
    objTask* menu = flow->AddTask("MENU", "MENU_INV", "", "", "START_INV");
    // The texts stand in one fixed order of languages, the same in each list here: Spanish,
    // English, Portuguese, French, German, Italian, Russian. The last argument is the label the
    // entry leads to; "MIRA" is the one given to the text added below.
    rooms::AddMenuItem(
        menu, {"Mirar", "Look at", "Olhar", "Regarder", "Ansehen", "Guardare", "Осмотреть"},
        "MIRA");
    rooms::AddMenuItem(menu,
                       {"Usar", "Use", "Usar", "Utiliser", "Benutzen", "Usare", "Использовать"},
                       "DRAG_ACTION");
    rooms::AddText(flow, "MIRA", "",
                   {"Mi fiel compañera de pesca.", "My trusty fishing buddy.",
                    "Minha fiel companheira de pesca.", "Ma fidèle compagne de pêche.",
                    "Meine treue Angelgefährtin.", "La mia fedele compagna di pesca.",
                    "Моя верная подруга по рыбалке."});
    // The tasks are prepared once the menu, its entries and the text are all in the flow; anything
    // added later would miss this step.
    flow->PrepareTasks();
    tasks::InitTasks(flow, nullptr, item);
    return Engine::tasks().MenuInvTask != nullptr;
}

bool ChangeSceneForTest(const std::string& scene, const std::string& entry,
                        const std::string& position, bool carry) {
    if (Engine::state().GameState != Engine::STATE_PLAYING || scene.empty()) return false;
    objTask* task =
        Engine::tasks().Tasks.emplace("PRUEBA_ESCENA", "SCENE", "CHANGE", scene, nullptr, "");
    task->MovieName = entry;
    task->Position = position;
    task->CarryCharacter = carry;
    task->Perform();
    // A name left in WaitingForRoom means that Perform has not entered the scene yet.
    if (!task->WaitingForRoom.empty()) {
        // The room's files are not in: no flow visits this task, so each frame steps it as the
        // scheduler would, until the room is entered.
        rt::Clip* root = Engine::ctx().root;
        if (!root) return false;
        // Removing by name first leaves one listener at most: a second held change takes the place
        // of the first, whose task is then no longer stepped.
        root->removeEventListener(rt::event::ENTER_FRAME, kHeldChangeListener);
        root->addEventListener(rt::event::ENTER_FRAME, kHeldChangeListener, [task](rt::Event&) {
            if (task->State == 1) tasks::StepSceneChange(*task);
            // The step above clears the name once the room is entered; until then the listener
            // stays for the next frame.
            if (!task->WaitingForRoom.empty()) return;
            if (task->State == 1) task->Finish();
            if (rt::Clip* r = Engine::ctx().root)
                r->removeEventListener(rt::event::ENTER_FRAME, kHeldChangeListener);
        });
        // False here means "not yet", not "refused": the caller has to run frames and look at the
        // current scene itself.
        return false;
    }
    // No flow visits this task: it ends here, as the scheduler would end it.
    if (task->State == 1) task->Finish();
    // The answer comes from the scene that is really current, so a change that ended elsewhere
    // gives false.
    const objScene* current = Engine::world().curScene;
    return current && current->Name == scene;
}

bool GiveForTest(const std::string& itemId) {
    if (Engine::state().GameState != Engine::STATE_PLAYING) return false;
    objItem* item = Engine::FindItem(itemId);
    if (!item || !item->mc) return false;
    ui::AddItem(item);
    return true;
}

bool TakeForTest(const std::string& itemId) {
    if (Engine::state().GameState != Engine::STATE_PLAYING) return false;
    objItem* item = Engine::FindItem(itemId);
    // An item marked Used is refused even while InInventory is still set.
    if (!item || !item->InInventory || item->Used) return false;
    ui::DropItem(item);
    ui::RemoveItem(item);
    return true;
}

bool AddActionForTest(const std::string& flag) {
    if (Engine::state().GameState != Engine::STATE_PLAYING || flag.empty()) return false;
    Engine::AddAction(flag);
    return true;
}

}  // namespace game
