// The two text balloons of the game frame: every text over the room is laid out, styled and
// placed here (ShowPopUp) and hidden through HidePopUp / ClosePopUp. A balloon that shows a
// task's text (source TEXT) refuses every other source until that text is hidden.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/text_field.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

constexpr double kMargin = 10;  // from the stage's edges

// Looked up by name on each call. The result is null when the root has no such child or the child
// is not a clip, so callers test it.
rt::Clip* Balloon(bool second) {
    rt::DisplayObject* b = Engine::ctx().rootChild(second ? "mcPopUp2" : "mcPopUp");
    return b ? b->asClip() : nullptr;
}

// Returns a reference, so ShowPopUp and ClosePopUp assign through it. An empty string means that
// no text holds the balloon, while "TEXT" locks it against other sources.
std::string& SourceOf(bool second) {
    InterfaceState& ui = Engine::ui();
    return second ? ui.LastPopUpSourceFreeFlow : ui.LastPopUpSource;
}

double StageWidth() {
    return Engine::ctx().stage ? Engine::ctx().stage->stageWidth() : 800;
}
double StageHeight() {
    return Engine::ctx().stage ? Engine::ctx().stage->stageHeight() : 600;
}

rt::DisplayObject* Child(rt::DisplayObject* parent, const char* name) {
    if (!parent) return nullptr;
    if (auto* c = parent->asContainer()) return c->getChildByName(name);
    return nullptr;
}

// The balloon's whole drawing (text, bars and bubble) in the root's space.
rt::Rect BalloonBox(const rt::DisplayObject& balloon) {
    return Engine::GetVisibleBounds(&balloon);
}

void MoveBalloonTo(rt::DisplayObject& balloon, double x, double y) {
    balloon.setX(x);
    balloon.setY(y);
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at x =
// 10 and one starting at 10 give false.
bool Boxes(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Both bubble shapes cleared, then one closed outline with quadratic corners of that radius.
void DrawBubble(rt::Clip& balloon, rt::Container* shape, double x, double y, double w, double h,
                double radius, uint32_t fill) {
    // Both shapes are cleared because the previous text may have used the other one, whose bubble
    // would otherwise stay behind the new text.
    for (const char* name : {"mc_globe_mcx", "mc_globe_mcx2"})
        if (auto* s = Child(&balloon, name))
            if (auto* c = s->asContainer()) c->graphics.clear();
    // A null shape means "clear only"; outlined captions use this to get rid of an earlier bubble.
    if (!shape) return;
    rt::Graphics& g = shape->graphics;
    g.lineStyle(2, 0x000000, 1);
    g.beginFill(fill, 1);
    // The radius is held to half the shorter side so that the corners cannot cross: 20 on a box 30
    // high becomes 15. With radius 0 the curves shrink to points and the outline is a plain
    // rectangle.
    const double r = std::min({radius, w / 2, h / 2});
    g.moveTo(x + r, y);
    g.lineTo(x + w - r, y);
    g.curveTo(x + w, y, x + w, y + r);
    g.lineTo(x + w, y + h - r);
    g.curveTo(x + w, y + h, x + w - r, y + h);
    g.lineTo(x + r, y + h);
    g.curveTo(x, y + h, x, y + h - r);
    g.lineTo(x, y + r);
    g.curveTo(x, y, x + r, y);
    g.endFill();
}

// The balloon's look: outlined white text for captions, else black text in a pale-yellow bubble
// for the hero (kind "A") or a white one for everybody else, round or square.
void SetPopUpStyle(rt::Clip& balloon, const std::string& kind, bool rounded, bool outlined) {
    auto* text = dynamic_cast<rt::TextField*>(Child(&balloon, "txtPopUp"));
    if (outlined) {
        // The glow is added only to an empty filter list, so captions shown one after another do
        // not pile up glows. The bubble branch empties the list, and the next caption adds it
        // again.
        if (balloon.filters.empty()) {
            rt::GlowFilter glow;
            glow.color = 0x000000;
            glow.alpha = 1;
            glow.blurX = glow.blurY = 8;
            glow.strength = 20;
            balloon.filters.push_back(glow);
        }
        if (text) text->setTextColor(0xFFFFFF);
        DrawBubble(balloon, nullptr, 0, 0, 0, 0, 0, 0);
        return;
    }
    balloon.filters.clear();
    if (text) text->setTextColor(0x000000);
    // The bubble takes its size from this bar, even though the bar itself is hidden. ShowPopUp and
    // LoadPopup therefore lay the bars out around the text before they call this method.
    rt::DisplayObject* bar = Child(&balloon, "mcBarFondo2");
    if (!bar) return;
    const uint32_t fill = kind == "A" ? 0xFFFFCC : 0xFFFFFF;
    const rt::Rect b{bar->x(), bar->y(), bar->width(), bar->height()};
    if (rounded) {
        // m is 2 here. A bar at (-10, -10) of 200 x 50 gives a round bubble at (-12, -12.4) of 204
        // x 51.3; the square branch below gives (-13, -15) and keeps 200 x 50.
        const double m = std::round(20 * 0.1);
        auto* shape = Child(&balloon, "mc_globe_mcx");
        DrawBubble(balloon, shape ? shape->asContainer() : nullptr, b.x - m, b.y - 1.2 * m,
                   b.width + 2 * m, (b.height + 2 * m) * 0.95, 20, fill);
    } else {
        auto* shape = Child(&balloon, "mc_globe_mcx2");
        DrawBubble(balloon, shape ? shape->asContainer() : nullptr, b.x - 3, b.y - 5, b.width,
                   b.height, 0, fill);
    }
}

// The settings of the text that the dialog engine and the text tasks may set.
struct TextSettings {
    bool singleLine = true;
    double fontSize = 15;
    double extraWidth = 0;
    double dx = 0, dy = 0;
};

// Settings are merged field by field. The line mode comes from the given task, or from the dialog
// task without one. While a dialog runs, size and extra width come from its current block, then
// from the dialog task, even if another task was given.
TextSettings SettingsFor(const std::string& source, objTask* settings) {
    TextSettings s;
    // Inventory captions ignore a running dialog: single line, size 15, no extra width, no offset.
    if (source == "INV") return s;
    objTask* dialog = Engine::ui().DialogTask;
    objTask* record = settings ? settings : dialog;
    if (settings) {
        s.dx = settings->DeltaX;
        s.dy = settings->DeltaY;
    }
    if (!record) return s;
    s.singleLine = record->PopUpSingleLine;
    if (dialog) {
        const objBlockAdmin* admin = Engine::ui().BlockAdmin.get();
        const objBlock* block = admin ? admin->curBlock : nullptr;
        if (block && block->FontSize)
            s.fontSize = *block->FontSize;
        else
            s.fontSize = dialog->FontSize.value_or(15);
        if (block && block->ExtraWidth)
            s.extraWidth = *block->ExtraWidth;
        else
            s.extraWidth = dialog->ExtraWidth.value_or(0);
        // A current block replaces the task's offset as a whole, also when the block's own offset
        // is zero.
        if (block) {
            s.dx = block->DeltaX;
            s.dy = block->DeltaY;
        }
    } else {
        s.fontSize = record->FontSize.value_or(15);
        s.extraWidth = record->ExtraWidth.value_or(0);
    }
    // Written as a negated range so that NaN, which fails every comparison, also falls back to 15,
    // as do 0 and 200.
    if (!(s.fontSize > 0 && s.fontSize < 200)) s.fontSize = 15;
    return s;
}

const objBlock* CurrentBlock() {
    const objBlockAdmin* admin = Engine::ui().BlockAdmin.get();
    return admin ? admin->curBlock : nullptr;
}

// Empty without a scene or a hero. The automatic side rules then match no direction, and dialog
// lines stay where they were first placed.
std::string Facing() {
    const objScene* scene = Engine::world().curScene;
    rt::Clip* hero = scene ? scene->Personaje : nullptr;
    return hero ? hero->fields.get("Facing").toText() : "";
}

// Splits "ROW;COLUMN"; a text without exactly two parts is a content error that stops the engine,
// and the placement goes on with the parts there are.
std::vector<std::string> AlignmentParts(const std::string& alignment) {
    // "BOTTOM;CENTER" gives two parts and "TOP" gives one. The list holds at least one element,
    // since the text after the last separator is added even when it is empty.
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto end = alignment.find(';', start);
        // Without a further separator, end is npos and the length is huge; substr cuts it at the
        // end of the text, so the last part is taken whole.
        parts.push_back(alignment.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (parts.size() != 2) {
        game::WriteLog(
            "FATAL ERROR la propiedad: PanelAligment debe tener dos parametros separados por ;   "
            "EJEMPLO: 'BOTTOM;CENTER'");
        Engine::StopEngine();
    }
    return parts;
}

}  // namespace

rt::Rect Engine::GetVisibleBounds(const rt::DisplayObject* clip) {
    if (!clip) return rt::Rect{};
    return clip->getBounds(ctx().root);
}

void Engine::ClampPopUpToStage(rt::DisplayObject* balloon) {
    if (!balloon) return;
    const rt::Rect b = BalloonBox(*balloon);
    // The drawing may start left of or above the clip's origin (the bars reach 10 px round the
    // text); the rules below speak of the clip's position and the drawing's size.
    const double w = b.width, h = b.height;
    // Example on a stage 800 wide: a drawing 200 wide that starts 10 px left of a clip at x = 700
    // would end at 890. x becomes 800 - 200 - 10 + 10 = 600, and the drawing spans 590 to 790.
    double x = balloon->x(), y = balloon->y();
    const double left = b.x - x, top = b.y - y;
    if (x + left + w > StageWidth()) x = StageWidth() - w - kMargin - left;
    // Tested after the right edge, so a drawing wider than the stage ends up aligned to the left
    // margin. Vertically the bottom test comes last, so for one that is too tall the bottom edge
    // decides.
    if (x + left < kMargin) x = kMargin - left;
    if (y + top < kMargin) y = kMargin - top;
    if (y + top + h > StageHeight()) y = StageHeight() - h - kMargin - top;
    MoveBalloonTo(*balloon, x, y);
}

// Returns 0 only when a protected text refuses the call. An empty optional covers both a shown
// text and a call dropped for want of text, anchor or clip, so it is no proof that anything is on
// screen. The steps depend on their order: text sets the field's size, the field sizes the bars,
// the bars size the bubble, and the bubble's bounds drive the placement.
std::optional<int> Engine::ShowPopUp(const rt::Value& value, rt::DisplayObject* anchor,
                                     const std::string& source, const std::string& kind,
                                     objTask* task, std::optional<bool> rounded, bool second,
                                     const std::string& alignment) {
    // 1. The text.
    const rt::Value expanded = EvalExpression(value, task);
    // An empty value, like an empty text below, leaves the balloon as it is; it does not hide it.
    if (expanded.isEmpty()) return std::nullopt;
    const std::string text = expanded.toText();
    if (text.empty()) return std::nullopt;
    // 2. The balloon and the task whose settings apply.
    rt::Clip* balloon = Balloon(second);
    // The second balloon takes its settings from the free flow's panel task, not from the task
    // passed in, which still served to evaluate the expression.
    objTask* settings = second ? ui().PanelTaskFreeFlow : task;
    // 3. The anchor.
    if (!anchor) {
        game::WriteLog("ShowPopUp .. el movie debe existir");
        return std::nullopt;
    }
    if (!balloon) {
        game::WriteLog("WARNING: no existe el globo " +
                       std::string(second ? "mcPopUp2" : "mcPopUp"));
        return std::nullopt;
    }
    auto* field = dynamic_cast<rt::TextField*>(Child(balloon, "txtPopUp"));
    if (!field) {
        game::WriteLog("WARNING: el globo no tiene txtPopUp");
        return std::nullopt;
    }
    const bool talk = source == "TALK";
    const bool isText = source == "TEXT";
    const objBlock* block = talk ? CurrentBlock() : nullptr;

    // 4. The drawing under the anchor and its item.
    rt::DisplayObject* drawing = Child(anchor->parent(), "mcGraph");
    // Covers an anchor that is itself the drawing but has no parent container in which to look it
    // up.
    if (!drawing && anchor->name() == "mcGraph") drawing = anchor;
    std::optional<rt::Rect> drawingBox;
    objItem* item = nullptr;
    if (drawing) {
        drawingBox = GetVisibleBounds(drawing);
        // The item is reached through the "padre" field on the clip that holds the drawing.
        // Without a drawing, item stays null and the item rules below are passed over.
        if (drawing->parent()) item = ItemOf(drawing->parent()->fields.get("padre"));
    }
    // 5. Side and overlap rules.
    bool adjust = false;
    // The first level that has a value wins, even if that value is false: block, dialog task,
    // item, then the block list. Sources other than TALK and TEXT keep adjust at false, which
    // turns off steps 16, 17 and 19.
    if (talk) {
        if (block && block->AdjustPanelPosition)
            adjust = *block->AdjustPanelPosition;
        else if (ui().DialogTask && ui().DialogTask->AdjustPanelPosition)
            adjust = *ui().DialogTask->AdjustPanelPosition;
        else if (item && item->AdjustPanelPosition)
            adjust = *item->AdjustPanelPosition;
        else if (ui().BlockAdmin && ui().BlockAdmin->AdjustPanelPosition)
            adjust = *ui().BlockAdmin->AdjustPanelPosition;
    } else if (isText) {
        if (task && task->AdjustPanelPosition)
            adjust = *task->AdjustPanelPosition;
        else if (item && item->AdjustPanelPosition)
            adjust = *item->AdjustPanelPosition;
    }
    // 6. Width growth.
    bool grow = true;
    // The result matters for wrapped text alone, because step 13 skips single-line fields. A
    // dialog line without an item keeps the initial true.
    if (item && item->AdjustPanelWidth) {
        grow = talk     ? (block ? block->AdjustPanelWidth : true)
               : isText ? (settings ? settings->AdjustPanelWidth : true)
                        : false;
    } else if (!item && isText) {
        grow = settings ? settings->AdjustPanelWidth : true;
    }
    // 7. A caption of a character stands over its roll-over part, else its head.
    if (!talk && !isText && item && item->IsCharacter) {
        if (auto* roll = Child(anchor->parent(), "mcRoll"))
            anchor = roll;
        else if (auto* head = Child(anchor->parent(), "mcCabeza"))
            anchor = head;
    }
    // 8. Text settings.
    const TextSettings ts = SettingsFor(source, settings);
    // 9. The protected text.
    if (SourceOf(second) == "TEXT" && !isText) return 0;
    // The item caption is dropped when mouse, scene menu and walking are all blocked together; one
    // or two of them are not enough. Nothing on the balloon has been changed up to here.
    const EngineState& e = state();
    if (source == "DRAGGED" && e.MouseDisabled && e.MenuSceneBlocked && e.WalkBlocked)
        return std::nullopt;
    // 10. The text field's mode.
    if (isText) HidePopUp("SHOWPOPUP");
    // From here on the field's measured size is expected to follow its text, which steps 12 and 13
    // rely on. The starting width of 10 for single lines is just a seed.
    field->setAutoSize(rt::AutoSize::Left);
    if (ts.singleLine) {
        field->setWordWrap(false);
        field->setMultiline(false);
        field->setWidth(10);
    } else {
        field->setWordWrap(true);
        field->setMultiline(true);
        const double designed = second ? ui().PopUp2TextWidth : ui().PopUpTextWidth;
        // A designed width that is NaN, infinite or at most 10 is replaced by 260.
        field->setWidth(std::isfinite(designed) && designed > 10 ? designed : 260);
    }
    rt::DisplayObject* bar1 = Child(balloon, "mcBarFondo");
    rt::DisplayObject* bar2 = Child(balloon, "mcBarFondo2");
    for (rt::DisplayObject* bar : {bar1, bar2})
        if (bar) bar->setVisible(false);
    // Recorded after the last early return, so a source is stored only for a call that goes on to
    // show its text. Set any earlier, a refused caption would overwrite the "TEXT" lock.
    SourceOf(second) = source;

    // 11. Panel placement and the final anchor.
    const bool usePanel = settings && settings->UsePanel;
    bool panel = false;
    // Two tries: a panel beside the anchor, then one inside whatever the anchor is by now. If
    // neither exists the anchor stays, and unless the task forces panel placement the text goes
    // above it.
    if (usePanel)
        if (auto* p = Child(anchor->parent(), "mcPanel")) anchor = p;
    if (usePanel)
        if (auto* p = Child(anchor, "mcPanel")) anchor = p;
    if (talk && block && block->UsePanel && Child(anchor->parent(), "mcPanel")) {
        anchor = Child(anchor->parent(), "mcPanel");
        panel = true;
    }
    if (!usePanel && anchor->name() == "mcPanel" && anchor->parent()) {
        anchor = anchor->parent();
        panel = false;
    }
    if (usePanel && anchor->name() == "mcPanel") panel = true;
    // Forces the row and column placement against the chosen anchor, even if that is not an
    // mcPanel.
    if (settings && settings->PopUpForcePanel) panel = true;

    // 12. Measure the anchor; the text in at its size.
    const rt::Rect a = GetVisibleBounds(anchor);
    const double aCentreX = a.x + a.width / 2, aCentreY = a.y + a.height / 2;
    // The size goes into the default format before the text is set and is applied again to the
    // text afterwards, so the measurements below are made at the final size.
    rt::TextFormat format = field->defaultTextFormat;
    format.size = ts.fontSize;
    field->defaultTextFormat = format;
    field->setText(text);
    field->setTextFormat(format);

    // 13. Width growth, one pixel at a time, until the field is wide enough.
    if (grow && !ts.singleLine) {
        // The target for width over height is 2.5, or 2.0 when the configuration turns wide
        // balloons off. A field of 260 x 130 has ratio 2, so for 2.5 it widens to 325, or stops
        // sooner if rewrapping lowers it: at height 110, 275 is enough.
        const double ratio = ctx().config && !ctx().config->WidePopUps ? 2.0 : 2.5;
        for (int step = 0;
             step < 4000 && field->height() > 0 && field->width() / field->height() < ratio;
             ++step) {
            // A field that does not take the new width ends the loop. The step limit and the
            // height test guard against endless growth and division by zero.
            const double before = field->width();
            field->setWidth(before + 1);
            if (field->width() == before) break;
        }
    }
    // Added after the growth so that it comes on top of the ratio instead of being absorbed by it.
    if (ts.extraWidth != 0) field->setWidth(field->width() + ts.extraWidth);
    for (rt::DisplayObject* bar : {bar1, bar2})
        if (bar) {
            // A border of 10 px on each side: a field of 200 x 40 at (0, 0) gives bars of 220 x 60
            // at (-10, -10). This comes after the last width change, or the bubble would not fit
            // the text.
            bar->setX(field->x() - 10);
            bar->setY(field->y() - 10);
            bar->setWidth(field->width() + 20);
            bar->setHeight(field->height() + 20);
        }

    // 14. Round or square, and the style.
    if (!rounded) {
        // Reached only if the caller left the shape open. A task with a character counts as round;
        // without a task, dialog lines and texts on a drawing are round, except for the DRAGGED
        // and MOUSE sources.
        if (settings)
            rounded = settings->RoundedPanel || settings->ItemCharacter != nullptr;
        else
            rounded =
                (talk || anchor->name() == "mcGraph") && source != "DRAGGED" && source != "MOUSE";
    }
    SetPopUpStyle(*balloon, kind, *rounded, ts.singleLine);

    // 15. First placement.
    rt::Rect b = BalloonBox(*balloon);
    // Measured after the style, because the bubble belongs to the bounds. The later steps only
    // move the balloon, so w, h and the offsets stay valid to the end.
    const double w = b.width, h = b.height;
    // Offsets of the drawing from the clip's origin, so that rules about the drawing's edges
    // move the clip.
    const double ox = b.x - balloon->x(), oy = b.y - balloon->y();
    // Example: if the bubble starts 12 px left of the clip's origin, ox is -12, and asking for
    // left = 100 puts the clip at 112.
    auto placeDrawing = [&](double left, double top) {
        MoveBalloonTo(*balloon, left - ox, top - oy);
    };
    auto drawn = [&] { return BalloonBox(*balloon); };
    if (panel) {
        const std::string align = alignment.empty() ? "BOTTOM;CENTER" : alignment;
        const std::vector<std::string> parts = AlignmentParts(align);
        // Starts from the present position, so a missing or unknown word leaves that axis where it
        // was.
        double left = b.x, top = b.y;
        const std::string row = parts.empty() ? "" : parts[0];
        const std::string column = parts.size() > 1 ? parts[1] : "";
        // For an anchor at y = 300, 200 high, and a balloon 60 high: BOTTOM gives 441.1, TOP 301.1
        // and MID 370.
        if (row == "BOTTOM") top = a.bottom() - h + 1.1;
        if (row == "TOP") top = a.y + 1.1;
        if (row == "MID") top = aCentreY - h / 2;
        if (column == "CENTER") left = aCentreX - w / 2;
        if (column == "LEFT") left = a.x;
        if (column == "RIGHT") left = a.right() - w;
        placeDrawing(left, top);
    } else {
        // Captions reach 10 px into the anchor, other texts keep a gap of 10 px. With the anchor
        // at y = 300 and a height of 60 the top is 250 or 230.
        const bool caption = source == "DRAGGED" || source == "INV";
        placeDrawing(aCentreX - w / 2, caption ? a.y - h + 10 : a.y - h - 10);
    }
    ClampPopUpToStage(balloon);

    // 16. Sides of dialog lines.
    if (talk && !panel && adjust) {
        const std::string side = block ? block->PopUpSide : "AUTO";
        b = drawn();
        if (side == "AUTO") {
            const std::string facing = Facing();
            if (facing == "RIGHT" || facing == "LEFT") {
                // When the balloon covers the anchor, it moves by both half widths, which sets the
                // two side by side: 200 and 100 wide give 150. Otherwise it moves by w / 2.5, here
                // 80.
                const double shift = Boxes(a, b) ? w / 2 + a.width / 2 : w / 2.5;
                // The hero's lines go to the side he faces away from, everybody else's to the side
                // he faces. Facing RIGHT, "A" goes left and the others go right.
                const bool left = (facing == "RIGHT") == (kind == "A");
                placeDrawing(b.x + (left ? -shift : shift), b.y);
            } else if (facing == "FRONT" || facing == "BACK") {
                // Seen from the front or back, the hero's direction gives no side, so the dialog
                // task names one. It moves just the speaker it names; the other's line stays above
                // the anchor.
                const std::string talkSide = ui().DialogTask ? ui().DialogTask->TalkPanelSide : "";
                const bool hero = kind == "A";
                if ((talkSide == "CHAR_LEFT" && hero) || (talkSide == "OTHER_LEFT" && !hero))
                    placeDrawing(a.x - w - 20, aCentreY - h / 2);
                else if ((talkSide == "CHAR_RIGHT" && hero) || (talkSide == "OTHER_RIGHT" && !hero))
                    placeDrawing(a.right() + 20, aCentreY - h / 2);
            }
        } else if (side == "RIGHT") {
            placeDrawing(b.x + w / 1.5, b.y + 40);
        } else if (side == "LEFT") {
            placeDrawing(b.x - w / 1.5, b.y + 40);
        }
        ClampPopUpToStage(balloon);
    }
    // 17. Sides of task texts pushed onto their anchor.
    if (isText && !panel && adjust) {
        const std::string side = settings ? settings->PopUpSide : "AUTO";
        b = drawn();
        const double middle = StageWidth() / 2;
        if (side == "AUTO") {
            // The first placement ends 10 px above the anchor, so reaching below its top means the
            // clamp pushed the balloon down onto it. Only then does it move aside.
            if (b.bottom() > a.y) {
                bool right;
                // For the hero, unless the task names a movie, the text goes behind his back;
                // facing neither left nor right, he is treated by stage half. An anchor in the
                // left half gets its text on the right.
                if (kind == "A" && !(settings && !settings->MovieName.empty())) {
                    const std::string facing = Facing();
                    right = facing == "LEFT" ? true : facing == "RIGHT" ? false : aCentreX < middle;
                } else {
                    right = a.x < middle;
                }
                placeDrawing(right ? a.right() : a.x - w, b.y);
            }
        } else if (side == "RIGHT") {
            placeDrawing(a.right() + 20, b.y + 40);
        } else if (side == "LEFT") {
            placeDrawing(a.x - w - 20, b.y + 40);
        }
        ClampPopUpToStage(balloon);
    }
    // 18. Captions of the bar's boxes stand above the box background.
    std::string row = anchor->fields.get("Position").toText();
    for (const InventoryBox& box : ui().Boxes)
        if (row.empty() && box.Movie &&
            (box.Movie.get() == anchor || box.Movie.get() == anchor->parent()))
            row = box.Position;
    if (row == "UP" || row == "DOWN") {
        b = drawn();
        // Here the balloon's top, not its bottom, is set against the anchor, whatever the height:
        // an anchor at y = 560 gives 525 for UP and 535 for DOWN.
        placeDrawing(b.x, a.y - (row == "UP" ? 35 : 25));
        ClampPopUpToStage(balloon);
    }
    // 19. Keep the balloon off the speaker's drawing.
    if (adjust && panel && drawingBox) {
        const rt::Rect d = *drawingBox;
        // The drawing grown by 25 px left and right and 10 px above, with nothing below: 80 x 150
        // at (100, 200) becomes 130 x 160 at (75, 190).
        const rt::Rect zone{d.x - 25, d.y - 10, d.width + 50, d.height + 10};
        b = drawn();
        if (Boxes(b, zone)) {
            // depth is how far the balloon reaches below the drawing's top, overlap how far it
            // reaches across. The smaller one decides whether moving up is tried before moving
            // sideways.
            const double depth = b.bottom() - d.y;
            double overlap = b.width;
            if (b.x > zone.x && b.x < zone.right())
                overlap = d.right() - b.x;
            else if (b.right() > zone.x && b.right() < zone.right())
                overlap = b.right() - d.x;
            else if (b.x <= zone.x && b.right() >= zone.right())
                overlap = d.width;
            bool still = true;
            if (depth <= overlap) {
                // With the drawing at y = 200 the balloon ends at 190, which just touches the zone
                // and counts as clear. Near the top of the stage the margin wins, so the overlap
                // is tested again and may still lead to a sideways move.
                placeDrawing(b.x, std::max(kMargin, d.y - b.height - 10));
                still = Boxes(drawn(), zone);
            }
            if (still) {
                b = drawn();
                // The side follows the anchor: a panel that extends past the drawing's right edge
                // sends the text right, else left. A balloon already 25 px clear on that side is
                // not moved.
                if (a.right() > d.right()) {
                    if (b.x < d.right() + 25) placeDrawing(d.right() + 25, b.y);
                } else if (b.right() > d.x - 25) {
                    placeDrawing(d.x - b.width - 25, b.y);
                }
            }
        }
    }
    // 20. The offset, and show.
    if (ts.dx != 0 || ts.dy != 0) {
        // Applied after all side and overlap rules so that none of them undoes it; the clamp that
        // follows still keeps the shifted balloon on the stage.
        balloon->setX(balloon->x() + ts.dx);
        balloon->setY(balloon->y() + ts.dy);
    }
    ClampPopUpToStage(balloon);
    balloon->setVisible(true);
    // The clip carries its own copy of the source, which ClearCaption reads together with the
    // visibility.
    balloon->fields.set("Source", rt::Value(source));
    // 21. The layout record.
    InterfaceState::PopUpLayout& record = second ? ui().mcPopUp2 : ui().mcPopUp;
    // LoadPopup rebuilds the balloon from this record, so it is filled after the last move. shadow
    // holds the single-line flag, which also stands for the outlined style, and fondo holds the
    // kind.
    record.visible = true;
    record.x = balloon->x();
    record.y = balloon->y();
    record.width = field->width();
    record.height = field->height();
    record.fondo = kind;
    record.rounded = *rounded;
    record.shadow = ts.singleLine;
    record.texto = text;
    record.font_size = ts.fontSize;
    // Every later text in balloon 1 takes the place of a caption the drag hit test showed.
    if (!second) ui().Inventario.LabelFromDragHit = false;
    return std::nullopt;
}

std::optional<int> Engine::HidePopUp(const std::string& tag, bool second) {
    // The tag says who asks. Only the tag "TEXT" removes a task's text; other callers get 0 and
    // the text stays.
    if (SourceOf(second) == "TEXT" && tag != "TEXT") return 0;
    if (tag == "TEXT") {
        // Sets the elapsed count one past the delay: with a delay of 40 it becomes 41.
        if (second)
            ui().curDelayTextoFreeFlow = ui().curDelayFreeFlow + 1;
        else
            ui().curDelayTexto = ui().curDelay + 1;
    }
    ClosePopUp(second);
    return std::nullopt;
}

// Closes without asking, a task's text included; the lock is checked in HidePopUp. Emptying the
// source is what opens the balloon to other sources again, and it happens even if the clip does
// not exist.
void Engine::ClosePopUp(bool second) {
    if (rt::Clip* balloon = Balloon(second)) balloon->setVisible(false);
    SourceOf(second) = "";
    (second ? ui().mcPopUp2 : ui().mcPopUp).visible = false;
}

void Engine::RefreshSetupButton() {
    rt::DisplayObject* button = ctx().rootChild("mcSetupGame");
    if (!button) return;
    rt::Clip* one = Balloon(false);
    rt::Clip* two = Balloon(true);
    const bool oneShown = one && one->visible();
    const bool twoShown = two && two->visible();
    // The first balloon is tested first, and the second counts only while the first is hidden. The
    // button returns once both are hidden; a visible balloon that does not touch it leaves its
    // state alone.
    if (oneShown && button->hitTestObject(*one)) {
        button->setVisible(false);
    } else if (!oneShown && twoShown && button->hitTestObject(*two)) {
        button->setVisible(false);
    } else if (!oneShown && !twoShown) {
        button->setVisible(true);
    }
}

// Rebuilds a balloon from its record without evaluating the text again or running the placement
// rules. Visibility is left to RestorePopUps.
void Engine::LoadPopup(bool second, const InterfaceState::PopUpLayout& layout) {
    rt::Clip* balloon = Balloon(second);
    if (!balloon) return;
    auto* field = dynamic_cast<rt::TextField*>(Child(balloon, "txtPopUp"));
    if (!field) return;
    const bool outlined = layout.shadow;
    field->setWordWrap(!outlined);
    field->setMultiline(!outlined);
    if (outlined) field->setWidth(10);
    rt::DisplayObject* bar1 = Child(balloon, "mcBarFondo");
    rt::DisplayObject* bar2 = Child(balloon, "mcBarFondo2");
    for (rt::DisplayObject* bar : {bar1, bar2})
        if (bar) bar->setVisible(false);
    rt::TextFormat format = field->defaultTextFormat;
    format.size = layout.font_size;
    field->defaultTextFormat = format;
    field->setText(layout.texto);
    field->setTextFormat(format);
    // The stored size is set after the text and before the bars, because it includes the growth
    // and extra width worked out by ShowPopUp, which are not computed again here.
    field->setWidth(layout.width);
    field->setHeight(layout.height);
    for (rt::DisplayObject* bar : {bar1, bar2})
        if (bar) {
            bar->setX(field->x() - 10);
            bar->setY(field->y() - 10);
            bar->setWidth(field->width() + 20);
            bar->setHeight(field->height() + 20);
        }
    SetPopUpStyle(*balloon, layout.fondo, layout.rounded, outlined);
    // No clamp is needed for a record written by ShowPopUp, since it holds the position after the
    // final clamp.
    MoveBalloonTo(*balloon, layout.x, layout.y);
}

void Engine::RestorePopUps() {
    for (bool second : {false, true}) {
        const InterfaceState::PopUpLayout& layout = second ? ui().mcPopUp2 : ui().mcPopUp;
        rt::Clip* balloon = Balloon(second);
        if (!balloon) continue;
        if (layout.visible) {
            LoadPopup(second, layout);
            balloon->setVisible(true);
        } else {
            balloon->setVisible(false);
        }
    }
}
