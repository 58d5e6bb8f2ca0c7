/*
 * Reads art files in JSON into symbols, sounds and shapes, gathers them in a Library, and builds
 * clips from the result. Text is parsed to a JSON tree, a Loader turns the tree into a FileContent
 * with the help of a Members object for nearly each JSON object it reads, and Library::addContent
 * moves that content in only when no name clashes. A reader that meets a fault returns false after
 * recording a message, and the callers stop at once, so the first fault in a file is the one told.
 * References between files are not looked at while loading, as the file that defines a name may
 * come later; validateReferences is for after the last file. A folder is read by several threads,
 * but the library itself is changed by the calling thread alone.
 */
#include "runtime/art_library.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

#include "runtime/diagnostics.h"
#include "runtime/json_doc.h"
#include "runtime/timeline_placement.h"

namespace rt {

namespace {

using Json = json::Value;

// Upper bounds for frame numbers and depths in the art. Both fit an int, so a double that passed a
// check against them can be cast without overflow.
constexpr int kMaxFrames = 100000;
constexpr int kMaxDepth = 1000000;

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string inQuotes(std::string_view s) {
    std::string q;
    q.reserve(s.size() + 2);
    q += '\'';
    q += s;
    q += '\'';
    return q;
}

// "line:column" of the character at which the parser stopped (position counts characters
// read, so the offending one is the last of them).
std::string lineColumn(const std::string& text, std::size_t position) {
    // Step back by one to the index of the offending character and stay inside the text. For "{\n
    // x" and position 4 the character is x at index 3: the loop passes one line break, so line is
    // 2 and lineStart is 2, and the column is 4 - 2 = 2, giving "2:2".
    const std::size_t before = std::min(position > 0 ? position - 1 : 0, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < before; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    // A position at or before the line's start, such as 0, would give a column below 1, so it is
    // told as column 1.
    const std::size_t column = position > lineStart ? position - lineStart : 1;
    return std::to_string(line) + ":" + std::to_string(column);
}

// The JSON kind in the words of the error messages, written to follow "must be ..., not". The
// three number kinds are one to the reader of a message.
const char* kindOf(const Json& j) {
    switch (j.kind()) {
        case json::Kind::Null:
            return "null";
        case json::Kind::Bool:
            return "true/false";
        case json::Kind::Integer:
        case json::Kind::Unsigned:
        case json::Kind::Float:
            return "a number";
        case json::Kind::String:
            return "a text";
        case json::Kind::Array:
            return "a list";
        case json::Kind::Object:
            return "an object";
    }
    return "something else";
}

// Stable across runs and platforms, unlike std::hash: placement ids may end up in saved games.
std::string contentHash(const Json& j, std::string& s) {
    // The buffer belongs to the caller and is used again for the next digest, so that its memory
    // is kept from one placement to the next. Its old content is dropped first; otherwise it could
    // end up in the hash.
    s.clear();
    j.dump(&s);
    // Each byte is mixed in by an exclusive or and a multiplication that wraps at 64 bits. The
    // start value, the multiplier and the form of the dumped text all shape the result, so a
    // change to one of them changes the default ids of inline shapes and texts.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits with leading zeros plus the closing zero byte take 17 of the 20 bytes.
    // The fixed width keeps the digests equally long.
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// The value 0 to 15 of a hex digit in either case, or -1 for another character, which
// parseHexColour takes as a bad colour.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rgb".
bool parseHexColour(std::string_view s, uint32_t* rgb) {
    if (s.size() != 7 && s.size() != 4) return false;
    if (s[0] != '#') return false;
    uint32_t v = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const int d = hexDigit(s[i]);
        if (d < 0) return false;
        // The short form doubles each digit: times 17 turns 0xa into 0xaa. "#fa0" therefore builds
        // 0xff, then 0xffaa, then 0xffaa00, the same value as "#ffaa00". *rgb is written only
        // after all digits were good.
        v = s.size() == 7 ? (v << 4) | uint32_t(d) : (v << 8) | uint32_t(d * 17);
    }
    *rgb = v;
    return true;
}

// ---- Reading one file ----

}  // namespace

// What one file brought, kept apart from the library until addContent has checked it. It stands
// outside the unnamed namespace because a member function of Library takes it as a parameter.
struct FileContent {
    std::map<std::string, SymbolDef> symbols;
    std::vector<SoundDef> sounds;
    // The file's shape items in the order they were read, numbered (their path ids) only when
    // the file goes into the library: files read side by side get the numbers they would have
    // got read one after another.
    std::vector<std::shared_ptr<ShapeItems>> unnumbered;
};

namespace {

class Loader;

// The members of one object. A member nobody asked for is a typo in the art, so done() reports
// it; "note" is free text anywhere.
class Members {
public:
    // Keeps references to the loader and the object, so a Members must not outlive either. `where`
    // is the place that its messages name.
    Members(Loader& loader, const Json& obj, std::string where)
        : l_(loader), obj_(obj), where_(std::move(where)) {}

    const std::string& where() const { return where_; }

    // Returns the member or null and marks it as asked for, which is what done() checks. A reader
    // that looks a key up in another way, as wholeAt does, must also call this, or done() would
    // report the key as unknown.
    const Json* find(std::string_view key) {
        const Json* v = obj_.find(key);
        // An object's members lie in a row, so the distance from begin() is the member's position.
        if (v) markUsed(std::size_t(v - obj_.begin()));
        return v;
    }
    // The readers from number() to text() take a missing member as good and leave *out alone, so
    // the default already in the target stands. A member that must be given needs require() before
    // them.
    bool require(const char* key);
    bool number(const char* key, double* out, double lo = -std::numeric_limits<double>::max(),
                double hi = std::numeric_limits<double>::max());
    bool whole(const char* key, int* out, int lo, int hi);
    bool flag(const char* key, bool* out);
    bool text(const char* key, std::string* out, bool nonEmpty = false);
    // Call this last, when all the keys the reader knows have been looked up; a key asked for
    // afterwards would already have been reported as unknown.
    bool done();

private:
    Loader& l_;
    const Json& obj_;
    void markUsed(std::size_t i) {
        // One bit for each of the first 64 members, so that usual objects need no allocation:
        // member 3 sets the value 8. Shifting a 64-bit value by 64 or more is undefined in C++, so
        // later positions go into a list.
        if (i < 64)
            used_ |= uint64_t(1) << i;
        else
            usedBeyond_.push_back(i);
    }
    bool isUsed(std::size_t i) const {
        if (i < 64) return (used_ >> i) & 1;
        return std::find(usedBeyond_.begin(), usedBeyond_.end(), i) != usedBeyond_.end();
    }

    std::string where_;
    // The members asked for (by the readers' own literals), by position in the object.
    uint64_t used_ = 0;
    std::vector<std::size_t> usedBeyond_;
};

// Reads one file. The palette and the shapes belong to the file, so a "$name" colour or a shape
// name is looked up among those of the same file only. Use a new Loader for each file, since the
// tables and the error stay in it.
class Loader {
public:
    explicit Loader(std::string file) : file_(std::move(file)) {}

    // The message of the first fault, empty while there is none. readContent hands it on when
    // load() returns false.
    std::string error;

    bool fail(const std::string& where, const std::string& what) {
        // A later call leaves the first message in place. The return value is false in each case,
        // so that a reader can write "return fail(...)".
        if (error.empty()) error = file_ + ": " + (where.empty() ? "" : where + ": ") + what;
        return false;
    }

    // A number value, named `what` in messages.
    bool toNumber(const Json& j, const std::string& where, const std::string& what, double* out,
                  double lo = -std::numeric_limits<double>::max(),
                  double hi = std::numeric_limits<double>::max()) {
        // Members::number makes the same tests before it comes here, to save building the message.
        // The two must stay in step: if this accepted a value that the other refuses, or the
        // reverse, the range in force would depend on the path taken.
        if (!j.isNumber())
            return fail(where, what + " must be a number, not " + std::string(kindOf(j)));
        const double v = j.number();
        if (!std::isfinite(v)) return fail(where, what + " is not a finite number");
        if (v < lo || v > hi)
            return fail(where,
                        what + " is " + num(v) + "; it must be " + num(lo) + " to " + num(hi));
        *out = v;
        return true;
    }

    bool toWhole(const Json& j, const std::string& where, const std::string& what, int* out, int lo,
                 int hi) {
        double v = 0;
        if (!j.isNumber())
            return fail(where, what + " must be a whole number, not " + std::string(kindOf(j)));
        v = j.number();
        // A number written as 3.0 counts as whole, since its floor equals itself, while 3.5 is
        // refused. The range is tested before the cast, because casting a double that does not fit
        // an int is undefined.
        if (!std::isfinite(v) || std::floor(v) != v)
            return fail(where, what + " must be a whole number, not " + num(v));
        if (v < lo || v > hi)
            return fail(where, what + " is " + num(v) + "; it must be " + std::to_string(lo) +
                                   " to " + std::to_string(hi));
        *out = static_cast<int>(v);
        return true;
    }

    bool colour(const Json& j, const std::string& where, const std::string& what, uint32_t* rgb) {
        if (!j.isString())
            return fail(where, what + " must be a colour text, not " + std::string(kindOf(j)));
        const std::string_view s = j.text();
        // A '$' asks for a palette colour by the rest of the text, so "$sky" looks up "sky". The
        // palette compares with std::less<>, which lets the lookup take a string_view without
        // making a string.
        if (!s.empty() && s[0] == '$') {
            auto it = palette_.find(s.substr(1));
            if (it == palette_.end()) return fail(where, "unknown palette colour " + inQuotes(s));
            *rgb = it->second;
            return true;
        }
        if (!parseHexColour(s, rgb))
            return fail(where, "bad colour " + inQuotes(s) + " for " + what +
                                   " (use #rrggbb, #rgb or $name)");
        return true;
    }

    bool load(const Json& doc, FileContent* out);

private:
    bool readPalette(const Json& j);
    bool readShapes(const Json& j);
    bool readSounds(const Json& j, FileContent* out);
    bool readItems(const Json& j, const std::string& where, ShapeItems* out);
    bool readItem(const Json& j, const std::string& where, ShapeItem* out);
    bool readFill(const Json& j, const std::string& where, Fill* out);
    bool readText(const Json& j, const std::string& where, TextDef* out);
    bool readSymbol(const Json& j, std::size_t index, SymbolDef* out);
    bool readLabels(const Json& j, const std::string& where, SymbolDef* def);
    bool readScenes(const Json& j, const std::string& where, SymbolDef* def);
    bool readFrameSounds(const Json& j, const std::string& where, SymbolDef* def);
    bool readKeyframes(const Json& j, const std::string& where, SymbolDef* def);
    bool readPlacement(const Json& j, const std::string& where, PlacementDef* out);

    std::string file_;
    std::map<std::string, uint32_t, std::less<>> palette_;
    // Placements that use a shape by name share its one list of items. They hold it as const;
    // unnumbered_ keeps a pointer to the same list through which the path ids are still written.
    std::map<std::string, std::shared_ptr<const ShapeItems>, std::less<>> shapes_;
    std::string dumped_;  // the buffer of the placements' digests
    std::vector<std::shared_ptr<ShapeItems>> unnumbered_;
};

// A member that is a whole number from lo to hi, taken without a word; false for anything
// else, which Members then reports.
bool wholeAt(const Json& obj, std::string_view key, int lo, int hi, int* out) {
    const Json* j = obj.find(key);
    if (!j || !j->isNumber()) return false;
    const double v = j->number();
    if (!std::isfinite(v) || std::floor(v) != v || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

// Looks the member up through find(), so a required key is also marked as asked for. It says
// nothing about the kind or value, which the reader called next checks.
bool Members::require(const char* key) {
    if (find(key)) return true;
    return l_.fail(where_, std::string("missing ") + inQuotes(key));
}

// A good value is taken at once; the message's text is made only for a bad one.
bool Members::number(const char* key, double* out, double lo, double hi) {
    const Json* j = find(key);
    if (!j) return true;
    if (j->isNumber()) {
        const double v = j->number();
        if (std::isfinite(v) && v >= lo && v <= hi) {
            *out = v;
            return true;
        }
    }
    // Reached only with a value that failed the tests above. toNumber makes them again, finds the
    // same fault and writes the message for it.
    return l_.toNumber(*j, where_, inQuotes(key), out, lo, hi);
}

bool Members::whole(const char* key, int* out, int lo, int hi) {
    const Json* j = find(key);
    if (!j) return true;
    if (j->isNumber()) {
        const double v = j->number();
        if (std::isfinite(v) && std::floor(v) == v && v >= lo && v <= hi) {
            *out = static_cast<int>(v);
            return true;
        }
    }
    return l_.toWhole(*j, where_, inQuotes(key), out, lo, hi);
}

bool Members::flag(const char* key, bool* out) {
    const Json* j = find(key);
    if (!j) return true;
    if (!j->isBool())
        return l_.fail(where_, inQuotes(key) + " must be true or false, not " + kindOf(*j));
    *out = j->boolean();
    return true;
}

bool Members::text(const char* key, std::string* out, bool nonEmpty) {
    const Json* j = find(key);
    if (!j) return true;
    if (!j->isString())
        return l_.fail(where_, inQuotes(key) + " must be a text, not " + kindOf(*j));
    if (nonEmpty && j->text().empty()) return l_.fail(where_, inQuotes(key) + " is empty");
    *out = j->text();
    return true;
}

bool Members::done() {
    // Walks the members in file order and reports the first one that no reader asked for, such as
    // "witdh" for "width", which would otherwise be dropped in silence.
    for (const Json* it = obj_.begin(); it != obj_.end(); ++it)
        if (it->key() != "note" && !isUsed(std::size_t(it - obj_.begin())))
            return l_.fail(where_, "unknown key " + inQuotes(it->key()));
    return true;
}

bool Loader::load(const Json& doc, FileContent* out) {
    if (!doc.isObject())
        return fail("", std::string("an art file holds an object, not ") + kindOf(doc));
    // Members are looked up by key, so the order of reading here is fixed no matter how the file
    // orders them: a palette at the end of the file still serves the symbols above it.
    Members m(*this, doc, "");
    // The palette and the shared shapes first: symbols refer to them.
    if (const Json* p = m.find("palette"); p && !readPalette(*p)) return false;
    if (const Json* s = m.find("shapes"); s && !readShapes(*s)) return false;
    if (const Json* s = m.find("sounds"); s && !readSounds(*s, out)) return false;
    if (const Json* list = m.find("symbols")) {
        if (!list->isArray())
            return fail("", std::string("'symbols' must be a list, not ") + kindOf(*list));
        for (std::size_t i = 0; i < list->size(); ++i) {
            SymbolDef def;
            // The file name stays with the symbol, so that messages made after loading, about a
            // clash or an unknown reference, can tell where it came from.
            def.file = file_;
            if (!readSymbol((*list)[i], i, &def)) return false;
            if (out->symbols.count(def.className))
                return fail("", "two symbols named " + inQuotes(def.className));
            // The key is copied before the definition is moved away; taking it from def in the
            // same call could read a name that had already been moved out.
            std::string name = def.className;
            out->symbols.emplace(std::move(name), std::move(def));
        }
    }
    // From here the content owns the lists that wait for their path ids. The Loader goes away
    // after the file, while the numbering happens later in addContent.
    out->unnumbered = std::move(unnumbered_);
    return m.done();
}

bool Loader::readPalette(const Json& j) {
    if (!j.isObject()) return fail("palette", std::string("must be an object, not ") + kindOf(j));
    for (const Json* it = j.begin(); it != j.end(); ++it) {
        const std::string name(it->key());
        if (name.empty()) return fail("palette", "a colour without a name");
        if (!it->isString())
            return fail("palette", inQuotes(name) + " must be a colour text, not " + kindOf(*it));
        uint32_t rgb = 0;
        // Palette entries are read as plain hex colours, so one entry cannot refer to another with
        // '$' and their order does not matter.
        if (!parseHexColour(it->text(), &rgb))
            return fail("palette", "bad colour " + inQuotes(it->text()) + " for " + inQuotes(name) +
                                       " (use #rrggbb or #rgb)");
        palette_[name] = rgb;
    }
    return true;
}

bool Loader::readShapes(const Json& j) {
    if (!j.isObject()) return fail("shapes", std::string("must be an object, not ") + kindOf(j));
    for (const Json* it = j.begin(); it != j.end(); ++it) {
        auto items = std::make_shared<ShapeItems>();
        if (!readItems(*it, "shape " + inQuotes(it->key()), items.get())) return false;
        // The list goes into unnumbered_ before the move on the next line empties the pointer.
        // Both then point at the same items.
        unnumbered_.push_back(items);
        shapes_[std::string(it->key())] = std::move(items);
    }
    return true;
}

bool Loader::readSounds(const Json& j, FileContent* out) {
    if (!j.isObject()) return fail("sounds", std::string("must be an object, not ") + kindOf(j));
    for (const Json* it = j.begin(); it != j.end(); ++it) {
        const std::string where = "sound " + inQuotes(it->key());
        if (it->key().empty()) return fail("sounds", "a sound without a name");
        if (!it->isObject())
            return fail(where, std::string("must be an object, not ") + kindOf(*it));
        Members m(*this, *it, where);
        SoundDef s;
        s.name = it->key();
        if (!m.require("file") || !m.text("file", &s.file, true)) return false;
        // The length is required and may be 0 but not negative. Whether it agrees with the sound's
        // file is not looked at here.
        if (!m.require("ms") || !m.number("ms", &s.ms, 0)) return false;
        if (!m.done()) return false;
        out->sounds.push_back(std::move(s));
    }
    return true;
}

bool Loader::readItems(const Json& j, const std::string& where, ShapeItems* out) {
    if (!j.isArray())
        return fail(where, std::string("a shape is a list of items, not ") + kindOf(j));
    for (std::size_t i = 0; i < j.size(); ++i) {
        ShapeItem item;
        if (!readItem(j[i], where + ": item " + std::to_string(i + 1), &item)) return false;
        out->push_back(std::move(item));
    }
    return true;
}

// Reads one path with its fill and stroke. Each of these may be left out, but an attribute given
// without the part it belongs to is an error, so that art with a forgotten 'fill' or 'stroke' is
// noticed.
bool Loader::readItem(const Json& j, const std::string& where, ShapeItem* out) {
    if (!j.isObject()) return fail(where, std::string("must be an object, not ") + kindOf(j));
    Members m(*this, j, where);
    std::string d;
    if (!m.require("d") || !m.text("d", &d)) return false;
    std::string why;
    std::optional<VectorPath> path = VectorPath::parseSvg(d, &why);
    if (!path) return fail(where, "bad path data: " + why);
    out->path = std::move(*path);
    // The fill rule belongs to the path, and parseSvg's result has just replaced the whole path.
    // Read any earlier, the flag would be overwritten.
    if (!m.flag("evenOdd", &out->path.evenOdd)) return false;

    const Json* fill = m.find("fill");
    if (fill && !readFill(*fill, where, &out->fill)) return false;
    if (m.find("fillAlpha")) {
        if (!fill) return fail(where, "'fillAlpha' without 'fill'");
        double a = 1;
        if (!m.number("fillAlpha", &a, 0, 1)) return false;
        out->fill.alpha = a;
        // The alpha of the whole fill is multiplied into each gradient stop, so a stop at 0.8
        // under a 'fillAlpha' of 0.5 ends at 0.4. This needs the stops, so readFill has to run
        // before it.
        for (GradientStop& s : out->fill.stops) s.alpha *= a;
    }

    if (const Json* stroke = m.find("stroke")) {
        if (!colour(*stroke, where, "'stroke'", &out->stroke.rgb)) return false;
        // A stroke given only by its colour is 1 wide. The reading of 'width' below replaces this
        // when the member is there, so the default has to be set first.
        out->stroke.width = 1;
    } else {
        for (const char* k : {"width", "strokeAlpha", "cap", "join"})
            if (m.find(k)) return fail(where, inQuotes(k) + " without 'stroke'");
    }
    if (!m.number("width", &out->stroke.width, 0, 10000)) return false;
    if (!m.number("strokeAlpha", &out->stroke.alpha, 0, 1)) return false;
    std::string cap, join;
    if (!m.text("cap", &cap) || !m.text("join", &join)) return false;
    // A missing 'cap' leaves the text empty, which means round; the same goes for 'join' below.
    if (cap == "round" || cap.empty())
        out->stroke.cap = Stroke::Cap::Round;
    else if (cap == "butt")
        out->stroke.cap = Stroke::Cap::Butt;
    else if (cap == "square")
        out->stroke.cap = Stroke::Cap::Square;
    else
        return fail(where, "bad 'cap' " + inQuotes(cap) + " (round, butt or square)");
    if (join == "round" || join.empty())
        out->stroke.join = Stroke::Join::Round;
    else if (join == "miter")
        out->stroke.join = Stroke::Join::Miter;
    else if (join == "bevel")
        out->stroke.join = Stroke::Join::Bevel;
    else
        return fail(where, "bad 'join' " + inQuotes(join) + " (round, miter or bevel)");

    return m.done();
}

// Takes a colour text for a solid fill, or an object for a gradient. A gradient has its own
// Members, so unknown keys inside it are reported with ": fill" in the place.
bool Loader::readFill(const Json& j, const std::string& where, Fill* out) {
    if (j.isString()) {
        out->kind = Fill::Kind::Solid;
        return colour(j, where, "'fill'", &out->rgb);
    }
    if (!j.isObject())
        return fail(where, std::string("'fill' must be a colour or a gradient, not ") + kindOf(j));
    const std::string at = where + ": fill";
    Members m(*this, j, at);
    const Json* linear = m.find("linear");
    const Json* radial = m.find("radial");
    // The two negations are equal when both kinds are given or both are missing, and either case
    // is refused. From here exactly one of the two pointers is set.
    if (!linear == !radial) return fail(at, "a gradient is either 'linear' or 'radial'");
    const Json& geom = linear ? *linear : *radial;
    const std::string gname = linear ? "'linear'" : "'radial'";
    if (!geom.isArray() || (linear && geom.size() != 4) ||
        (radial && geom.size() != 3 && geom.size() != 5))
        return fail(at, linear ? "'linear' is a list [x0, y0, x1, y1]"
                               : "'radial' is a list [cx, cy, r] or [cx, cy, r, fx, fy]");
    // Five places are enough: the checks above let through 4 values for a linear gradient and 3 or
    // 5 for a radial one.
    double v[5] = {0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < geom.size(); ++i)
        if (!toNumber(geom[i], at, gname + " value " + std::to_string(i + 1), &v[i])) return false;
    if (linear) {
        out->kind = Fill::Kind::Linear;
        out->p0 = {v[0], v[1]};
        out->p1 = {v[2], v[3]};
    } else {
        if (!(v[2] > 0)) return fail(at, "the radius of a radial gradient must be above 0");
        out->kind = Fill::Kind::Radial;
        out->p0 = {v[0], v[1]};
        out->radius = v[2];
        // With five values the last two give p1; with three it falls on the centre p0. [50, 50,
        // 40] thus gives p0 and p1 both at (50, 50) and a radius of 40.
        out->p1 = geom.size() == 5 ? Point{v[3], v[4]} : out->p0;
    }
    if (!m.require("stops")) return false;
    const Json& stops = *m.find("stops");
    if (!stops.isArray() || stops.empty())
        return fail(at, "'stops' is a list of [offset, colour] or [offset, colour, alpha]");
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const std::string sw = at + ": stop " + std::to_string(i + 1);
        const Json& s = stops[i];
        if (!s.isArray() || s.size() < 2 || s.size() > 3)
            return fail(sw, "a stop is [offset, colour] or [offset, colour, alpha]");
        GradientStop g;
        if (!toNumber(s[0], sw, "the offset", &g.offset, 0, 1)) return false;
        if (!colour(s[1], sw, "the stop", &g.rgb)) return false;
        if (s.size() == 3 && !toNumber(s[2], sw, "the alpha", &g.alpha, 0, 1)) return false;
        // Equal offsets are allowed, since two stops at 0.5 make a sharp change of colour there.
        // Only an offset smaller than the one before is refused, so the finished list is in rising
        // order and needs no sort.
        if (!out->stops.empty() && g.offset < out->stops.back().offset)
            return fail(sw, "offsets must not decrease");
        out->stops.push_back(g);
    }
    return m.done();
}

// Fills a TextDef that already holds its defaults: the readers write only the members that are
// given. 'align' and 'autoSize' are words, so they go through local texts, and an empty one means
// the default.
bool Loader::readText(const Json& j, const std::string& where, TextDef* t) {
    const std::string at = where + ": text";
    if (!j.isObject()) return fail(at, std::string("must be an object, not ") + kindOf(j));
    Members m(*this, j, at);
    if (!m.text("text", &t->text) || !m.number("width", &t->width, 0, 100000) ||
        !m.number("height", &t->height, 0, 100000) || !m.number("size", &t->format.size, 1, 1000) ||
        !m.flag("bold", &t->format.bold) || !m.number("leading", &t->format.leading, -1000, 1000) ||
        !m.flag("wordWrap", &t->wordWrap) || !m.flag("multiline", &t->multiline) ||
        !m.flag("selectable", &t->selectable))
        return false;
    if (const Json* c = m.find("color"); c && !colour(*c, at, "'color'", &t->format.color))
        return false;
    std::string align, autoSize;
    if (!m.text("align", &align) || !m.text("autoSize", &autoSize)) return false;
    if (align == "left" || align.empty())
        t->format.align = TextFormat::Align::Left;
    else if (align == "center")
        t->format.align = TextFormat::Align::Center;
    else if (align == "right")
        t->format.align = TextFormat::Align::Right;
    else
        return fail(at, "bad 'align' " + inQuotes(align) + " (left, center or right)");
    if (autoSize == "none" || autoSize.empty())
        t->autoSize = AutoSize::None;
    else if (autoSize == "left")
        t->autoSize = AutoSize::Left;
    else if (autoSize == "center")
        t->autoSize = AutoSize::Center;
    else if (autoSize == "right")
        t->autoSize = AutoSize::Right;
    else
        return fail(at, "bad 'autoSize' " + inQuotes(autoSize) + " (none, left, center or right)");
    return m.done();
}

bool Loader::readSymbol(const Json& j, std::size_t index, SymbolDef* def) {
    const std::string nth = "symbol " + std::to_string(index + 1);
    if (!j.isObject()) return fail(nth, std::string("must be an object, not ") + kindOf(j));
    // This first Members serves only to fetch the class name, so that later messages can name the
    // symbol instead of its number in the list. Its done() is not called; the second Members
    // checks the keys.
    Members first(*this, j, nth);
    if (!first.require("class") || !first.text("class", &def->className, true)) return false;
    const std::string where = "symbol " + inQuotes(def->className);
    Members m(*this, j, where);
    // The class was read through the other object, so it is marked here too; without this, done()
    // would call "class" an unknown key.
    m.find("class");
    // The frame count comes before all else, as the scenes, labels, sounds and keyframes are
    // checked against it. The scenes come before the labels, because a label may be repeated only
    // in another scene.
    if (!m.whole("frames", &def->totalFrames, 1, kMaxFrames)) return false;
    const Json* scenes = m.find("scenes");
    if (scenes) {
        if (!readScenes(*scenes, where, def)) return false;
    } else {
        // Without a list of scenes, one scene covers the whole timeline, so each frame belongs to
        // a scene either way.
        def->scenes = {{"Scene1", 1, def->totalFrames}};
    }
    if (const Json* l = m.find("labels"); l && !readLabels(*l, where, def)) return false;
    if (const Json* s = m.find("sounds"); s && !readFrameSounds(*s, where, def)) return false;
    if (const Json* k = m.find("keyframes"); k && !readKeyframes(*k, where, def)) return false;
    return m.done();
}

// Builds scenes that cover frames 1 to totalFrames without gap or overlap. In 30 frames, scenes
// with 'first' 1 and 11 become 1-10 and 11-30. A given 'last' changes none of this; it is only
// checked against the result.
bool Loader::readScenes(const Json& j, const std::string& where, SymbolDef* def) {
    if (!j.isArray() || j.empty())
        return fail(where, "'scenes' is a list of {\"name\", \"first\"}, not " +
                               std::string(j.isArray() ? "an empty list" : kindOf(j)));
    std::vector<int> lasts;  // given ends, 0 when left to the next scene
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string nth = where + ": scene " + std::to_string(i + 1);
        if (!j[i].isObject())
            return fail(nth, std::string("must be an object, not ") + kindOf(j[i]));
        Members m(*this, j[i], nth);
        TimelineScene s;
        if (!m.require("name") || !m.text("name", &s.name, true)) return false;
        const std::string sw = where + ": scene " + inQuotes(s.name);
        // 0 stands for "not given". It cannot be confused with a given value, as the lowest 'last'
        // accepted is 1.
        int last = 0;
        if (!m.require("first") || !m.whole("first", &s.firstFrame, 1, kMaxFrames) ||
            !m.whole("last", &last, 1, kMaxFrames) || !m.done())
            return false;
        if (s.firstFrame > def->totalFrames)
            return fail(sw, "starts at frame " + std::to_string(s.firstFrame) + ", beyond its " +
                                std::to_string(def->totalFrames) + " frames");
        if (last && last < s.firstFrame) return fail(sw, "ends before it starts");
        for (const TimelineScene& o : def->scenes)
            if (o.name == s.name) return fail(where, "two scenes named " + inQuotes(s.name));
        if (i == 0 && s.firstFrame != 1)
            return fail(sw, "starts at frame " + std::to_string(s.firstFrame) +
                                "; frames before it belong to no scene");
        if (i > 0) {
            TimelineScene& prev = def->scenes.back();
            const int prevLast = lasts.back();
            // A scene must start after the start of the one before it, and after that one's end if
            // it was given. With scene one at 1 to 10, a start at 10 is inside it, a start at 12
            // leaves frame 11 out, and only 11 passes both this test and the next.
            if (s.firstFrame <= prev.firstFrame || (prevLast && s.firstFrame <= prevLast))
                return fail(sw, "starts at frame " + std::to_string(s.firstFrame) +
                                    ", inside scene " + inQuotes(prev.name));
            if (prevLast && s.firstFrame > prevLast + 1)
                return fail(sw, "starts at frame " + std::to_string(s.firstFrame) +
                                    ", leaving a gap after scene " + inQuotes(prev.name));
            // Only the next scene's start settles where the previous one ends. Until then each
            // scene runs to the last frame, which is also what the final scene keeps.
            prev.lastFrame = s.firstFrame - 1;
        }
        s.lastFrame = def->totalFrames;
        def->scenes.push_back(s);
        lasts.push_back(last);
    }
    // The ends given for earlier scenes were compared with the scene after them. The final one has
    // no scene after it, so its end, when given, must be exactly the last frame.
    const int last = lasts.back();
    if (last > def->totalFrames)
        return fail(where + ": scene " + inQuotes(def->scenes.back().name),
                    "ends at frame " + std::to_string(last) + ", beyond its " +
                        std::to_string(def->totalFrames) + " frames");
    if (last && last < def->totalFrames)
        return fail(
            where + ": scene " + inQuotes(def->scenes.back().name),
            "ends at frame " + std::to_string(last) + ", leaving frames after it in no scene");
    return true;
}

bool Loader::readLabels(const Json& j, const std::string& where, SymbolDef* def) {
    if (!j.isObject())
        return fail(where,
                    "'labels' is an object {\"name\": frame}, not " + std::string(kindOf(j)));
    for (const Json* it = j.begin(); it != j.end(); ++it) {
        const std::string name(it->key());
        if (name.empty()) return fail(where, "a label without a name");
        const std::string what = "label " + inQuotes(name);
        std::vector<const Json*> frames;
        // A name may stand on several frames, once in each scene: {"walk": [5, 20]} gives two
        // labels. A single number is treated as a list of one.
        if (it->isArray()) {
            if (it->empty()) return fail(where, what + " has no frames");
            for (const Json& f : *it) frames.push_back(&f);
        } else {
            frames.push_back(&*it);
        }
        for (const Json* f : frames) {
            FrameLabel l{name, 1};
            if (!toWhole(*f, where, what, &l.frame, 1, kMaxFrames)) return false;
            if (l.frame > def->totalFrames)
                return fail(where, what + " at frame " + std::to_string(l.frame) + " beyond its " +
                                       std::to_string(def->totalFrames) + " frames");
            def->labels.push_back(l);
        }
    }
    // Sorting by frame brings labels on the same frame next to each other, so the loop below finds
    // such a pair by looking at the neighbour alone.
    std::stable_sort(def->labels.begin(), def->labels.end(),
                     [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    for (std::size_t i = 0; i < def->labels.size(); ++i) {
        const FrameLabel& a = def->labels[i];
        if (i > 0 && def->labels[i - 1].frame == a.frame)
            return fail(where, "frame " + std::to_string(a.frame) + " has two labels, " +
                                   inQuotes(def->labels[i - 1].name) + " and " + inQuotes(a.name));
        const TimelineScene* s = def->sceneOf(a.frame);
        // The same name may come back in another scene but not in the same one, where it would
        // name two frames at once. Only the labels before this one are compared, which covers each
        // pair once.
        for (std::size_t k = 0; k < i; ++k) {
            const FrameLabel& b = def->labels[k];
            if (b.name == a.name && def->sceneOf(b.frame) == s)
                return fail(where, "label " + inQuotes(a.name) + " twice in scene " +
                                       inQuotes(s ? s->name : "") + " (frames " +
                                       std::to_string(b.frame) + " and " + std::to_string(a.frame) +
                                       ")");
        }
    }
    return true;
}

bool Loader::readFrameSounds(const Json& j, const std::string& where, SymbolDef* def) {
    if (!j.isArray())
        return fail(where,
                    "'sounds' is a list of {\"frame\", \"sound\"}, not " + std::string(kindOf(j)));
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string nth = where + ": frame sound " + std::to_string(i + 1);
        if (!j[i].isObject())
            return fail(nth, std::string("must be an object, not ") + kindOf(j[i]));
        Members m(*this, j[i], nth);
        FrameSound s;
        if (!m.require("frame") || !m.whole("frame", &s.frame, 1, kMaxFrames) ||
            !m.require("sound") || !m.text("sound", &s.sound, true) || !m.done())
            return false;
        if (s.frame > def->totalFrames)
            return fail(nth, "frame " + std::to_string(s.frame) + " beyond its " +
                                 std::to_string(def->totalFrames) + " frames");
        def->sounds.push_back(s);
    }
    // The sort is stable, so sounds on the same frame keep the order in which the file lists them.
    std::stable_sort(def->sounds.begin(), def->sounds.end(),
                     [](const FrameSound& a, const FrameSound& b) { return a.frame < b.frame; });
    return true;
}

// Reads the keyframes, which must be written in rising frame order from frame 1, so that each
// frame of the symbol has a keyframe at or before it. The placements of each keyframe end up in
// depth order, with no depth and no given name used twice.
bool Loader::readKeyframes(const Json& j, const std::string& where, SymbolDef* def) {
    if (!j.isArray())
        return fail(where, std::string("'keyframes' must be a list, not ") + kindOf(j));
    def->keyframes.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& kj = j[i];
        if (!kj.isObject())
            return fail(where + ": keyframe " + std::to_string(i + 1),
                        std::string("must be an object, not ") + kindOf(kj));
        // A function rather than a text, so that the string is put together only when the frame
        // number turns out to be bad.
        const auto nth = [&] { return where + ": keyframe " + std::to_string(i + 1); };
        KeyframeDef k;
        if (!wholeAt(kj, "frame", 1, kMaxFrames, &k.frame)) {
            // wholeAt said no without giving a reason. The same member is read again through
            // Members, which fails in turn and records why.
            Members first(*this, kj, nth());
            if (!first.require("frame") || !first.whole("frame", &k.frame, 1, kMaxFrames))
                return false;
        }
        const std::string kw = where + ": keyframe at frame " + std::to_string(k.frame);
        if (k.frame > def->totalFrames)
            return fail(where, "keyframe at frame " + std::to_string(k.frame) + " beyond its " +
                                   std::to_string(def->totalFrames) + " frames");
        if (i == 0 && k.frame != 1)
            return fail(where, "the first keyframe is at frame " + std::to_string(k.frame) +
                                   "; it must be at frame 1");
        if (i > 0) {
            const int prev = def->keyframes.back().frame;
            if (k.frame == prev)
                return fail(where, "two keyframes at frame " + std::to_string(k.frame));
            if (k.frame < prev)
                return fail(where, "keyframe at frame " + std::to_string(k.frame) +
                                       " comes after the one at frame " + std::to_string(prev) +
                                       " (keyframes go in frame order)");
        }
        Members m(*this, kj, kw);
        // The frame was taken by wholeAt, which marks nothing, so it is marked here for done().
        m.find("frame");
        if (const Json* place = m.find("place")) {
            if (!place->isArray())
                return fail(kw, std::string("'place' must be a list, not ") + kindOf(*place));
            k.placements.reserve(place->size());
            for (const Json& pj : *place) {
                PlacementDef p;
                if (!readPlacement(pj, kw, &p)) return false;
                k.placements.push_back(std::move(p));
            }
        }
        if (!m.done()) return false;
        // The art compiler writes them by depth already: most keyframes move nothing.
        const auto byDepth = [](const PlacementDef& a, const PlacementDef& b) {
            return a.depth < b.depth;
        };
        if (!std::is_sorted(k.placements.begin(), k.placements.end(), byDepth))
            std::stable_sort(k.placements.begin(), k.placements.end(), byDepth);
        // A keyframe names a few of its placements: the names before are looked through.
        for (std::size_t n = 0; n < k.placements.size(); ++n) {
            const PlacementDef& p = k.placements[n];
            // The list is in depth order by now, so two placements at one depth are neighbours.
            // Before the sort this test could miss them.
            if (n > 0 && k.placements[n - 1].depth == p.depth)
                return fail(kw, "two placements at depth " + std::to_string(p.depth));
            // Placements without a name may appear any number of times; the test for doubles is
            // only for names that the art gives.
            if (p.name.empty()) continue;
            for (std::size_t e = 0; e < n; ++e)
                if (k.placements[e].name == p.name)
                    return fail(kw, "two placements named " + inQuotes(p.name));
        }
        def->keyframes.push_back(std::move(k));
    }
    // A tween needs its placement again on the next keyframe; without it nothing would move.
    for (std::size_t i = 0; i < def->keyframes.size(); ++i)
        for (const PlacementDef& p : def->keyframes[i].placements) {
            if (!p.tween) continue;
            const std::string pw = where + ": keyframe at frame " +
                                   std::to_string(def->keyframes[i].frame) +
                                   ": placement at depth " + std::to_string(p.depth);
            // Checked after all keyframes are read, since a tween depends on the keyframe after
            // its own. The last keyframe has none to move towards.
            if (i + 1 == def->keyframes.size()) return fail(pw, "tweens, but no keyframe follows");
            bool found = false;
            for (const PlacementDef& q : def->keyframes[i + 1].placements)
                if (q.depth == p.depth && q.id == p.id) found = true;
            if (!found)
                return fail(pw,
                            "tweens, but the next keyframe has no placement with its depth "
                            "and id");
        }
    return true;
}

bool Loader::readPlacement(const Json& j, const std::string& where, PlacementDef* p) {
    if (!j.isObject())
        return fail(where, std::string("a placement must be an object, not ") + kindOf(j));
    // Its depth names it in the messages after this one.
    if (!wholeAt(j, "depth", -kMaxDepth, kMaxDepth, &p->depth)) {
        Members first(*this, j, where + ": placement");
        if (!first.require("depth") || !first.whole("depth", &p->depth, -kMaxDepth, kMaxDepth))
            return false;
    }
    const std::string pw = where + ": placement at depth " + std::to_string(p->depth);
    Members m(*this, j, pw);
    // wholeAt read the depth without marking it, so it is marked here for done().
    m.find("depth");
    const Json* symbol = m.find("symbol");
    const Json* shape = m.find("shape");
    const Json* text = m.find("text");
    // Exactly one source is allowed, so the branches below can treat the last case as a text
    // without testing it again.
    const int sources = (symbol ? 1 : 0) + (shape ? 1 : 0) + (text ? 1 : 0);
    if (sources == 0) return fail(pw, "no source: give one of 'symbol', 'shape' or 'text'");
    if (sources > 1) return fail(pw, "two sources: give only one of 'symbol', 'shape' or 'text'");

    // The default id comes from what is shown, so a keyframe that shows something else at the
    // same depth makes a new instance, and one that shows the same thing continues it.
    std::string id;
    if (symbol) {
        p->source = PlacementDef::Source::Symbol;
        if (!m.text("symbol", &p->symbol, true)) return false;
        // The prefixes keep the kinds apart: a symbol and a shape that are both called "Door" get
        // "symbol:Door" and "shape:Door". Inline shapes and texts use '#' and a digest of their
        // JSON.
        id = "symbol:" + p->symbol;
    } else if (shape) {
        p->source = PlacementDef::Source::Shape;
        if (shape->isString()) {
            const std::string name(shape->text());
            auto it = shapes_.find(name);
            if (it == shapes_.end()) return fail(pw, "unknown shape " + inQuotes(name));
            p->shape = it->second;
            id = "shape:" + name;
        } else if (shape->isArray()) {
            auto items = std::make_shared<ShapeItems>();
            if (!readItems(*shape, pw + ": shape", items.get())) return false;
            // Items written inside a placement wait for their path ids like the named shapes do.
            // Without this line addContent would not number them.
            unnumbered_.push_back(items);
            p->shape = std::move(items);
            id = "shape#" + contentHash(*shape, dumped_);
        } else {
            return fail(pw, std::string("'shape' is a shape name or a list of items, not ") +
                                kindOf(*shape));
        }
    } else {
        p->source = PlacementDef::Source::Text;
        auto t = std::make_shared<TextDef>();
        if (!readText(*text, pw, t.get())) return false;
        p->text = std::move(t);
        id = "text#" + contentHash(*text, dumped_);
    }
    p->id = std::move(id);
    // The default id was stored just before, so a given 'id' replaces it and a missing one leaves
    // it. With a given id, two keyframes that show different things can still count as one
    // placement.
    if (!m.text("id", &p->id, true) || !m.text("name", &p->name, true)) return false;
    // "instance<number>" names the unnamed placement at that depth; another one taking it
    // could meet that placement under one parent.
    if (isAutomaticName(p->name) && p->name != "instance" + std::to_string(p->depth))
        return fail(pw, "the name " + inQuotes(p->name) +
                            " is kept for the unnamed placement at its depth");
    if (!m.number("x", &p->x) || !m.number("y", &p->y) || !m.number("scaleX", &p->scaleX) ||
        !m.number("scaleY", &p->scaleY) || !m.number("rotation", &p->rotation) ||
        !m.number("alpha", &p->alpha, 0, 1) || !m.flag("visible", &p->visible) ||
        !m.flag("tween", &p->tween))
        return false;
    return m.done();
}

// ---- Files ----

bool readWholeFile(const std::string& path, std::string* out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out->clear();
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
    // fread gives 0 both at the end of the file and after an error. Only ferror tells them apart,
    // and a file read in part must not pass for a whole one.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Paths below dir (relative, with '/') of the .json files in it and its sub-folders.
bool listArt(const std::string& dir, const std::string& rel, std::vector<std::string>* out,
             int depth) {
    // Stops the descent 16 folders below the start. Reaching the limit is not a failure; what lies
    // deeper is left out.
    if (depth > 16) return true;
    DIR* d = opendir(rel.empty() ? dir.c_str() : (dir + "/" + rel).c_str());
    if (!d) return false;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        // Leaves out hidden files and folders, and with them "." and "..", which would lead the
        // walk back into the same or the parent folder.
        if (name.empty() || name[0] == '.') continue;
        const std::string r = rel.empty() ? name : rel + "/" + name;
        struct stat st;
        // lstat does not follow links, so a link is neither a folder nor a regular file here and
        // is passed over. A link to a folder above therefore cannot send the walk round in a
        // circle. An entry that has gone since it was listed is passed over too.
        if (lstat((dir + "/" + r).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            listArt(dir, r, out, depth + 1);
        else if (S_ISREG(st.st_mode) && endsWith(name, ".json"))
            out->push_back(r);
    }
    closedir(d);
    return true;
}

// Callers may pass a null error when they only want to know whether something worked.
void setError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

// ---- Library ----

namespace {

// One file's text read into content; false with *error naming the file and the fault.
bool readContent(const std::string& fileName, const std::string& text, FileContent* content,
                 std::string* error) {
    json::Document doc;
    if (!doc.parse(text)) {
        std::string where = fileName;
        // A parser error without a position gives just the file name; with one, the place is added
        // as "file:line:column".
        if (doc.positioned) where += ":" + lineColumn(text, doc.errorPosition);
        setError(error, where + ": " + (doc.error.empty() ? "not valid JSON" : doc.error));
        return false;
    }
    Loader loader(fileName);
    if (!loader.load(doc.root(), content)) {
        setError(error, loader.error);
        return false;
    }
    return true;
}

// How many threads read the files of a folder: reading them is most of a host's start-up. A
// build without threads (the page's) reads them one after another.
unsigned readingThreads(std::size_t files) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)files;
    return 1;
#else
    // hardware_concurrency may return 0 when the number is not known, so at least one core is
    // assumed.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The smallest of the three counts: 30 files on 16 cores use 8 threads, and 3 files use 3,
    // since more threads than files would find nothing to do.
    return static_cast<unsigned>(std::min<std::size_t>({files, cores, 8}));
#endif
}

}  // namespace

// Reads the text into a content of its own first, so a file with a fault leaves the library as it
// was.
bool Library::loadText(const std::string& fileName, const std::string& text, std::string* error) {
    FileContent content;
    return readContent(fileName, text, &content, error) && addContent(fileName, content, error);
}

bool Library::addContent(const std::string& fileName, FileContent& content, std::string* error) {
    // All or nothing: clashes with what other files brought are checked before anything goes in.
    for (const auto& [name, def] : content.symbols) {
        auto it = symbols_.find(name);
        if (it != symbols_.end()) {
            setError(error, fileName + ": symbol " + inQuotes(name) + " is already defined in " +
                                it->second.file);
            return false;
        }
    }
    for (const SoundDef& s : content.sounds) {
        if (findSound(s.name)) {
            setError(error, fileName + ": sound " + inQuotes(s.name) + " is already defined");
            return false;
        }
    }
    // Ids are given only once the content is sure to go in, and in the order the items were read.
    // The placements point at the same lists, so they see the numbers without further work.
    for (const auto& items : content.unnumbered)
        for (ShapeItem& item : *items) item.pathId = newPathId();
    // merge moves the map's nodes across without copying a definition. It would leave behind a
    // name that the library already has, but the check above has ruled that out.
    symbols_.merge(content.symbols);
    for (SoundDef& s : content.sounds) sounds_.push_back(std::move(s));
    files_.push_back(fileName);
    return true;
}

bool Library::loadFile(const std::string& path, std::string* error) {
    std::string text;
    const auto slash = path.find_last_of('/');
    // The symbols and messages get the bare file name. Only the message about an unreadable file
    // shows the whole path.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!readWholeFile(path, &text)) {
        setError(error, path + ": cannot read the file");
        return false;
    }
    return loadText(name, text, error);
}

bool Library::loadDirectory(const std::string& dir, std::string* error) {
    std::vector<std::string> names;
    if (!listArt(dir, "", &names, 0)) {
        setError(error, dir + ": cannot open the folder");
        return false;
    }
    if (names.empty()) {
        setError(error, dir + ": no .json art files");
        return false;
    }
    // readdir gives names in no fixed order. Sorting them makes the path ids and the order of the
    // messages the same on each run.
    std::sort(names.begin(), names.end());
    // The files are read side by side, then go into the library one by one in path order, as
    // if read one after another: the same messages, the same symbols, the same path ids.
    struct Read {
        FileContent content;
        std::string why;
        bool ok = false;
    };
    std::vector<Read> read(names.size());
    // The largest files are taken first, so that the last one to finish is a small one (the
    // hero's file alone takes as long as a dozen rooms).
    std::vector<std::size_t> order(names.size());
    // A file whose size cannot be read keeps size 0 and so goes to the end of the order. The
    // failure itself comes out when a worker tries to read the file.
    std::vector<long long> sizes(names.size(), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        order[i] = i;
        struct stat st {};
        if (::stat((dir + "/" + names[i]).c_str(), &st) == 0) sizes[i] = st.st_size;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // fetch_add hands each value of k to one thread only, so no file is read twice. Each
        // thread stops at its first k past the end of the list.
        for (std::size_t k; (k = next.fetch_add(1)) < names.size();) {
            const std::size_t i = order[k];
            std::string text;
            if (!readWholeFile(dir + "/" + names[i], &text))
                read[i].why = names[i] + ": cannot read the file";
            else
                read[i].ok = readContent(names[i], text, &read[i].content, &read[i].why);
        }
    };
    const unsigned threads = readingThreads(names.size());
    std::vector<std::thread> helpers;
    // Counting starts at 1 because the calling thread does its share of the work too. With one
    // thread no helper is started.
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    // All helpers must be done before the results are used below, and before the local variables
    // they refer to go away.
    for (std::thread& t : helpers) t.join();

    std::string problems;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string& why = read[i].why;
        // Goes by sorted name, not by the order of reading, so of two files that define the same
        // symbol the later path is the one reported. A fault in one file does not keep the others
        // out: the result is false, but the files without a fault are in the library.
        if (read[i].ok) addContent(names[i], read[i].content, &why);
        if (!why.empty()) problems += (problems.empty() ? "" : "\n") + why;
    }
    if (!problems.empty()) {
        setError(error, problems);
        return false;
    }
    return true;
}

// Needs all files loaded. It gathers the faults instead of stopping at the first, and changes
// nothing in the library. First come names that nothing defines, then symbols that contain
// themselves, directly or through others.
bool Library::validateReferences(std::string* error) const {
    std::vector<std::string> problems;
    for (const auto& [name, def] : symbols_) {
        const std::string where = def.file + ": symbol " + inQuotes(name);
        for (const KeyframeDef& k : def.keyframes)
            for (const PlacementDef& p : k.placements)
                if (p.source == PlacementDef::Source::Symbol && !symbols_.count(p.symbol))
                    problems.push_back(where + ": keyframe at frame " + std::to_string(k.frame) +
                                       ": placement at depth " + std::to_string(p.depth) +
                                       ": unknown symbol " + inQuotes(p.symbol));
        for (const FrameSound& s : def.sounds)
            if (!findSound(s.sound))
                problems.push_back(where + ": frame " + std::to_string(s.frame) +
                                   ": unknown sound " + inQuotes(s.sound));
    }

    // Depth-first over "places an instance of"; reaching a symbol still on the path is a cycle.
    std::map<std::string, int> state;  // 1 on the path, 2 finished
    std::vector<std::string> path;
    // A std::function because the lambda calls itself, which it can do only through a name it
    // captures.
    std::function<void(const std::string&)> visit = [&](const std::string& name) {
        auto found = symbols_.find(name);
        // A symbol that does not exist was reported above as an unknown reference, so here it
        // simply ends the branch.
        if (found == symbols_.end()) return;
        state[name] = 1;
        path.push_back(name);
        // A set, because a symbol is usually placed again on many keyframes; each child is looked
        // at once, and a ring is told once for the symbol that closes it.
        std::set<std::string> placed;
        for (const KeyframeDef& k : found->second.keyframes)
            for (const PlacementDef& p : k.placements)
                if (p.source == PlacementDef::Source::Symbol) placed.insert(p.symbol);
        for (const std::string& child : placed) {
            const int st = state[child];
            if (st == 1) {
                std::string chain;
                // The ring begins where the child stands on the path; what leads up to it is left
                // out. If Room places Door, Door places Knob and Knob places Door, the path is
                // Room, Door, Knob, and the message reads "Door > Knob > Door".
                auto from = std::find(path.begin(), path.end(), child);
                for (auto it = from; it != path.end(); ++it) chain += *it + " > ";
                problems.push_back(symbols_.at(child).file + ": symbol " + inQuotes(child) +
                                   " contains itself: " + chain + child);
            } else if (st == 0) {
                visit(child);
            }
        }
        path.pop_back();
        // Finished symbols are not entered again, so a symbol that is used in many places is
        // walked once and is not mistaken for a ring.
        state[name] = 2;
    };
    // Starts from each symbol not reached yet, since a ring may lie apart from the rest of the
    // art.
    for (const auto& entry : symbols_)
        if (state[entry.first] == 0) visit(entry.first);

    if (problems.empty()) return true;
    std::string all;
    for (const std::string& p : problems) all += (all.empty() ? "" : "\n") + p;
    setError(error, all);
    return false;
}

// Null when there is no such symbol. The pointer leads into the map, whose entries stay where they
// are when more files are loaded.
const SymbolDef* Library::findSymbol(const std::string& className) const {
    auto it = symbols_.find(className);
    return it == symbols_.end() ? nullptr : &it->second;
}

std::shared_ptr<DisplayObject> Library::create(const std::string& className) const {
    return createClip(className);
}

// Makes the clip with the factory registered for the class, or a plain Clip, and then binds it to
// its symbol. An unknown class name gives null.
std::shared_ptr<Clip> Library::createClip(const std::string& className) const {
    const SymbolDef* def = findSymbol(className);
    if (!def) return nullptr;
    // Symbols that place each other in a ring would build forever; validateReferences names
    // such rings, and this stops them where a host did not ask.
    static int nesting = 0;
    // The count of calls under way is static, so it is shared by all libraries. At 64 the call
    // returns a clip that has a class name but is not bound to its symbol, so nothing further is
    // built beneath it.
    constexpr int kMaxNesting = 64;
    if (nesting >= kMaxNesting) {
        reportProblem("symbols nest deeper than " + std::to_string(kMaxNesting) + " at '" +
                      className + "' (a symbol that contains itself?); an empty clip is used");
        auto empty = std::make_shared<Clip>();
        empty->setClassName(className);
        return empty;
    }
    // Counts the call down again on each way out, also when a factory or the hook throws. A plain
    // decrement at the end would then be skipped, and the count would creep up to the limit.
    struct Depth {
        Depth() { ++nesting; }
        ~Depth() { --nesting; }
    } depth;
    std::shared_ptr<Clip> clip;
    if (auto it = classes_.find(className); it != classes_.end()) {
        clip = it->second();
        // A factory that returns null is reported but does not stop the art: the symbol is still
        // shown, by a plain clip without the special behaviour.
        if (!clip) reportProblem("the class '" + className + "' made no clip; a plain one is used");
    }
    if (!clip) clip = std::make_shared<Clip>();
    // The order matters: the hook gets a clip that already has its class name but is not yet bound
    // to a symbol. Moving the hook below the binding would change what it finds.
    clip->setClassName(className);
    if (createHook_) createHook_(*clip);
    clip->bindSymbol(def, this);
    return clip;
}

// Registering again under the same name replaces the factory, and an empty one removes it, after
// which createClip makes plain clips for that class. Clips that exist already are not touched.
void Library::registerClass(const std::string& className, ClassFactory make) {
    if (make)
        classes_[className] = std::move(make);
    else
        classes_.erase(className);
}

bool Library::hasRegisteredClass(const std::string& className) const {
    return classes_.count(className) != 0;
}

// Copies of the names in the order of the map, which does not depend on the order the files were
// loaded in.
std::vector<std::string> Library::symbolNames() const {
    std::vector<std::string> names;
    names.reserve(symbols_.size());
    for (const auto& entry : symbols_) names.push_back(entry.first);
    return names;
}

// Looks through the list from the front and returns null when the name is missing. addContent uses
// it to refuse a name that an earlier file brought, and validateReferences to find frame sounds
// that nothing defines.
const SoundDef* Library::findSound(const std::string& name) const {
    for (const SoundDef& s : sounds_)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace rt
