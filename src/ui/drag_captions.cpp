#include "ui/drag_captions.h"

#include "engine/engine.h"
#include "runtime/text_field.h"
#include "tasks/flow.h"
#include "ui/interface_state.h"
#include "world/item.h"

namespace ui {
namespace {

rt::DisplayObject* balloon() {
    return Engine::ctx().root ? Engine::ctx().root->getChildByName("mcPopUp") : nullptr;
}

// The balloon with a one-line text above an anchor point on the stage.
void ShowAbove(const std::string& text, const std::string& source, double x, double y) {
    rt::DisplayObject* b = balloon();
    auto* clip = b ? b->asClip() : nullptr;
    if (!clip || text.empty()) return;
    if (clip->visible() && Engine::ui().LastPopUpSource == "TEXT") return;
    auto* field = dynamic_cast<rt::TextField*>(clip->getChildByName("txtPopUp"));
    if (!field) return;
    field->setText(text);
    const double w = field->width();
    clip->setX(std::max(10.0, std::min(790.0 - w, x - w / 2)));
    clip->setY(std::max(10.0, y - field->height() - 12));
    clip->fields.set("Source", rt::Value(source));
    clip->setVisible(true);
    Engine::ui().LastPopUpSource = source;
}

rt::DisplayObject* DragBackground(const objItem* item) {
    const auto& boxes = Engine::ui().Boxes;
    if (!item || item->BoxIndex < 0 || item->BoxIndex >= static_cast<int>(boxes.size()))
        return nullptr;
    const auto& copy = boxes[static_cast<size_t>(item->BoxIndex)].DragMovie;
    if (!copy) return nullptr;
    rt::DisplayObject* back = copy->getChildByName("mcFondo");
    return back ? back : copy.get();
}

}  // namespace

void ShowPickedCaption(objItem* item) {
    rt::DisplayObject* anchor = DragBackground(item);
    if (!item || !anchor) return;
    const rt::Rect r = anchor->getBounds(Engine::ctx().root);
    ShowAbove(item->Caption(), "INV", r.x + r.width / 2, r.y);
}

void ShowDropCaption(objItem* dragged, objItem* target, objFriend* flow) {
    if (!dragged || !target) return;
    std::string text = flow ? flow->CurTranslation() : std::string();
    if (text.empty()) text = target->Caption();
    const rt::DisplayObject* anchor = target->InInventory ? DragBackground(target) : nullptr;
    if (!anchor && target->mc) anchor = target->mc->getChildByName("mcDrag");
    if (!anchor) return;
    const rt::Rect r = anchor->getBounds(Engine::ctx().root);
    ShowAbove(text, "DRAGGED", r.x + r.width / 2, r.y);
}

void HideCaptionBalloon(const std::string&) {
    rt::DisplayObject* b = balloon();
    if (!b || !b->visible()) return;
    if (Engine::ui().LastPopUpSource == "TEXT") return;
    b->setVisible(false);
    Engine::ui().LastPopUpSource = "";
}

void RefreshPickCaption() {}

}  // namespace ui
