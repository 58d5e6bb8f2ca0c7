// The phone tray: on a touch screen that draws the stage small, the 26 boxes of the bar are shown
// as one row of large boxes along the bottom, a page at a time, between two page arrows. The
// tray is only a view: the boxes, their order, their items and every press on them stay those
// of the bar, so picking up, carrying and dropping work as they do there.
#pragma once

#include <memory>
#include <vector>

namespace rt {
class Clip;
}

namespace ui {

// Below this many CSS pixels per stage unit a touch screen is a phone: a tablet (about 1.0 and
// up) keeps the bar, whose boxes are 56 x 33 units.
constexpr double kTrayMaxScale = 0.9;
// The smallest box a finger hits well, in CSS pixels.
constexpr double kTrayMinCssPx = 44;

// Where the tray puts things, in stage units (the stage is 800 x 600).
struct TrayLayout {
    bool On = false;
    double Side = 0;            // a box's square
    double Top = 600;           // the band's top edge; it reaches the stage's bottom
    double CentreY = 0;         // the row's centre
    double Gap = 8;             // between boxes
    double ArrowX[2] = {0, 0};  // the previous and next arrows' left edges
    int PerPage = 0;
    // The centre of slot i (0-based) of a page.
    double SlotX(int i) const;
};

// The layout for a screen of `cssScale` CSS pixels per stage unit (0 = not known), touch or not.
TrayLayout LayoutTray(double cssScale, bool touchScreen);

// What the bar's boxes looked like before the tray moved them, to put them back.
struct TrayBoxLook {
    double X = 0, Y = 0, ScaleX = 1, ScaleY = 1;
    double BackScaleX = 1, BorderScaleX = 1, CounterX = 0, CounterY = 0;
};

struct InventoryTrayState {
    TrayLayout Layout;  // the layout in force (On false: the bar)
    int Page = 0;
    std::vector<TrayBoxLook> Looks;
    std::shared_ptr<rt::Clip> Back, Prev, Next;
    std::vector<std::shared_ptr<rt::Clip>> Wells;
    // Frames that a held press carrying an object has rested on an arrow (-1 the previous,
    // 1 the next, 0 none): resting there turns the page, as a finger cannot tap meanwhile.
    int RestArrow = 0;
    int RestFrames = 0;
};

// Frames of rest on an arrow that turn the page under a carried object.
constexpr int kTrayRestFrames = 15;

// Follows the host's screen facts: switches between the bar and the tray and lays the tray out.
// Called every frame and after every change of the boxes.
void UpdateTray();
// Puts the boxes where the layout in force wants them (the current page shown).
void ApplyTray();
int TrayPages();
// Hides the tray's own art (the game's end hides the bar and the boxes).
void HideTray();
// Back to the bar with no tray art: the game frame is made anew.
void ResetTray();
// Turns the page by `delta` (clamped); true when it turned.
bool TurnTrayPage(int delta);
// Shows the page that holds box b (none: -1).
void ShowTrayBox(int b);

}  // namespace ui
