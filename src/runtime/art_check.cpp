/*
 * Tests an art library against what the game's code expects of it and returns the complaints as
 * lines of text, an empty list meaning that none was found. The Need functions build rows, the
 * narrower ones by taking a more general row and overwriting its kind. A Checker takes the rows
 * one by one and gathers its complaints in one shared list. checkArt follows the rows with sweeps
 * over the whole library, which need no rows, while checkArtRows stops after the rows.
 */
#include "runtime/art_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "runtime/clip_path.h"
#include "runtime/font.h"
#include "runtime/ogg_vorbis.h"
#include "runtime/text_field.h"

namespace rt {

ArtNeed NeedSymbol(std::string cls) {
    ArtNeed n;
    n.kind = ArtNeed::Kind::Symbol;
    n.symbol = std::move(cls);
    return n;
}

// Here the frame field holds a minimum count; in a Label row the same field holds one exact frame
// number.
ArtNeed NeedFrames(std::string cls, int atLeast) {
    ArtNeed n = NeedSymbol(std::move(cls));
    n.kind = ArtNeed::Kind::Frames;
    n.frame = atLeast;
    return n;
}

// Frame 0 and an empty scene put no condition on where the label stands.
ArtNeed NeedLabel(std::string cls, std::string label, int frame, std::string scene) {
    ArtNeed n = NeedSymbol(std::move(cls));
    n.kind = ArtNeed::Kind::Label;
    n.name = std::move(label);
    n.frame = frame;
    n.scene = std::move(scene);
    return n;
}

// The ends are frame numbers at which the play counts as finished; their order does not matter,
// since played() picks the nearest one itself.
ArtNeed NeedPlayed(std::string cls, std::string label, std::vector<int> ends) {
    ArtNeed n = NeedLabel(std::move(cls), std::move(label));
    n.kind = ArtNeed::Kind::Played;
    n.ends = std::move(ends);
    return n;
}

ArtNeed NeedChild(std::string cls, std::string path) {
    ArtNeed n = NeedSymbol(std::move(cls));
    n.kind = ArtNeed::Kind::Child;
    n.name = std::move(path);
    return n;
}

// An empty sample limits the row to testing that the child is a text field; nothing is measured
// then.
ArtNeed NeedText(std::string cls, std::string path, std::string sample) {
    ArtNeed n = NeedChild(std::move(cls), std::move(path));
    n.kind = ArtNeed::Kind::Text;
    n.sample = std::move(sample);
    return n;
}

ArtNeed NeedCaption(std::string cls, std::string path) {
    ArtNeed n = NeedChild(std::move(cls), std::move(path));
    n.kind = ArtNeed::Kind::Caption;
    return n;
}

// The one row without a symbol: the sound's own name goes into the name field, and row() must deal
// with it before any symbol lookup.
ArtNeed NeedSound(std::string name) {
    ArtNeed n;
    n.kind = ArtNeed::Kind::Sound;
    n.name = std::move(name);
    return n;
}

namespace {

// A short form of a text for messages.
std::string quoted(const std::string& text) {
    // Line breaks turn into spaces so that a complaint stays on one line.
    std::string t;
    for (char c : text) t += (c == '\n' || c == '\r') ? ' ' : c;
    // Lengths are in bytes: 40 pass whole, while 41 become the first 37 plus three dots, 40 again.
    if (t.size() > 40) t = t.substr(0, 37) + "...";
    return "'" + t + "'";
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// A child by a dotted path of instance names ("mcExit.mcFondoNegro2").
DisplayObject* childAt(DisplayObject* from, const std::string& path) {
    // An empty path means the clip itself, which lets a Caption row test the symbol and not
    // something inside it.
    if (path.empty()) return from;
    return resolvePath(from, path, '.', Lookup::Children);
}

// A plain instance of a symbol (no registered class of its own), stopped on frame 1.
std::shared_ptr<Clip> instance(const Library& library, const SymbolDef& def) {
    auto clip = std::make_shared<Clip>();
    clip->setClassName(def.className);
    clip->bindSymbol(&def, &library);
    clip->stop();
    return clip;
}

// Frames count from 1, so 0 can stand for "no such label" and callers test the result as a truth
// value. If a name occurs twice, the first one listed wins.
int labelFrame(const SymbolDef& def, const std::string& label) {
    for (const auto& l : def.labels)
        if (l.name == label) return l.frame;
    return 0;
}

// A directory of that name does not count as a file; a symbolic link to a regular file does,
// because stat follows it.
bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class Checker {
public:
    Checker(const Library& library, const ArtCheckOptions& options)
        : library_(library), options_(options) {}

    // Sends one row to its test. The optional mark excuses an absent sound, symbol, label or
    // child, but not one that is there and wrong: an optional symbol with 3 frames where 5 are
    // needed is still reported.
    void row(const ArtNeed& n) {
        if (n.kind == ArtNeed::Kind::Sound) {
            if (!library_.findSound(n.name) && !n.optional)
                add("sound '" + n.name + "' is missing from the library");
            return;
        }
        const SymbolDef* def = library_.findSymbol(n.symbol);
        if (!def) {
            if (!n.optional) add("symbol '" + n.symbol + "' is missing from the library");
            return;
        }
        switch (n.kind) {
            case ArtNeed::Kind::Symbol:
            // Not reached, since sound rows have returned above; it keeps the switch complete over
            // the kinds.
            case ArtNeed::Kind::Sound:
                return;
            case ArtNeed::Kind::Frames:
                if (def->totalFrames < n.frame)
                    add(n.symbol + ": " + std::to_string(def->totalFrames) +
                        " frames, the code needs " + std::to_string(n.frame));
                return;
            case ArtNeed::Kind::Label:
                label(*def, n);
                return;
            case ArtNeed::Kind::Played:
                played(*def, n);
                return;
            case ArtNeed::Kind::Child:
            case ArtNeed::Kind::Text:
            case ArtNeed::Kind::Caption:
                child(*def, n);
                return;
        }
    }

    // Nothing marks a symbol as a caption, so its labels decide: one language label makes it a
    // caption, and then it must have them all.
    void languageLabels() {
        if (options_.languages.empty()) return;
        for (const auto& cls : library_.symbolNames()) {
            const SymbolDef* def = library_.findSymbol(cls);
            const std::vector<std::string> lacking = lackingLanguages(*def);
            // Lacking every language means the symbol is no caption, and lacking none means it is
            // complete; only the cases between are faults. With three languages, a symbol that has
            // one of them is reported for the other two.
            if (lacking.size() == options_.languages.size() || lacking.empty()) continue;
            add(cls + ": a caption without the language label" + (lacking.size() > 1 ? "s " : " ") +
                list(lacking));
        }
    }

    // Button art: the three state labels together, and what is named on `_up` the same instance
    // on the other two (a caption that kept its language must not be made anew).
    void buttonLabels() {
        const char* states[] = {"_up", "_over", "_down"};
        for (const auto& cls : library_.symbolNames()) {
            const SymbolDef* def = library_.findSymbol(cls);
            std::vector<std::string> lacking;
            // 0 stays where a state label is not found.
            int frames[3] = {0, 0, 0};
            for (int i = 0; i < 3; ++i) {
                for (const auto& l : def->labels)
                    if (l.name == states[i]) frames[i] = l.frame;
                if (!frames[i]) lacking.push_back(states[i]);
            }
            // A symbol with none of the three labels is not button art.
            if (lacking.size() == 3) continue;
            if (!lacking.empty()) {
                add(cls + ": a button without the label" + (lacking.size() > 1 ? "s " : " ") +
                    list(lacking));
                // Comparing instances needs all three frames, so an incomplete button gets only
                // the complaint about its labels.
                continue;
            }
            const KeyframeDef* up = def->keyframeAt(frames[0]);
            for (int i = 1; i < 3; ++i) {
                const KeyframeDef* k = def->keyframeAt(frames[i]);
                // Two labels under the same keyframe share its placements, so there is nothing to
                // compare.
                if (!up || !k || k == up) continue;
                for (const auto& p : up->placements) {
                    // Instances are matched by name, so unnamed ones cannot be followed. A named
                    // one must keep both depth and id: the same id moved from depth 3 to depth 4
                    // is reported. A name absent from the other state is not.
                    if (p.name.empty()) continue;
                    for (const auto& q : k->placements)
                        if (q.name == p.name && (q.depth != p.depth || q.id != p.id))
                            add(cls + " label '" + states[i] + "': '" + p.name +
                                "' is a new instance (it must continue from '_up')");
                }
            }
        }
    }

    void texts() {
        const auto& font = Font::bundled();
        if (!font) {
            // One complaint stands for the whole sweep, instead of one for each text.
            add("no font loaded: texts cannot be measured");
            return;
        }
        for (const auto& cls : library_.symbolNames()) {
            const SymbolDef* def = library_.findSymbol(cls);
            bool hasText = false;
            // The definitions are searched first, so a clip is built only for symbols that place a
            // text themselves. Texts inside nested symbols are not looked at here; they are met
            // when the loop comes to those symbols.
            for (const auto& k : def->keyframes)
                for (const auto& p : k.placements)
                    hasText = hasText || p.source == PlacementDef::Source::Text;
            if (!hasText) continue;
            auto clip = instance(library_, *def);
            std::set<std::string> reported;  // one line per text however many frames show it
            for (const auto& k : def->keyframes) {
                clip->gotoAndStop(k.frame);
                for (int i = 0; i < clip->numChildren(); ++i) {
                    auto* t = dynamic_cast<TextField*>(clip->getChildAt(i));
                    if (!t) continue;
                    // One reason is given per text, and a missing glyph goes before a bad fit.
                    std::string why = glyphProblem(*font, t->text());
                    if (why.empty()) why = textFitProblem(*t);
                    // The key is stored only for a text with a problem. The same field failing
                    // with the same text on frames 1 and 5 gives one line, for frame 1; with
                    // another text on frame 5 it gives two.
                    if (why.empty() || !reported.insert(t->name() + "|" + t->text()).second)
                        continue;
                    // A name that begins with "instance" is left out of the message, as it would
                    // not help to find the field.
                    add(cls + " " + where(*def, k.frame) + ": text " + quoted(t->text()) +
                        (t->name().rfind("instance", 0) == 0 ? "" : " in '" + t->name() + "'") +
                        ": " + why);
                }
            }
        }
    }

    void soundFiles() {
        // Without an asset directory there are no files to compare with, and the sweep is skipped.
        if (options_.assetDir.empty()) return;
        for (const auto& s : library_.sounds()) {
            const std::string path = options_.assetDir + "/" + s.file;
            if (!fileExists(path)) {
                add("sound '" + s.name + "': no file " + s.file + " in " + options_.assetDir);
                continue;
            }
            OggVorbisInfo info;
            std::string why;
            // The length is compared only after a successful read; otherwise the reader's own
            // reason is reported.
            if (!readOggVorbisFile(path, info, &why)) {
                add("sound '" + s.name + "': " + s.file + ": " + why);
            } else if (std::fabs(info.ms() - s.ms) > 1e-6) {
                // The tolerance is a millionth of a millisecond, so the art must carry the length
                // practically unrounded: 1234.5 ms against a file of 1234.567 ms is reported.
                char buf[96];
                std::snprintf(buf, sizeof buf, "the art says %g ms, the file lasts %.3f ms", s.ms,
                              info.ms());
                add("sound '" + s.name + "': " + s.file + ": " + buf);
            }
        }
    }

    void references() {
        std::string error;
        if (library_.validateReferences(&error)) return;
        // The library returns its faults as one string with a line for each; they are split here
        // so that each becomes a complaint of its own.
        std::stringstream ss(error);
        for (std::string line; std::getline(ss, line);)
            if (!line.empty()) add(line);
    }

    std::vector<std::string> problems;

private:
    void add(std::string line) { problems.push_back(std::move(line)); }

    static std::string list(const std::vector<std::string>& names) {
        std::string out;
        for (const auto& n : names) out += (out.empty() ? "'" : ", '") + n + "'";
        return out;
    }

    // Keeps the order of the language list, so messages name the labels in that order. An empty
    // list of languages gives an empty result.
    std::vector<std::string> lackingLanguages(const SymbolDef& def) const {
        std::vector<std::string> lacking;
        for (const auto& l : options_.languages)
            if (!labelFrame(def, l)) lacking.push_back(l);
        return lacking;
    }

    // "frame 3" or "frame 3 (label 'Walk')".
    static std::string where(const SymbolDef& def, int frame) {
        // With a label the result reads "frame 3 ('Walk')". If several labels share the frame, the
        // last one listed is named.
        std::string label;
        for (const auto& l : def.labels)
            if (l.frame == frame) label = l.name;
        return "frame " + std::to_string(frame) + (label.empty() ? "" : " ('" + label + "')");
    }

    static std::string glyphProblem(const Font& font, const std::string& text) {
        std::string missing;
        for (char32_t cp : decodeUtf8(text)) {
            // Line breaks are never drawn, so they need no glyph.
            if (cp == '\n' || cp == '\r' || font.hasGlyph(cp)) continue;
            char buf[16];
            std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
            // Code points have at least four hex digits, as in U+00E9, and a repeated character is
            // not listed again.
            if (missing.find(buf) == std::string::npos)
                missing += (missing.empty() ? "" : " ") + std::string(buf);
        }
        return missing.empty() ? "" : "no glyph in the font for " + missing;
    }

    // A name may occur more than once, so one occurrence that meets both conditions is enough.
    // With the label on frame 5 in scene A and on frame 20 in scene B, a row asking for scene B
    // passes by the second.
    void label(const SymbolDef& def, const ArtNeed& n) {
        const std::string what = n.symbol + ": label '" + n.name + "'";
        bool any = false;
        for (const auto& l : def.labels) {
            if (l.name != n.name) continue;
            any = true;
            const TimelineScene* s = def.sceneOf(l.frame);
            if (n.frame && l.frame != n.frame) continue;
            if (!n.scene.empty() && (!s || s->name != n.scene)) continue;
            return;
        }
        // Tells a label that is absent, which an optional row allows, from one in the wrong place,
        // which it does not.
        if (!any) {
            if (!n.optional) add(what + " is missing");
            return;
        }
        // At least one condition is set here: without a frame or scene to meet, the loop would
        // have returned at the first match.
        std::string wanted;
        if (n.frame) wanted += " on frame " + std::to_string(n.frame);
        if (!n.scene.empty()) wanted += " in scene '" + n.scene + "'";
        add(what + " is not" + wanted + " (at frame " + std::to_string(labelFrame(def, n.name)) +
            ")");
    }

    // A label played and waited for must reach an end frame while it is still its own label.
    void played(const SymbolDef& def, const ArtNeed& n) {
        const int from = labelFrame(def, n.name);
        if (!from) {
            if (!n.optional) add(n.symbol + ": label '" + n.name + "' is missing");
            return;
        }
        // Starts one past the last frame, so a label with none after it owns everything up to the
        // clip's end.
        int next = def.totalFrames + 1;
        std::string nextLabel;
        for (const auto& l : def.labels)
            if (l.frame > from && l.frame < next) {
                next = l.frame;
                nextLabel = l.name;
            }
        // Takes the nearest end frame at or after the label; 0 means there is none.
        int end = 0;
        for (int e : n.ends)
            if (e >= from && (!end || e < end)) end = e;
        // With the label on frame 10 and the next on 20, ends 5, 19 and 30 pass by 19. Ends 5 and
        // 30 fail, and so does 20 alone, because that frame already belongs to the next label.
        if (end && end < next) return;
        add(n.symbol + ": label '" + n.name + "' (frame " + std::to_string(from) + ") plays " +
            (nextLabel.empty()
                 ? "to the clip's end"
                 : "into label '" + nextLabel + "' (frame " + std::to_string(next) + ")") +
            " before an end frame" + (end ? " (the next is " + std::to_string(end) + ")" : ""));
    }

    // Looks at the child on one labelled frame or over a range of frames, and stops at the first
    // problem, so a row adds at most one complaint.
    void child(const SymbolDef& def, const ArtNeed& n) {
        std::vector<int> frames;
        std::string place;
        if (!n.onLabel.empty()) {
            const int f = labelFrame(def, n.onLabel);
            if (!f) {
                add(n.symbol + ": no label '" + n.onLabel + "' for '" + n.name + "'");
                return;
            }
            frames.push_back(f);
            place = "label '" + n.onLabel + "'";
        } else {
            // Unset bounds shrink to a single frame: 0 and 0 give frame 1, 5 and 0 give frame 5,
            // while 2 and 4 give frames 2, 3 and 4.
            const int from = std::max(1, n.first), to = std::max(from, n.last);
            if (to > def.totalFrames) {
                add(n.symbol + ": " + std::to_string(def.totalFrames) + " frames, but '" + n.name +
                    "' is needed on frame " + std::to_string(to));
                return;
            }
            for (int f = from; f <= to; ++f) frames.push_back(f);
        }
        // The same clip steps through all the frames, since only then can a child be seen to live
        // on or be replaced.
        auto clip = instance(library_, def);
        // The first frame's child, held weakly: a child made anew may take the address of one
        // freed, so only the handle tells them apart.
        std::weak_ptr<DisplayObject> before;
        bool seen = false;
        for (int f : frames) {
            clip->gotoAndStop(f);
            const std::string at = n.symbol + " " + (place.empty() ? where(def, f) : place) + ": ";
            DisplayObject* o = childAt(clip.get(), n.name);
            if (!o) {
                if (!n.optional) add(at + "no child '" + n.name + "'");
                return;
            }
            // The test waits for the first frame to be recorded, because an empty handle would
            // differ from any child. If the first child has been freed, lock() gives null and the
            // new one is reported.
            if (seen && before.lock().get() != o) {
                add(at + "'" + n.name + "' is a new instance (it must continue from frame " +
                    std::to_string(frames.front()) + ")");
                return;
            }
            // Set once only, so later frames are compared with the first and not with the one
            // before.
            if (!seen) before = o->weak_from_this();
            seen = true;
            if (!n.childClass.empty() && o->className() != n.childClass) {
                add(at + "'" + n.name + "' is a " +
                    (o->className().empty() ? std::string("plain object") : o->className()) +
                    ", not a " + n.childClass);
                return;
            }
            if (n.kind == ArtNeed::Kind::Text) {
                auto* t = dynamic_cast<TextField*>(o);
                if (!t) {
                    add(at + "'" + n.name + "' is not a text field");
                    return;
                }
                if (!n.sample.empty()) {
                    // The sample is only borrowed: the field's own text goes back before any
                    // report or return, because the same clip may go on to further frames.
                    const std::string keep = t->text();
                    t->setText(n.sample);
                    const auto& font = Font::bundled();
                    // Without a font the glyph test is skipped, but the fit is still tested.
                    std::string why = font ? glyphProblem(*font, n.sample) : "";
                    if (why.empty()) why = textFitProblem(*t);
                    t->setText(keep);
                    if (!why.empty()) {
                        add(at + "'" + n.name + "' with the text " + quoted(n.sample) + ": " + why);
                        return;
                    }
                }
            }
            if (n.kind == ArtNeed::Kind::Caption) {
                auto* c = o->asClip();
                const SymbolDef* cdef = c ? c->symbol() : nullptr;
                const std::string who = n.name.empty() ? "it" : "'" + n.name + "'";
                if (!cdef) {
                    add(at + who + " is not a clip, so not a caption");
                    return;
                }
                // Unlike the sweep in languageLabels(), a row has already said that this is a
                // caption, so lacking every language is a fault here too.
                const std::vector<std::string> lacking = lackingLanguages(*cdef);
                if (!lacking.empty()) {
                    add(at + who + " (" + cdef->className + ") is a caption without " +
                        list(lacking));
                    return;
                }
            }
        }
    }

    const Library& library_;
    const ArtCheckOptions& options_;
};

}  // namespace

// Returns an empty string when the text fits. Wrapped text is held to the box's height less the
// gutter, unwrapped text to its width less the gutter: in a box 100 wide, 96 passes and 96.5 does
// not. The slack absorbs rounding.
std::string textFitProblem(const TextField& t) {
    constexpr double kGutter = 4, kSlack = 0.01;
    if (t.wordWrap()) {
        if (t.textHeight() > t.boxHeight() - kGutter + kSlack)
            return "wrapped lines " + number(t.textHeight()) + " high in a box of " +
                   number(t.boxHeight());
    } else if (t.textWidth() > t.boxWidth() - kGutter + kSlack) {
        return number(t.textWidth()) + " wide in a box of " + number(t.boxWidth());
    }
    if (t.textHeight() > t.boxHeight() + kSlack)
        return number(t.textHeight()) + " high in a box of " + number(t.boxHeight());
    return "";
}

// The tests do not depend on one another; their order only sets the order of the complaints, with
// those from the rows first.
std::vector<std::string> checkArt(const Library& library, const std::vector<ArtNeed>& needs,
                                  const ArtCheckOptions& options) {
    Checker c(library, options);
    for (const auto& n : needs) c.row(n);
    c.references();
    c.languageLabels();
    c.buttonLabels();
    c.texts();
    c.soundFiles();
    // A returned member would be copied without the move; the checker ends here and can give its
    // list away.
    return std::move(c.problems);
}

std::vector<std::string> checkArtRows(const Library& library, const std::vector<ArtNeed>& needs) {
    Checker c(library, ArtCheckOptions{});
    for (const auto& n : needs) c.row(n);
    return std::move(c.problems);
}

}  // namespace rt
