/*
 * Puts the captions of picking up, dropping and pointing at inventory items in the balloon, by
 * passing each request to the caption and pop-up calls. Only a picked item needs work here: its
 * anchor is found through the item's BoxIndex.
 */
#include "ui/drag_captions.h"

#include "engine/engine.h"
#include "ui/captions.h"
#include "ui/interface_state.h"
#include "world/item.h"

namespace ui {
namespace {

// The background of the item's drag copy in its box: the anchor of a picked box's caption.
rt::DisplayObject* DragBackground(const objItem* item) {
    const auto& boxes = Engine::ui().Boxes;
    // BoxIndex may be negative or beyond the list, so it is checked before indexing.
    if (!item || item->BoxIndex < 0 || item->BoxIndex >= static_cast<int>(boxes.size()))
        return nullptr;
    const auto& copy = boxes[static_cast<size_t>(item->BoxIndex)].DragMovie;
    if (!copy) return nullptr;
    rt::DisplayObject* back = copy->getChildByName("mcFondo");
    // Without a background part the whole copy serves as the anchor.
    return back ? back : copy.get();
}

}  // namespace

void ShowPickedCaption(objItem* item) {
    rt::DisplayObject* anchor = DragBackground(item);
    if (!item || !anchor) return;
    Engine::ShowPopUp(rt::Value(item->Caption()), anchor, "INV", "A");
}

void ShowDropCaption(objItem* dragged, objItem* target, objFriend* flow) {
    ShowItemCaption(dragged, target, flow, true);
}

void HideCaptionBalloon(const std::string& tag) {
    Engine::HidePopUp(tag);
}

void RefreshPickCaption() {
    RefreshBoxCaption();
}

}  // namespace ui
