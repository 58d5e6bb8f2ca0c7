/*
 * Lays the inventory's boxes out as a paged row on small touch screens, by moving and scaling the
 * bar's own clips. UpdateTray compares the layout that LayoutTray computes with the one in force,
 * rebuilds the art on a change, lets a carried object turn the page and ends in ApplyTray, which
 * places everything from Layout and Page. Page turns by arrow or by ShowTrayBox go through
 * ApplyTray as well. All of it shares the Tray state, and SaveLooks has to read the boxes before
 * ApplyTray first moves them.
 */
#include "ui/inventory_tray.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/art_library.h"
#include "runtime/events.h"
#include "runtime/stage.h"
#include "ui/interface_state.h"
#include "ui/inventory_pick.h"

namespace ui {
namespace {

constexpr double kStageW = 800, kStageH = 600;
constexpr double kArrowW = 60, kArrowH = 64;  // the arrows' art, lip included
constexpr double kMargin = 6;
constexpr double kMaxSide = 120;
// The bar's box: 56 x 33 around its centre.
constexpr double kBoxW = 56, kBoxH = 33;
// Off the stage, where a box of another page waits (no hit test reaches it there).
constexpr double kParkedY = 2000;

InventoryTrayState& tray() {
    return Engine::ui().Tray;
}
InventoryState& inv() {
    return Engine::ui().Inventario;
}
rt::DisplayObject* part(rt::Clip* box, const char* name) {
    return box ? box->getChildByName(name) : nullptr;
}
// Setters that leave an unchanged value alone, so a still tray draws nothing new.
void setX(rt::DisplayObject* o, double v) {
    if (o && o->x() != v) o->setX(v);
}
void setY(rt::DisplayObject* o, double v) {
    if (o && o->y() != v) o->setY(v);
}
void setScale(rt::DisplayObject* o, double sx, double sy) {
    if (!o) return;
    if (o->scaleX() != sx) o->setScaleX(sx);
    if (o->scaleY() != sy) o->setScaleY(sy);
}
void setVisible(rt::DisplayObject* o, bool v) {
    if (o && o->visible() != v) o->setVisible(v);
}
void setAlpha(rt::DisplayObject* o, double v) {
    if (o && o->alpha() != v) o->setAlpha(v);
}
// Side stands for the whole layout, since the band, the row and the page size all follow from it.
// Scales of 0.7 and 0.8 both give Side 68, so going from one to the other rebuilds nothing.
bool SameLayout(const TrayLayout& a, const TrayLayout& b) {
    return a.On == b.On && a.Side == b.Side;
}

std::shared_ptr<rt::Clip> MakeClip(const char* symbol) {
    const rt::Library* library = Engine::ctx().host.library;
    std::shared_ptr<rt::Clip> clip = library ? library->createClip(symbol) : nullptr;
    if (!clip) game::WriteLog(std::string("WARNING: falta el simbolo de la bandeja: ") + symbol);
    return clip;
}
// Takes the caller's own pointer by reference: the clip leaves its parent first, then the tray's
// hold on it is dropped.
void TakeOut(std::shared_ptr<rt::Clip>& clip) {
    if (clip && clip->parent()) clip->parent()->removeChild(clip.get());
    clip.reset();
}
void TakeOutTrayArt() {
    InventoryTrayState& t = tray();
    TakeOut(t.Back);
    TakeOut(t.Prev);
    TakeOut(t.Next);
    for (auto& well : t.Wells) TakeOut(well);
    t.Wells.clear();
}

void OnArrowPress(int delta, rt::Event& e) {
    // The root's press would drop a carried item on the arrow: the arrow only turns the page,
    // and what is picked up stays picked up.
    e.stopPropagation();
    TurnTrayPage(delta);
}

// The tray's back, wells and arrows, just above the bar (which stays, hidden under them, for
// everything that asks whether the inventory shows).
void MakeTrayArt(const TrayLayout& l) {
    TakeOutTrayArt();
    rt::Clip* root = Engine::ctx().root;
    if (!root) return;
    rt::DisplayObject* bar = root->getChildByName("mcFondoInventario");
    // Each placed clip takes the next index, so the back lies lowest, the wells above it and the
    // arrows on top. Without a bar they go at the end of the root's children.
    int at = bar ? root->getChildIndex(bar) + 1 : root->numChildren();
    InventoryTrayState& t = tray();
    auto place = [&](const std::shared_ptr<rt::Clip>& clip) {
        if (!clip) return;
        // Back and wells let the mouse through; the arrows are switched on again after they are
        // placed.
        clip->mouseEnabled = false;
        clip->mouseChildren = false;
        root->addChildAt(clip, std::min(at++, root->numChildren()));
    };
    t.Back = MakeClip("mcInventoryTrayBack");
    if (t.Back) {
        t.Back->setY(l.Top);
        // The art is 80 units high: a taller tray stretches it.
        t.Back->setScaleY((kStageH - l.Top) / 80);
    }
    place(t.Back);
    for (int i = 0; i < l.PerPage; ++i) {
        auto well = MakeClip("mcInventoryTrayWell");
        if (!well) break;
        well->setX(l.SlotX(i));
        well->setY(l.CentreY);
        well->setScaleX(l.Side / 68);
        well->setScaleY(l.Side / 68);
        place(well);
        t.Wells.push_back(well);
    }
    const char* arrows[2] = {"mcInventoryTrayPrev", "mcInventoryTrayNext"};
    for (int a = 0; a < 2; ++a) {
        auto arrow = MakeClip(arrows[a]);
        if (!arrow) continue;
        arrow->setX(l.ArrowX[a]);
        // The arrows are placed by their top edge, the wells by their centre, hence the half
        // height taken off here.
        arrow->setY(l.CentreY - kArrowH / 2);
        place(arrow);
        arrow->mouseEnabled = true;
        arrow->buttonMode = true;
        arrow->useHandCursor = true;
        const int delta = a == 0 ? -1 : 1;
        // The listener outlives this loop, so it keeps its own copy of `delta`.
        arrow->addEventListener(rt::event::MOUSE_DOWN, "tray",
                                [delta](rt::Event& e) { OnArrowPress(delta, e); });
        (a == 0 ? t.Prev : t.Next) = arrow;
    }
}

void SaveLooks() {
    InventoryTrayState& t = tray();
    t.Looks.clear();
    for (const InventoryBox& box : Engine::ui().Boxes) {
        TrayBoxLook look;
        if (rt::Clip* m = box.Movie.get()) {
            look.X = m->x();
            look.Y = m->y();
            look.ScaleX = m->scaleX();
            look.ScaleY = m->scaleY();
            if (auto* back = part(m, "mcFondo")) look.BackScaleX = back->scaleX();
            if (auto* border = part(m, "mcBorde")) look.BorderScaleX = border->scaleX();
            if (auto* counter = part(m, "txtCounter")) {
                look.CounterX = counter->x();
                look.CounterY = counter->y();
            }
        }
        // A box without a clip gets a default entry too, which keeps Looks in step with Boxes by
        // index.
        t.Looks.push_back(look);
    }
}

void RestoreLooks() {
    InventoryTrayState& t = tray();
    const auto& boxes = Engine::ui().Boxes;
    for (size_t b = 0; b < boxes.size() && b < t.Looks.size(); ++b) {
        rt::Clip* m = boxes[b].Movie.get();
        if (!m) continue;
        const TrayBoxLook& look = t.Looks[b];
        setX(m, look.X);
        setY(m, look.Y);
        setScale(m, look.ScaleX, look.ScaleY);
        // Only the horizontal scale was noted, because ApplyTray leaves the vertical one of the
        // back and the border as it is.
        if (auto* back = part(m, "mcFondo")) setScale(back, look.BackScaleX, back->scaleY());
        if (auto* border = part(m, "mcBorde"))
            setScale(border, look.BorderScaleX, border->scaleY());
        if (auto* counter = part(m, "txtCounter")) {
            setX(counter, look.CounterX);
            setY(counter, look.CounterY);
        }
        // Visibility is not part of a look: it is taken from the inventory's switch, which also
        // brings back the boxes that were on hidden pages.
        setVisible(m, inv().Visible);
    }
    t.Looks.clear();
}

}  // namespace

// The row is centred on the stage. With 6 slots of 88 and gaps of 8 it is 568 wide, so slot 0 has
// its centre at 400 - 284 + 44 = 160 and slot 1 at 256.
double TrayLayout::SlotX(int i) const {
    const double row = PerPage * Side + (PerPage - 1) * Gap;
    return kStageW / 2 - row / 2 + Side / 2 + i * (Side + Gap);
}

TrayLayout LayoutTray(double cssScale, bool touchScreen) {
    TrayLayout l;
    // The negated test turns away an unknown scale of 0 and NaN as well, which also protects the
    // division below.
    if (!touchScreen || !(cssScale > 0) || cssScale >= kTrayMaxScale) return l;
    l.On = true;
    // A box gets the units that make up kTrayMinCssPx on the screen, within 68 to 120: a scale of
    // 0.5 gives 88, 0.8 gives 55 raised to 68, and 0.3 gives 147 cut to 120.
    l.Side = std::clamp(std::ceil(kTrayMinCssPx / cssScale), 68.0, kMaxSide);
    const double band = std::max(l.Side + 12, kArrowH + 12);
    l.Top = kStageH - band;
    l.CentreY = l.Top + band / 2 + 1;  // the band's gold edge takes the top
    const double room = kStageW - 2 * (kArrowW + 2 * kMargin);
    // n boxes need only n - 1 gaps, so one gap is added to the room before dividing. For Side 88
    // the room is 656, and 664 / 96 gives 6 boxes a page.
    l.PerPage = std::max(1, static_cast<int>((room + l.Gap) / (l.Side + l.Gap)));
    l.ArrowX[0] = kMargin;
    l.ArrowX[1] = kStageW - kMargin - kArrowW;
    return l;
}

// Hides without taking anything out; the next ApplyTray decides the visibility afresh.
void HideTray() {
    InventoryTrayState& t = tray();
    setVisible(t.Back.get(), false);
    setVisible(t.Prev.get(), false);
    setVisible(t.Next.get(), false);
    for (auto& well : t.Wells) setVisible(well.get(), false);
}

void ResetTray() {
    if (tray().Layout.On) RestoreLooks();
    TakeOutTrayArt();
    // Comes last, as the two calls above still read the old state. With Layout off again, the next
    // UpdateTray that wants a tray builds it from the start.
    tray() = InventoryTrayState{};
}

int TrayPages() {
    const TrayLayout& l = tray().Layout;
    if (!l.On || l.PerPage <= 0) return 1;
    const int shown = std::max(inv().nBoxesVisible, 1);
    // Rounds up: 13 visible boxes at 6 a page make (13 + 5) / 6 = 3 pages. At least one box is
    // counted, so there is never a page count of 0.
    return (shown + l.PerPage - 1) / l.PerPage;
}

bool TurnTrayPage(int delta) {
    InventoryTrayState& t = tray();
    // At the first or last page the clamp gives back the same page, and the false result tells the
    // caller that nothing moved.
    const int page = std::clamp(t.Page + delta, 0, TrayPages() - 1);
    if (page == t.Page) return false;
    t.Page = page;
    ApplyTray();
    return true;
}

void ShowTrayBox(int b) {
    InventoryTrayState& t = tray();
    if (!t.Layout.On || b < 0) return;
    // Box 13 at 6 a page is on page 2, counted from 0. PerPage is at least 1 whenever the tray is
    // on, and ApplyTray clamps a page past the end.
    t.Page = b / t.Layout.PerPage;
    ApplyTray();
}

namespace {

// A held press that carries an object and rests on an enabled arrow turns the page.
void TurnUnderCarriedObject(const rt::Stage& stage) {
    InventoryTrayState& t = tray();
    int over = 0;
    if (inv().Dragging && inv().PickPressHeld)
        for (int a = 0; a < 2; ++a) {
            rt::Clip* arrow = (a == 0 ? t.Prev : t.Next).get();
            if (arrow && arrow->visible() && arrow->hitTestPoint(stage.mouseX(), stage.mouseY()))
                over = a == 0 ? -1 : 1;
        }
    // Reaching, leaving or changing the arrow restarts the count, and that frame itself is not
    // counted.
    if (over != t.RestArrow) {
        t.RestArrow = over;
        t.RestFrames = 0;
        return;
    }
    // After a turn the count starts over, so each further page needs a full rest of its own. On an
    // arrow with no page left TurnTrayPage returns false and the page stays.
    if (over && ++t.RestFrames >= kTrayRestFrames && TurnTrayPage(over)) t.RestFrames = 0;
}

}  // namespace

void UpdateTray() {
    rt::Clip* root = Engine::ctx().root;
    const rt::Stage* stage = root ? root->stage() : nullptr;
    // With no boxes yet there is nothing to note or lay out, so the switch waits for a later call.
    if (!stage || Engine::ui().Boxes.empty()) return;
    InventoryTrayState& t = tray();
    const TrayLayout want = LayoutTray(stage->cssScale, stage->touchScreen);
    if (!SameLayout(want, t.Layout)) {
        if (t.Layout.On) {
            RestoreLooks();
            TakeOutTrayArt();
        }
        if (want.On) {
            if (!t.Layout.On) SaveLooks();
            MakeTrayArt(want);
            game::WriteLog("Inventario en bandeja: cajas de " + std::to_string(want.Side) + ", " +
                           std::to_string(want.PerPage) + " por pagina");
        }
        // Set before the two calls below, which read the layout from the state and not from
        // `want`.
        t.Layout = want;
    }
    if (t.Layout.On) TurnUnderCarriedObject(*stage);
    ApplyTray();
}

void ApplyTray() {
    InventoryTrayState& t = tray();
    const TrayLayout& l = t.Layout;
    if (!l.On) return;
    const int pages = TrayPages();
    // The number of visible boxes may have shrunk since the page was chosen.
    t.Page = std::clamp(t.Page, 0, pages - 1);
    rt::DisplayObject* bar =
        Engine::ctx().root ? Engine::ctx().root->getChildByName("mcFondoInventario") : nullptr;
    // A root without the bar clip counts as showing it, so the inventory's own switch then decides
    // alone.
    const bool shown = inv().Visible && (!bar || bar->visible());
    setVisible(t.Back.get(), shown);
    for (auto& well : t.Wells) setVisible(well.get(), shown);
    const int first = t.Page * l.PerPage;
    for (int a = 0; a < 2; ++a) {
        rt::Clip* arrow = (a == 0 ? t.Prev : t.Next).get();
        if (!arrow) continue;
        const bool can = a == 0 ? t.Page > 0 : t.Page < pages - 1;
        setVisible(arrow, shown && pages > 1);
        // A greyed arrow still takes its press, so that a tap on it drops nothing.
        setAlpha(arrow, can ? 1 : 0.35);
    }
    // The box's height is scaled to Side: 88 / 33 is about 2.67. The width comes right through
    // `square` below, which narrows the 56 units of back and border to 33.
    const double k = l.Side / kBoxH;
    const auto& boxes = Engine::ui().Boxes;
    for (int b = 0; b < static_cast<int>(boxes.size()); ++b) {
        rt::Clip* m = boxes[static_cast<size_t>(b)].Movie.get();
        if (!m) continue;
        const bool onPage = b >= first && b < first + l.PerPage;
        setScale(m, k, k);
        // The box's back and border are squared; the item's holder is square already.
        const TrayBoxLook* look =
            static_cast<size_t>(b) < t.Looks.size() ? &t.Looks[static_cast<size_t>(b)] : nullptr;
        const double square = kBoxH / kBoxW;
        if (auto* back = part(m, "mcFondo"))
            setScale(back, (look ? look->BackScaleX : 1) * square, back->scaleY());
        if (auto* border = part(m, "mcBorde"))
            setScale(border, (look ? look->BorderScaleX : 1) * square, border->scaleY());
        if (auto* counter = part(m, "txtCounter")) {
            // In the box's own units, so the clip's scale enlarges the offset too; half of kBoxH
            // is now also half the squared width.
            setX(counter, kBoxH / 2 - 30 - 1);
            setY(counter, -3);
        }
        // A box of another page waits below the stage in the first slot's column, and is hidden as
        // well.
        setX(m, onPage ? l.SlotX(b - first) : l.SlotX(0));
        setY(m, onPage ? l.CentreY : kParkedY);
        setVisible(m, shown && onPage);
    }
}

}  // namespace ui
