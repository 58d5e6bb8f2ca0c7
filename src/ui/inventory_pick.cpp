/*
 * Works on the parts of an inventory box through the shared Inventario state and the Boxes list.
 * PlacePickedCopy moves a box's mcDragBox and, when TouchDrag is off, notes its offset from the
 * pointer; FollowPointer then applies that offset for as long as Following and Dragging both hold.
 * PutBackPickedCopy clears both flags. Parts are looked up by name at each call, and a part that
 * is not found is skipped.
 */
#include "ui/inventory_pick.h"

#include "engine/engine.h"
#include "runtime/clip.h"
#include "runtime/stage.h"
#include "ui/interface_state.h"

namespace ui {
namespace {

InventoryState& inv() {
    return Engine::ui().Inventario;
}
// Gives the mouse position in the coordinates of the parent of `space`, the ones its own x and y
// are measured in, so the two can be added and subtracted directly.
rt::Point Pointer(const rt::DisplayObject& space) {
    const rt::Stage* stage = space.stage();
    const rt::Point p = stage ? rt::Point{stage->mouseX(), stage->mouseY()} : rt::Point{};
    return space.parent() ? space.parent()->globalToLocal(p) : p;
}

}  // namespace

bool TouchInput() {
    const rt::Stage* stage = Engine::ctx().root ? Engine::ctx().root->stage() : nullptr;
    return stage && stage->touchInput;
}

rt::DisplayObject* RootChild(const char* name) {
    return Engine::ctx().root ? Engine::ctx().root->getChildByName(name) : nullptr;
}

rt::DisplayObject* BoxPart(int b, const std::string& name) {
    auto& boxes = Engine::ui().Boxes;
    if (b < 0 || b >= static_cast<int>(boxes.size()) || !boxes[static_cast<size_t>(b)].Movie)
        return nullptr;
    rt::Clip* box = boxes[static_cast<size_t>(b)].Movie.get();
    return name.empty() ? box : box->getChildByName(name);
}

int BoxOfDragClip(const rt::Clip* dragClip) {
    if (!dragClip) return -1;
    const auto& boxes = Engine::ui().Boxes;
    for (size_t b = 0; b < boxes.size(); ++b)
        if (boxes[b].Movie && boxes[b].Movie->getChildByName("mcDragBox") == dragClip)
            return static_cast<int>(b);
    return -1;
}

void PlacePickedCopy(int b, bool centre) {
    rt::DisplayObject* drag = BoxPart(b, "mcDragBox");
    if (!drag) return;
    InventoryState& s = inv();
    if (centre && drag->parent()) {
        // The clip's origin need not be its centre, so it moves by the distance from the centre of
        // its bounds to the pointer: x 100 with bounds from 90 to 130 and the pointer at 300 gives
        // 100 + 300 - 110 = 290.
        const rt::Rect r = drag->getBounds(drag->parent());
        const rt::Point p = Pointer(*drag);
        drag->setX(drag->x() + p.x - (r.x + r.width / 2));
        drag->setY(drag->y() + p.y - (r.y + r.height / 2));
    } else {
        drag->setY(drag->y() - 10);
    }
    s.Following = !s.TouchDrag;
    if (s.Following) {
        // Measured after the move above, so the first FollowPointer leaves the copy where it is
        // instead of making it jump.
        const rt::Point p = Pointer(*drag);
        s.FollowDX = drag->x() - p.x;
        s.FollowDY = drag->y() - p.y;
    }
}

void PutBackPickedCopy(int b) {
    InventoryState& s = inv();
    s.Following = false;
    s.PickPressHeld = false;
    if (rt::DisplayObject* border = BoxPart(b, "mcBorde")) border->setVisible(false);
    if (Engine::ctx().root)
        if (rt::DisplayObject* hint = Engine::ctx().root->getChildByName("mcMsgInvBorde"))
            hint->setVisible(false);
    rt::DisplayObject* drag = BoxPart(b, "mcDragBox");
    rt::DisplayObject* show = BoxPart(b, "mcShowBox");
    if (drag) {
        drag->setAlpha(0);
        drag->setVisible(true);
        if (show) {
            drag->setX(show->x());
            drag->setY(show->y());
        }
    }
    s.ItemRolled = nullptr;
    Engine::state().SobreItem = false;
    if (Engine::ctx().root)
        if (rt::Stage* stage = Engine::ctx().root->stage()) stage->cursorVisible = true;
    s.swAuxDrag = true;
    // BoxDragged and ItemDragged keep their values; with Dragging false, FollowPointer no longer
    // acts on them.
    s.Dragging = false;
}

void FollowPointer() {
    InventoryState& s = inv();
    if (!s.Following || !s.Dragging) return;
    rt::DisplayObject* drag = BoxPart(s.BoxDragged, "mcDragBox");
    if (!drag) return;
    const rt::Point p = Pointer(*drag);
    drag->setX(p.x + s.FollowDX);
    drag->setY(p.y + s.FollowDY);
}

}  // namespace ui
