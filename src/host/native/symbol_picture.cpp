/*
 * Draws symbols of the art library to PNG files with no game running: one symbol, paged sheets of
 * them all, or a folder with an HTML page. Each picture starts from a fresh clip that is sent to
 * its frame and then settled child by child. The sheet and the page take their list of parts from
 * contactSheetEntries and their tiles from addStrip, so a change in either shows in both.
 * Containers are then turned into a draw list and rendered. Failures come back as false or 0 with
 * a text in *error, and files written before a failure stay on disk.
 */
#include "host/native/symbol_picture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "clips/clip_contract.h"
#include "host/native/png_renderer.h"
#include "runtime/draw_list.h"
#include "runtime/text_field.h"

namespace headless {

namespace {

constexpr double kStageW = 800, kStageH = 600;
constexpr uint32_t kPartBackground = 0xA7AFB9, kStripBackground = 0x93A7BF;

// A plain instance of a symbol, stopped on frame 1.
std::shared_ptr<rt::Clip> instance(const rt::Library& library, const rt::SymbolDef& def) {
    auto clip = std::make_shared<rt::Clip>();
    clip->setClassName(def.className);
    clip->bindSymbol(&def, &library);
    clip->stop();
    return clip;
}

bool hasLabel(const rt::SymbolDef& def, const std::string& label) {
    for (const auto& l : def.labels)
        if (l.name == label) return true;
    return false;
}

// Whether the game hides a clip of this class on its first frame (the guide markers: points that
// walks go to, drawn only so that the art's sources can show them).
bool hiddenByTheGame(const rt::Clip& clip) {
    for (const clips::ClipContract& row : clips::ClipContracts())
        if (row.stop == clips::StopKind::Hide && clip.className() == row.className) return true;
    return false;
}

// Every clip below `c` stopped, captions on the language's frame, and hidden where the game hides
// it: a picture shows what the game shows (a symbol drawn on its own still shows itself).
void settle(rt::Container& c, const std::string& language) {
    // Goes down the whole tree. A child that is no clip but holds children is passed through,
    // since clips may sit below it; a child that is neither is left alone. The clip passed in
    // first is not itself tested or hidden, only what is below it.
    for (int i = 0; i < c.numChildren(); ++i) {
        rt::Clip* k = c.getChildAt(i)->asClip();
        if (!k) {
            if (auto* box = c.getChildAt(i)->asContainer()) settle(*box, language);
            continue;
        }
        k->stop();
        if (hiddenByTheGame(*k)) k->setVisible(false);
        // The frame is chosen before going down, so the recursion works on the children the clip
        // has on the language's frame. A clip without a label of that name stays where it stands.
        if (k->symbol() && hasLabel(*k->symbol(), language)) k->gotoAndStop(language);
        settle(*k, language);
    }
}

std::shared_ptr<rt::Clip> shown(const rt::Library& library, const rt::SymbolDef& def, int frame,
                                const std::string& language) {
    auto clip = instance(library, def);
    // The frame comes before settle for the same reason: the children to stop, hide and translate
    // are those of the frame shown.
    clip->gotoAndStop(frame);
    settle(*clip, language);
    return clip;
}

std::string labelList(const rt::SymbolDef& def) {
    std::string out;
    for (const auto& l : def.labels) out += (out.empty() ? "" : ", ") + l.name;
    return out.empty() ? "none" : out;
}

// The frames of [from, to] whose picture differs from the frame before: keyframes and the
// frames of a motion tween.
std::vector<int> changingFrames(const rt::SymbolDef& def, int from, int to) {
    // The first frame is always taken, so the list is never empty. Callers rely on it when they
    // count the gaps of a strip as n - 1 in unsigned numbers.
    std::vector<int> out = {from};
    for (int f = from + 1; f <= to; ++f) {
        // Frames under one keyframe give the same pointer, so comparing pointers is enough to tell
        // that a new keyframe begins. Within one keyframe a frame counts as changed when any of
        // its placements is tweened.
        const rt::KeyframeDef* k = def.keyframeAt(f);
        const rt::KeyframeDef* before = def.keyframeAt(f - 1);
        bool tween = false;
        if (before && before != k)
            tween = true;  // a new keyframe
        else if (before)
            for (const auto& p : before->placements) tween = tween || p.tween;
        if (tween) out.push_back(f);
    }
    if (static_cast<int>(out.size()) <= kMaxStripFrames) return out;
    std::vector<int> picked;
    const std::size_t n = out.size();
    // Spreads the picks evenly in whole numbers and keeps both ends. With 20 changing frames the
    // indexes are 0, 2, 4, 6, 8, 10, 12, 14, 16 and 19. The divisor needs kMaxStripFrames to be
    // above 1.
    for (int i = 0; i < kMaxStripFrames; ++i)
        picked.push_back(out[i * (n - 1) / (kMaxStripFrames - 1)]);
    return picked;
}

rt::TextFormat format(double size, uint32_t color, bool bold = false) {
    rt::TextFormat f;
    f.size = size;
    f.color = color;
    f.bold = bold;
    return f;
}

std::shared_ptr<rt::TextField> label(const std::string& text, double x, double y, double w,
                                     double h, const rt::TextFormat& f, bool wrap) {
    auto t = std::make_shared<rt::TextField>();
    t->setTextFormat(f);
    t->setWordWrap(wrap);
    t->setMultiline(wrap);
    t->setWidth(w);
    t->setHeight(h);
    t->setText(text);
    t->setX(x);
    t->setY(y);
    return t;
}

// The rectangle is drawn at (x, y) inside the shape, while the shape itself stays at the origin of
// its parent.
std::shared_ptr<rt::Shape> box(double x, double y, double w, double h, uint32_t rgb) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics.beginFill(rgb);
    s->graphics.drawRect(x, y, w, h);
    s->graphics.endFill();
    return s;
}

bool ensureFolderOf(const std::string& path, std::string* error) {
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    // A bare file name has no folder to make.
    if (dir.empty()) return true;
    std::error_code ec;
    // The return value is not used: it is false for a folder that already exists, which is no
    // failure here. Only the error code tells the two apart.
    std::filesystem::create_directories(dir, ec);
    if (ec && error) *error = "cannot make " + dir.string() + ": " + ec.message();
    return !ec;
}

// Draws an entry's frames side by side into `into` from (x0, y0), each in a tile, at one scale
// and around one box so that a cycle stays in place. Returns the tiles drawn; *drawn says whether
// any frame has a picture.
std::size_t addStrip(rt::Container& into, const rt::Library& library, const SheetEntry& e,
                     const std::string& language, double x0, double y0, double tileW, double tileH,
                     double gap, bool* drawn = nullptr) {
    // The entry has to name a symbol of this same library, as those from contactSheetEntries do;
    // the result of the search is not checked.
    const rt::SymbolDef& def = *library.findSymbol(e.className);
    const bool strip = e.frames.size() > 1;
    std::vector<std::shared_ptr<rt::Clip>> clips;
    rt::BoundsBuilder all;
    for (int f : e.frames) {
        clips.push_back(shown(library, def, f, language));
        // Bounds are measured in the clip's own coordinates, before it is scaled or moved. That
        // makes the boxes of all frames comparable, so they can be joined into one.
        const rt::Rect b = clips.back()->getBounds(clips.back().get());
        if (!b.isEmpty()) all.add(b);
    }
    const rt::Rect b = all.rect();
    if (drawn) *drawn = !b.isEmpty();
    // Leaves 4 pixels free on each side and enlarges at most twice. In a 160 x 120 tile a joined
    // box of 304 x 100 gives min(152 / 304, 112 / 100, 2) = 0.5, and one of 20 x 10 stops at 2. An
    // empty box is kept out of the division.
    const double scale =
        b.isEmpty() ? 1 : std::min({(tileW - 8) / b.width, (tileH - 8) / b.height, 2.0});
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const double tx = x0 + i * (tileW + gap);
        // Added before the clip, so that it lies behind the picture.
        into.addChild(box(tx, y0, tileW, tileH, strip ? kStripBackground : kPartBackground));
        // This tests the joined box, so either every tile of the strip says "(empty)" or none
        // does. A single empty frame among drawn ones shows as a bare tile.
        if (b.isEmpty()) {
            into.addChild(
                label("(empty)", tx, y0 + tileH / 2 - 8, tileW, 16, format(10, 0x444444), false));
        } else {
            auto& c = clips[i];
            c->setScaleX(scale);
            c->setScaleY(scale);
            // Brings the middle of the joined box, not of this frame's own, to the middle of the
            // tile. At scale 1 a box with x = 10 and width 100 has its middle at 60, so the clip
            // goes to tx + 20 and the box covers tx + 30 to tx + 130.
            c->setX(tx + tileW / 2 - (b.x + b.width / 2) * scale);
            c->setY(y0 + tileH / 2 - (b.y + b.height / 2) * scale);
            into.addChild(c);
        }
        // The frame number goes on top of the picture, and only in a strip; a single tile carries
        // none.
        if (strip)
            into.addChild(
                label(std::to_string(e.frames[i]), tx, y0, 40, 14, format(9, 0x1F2A36), false));
    }
    return clips.size();
}

}  // namespace

int viewFrame(const rt::Library& library, const SymbolView& view, std::string* error) {
    // Returns 0 so that a failing branch can set the text and leave in one statement. Zero can't
    // be a real answer, as frames count from 1.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return 0;
    };
    const rt::SymbolDef* def = library.findSymbol(view.className);
    if (!def) return fail("no symbol '" + view.className + "' in the library");
    int frame = view.frame > 0 ? view.frame : 1;
    if (!view.label.empty()) {
        int at = 0;
        // When a label occurs more than once the first in the symbol's list is used.
        for (const auto& l : def->labels)
            if (l.name == view.label && !at) at = l.frame;
        if (!at)
            return fail("symbol '" + view.className + "' has no label '" + view.label +
                        "' (labels: " + labelList(*def) + ")");
        // The label's own frame counts as the first: a label at frame 10 with view.frame 3 gives
        // 12, and with view.frame 0 gives 10. The result may run on into the next label's frames;
        // only the end of the timeline limits it.
        frame = at + frame - 1;
    } else if (view.frame <= 0) {
        // Reached only when neither a label nor a frame was asked for, so an explicit frame 1 of a
        // caption is not replaced by the language's frame.
        for (const auto& l : def->labels)
            if (l.name == view.language) frame = l.frame;  // a caption shows the language
    }
    if (frame > def->totalFrames)
        return fail("symbol '" + view.className + "' has " + std::to_string(def->totalFrames) +
                    " frames, not " + std::to_string(frame));
    return frame;
}

bool drawSymbol(const rt::Library& library, const SymbolView& view, const std::string& pngPath,
                std::string* error, bool* badView) {
    // Cleared first, so that after a false result the caller can tell a view that makes no sense
    // (true) from a file that failed (false).
    if (badView) *badView = false;
    const int frame = viewFrame(library, view, error);
    if (!frame) {
        if (badView) *badView = true;
        return false;
    }
    // The symbol is known to exist here, because viewFrame gives 0 for an unknown class.
    auto clip = shown(library, *library.findSymbol(view.className), frame, view.language);
    const rt::Rect b = clip->getBounds(clip.get());
    // Wider than 760 or higher than 570 is enough to count as a whole screen. Such art keeps its
    // own origin, since centring would shift a backdrop that falls slightly short of the stage or
    // reaches past it.
    const bool stageSized = b.width > kStageW * 0.95 || b.height > kStageH * 0.95;
    if (!b.isEmpty() && !stageSized) {
        // The bounds need not start at the clip's origin, so their middle is what gets centred.
        // With x = -20 and width 100 the clip goes to 400 - 30 = 370 and its picture covers 350 to
        // 450.
        clip->setX(kStageW / 2 - (b.x + b.width / 2));
        clip->setY(kStageH / 2 - (b.y + b.height / 2));
    }
    rt::DrawList list;
    list.width = kStageW;
    list.height = kStageH;
    // A mid grey behind a part, so white captions show as well as dark ones.
    if (!stageSized) list.background = kPartBackground;
    rt::buildDrawList(*clip, rt::Matrix{}, list);
    // When the folder can't be made the renderer is not called, and *error keeps the folder's
    // message.
    return ensureFolderOf(pngPath, error) &&
           rt::renderToPng(list, static_cast<int>(kStageW), static_cast<int>(kStageH), pngPath,
                           error);
}

std::vector<SheetEntry> contactSheetEntries(const rt::Library& library) {
    std::vector<SheetEntry> out;
    for (const auto& cls : library.symbolNames()) {
        const rt::SymbolDef& def = *library.findSymbol(cls);
        // Labels by frame; the frames before the first one count as one more part.
        std::vector<rt::FrameLabel> labels = def.labels;
        // The ranges below run from one label to the next, which holds only in frame order. A copy
        // is sorted because the library's symbol is not to be changed.
        std::sort(
            labels.begin(), labels.end(),
            [](const rt::FrameLabel& a, const rt::FrameLabel& b) { return a.frame < b.frame; });
        // Without labels this lies one past the end, so the whole timeline becomes the single
        // unnamed part. With labels at 5 and 12 in 20 frames the parts are 1 to 4, 5 to 11 and 12
        // to 20; a label on frame 1 leaves no unnamed part.
        const int first = labels.empty() ? def.totalFrames + 1 : labels.front().frame;
        if (first > 1) out.push_back({cls, "", changingFrames(def, 1, first - 1)});
        const std::size_t shownLabels = std::min<std::size_t>(labels.size(), kMaxLabels);
        for (std::size_t i = 0; i < shownLabels; ++i) {
            const int from = labels[i].frame;
            // Looks at all labels and not just the shown ones, so the last label shown still ends
            // where the next one begins.
            const int to = i + 1 < labels.size() ? labels[i + 1].frame - 1 : def.totalFrames;
            // Two labels on the same frame, say 5, would give the first the range 5 to 4; the
            // maximum turns it into frame 5 alone.
            out.push_back({cls, labels[i].name, changingFrames(def, from, std::max(from, to))});
        }
        // The count goes on the last entry shown: with 15 labels the twelfth gets " (+3 labels)".
        // There is an entry to write to, since labels left over mean that kMaxLabels were just
        // added.
        if (labels.size() > shownLabels)
            out.back().label += " (+" + std::to_string(labels.size() - shownLabels) + " labels)";
    }
    return out;
}

bool writeContactSheet(const rt::Library& library, const std::string& language,
                       const std::string& pngPath, std::string* error,
                       std::vector<std::string>* pages) {
    constexpr double kTileW = 160, kTileH = 120, kCaptionH = 28, kGap = 8, kMargin = 12;
    constexpr int kColumns = 12;
    constexpr double kRowH = kTileH + kCaptionH + kGap;
    const double sheetW = kMargin * 2 + kColumns * kTileW + (kColumns - 1) * kGap;
    // A row takes 120 + 28 + 8 = 156 pixels, so (8000 - 24) / 156 gives 51 rows. A full page is
    // then 7972 high.
    const int rowsPerPage = std::max(1, static_cast<int>((kMaxSheetHeight - 2 * kMargin) / kRowH));

    // Where each entry goes: page, row and first column.
    struct Place {
        int page, row, column;
    };
    const std::vector<SheetEntry> entries = contactSheetEntries(library);
    std::vector<Place> places;
    int row = 0, column = 0;
    for (const auto& e : entries) {
        const int width = static_cast<int>(e.frames.size());
        // A strip is never split over two rows: at column 7 one of 6 tiles would need 13 and
        // starts a new row, while one of 5 still fits. A strip has at most kMaxStripFrames tiles,
        // which must stay within kColumns, or it would run past the right edge.
        if (column > 0 && column + width > kColumns) {
            ++row;
            column = 0;
        }
        // The row counts on through all pages and is split here: with 51 rows to a page, row 51
        // becomes row 0 of page 1. Places stay in step with entries, index by index.
        places.push_back({row / rowsPerPage, row % rowsPerPage, column});
        column += width;
    }
    // Rows only grow, so the last place is on the last page. A library without entries still gets
    // one blank page.
    const int pageCount = entries.empty() ? 1 : places.back().page + 1;

    if (!ensureFolderOf(pngPath, error)) return false;
    if (pages) pages->clear();
    std::size_t next = 0;
    for (int page = 0; page < pageCount; ++page) {
        auto sheet = std::make_shared<rt::Container>();
        int lastRow = 0;
        // The index goes on from page to page, which works because places are in page order.
        for (; next < entries.size() && places[next].page == page; ++next) {
            const SheetEntry& e = entries[next];
            const Place& p = places[next];
            lastRow = std::max(lastRow, p.row);
            const double x0 = kMargin + p.column * (kTileW + kGap), y0 = kMargin + p.row * kRowH;
            const std::size_t shownFrames =
                addStrip(*sheet, library, e, language, x0, y0, kTileW, kTileH, kGap);
            // The caption is as wide as its strip: 3 tiles give 480 + 16 = 496 pixels to wrap in.
            const double captionW = shownFrames * kTileW + (shownFrames - 1) * kGap;
            sheet->addChild(label(e.className + (e.label.empty() ? "" : ": " + e.label), x0,
                                  y0 + kTileH, captionW, kCaptionH, format(10, 0x222222), true));
        }
        // The page is only as high as its rows need, without the gap after the last one: a single
        // row gives 24 + 156 - 8 = 172.
        const double sheetH = kMargin * 2 + (lastRow + 1) * kRowH - kGap;
        rt::DrawList list;
        list.width = sheetW;
        list.height = sheetH;
        rt::buildDrawList(*sheet, rt::Matrix{}, list);
        std::string path = pngPath;
        // The first page keeps the given name and the second has page 1, so "sheet.png" is
        // followed by "sheet-2.png".
        if (page > 0) {
            const std::filesystem::path base(pngPath);
            path = (base.parent_path() / (base.stem().string() + "-" + std::to_string(page + 1) +
                                          base.extension().string()))
                       .string();
        }
        if (!rt::renderToPng(list, static_cast<int>(sheetW), static_cast<int>(sheetH), path, error))
            return false;
        // Noted only once written, so after a failure the list holds the pages that were finished.
        if (pages) pages->push_back(path);
    }
    return true;
}

namespace {

std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // Quotes matter because a class name also goes into the alt attribute, which is
            // written in double quotes.
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The names in a line of text that are symbols of the library.
std::set<std::string> symbolsNamed(const std::string& line, const rt::Library& library) {
    std::set<std::string> out;
    std::string word;
    auto take = [&] {
        if (!word.empty() && library.findSymbol(word)) out.insert(word);
        word.clear();
    };
    for (char c : line) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for bytes beyond ASCII.
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
            word += c;
        else
            take();
    }
    // The line may end in the middle of a word, with no separator after it to trigger the check.
    take();
    return out;
}

}  // namespace

std::string defaultGroupOf(const std::string& artFile) {
    const std::filesystem::path path(artFile);
    std::string stem = path.stem().string();
    const std::string items = "_items";
    // A file called just "_items" keeps its name, as cutting the ending would leave nothing.
    // Otherwise "rooms/cave_items.xml" and "rooms/cave.xml" both give "rooms / cave".
    if (stem.size() > items.size() &&
        stem.compare(stem.size() - items.size(), items.size(), items) == 0)
        stem.resize(stem.size() - items.size());
    const std::string folder = path.parent_path().filename().string();
    return folder.empty() ? stem : folder + " / " + stem;
}

bool writeContactPage(const rt::Library& library, const ContactPageOptions& options,
                      const std::string& dir, std::string* error, ContactPageSummary* summary) {
    constexpr double kTileW = 160, kTileH = 120, kGap = 4;
    const std::filesystem::path root(dir);
    // The "x" is never created: ensureFolderOf makes the parent of the path it gets, here img and
    // with it the root.
    if (!ensureFolderOf((root / "img" / "x").string(), error)) return false;
    const auto groupOf = options.groupOf ? options.groupOf : defaultGroupOf;

    // What the art checker says about each symbol; lines about no symbol go at the top.
    std::map<std::string, std::vector<std::string>> notes;
    std::vector<std::string> loose;
    for (const auto& line : options.problems) {
        const std::set<std::string> named = symbolsNamed(line, library);
        if (named.empty()) loose.push_back(line);
        // A line that names several symbols is noted for each of them.
        for (const auto& cls : named) notes[cls].push_back(line);
    }

    struct Cell {
        // Here why holds what is flagged in red and note the reason for an intended gap; both stay
        // empty until the second pass.
        std::string className, label, image, why, note;
        std::vector<int> frames;
        bool drawn = false;
    };
    std::map<std::string, std::vector<Cell>> groups;
    ContactPageSummary result;
    const std::vector<SheetEntry> entries = contactSheetEntries(library);
    std::map<std::string, bool> clipDraws;
    int index = 0;
    for (const auto& e : entries) {
        auto strip = std::make_shared<rt::Container>();
        bool drawn = false;
        const std::size_t n =
            addStrip(*strip, library, e, options.language, 0, 0, kTileW, kTileH, kGap, &drawn);
        const double w = n * kTileW + (n - 1) * kGap;
        rt::DrawList list;
        list.width = w;
        list.height = kTileH;
        rt::buildDrawList(*strip, rt::Matrix{}, list);
        // Files are numbered in entry order, so class names and labels needn't be valid in a file
        // name. The path is relative to index.html, which uses it as it is.
        const std::string image = "img/" + std::to_string(++index) + ".png";
        if (!rt::renderToPng(list, static_cast<int>(w), static_cast<int>(kTileH),
                             (root / image).string(), error))
            return false;
        // One entry that draws is enough for the whole clip. A later entry can still change the
        // answer, so nothing is judged in this loop.
        clipDraws[e.className] = clipDraws[e.className] || drawn;
        const rt::SymbolDef& def = *library.findSymbol(e.className);
        groups[groupOf(def.file)].push_back({e.className, e.label, image, "", "", e.frames, drawn});
    }
    // The flags, once every entry of a clip is known; the checker's lines on a clip's first cell.
    for (auto& [heading, cells] : groups) {
        (void)heading;
        for (auto& c : cells) {
            std::vector<std::string> why;
            const bool empty = !clipDraws[c.className] || !c.drawn;
            const auto meant = [&](const std::string& key) {
                const auto it = options.meantEmpty.find(key);
                return it == options.meantEmpty.end() ? nullptr : &it->second;
            };
            // The exact label is looked up before the clip as a whole, so a label's own reason
            // wins. For the unnamed part the key ends in ": ".
            const std::string* reason = meant(c.className + ": " + c.label);
            if (!reason) reason = meant(c.className);
            // A reason counts only where the entry is really empty; it has no effect on one that
            // draws.
            if (empty && reason) {
                c.note = "empty on purpose: " + *reason;
                ++result.meantEmpty;
            } else if (!clipDraws[c.className]) {
                why.push_back("the clip draws nothing");
            } else if (!c.drawn) {
                why.push_back("the label's frames are empty");
            }
            // The checker's lines are added even to an entry that is empty on purpose, which can
            // therefore still be flagged.
            for (const auto& line : notes[c.className]) why.push_back(line);
            // Erased after the first cell, so further labels of the same clip don't repeat the
            // lines.
            notes.erase(c.className);
            for (const auto& w : why) {
                c.why += (c.why.empty() ? "" : "\n") + w;
                result.flags.push_back(c.className + ": " + (c.label.empty() ? "-" : c.label) +
                                       ": " + w);
            }
        }
    }

    std::ostringstream html;
    html << "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
         << "<title>Contact sheet of the art</title>\n<style>\n"
         << "body{font:13px sans-serif;background:#eef0f3;margin:16px}\n"
         << "h2{margin:24px 0 8px;border-bottom:1px solid #999}\n"
         << "figure{display:inline-block;margin:4px;padding:4px;background:#fff;"
         << "vertical-align:top;border:2px solid transparent}\n"
         << "figure.bad{border-color:#d00;background:#fee}\n"
         << "figcaption{max-width:480px;word-break:break-all}\n"
         << ".why{color:#d00;white-space:pre-wrap;font-weight:bold}\n"
         << ".frames{color:#666}\n.note{color:#666;font-style:italic}\n</style></head><body>\n"
         << "<h1>Contact sheet of the art</h1>\n<p>" << library.symbolNames().size() << " clips, "
         << entries.size() << " labels and parts, " << groups.size() << " groups; language "
         << escapeHtml(options.language)
         << "; flagged in red: " << result.flags.size() + loose.size() << ".</p>\n";
    if (!loose.empty()) {
        html << "<h2>Problems of the art naming no clip of the library</h2>\n<ul class=\"why\">\n";
        for (const auto& line : loose) html << "<li>" << escapeHtml(line) << "</li>\n";
        html << "</ul>\n";
        // Added only now, because the total in the page's head counts loose on top of
        // result.flags; done earlier, these lines would be counted twice.
        for (const auto& line : loose) result.flags.push_back(line);
    }
    for (const auto& [heading, cells] : groups) {
        html << "<h2>" << escapeHtml(heading) << " (" << cells.size() << ")</h2>\n";
        for (const auto& c : cells) {
            std::string frames;
            for (int f : c.frames) frames += (frames.empty() ? "" : " ") + std::to_string(f);
            html << "<figure" << (c.why.empty() ? "" : " class=\"bad\"") << "><img src=\""
                 << c.image << "\" alt=\"" << escapeHtml(c.className) << "\"><figcaption><b>"
                 << escapeHtml(c.className) << "</b>"
                 << (c.label.empty() ? "" : ": " + escapeHtml(c.label))
                 << " <span class=\"frames\">frames " << frames << "</span>";
            if (!c.why.empty()) html << "<div class=\"why\">" << escapeHtml(c.why) << "</div>";
            if (!c.note.empty()) html << "<div class=\"note\">" << escapeHtml(c.note) << "</div>";
            html << "</figcaption></figure>\n";
        }
    }
    html << "</body></html>\n";
    // Written after all the images, so a failed picture ends the work before the page is touched.
    // Binary mode keeps the line ends the same on every platform.
    std::ofstream out(root / "index.html", std::ios::binary);
    out << html.str();
    // Catches a failed opening as well, since a stream that did not open stays in its failed
    // state.
    if (!out) {
        if (error) *error = "cannot write " + (root / "index.html").string();
        return false;
    }
    result.clips = static_cast<int>(library.symbolNames().size());
    result.entries = static_cast<int>(entries.size());
    result.groups = static_cast<int>(groups.size());
    // The caller's summary is set only on success and is left as it was on failure.
    if (summary) *summary = std::move(result);
    return true;
}

}  // namespace headless
