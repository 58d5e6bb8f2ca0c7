// Pictures of the art library without the game: one symbol on the 800 x 600 stage, and a
// contact sheet of every symbol. Instances are plain clips (no class registered for them runs),
// stopped where they are shown; language captions inside are sent to one language.
//
// - One symbol: at the label's frame (or a frame number); a symbol smaller than the stage is
//   centred by its bounds, a stage-sized or larger one stands at its own origin.
// - The contact sheet: one cell per symbol, or one per label (up to kMaxLabels) for a symbol with
//   labels; a label (or the frames before the first label) whose timeline changes over several
//   frames shows a strip of those frames (up to kMaxStripFrames, evenly picked), all at one scale
//   so a walk cycle stays in place. Each picture is scaled to fit its cell, the class name and
//   label written under it. A sheet taller than kMaxSheetHeight goes on on further pages.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/art_library.h"

namespace headless {

struct SymbolView {
    std::string className;
    std::string label;  // "" for none
    int frame = 0;      // with a label: the n-th frame from it; else the frame; 0: 1
    std::string language = "English";
};

// The frame a view shows; 0 with *error for an unknown class or label or a frame out of range.
int viewFrame(const rt::Library& library, const SymbolView& view, std::string* error);

// Draws the view into an 800 x 600 PNG. False with *error for a bad view (see viewFrame; then
// *badView is set and nothing is written) or a file that cannot be written.
bool drawSymbol(const rt::Library& library, const SymbolView& view, const std::string& pngPath,
                std::string* error, bool* badView = nullptr);

struct SheetEntry {
    std::string className;
    std::string label;        // "" for a symbol without labels or the frames before the first
    std::vector<int> frames;  // shown left to right
};

constexpr int kMaxLabels = 12;
constexpr int kMaxStripFrames = 10;
constexpr int kMaxSheetHeight = 8000;

// What the sheet shows, in class-name order.
std::vector<SheetEntry> contactSheetEntries(const rt::Library& library);

// Writes the sheet to pngPath (and pngPath's stem + "-2.png" ... for further pages); the pages
// written go to *pages. Creates the folder when missing.
bool writeContactSheet(const rt::Library& library, const std::string& language,
                       const std::string& pngPath, std::string* error,
                       std::vector<std::string>* pages = nullptr);

// The contact page: a folder with index.html and one PNG strip per sheet entry (img/), the
// entries grouped under headings (a room, with its map region, or an art folder), for people
// to review the art's style room by room and spot a broken picture. Flagged in red:
// - a clip that draws nothing on any of its frames shown;
// - a label (or the frames before the first label) whose frames shown are all empty;
// - a symbol named in one of `problems` (the art checker's lines: a child, label or frame the
//   code needs and the art lacks); lines that name no symbol of the library head the page.
struct ContactPageOptions {
    std::string language = "English";
    std::vector<std::string> problems;
    // The heading of a symbol's art file (SymbolDef::file); by default the file's folder and
    // name without its extension and an "_items" ending, so a room's parts join its backdrop.
    std::function<std::string(const std::string& artFile)> groupOf;
    // Clips ("mcClass") or labels ("mcClass: Label", "mcClass: " for the frames before the first
    // label) that are empty on purpose (a screen switched off, a holder the code fills), with
    // the reason: shown with it, not flagged.
    std::map<std::string, std::string> meantEmpty;
};

struct ContactPageSummary {
    int clips = 0, entries = 0, groups = 0, meantEmpty = 0;
    std::vector<std::string> flags;  // one line per flagged entry: "class: label: why"
};

std::string defaultGroupOf(const std::string& artFile);

// Writes dir/index.html and dir/img/*.png (the folder is made when missing). False with *error
// when a file cannot be written.
bool writeContactPage(const rt::Library& library, const ContactPageOptions& options,
                      const std::string& dir, std::string* error,
                      ContactPageSummary* summary = nullptr);

}  // namespace headless
