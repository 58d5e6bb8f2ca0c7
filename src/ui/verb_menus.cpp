// The two verb menus: the scene menu's eye, hand and mouth, which turn the hero toward the
// object and run the task of the verb, and the inventory menu's entries, which run a task of the
// flow or pick the object up for dragging. Each opens at the pointer for the task that waits for
// the choice; choosing finishes that task, which hides the menu.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "ui/drag_captions.h"
#include "ui/inventory_drag.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

constexpr const char* kKey = "menu";
constexpr double kStageWidth = 800, kStageHeight = 600;

// The pointer in the root's coordinates, the space the menus are placed in. Without a stage it is
// (0, 0); without a root the stage position is used unchanged.
rt::Point Pointer() {
    const rt::Stage* stage = Engine::ctx().stage;
    const rt::Point p = stage ? rt::Point{stage->mouseX(), stage->mouseY()} : rt::Point{};
    return Engine::ctx().root ? Engine::ctx().root->globalToLocal(p) : p;
}

// The menu placed so that its marker lies under the pointer.
void PlaceAtPointer(rt::Clip& menu) {
    const rt::DisplayObject* target = menu.getChildByName("mcTarget");
    const rt::Point p = Pointer();
    // The marker's offset is in the menu's own units, hence the scale: with the pointer at 300, a
    // marker at 40 and a scale of 0.5, the menu goes to 280.
    menu.setX(p.x - (target ? target->x() * menu.scaleX() : 0));
    menu.setY(p.y - (target ? target->y() * menu.scaleY() : 0));
}

objTask* TaskOf(const rt::DisplayObject* menu) {
    if (!menu) return nullptr;
    // The field holds the task's index in the task list; anything but a number means that no task
    // waits.
    const rt::Value v = menu->fields.get("Task");
    return v.isNumber() ? Engine::tasks().Tasks.at(static_cast<int>(v.toNumber())) : nullptr;
}

// The menu that holds a clicked part.
const rt::DisplayObject* MenuOf(const rt::DisplayObject* part, const char* name) {
    // The search starts at the part itself, so a click on the menu clip is matched as well.
    for (const rt::DisplayObject* o = part; o; o = o->parent())
        if (o->name() == name) return o;
    return nullptr;
}

std::string EntryText(const objMenuItem& item) {
    // Languages count from 1. An index outside the entry's range, or an empty translation, falls
    // back to Text.
    const int language = Engine::state().LanguageIndex;
    if (language >= 1 && language <= item.nMessages &&
        !item.Messages[static_cast<size_t>(language)].empty())
        return item.Messages[static_cast<size_t>(language)];
    return item.Text;
}

void SetHead(rt::Clip& character, const std::string& label) {
    // A head without the label keeps its present expression.
    if (auto* head = dynamic_cast<rt::Clip*>(character.getChildByName("mcCabeza")))
        if (head->hasLabel(label)) head->gotoAndStop(label);
}

// The drawn icon that a verb's icon or touch area stands for ("mcTouchEye" -> "mcEye").
rt::DisplayObject* DrawnIcon(rt::DisplayObject* icon) {
    if (!icon || !icon->parent()) return nullptr;
    std::string name = icon->name();
    // Only a name that begins with "mcTouch" is changed; substr(7) drops exactly those letters.
    // The touch area and its drawing must share a parent, or no drawing is found.
    if (name.rfind("mcTouch", 0) == 0) name = "mc" + name.substr(7);
    return icon->parent()->getChildByName(name);
}

}  // namespace

void Engine::InitVerbIcon(rt::DisplayObject* icon) {
    if (!icon) return;
    icon->buttonMode = true;
    icon->useHandCursor = true;
    icon->mouseEnabled = true;
    if (auto* c = icon->asContainer()) c->mouseChildren = false;
    icon->addEventListener(rt::event::CLICK, kKey, OnVerbClick);
    // Under the pointer the verb's drawing grows a little.
    icon->addEventListener(rt::event::ROLL_OVER, kKey, [](rt::Event& e) {
        if (rt::DisplayObject* drawn = DrawnIcon(e.currentTarget)) {
            // The scale is set, not multiplied, so repeated passes of the pointer cannot add up.
            // Leaving sets it to 1, so the drawing's resting scale has to be 1.
            drawn->setScaleX(1.15);
            drawn->setScaleY(1.15);
        }
    });
    icon->addEventListener(rt::event::ROLL_OUT, kKey, [](rt::Event& e) {
        if (rt::DisplayObject* drawn = DrawnIcon(e.currentTarget)) {
            drawn->setScaleX(1);
            drawn->setScaleY(1);
        }
    });
}

void Engine::InitInvMenuOption(rt::Clip* entry, int overFrame, int outFrame, int number) {
    if (!entry) return;
    entry->fields.set("Frame1", rt::Value(overFrame));
    entry->fields.set("Frame2", rt::Value(outFrame));
    // OnInvMenuOptionClick reads this number back to pick the menu item, counting from 1.
    entry->fields.set("Number", rt::Value(number));
    entry->buttonMode = true;
    entry->useHandCursor = true;
    entry->mouseChildren = false;
    entry->addEventListener(rt::event::CLICK, kKey, OnInvMenuOptionClick);
    // Under the pointer the entry's background lights up; it is transparent otherwise.
    for (const auto& [type, alpha] :
         {std::pair{rt::event::ROLL_OVER, 0.6}, std::pair{rt::event::ROLL_OUT, 0.0}})
        entry->addEventListener(type, kKey, [alpha = alpha](rt::Event& e) {
            // Each handler holds its own copy of alpha, since it runs long after the loop that
            // made it.
            if (auto* c = e.currentTarget ? e.currentTarget->asContainer() : nullptr)
                if (rt::DisplayObject* back = c->getChildByName("mcFondo")) back->setAlpha(alpha);
        });
}

void Engine::ClampMenuToStage(rt::DisplayObject* menu) {
    if (!menu || !menu->parent()) return;
    // Bounds in the parent's space can be compared with the menu's x and y, wherever the drawing
    // lies around its origin. A right edge at 830 is 35 past the limit of 795, so x drops by 35.
    const rt::Rect r = menu->getBounds(menu->parent());
    if (r.right() > kStageWidth - 5) menu->setX(menu->x() - (r.right() - (kStageWidth - 5)));
    if (r.x < 5) menu->setX(menu->x() + (5 - r.x));
    if (r.bottom() > kStageHeight - 5) menu->setY(menu->y() - (r.bottom() - (kStageHeight - 5)));
}

void Engine::ShowMenuScene(objItem*, objTask* task) {
    auto* menu = game::find<rt::Clip>(ctx().root, "mcMenuScene");
    if (!menu || !task) return;
    ui::HideCaptionBalloon("");
    menu->setVisible(true);
    PlaceAtPointer(*menu);
    const double w = menu->width(), h = menu->height();
    // Sideways the menu may hang 5 over the edge, while above and below it keeps 10 inside. A menu
    // 150 wide at x 700 would end at 850, so it moves to 655 and ends at 805.
    if (menu->x() < 0) menu->setX(-5);
    if (menu->x() + w > kStageWidth) menu->setX(kStageWidth - w + 5);
    if (menu->y() < 0) menu->setY(10);
    if (menu->y() + h > kStageHeight) menu->setY(kStageHeight - h - 10);
    // Menu and task now refer to each other: a click finds the task through this field, and the
    // task reaches its menu through the pointer.
    menu->fields.set("Task", rt::Value(task->SerialIndex));
    task->mcMenuScene = menu;
}

void Engine::ShowMenuInv(objFriend*, objTask* task) {
    auto* menu = game::find<rt::Clip>(ctx().root, "mcMenuInv");
    if (!menu || !task) return;
    rt::DisplayObject* back = menu->getChildByName("mcFondo");
    // The same clip serves every task, so entries shown for an earlier, longer menu have to be
    // hidden first, and their highlights cleared.
    for (int n = 1; n <= 4; ++n)
        if (auto* entry = game::find<rt::Clip>(menu, "mcOpcion" + std::to_string(n))) {
            entry->setVisible(false);
            if (auto* b = entry->getChildByName("mcFondo")) b->setAlpha(0);
        }
    // The width grows to the widest text plus 15: texts of 60 and 90 give 105. The height ends 3
    // below the last entry shown, so an entry at y 50 that is 20 high gives 73. With no entries
    // the background keeps its height.
    double width = 5, height = back ? back->height() : 0;
    const int count = std::min(task->nMenuItems(), 4);
    if (task->nMenuItems() > 4)
        game::WriteLog("WARNING!!! El menu de la tarea: " + task->ID + " tiene " +
                       std::to_string(task->nMenuItems()) + " opciones; se muestran 4");
    for (int n = 1; n <= count; ++n) {
        auto* entry = game::find<rt::Clip>(menu, "mcOpcion" + std::to_string(n));
        if (!entry) continue;
        entry->setVisible(true);
        auto* field = dynamic_cast<rt::TextField*>(entry->getChildByName("txtOpcion"));
        if (field) {
            field->setText(EntryText(*task->MenuItems[static_cast<size_t>(n - 1)]));
            width = std::max(width, field->textWidth() + 15);
        }
        height = entry->y() + entry->height() + 3;
    }
    if (back) {
        back->setWidth(width);
        back->setHeight(height);
    }
    // A second pass is needed because the common width is known only once all the texts have been
    // measured.
    for (int n = 1; n <= count; ++n)
        if (auto* entry = game::find<rt::Clip>(menu, "mcOpcion" + std::to_string(n)))
            if (auto* b = entry->getChildByName("mcFondo")) b->setWidth(width);
    if (ui().LastPopUpSource == "INV") ui::HideCaptionBalloon("");
    menu->setVisible(true);
    // Placing and clamping come after the background has been resized, since the clamp works from
    // the menu's bounds.
    PlaceAtPointer(*menu);
    ClampMenuToStage(menu);
    menu->fields.set("Task", rt::Value(task->SerialIndex));
    task->mcMenuInv = menu;
}

void Engine::OnInvMenuOptionClick(rt::Event& e) {
    const rt::DisplayObject* entry = e.currentTarget;
    objTask* task = TaskOf(MenuOf(entry, "mcMenuInv"));
    if (!entry || !task) return;
    const int number = static_cast<int>(entry->fields.get("Number").toNumber());
    // Valid numbers run from 1 to the item count; the check protects the index number - 1 below.
    if (number < 1 || number > task->nMenuItems()) return;
    const std::string& name = task->MenuItems[static_cast<size_t>(number - 1)]->TaskName;
    // This reserved name starts dragging the object; any other is launched as a task.
    if (name == "DRAG_ACTION") {
        ui::StartDrag(task->Friend ? task->Friend->DragMovie : nullptr, true);
    } else {
        task->LaunchTask(name);
    }
    // The menu's task finishes last, because name refers to text held in that task's own items.
    task->Finish();
}

void Engine::OnVerbClick(rt::Event& e) {
    const rt::DisplayObject* icon = e.currentTarget;
    objTask* task = TaskOf(MenuOf(icon, "mcMenuScene"));
    objScene* scene = world().curScene;
    if (!icon || !task) return;
    rt::Clip* character = scene ? scene->Personaje : nullptr;
    objItem* item = scene ? scene->CurCharacterItem : nullptr;
    if (character && item) {
        // The face goes back to normal even for a frozen character, whose pose is left alone
        // below.
        SetHead(*character, item->NormalExpresion);
        character->fields.set("Expresion", rt::Value(item->NormalExpresion));
        // Without a target this gives "FRONT". The call can also update the world's DeltaX and
        // DeltaY, even when the result is not used for a turn.
        const std::string facing =
            GetFacing(character, task->Friend ? task->Friend->TargetItem : nullptr);
        const objMovieCharacter* m = item->MovieCharacter;
        if (!item->Frozen && task->FaceTargetOnMenu) {
            // A character without its own data counts as having one lateral frame, drawn looking
            // left.
            const bool single = !m || m->SingleLateral;
            const bool mirrored = m && m->LateralSide == "RIGHT";
            // The absolute value removes an earlier flip, so the sign set below depends only on
            // the new facing. For example, a scale of -0.8 gives sx 0.8, and facing right with art
            // drawn looking left makes it -0.8 again.
            const double sx = std::fabs(character->scaleX());
            if (facing == "BACK" || facing == "FRONT") {
                character->setScaleX(sx);
                character->gotoAndStop(facing == "BACK" ? "Stand_Back" : "Stand_Front");
            } else if (facing == "RIGHT") {
                character->gotoAndStop(single ? "Stand_Lateral" : "Stand_Lateral_D");
                character->setScaleX(mirrored ? sx : -sx);
            } else if (facing == "LEFT") {
                character->gotoAndStop(single ? "Stand_Lateral" : "Stand_Lateral_I");
                character->setScaleX(mirrored ? -sx : sx);
            }
            character->fields.set("InPlayAnimation", rt::Value(false));
        }
        // Set again because the standing frame may bring in another head, which would not have the
        // expression set above.
        SetHead(*character, item->NormalExpresion);
    }
    // The drawn icon and its touch area count as the same verb. An icon with any other name
    // launches nothing, yet the menu's task still finishes.
    const std::string& name = icon->name();
    if (name == "mcMouth" || name == "mcTouchMouth")
        task->LaunchTask(task->MouthTask);
    else if (name == "mcHand" || name == "mcTouchHand")
        task->LaunchTask(task->HandTask);
    else if (name == "mcEye" || name == "mcTouchEye")
        task->LaunchTask(task->EyeTask);
    // The verb's task is launched before this one finishes, while its task names are still being
    // read.
    task->Finish();
    ProcessDisfraces("MENU_STAND", true, item ? item->MovieCharacter : nullptr);
}

std::string Engine::GetFacing(const rt::DisplayObject* character, const objItem* target) {
    if (!target || !target->mc) return "FRONT";
    // The base is preferred for judging position, then the graphic, then the whole clip, so the
    // first of them that exists decides the facing.
    const rt::DisplayObject* box = target->mc->getChildByName("mcBase");
    if (!box) box = target->mc->getChildByName("mcGraph");
    if (!box) box = target->mc.get();
    return GetFacing(character, box);
}

std::string Engine::GetFacing(const rt::DisplayObject* character, const rt::DisplayObject* box) {
    if (!character || !box || !ctx().root) return "FRONT";
    const rt::Rect r = box->getBounds(ctx().root);
    // The character's origin is brought into the root's space, like the box, so the two compare
    // correctly however deeply each is nested.
    const rt::Point p = ctx().root->globalToLocal(character->localToGlobal({0, 0}));
    const bool inX = p.x >= r.x && p.x <= r.right();
    const bool inY = p.y >= r.y && p.y <= r.bottom();
    // Inside the box its middle decides. For a box from y 100 to 200, a character at 120 is above
    // 150 and faces front, one at 180 faces back.
    if (inX && inY) return r.y + r.height / 2 > p.y ? "FRONT" : "BACK";
    // Level with the box the character turns sideways: at x 250 with the box starting at 300, it
    // looks right.
    if (inY) return p.x < r.x ? "RIGHT" : "LEFT";
    // Directly above the box it looks down at it, facing front; directly below it turns its back.
    if (inX) return p.y < r.y ? "FRONT" : "BACK";
    // Off a corner, the distances to the nearest edges are compared: 40 across and 25 down turn it
    // sideways, while a tie goes to front or back.
    const double dx = p.x < r.x ? r.x - p.x : p.x - r.right();
    const double dy = p.y < r.y ? r.y - p.y : p.y - r.bottom();
    // Only this corner case writes the distances; the earlier returns leave the previous values in
    // place.
    world().DeltaX = dx;
    world().DeltaY = dy;
    if (dx > dy) return p.x < r.x ? "RIGHT" : "LEFT";
    return p.y < r.y ? "FRONT" : "BACK";
}
