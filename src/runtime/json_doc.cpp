/*
 * Parses JSON text without recursion into one flat array of nodes, and searches or writes out the
 * resulting tree. Reader walks the text once: finished values wait on a stack, and when a
 * container closes, its children move as one contiguous run into the document's node list, which
 * the container remembers by index. Document::parse turns those indexes into pointers once the
 * whole text is read, so the tree is usable only after parse has returned true. A failing step
 * records its error in the Document and returns false, which travels up unchanged to parse.
 */
#include "runtime/json_doc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "runtime/decimal.h"

namespace rt::json {

namespace {

// Far deeper than any art needs; keeps a hostile file from exhausting memory or the stack.
constexpr std::size_t kMaxNesting = 200;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for a character that is not a hex digit, which hex4 turns into an error.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects a code point up to U+10FFFF that is no surrogate; readEscape sorts those out first.
// U+00E9 takes the two-byte branch: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29 give
// 0xA9.
void appendUtf8(std::string* out, uint32_t cp) {
    if (cp < 0x80) {
        out->push_back(char(cp));
    } else if (cp < 0x800) {
        out->push_back(char(0xC0 | (cp >> 6)));
        out->push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(char(0xE0 | (cp >> 12)));
        out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(char(0xF0 | (cp >> 18)));
        out->push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(char(0x80 | (cp & 0x3F)));
    }
}

// The length of the well-formed UTF-8 sequence at s (lead byte 0x80 or above), 0 when it is
// not one (overlong forms, surrogates and code points above U+10FFFF are refused).
std::size_t utf8Sequence(const unsigned char* s, const unsigned char* end) {
    const unsigned char c = s[0];
    // Tests the end before reading, so a sequence cut off by the end of the text counts as
    // ill-formed. The calls are joined by &&, so a later byte is looked at only when the earlier
    // ones were right.
    auto cont = [&](std::size_t i, unsigned char lo, unsigned char hi) {
        return s + i < end && s[i] >= lo && s[i] <= hi;
    };
    // Leads 0xC0 and 0xC1 could only begin overlong forms of ASCII, hence the start at 0xC2.
    if (c >= 0xC2 && c <= 0xDF) return cont(1, 0x80, 0xBF) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
        return cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
    // A second byte of 0xA0 or more after 0xED would encode a surrogate, U+D800 to U+DFFF.
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3)
        return cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    // 0xF4 0x8F 0xBF 0xBF is U+10FFFF, so a larger second byte would go past the last code point.
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
    return 0;
}

// Bytes from 0x7F up are copied unchanged, so UTF-8 text stays readable in the output. Runs that
// need no escape are appended in one piece: for a"b the run a is copied when the quote is met, and
// b by the append after the loop.
void appendEscaped(std::string* out, std::string_view s) {
    out->push_back('"');
    std::size_t plain = 0;  // start of the run not yet copied
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out->append(s.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"':
                out->append("\\\"");
                break;
            case '\\':
                out->append("\\\\");
                break;
            case 0x08:
                out->append("\\b");
                break;
            case 0x09:
                out->append("\\t");
                break;
            case 0x0A:
                out->append("\\n");
                break;
            case 0x0C:
                out->append("\\f");
                break;
            case 0x0D:
                out->append("\\r");
                break;
            default: {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
                out->append(buf);
            }
        }
    }
    out->append(s.data() + plain, s.size() - plain);
    out->push_back('"');
}

}  // namespace

// Returns nullptr for a missing key and also for a value that is not an object, so lookups can be
// made without checking the kind first.
const Value* Value::find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    const Value* first = children_;
    const Value* last = children_ + count_;
    if (count_ <= 8) {  // most objects: a placement, a shape item
        // Length and first character are compared before memcmp, which rules out most other keys
        // cheaply. The n == 0 test keeps key[0] from being read for an empty key.
        const std::size_t n = key.size();
        for (const Value* it = first; it != last; ++it)
            if (it->key_.size() == n && (n == 0 || it->key_[0] == key[0]) &&
                std::memcmp(it->key_.data(), key.data(), n) == 0)
                return it;
        return nullptr;
    }
    // Binary search works only because close() left the members sorted by the same string_view
    // comparison. lower_bound yields the first key not less than the one sought, which may be a
    // different key or the end, so equality is still tested.
    const Value* it = std::lower_bound(
        first, last, key, [](const Value& v, std::string_view k) { return v.key_ < k; });
    return it != last && it->key_ == key ? it : nullptr;
}

// Appends to out without clearing it, and recurses into children; for a parsed document the depth
// is bounded by kMaxNesting.
void Value::dump(std::string* out) const {
    switch (kind_) {
        case Kind::Null:
            out->append("null");
            return;
        case Kind::Bool:
            out->append(boolean_ ? "true" : "false");
            return;
        // The reader uses this kind only for whole numbers written with a minus sign. A written -0
        // is stored as integer 0 and so comes out as 0.
        case Kind::Integer:
            out->append(std::to_string(scalar_.integer));
            return;
        case Kind::Unsigned:
            out->append(std::to_string(scalar_.whole));
            return;
        case Kind::Float: {
            // JSON has no notation for infinity or NaN. readNumber refuses such results, so a
            // parsed document does not get here.
            if (!std::isfinite(scalar_.number)) {
                out->append("null");
                return;
            }
            char buf[64];
            // Writes the digits without a terminating zero, so the length must come from the
            // returned end pointer. A whole-valued double keeps its fraction mark: 1.0 is written
            // as 1.0, not 1.
            char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, scalar_.number);
            out->append(buf, std::size_t(end - buf));
            return;
        }
        case Kind::String:
            appendEscaped(out, text());
            return;
        case Kind::Array:
            out->push_back('[');
            for (uint32_t i = 0; i < count_; ++i) {
                if (i) out->push_back(',');
                children_[i].dump(out);
            }
            out->push_back(']');
            return;
        case Kind::Object:
            out->push_back('{');
            for (uint32_t i = 0; i < count_; ++i) {
                if (i) out->push_back(',');
                appendEscaped(out, children_[i].key_);
                out->push_back(':');
                children_[i].dump(out);
            }
            out->push_back('}');
            return;
    }
}

// Does a single parse. The document's private root, nodes and unescaped strings are handed in by
// reference, because Document grants this class no access to them; the public error fields are
// reached through doc_.
class Reader {
public:
    Reader(Document& doc, std::string_view text, Value& root, std::vector<Value>& nodes,
           std::deque<std::string>& unescaped)
        : doc_(doc),
          begin_(text.data()),
          p_(text.data()),
          end_(text.data() + text.size()),
          root_(root),
          nodes_(nodes),
          unescaped_(unescaped) {}

    // Alternates between two states: needValue means a value must come next, otherwise a comma, a
    // closer or the end. For [1,2] it opens a frame, reads 1, sees the comma and wants a value
    // again, reads 2, then closes at the bracket.
    bool run() {
        // A byte order mark is allowed before the text.
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        bool needValue = true;
        for (;;) {
            if (needValue) {
                skipSpace();
                const char c = at();
                if (c == '{' || c == '[') {
                    const bool object = c == '{';
                    // Tested before the frame is added, so 200 levels are accepted and the 201st
                    // is refused.
                    if (frames_.size() >= kMaxNesting)
                        return unpositioned("lists and objects nested too deeply");
                    frames_.push_back({stack_.size(), object, {}});
                    ++p_;
                    skipSpace();
                    // An empty container is recognised only here, right after its opener. After a
                    // comma a closer is not looked for, so [1,] fails in scalar() and {"a":1,}
                    // fails in readKey().
                    if (at() == (object ? '}' : ']')) {
                        ++p_;
                        close();
                        needValue = false;
                    } else if (object && !readKey()) {
                        return false;
                    }
                    // needValue is still true here for a container with content, so the next round
                    // reads its first child; for an object the key has just been read.
                    continue;
                }
                if (!scalar()) return false;
                needValue = false;
                continue;
            }
            skipSpace();
            // With no container open, the outermost value is complete and only blanks may follow
            // it.
            if (frames_.empty()) {
                if (p_ != end_) return unexpected("value", "end of input");
                return true;
            }
            const bool object = frames_.back().object;
            // At the end of the text this is '\0', which matches neither a comma nor a closer, so
            // an unclosed container ends in the error below.
            const char c = at();
            if (c == ',') {
                ++p_;
                // The key is read together with the comma, so whenever needValue is set inside an
                // object, its frame already holds the key for that value.
                if (object) {
                    skipSpace();
                    if (!readKey()) return false;
                }
                needValue = true;
            } else if (c == (object ? '}' : ']')) {
                ++p_;
                close();
            } else {
                return object ? unexpected("object", "'}'") : unexpected("array", "']'");
            }
        }
    }

private:
    // One container that has been opened but not closed yet.
    struct Frame {
        std::size_t start;  // its first child on stack_
        bool object;
        std::string_view key;  // the member being read
    };

    // The '\0' returned at the end can also be a real zero byte in the text; tokenHere tells the
    // two apart by comparing p_ with end_.
    char at() const { return p_ < end_ ? *p_ : '\0'; }

    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // Positions count from 1 at the start of the text, a byte order mark included. In [1 2] the 2
    // is at offset 3 and is reported as 4; an error at the end of the text gives its size plus 1.
    // Returns false so that callers can return the call itself.
    bool failAt(const char* where, const std::string& message) {
        doc_.error = message;
        doc_.errorPosition = std::size_t(where - begin_) + 1;
        doc_.positioned = true;
        return false;
    }

    // Leaves positioned false, as parse() set it, so that readers of the error know errorPosition
    // means nothing.
    bool unpositioned(const std::string& message) {
        doc_.error = message;
        return false;
    }

    // Control and non-ASCII bytes are shown in hex, since one byte of a longer UTF-8 sequence
    // would make the message itself ill-formed.
    std::string tokenHere() const {
        if (p_ >= end_) return "end of input";
        const unsigned char c = static_cast<unsigned char>(*p_);
        if (c < 0x20 || c >= 0x7F) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "byte 0x%02X", unsigned(c));
            return buf;
        }
        return std::string("'") + char(c) + "'";
    }

    bool unexpected(const char* context, const char* expected) {
        return failAt(p_, std::string("syntax error while parsing ") + context + " - unexpected " +
                              tokenHere() + "; expected " + expected);
    }

    // Gives the value the key waiting in the innermost open object; an array's element keeps an
    // empty key.
    void push(Value v) {
        if (!frames_.empty() && frames_.back().object) v.key_ = frames_.back().key;
        stack_.push_back(v);
    }

    // Turns the values stacked since the opener into one container value. Its own frame must be
    // popped before push(), so that the new value takes its key from the parent's frame.
    void close() {
        // A copy, because a reference would dangle after pop_back.
        const Frame f = frames_.back();
        frames_.pop_back();
        Value v;
        v.kind_ = f.object ? Kind::Object : Kind::Array;
        const std::size_t n = stack_.size() - f.start;
        // The art compiler writes members in key order: most objects need no sort.
        const auto byKey = [](const Value& a, const Value& b) { return a.key_ < b.key_; };
        // readKey refuses repeated keys, so there are no ties and an unstable sort gives a
        // definite order.
        if (f.object &&
            !std::is_sorted(stack_.begin() + std::ptrdiff_t(f.start), stack_.end(), byKey))
            std::sort(stack_.begin() + std::ptrdiff_t(f.start), stack_.end(), byKey);
        // An index rather than a pointer, because nodes_ may still move as it grows. Inner
        // containers close first: for [[1],2] the 1 becomes node 0, then the inner list and the 2
        // become nodes 1 and 2, and the outer list gets first_ 1 and count_ 2.
        v.first_ = uint32_t(nodes_.size());
        v.count_ = uint32_t(n);
        nodes_.insert(nodes_.end(), stack_.begin() + std::ptrdiff_t(f.start), stack_.end());
        stack_.resize(f.start);
        if (frames_.empty())
            root_ = v;
        else
            push(v);
    }

    // A member's key and its colon; a key already in the object is an error.
    bool readKey() {
        if (at() != '"') return unexpected("object key", "string literal");
        std::string_view key;
        if (!readString(&key)) return false;
        // From f.start on, stack_ holds just the finished members of this object, since a nested
        // container has already been folded into a single value.
        Frame& f = frames_.back();
        for (std::size_t i = f.start; i < stack_.size(); ++i)
            if (stack_[i].key_ == key)
                return unpositioned("repeated key '" + std::string(key) + "' in " + path());
        f.key = key;
        skipSpace();
        if (at() != ':') return unexpected("object separator", "':'");
        ++p_;
        return true;
    }

    // Where the open object is: "symbols[0].labels", as the keys and positions lead to it.
    std::string path() const {
        std::string p;
        // Stops before the innermost frame, because that object is named by the frames around it.
        // A list's position is the number of elements finished before the next frame opened, which
        // is the difference of the two starts.
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            if (frames_[i].object)
                p += (p.empty() ? "" : ".") + std::string(frames_[i].key);
            else
                p += "[" + std::to_string(frames_[i + 1].start - frames_[i].start) + "]";
        }
        return p.empty() ? "the top-level object" : p;
    }

    // Reads a string, number or literal and stacks it. What follows the token is left to run(): in
    // [truex] the literal is accepted and the x is then refused where a comma or bracket is due.
    bool scalar() {
        Value v;
        const char c = at();
        if (c == '"') {
            v.kind_ = Kind::String;
            std::string_view text;
            if (!readString(&text)) return false;
            // The length is kept in the 32-bit count_, so a longer string would be cut short
            // silently.
            if (text.size() > UINT32_MAX) return failAt(p_, "invalid string: too long");
            v.text_ = text.data();
            v.count_ = uint32_t(text.size());
        } else if (c == '-' || isDigit(c)) {
            if (!readNumber(&v)) return false;
        } else if (c == 't' || c == 'f' || c == 'n') {
            const char* word = c == 't' ? "true" : c == 'f' ? "false" : "null";
            const std::size_t len = std::strlen(word);
            if (std::size_t(end_ - p_) < len || std::memcmp(p_, word, len) != 0)
                return failAt(p_, "syntax error while parsing value - invalid literal");
            p_ += len;
            v.kind_ = c == 'n' ? Kind::Null : Kind::Bool;
            v.boolean_ = c == 't';
        } else {
            return unexpected("value", "'[', '{', or a literal");
        }
        push(v);
        return true;
    }

    // Expects p_ on the opening quote and leaves it after the closing one. The result is a view
    // into the text, or into a string in unescaped_ when there was an escape.
    bool readString(std::string_view* out) {
        ++p_;  // the opening quote
        const char* start = p_;
        std::string* copy = nullptr;  // made at the first escape
        for (;;) {
            if (p_ >= end_) return failAt(p_, "invalid string: missing closing quote");
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                // The view is taken after the last append, since appending could move the copy's
                // characters.
                if (copy) {
                    copy->append(start, std::size_t(p_ - start));
                    *out = *copy;
                } else {
                    *out = std::string_view(start, std::size_t(p_ - start));
                }
                ++p_;
                return true;
            }
            if (c < 0x20) {
                char buf[80];
                std::snprintf(buf, sizeof buf,
                              "invalid string: control character U+%04X must be escaped",
                              unsigned(c));
                return failAt(p_, buf);
            }
            if (c < 0x80) {
                if (c != '\\') {
                    ++p_;
                    continue;
                }
                if (!copy) {
                    // Growing a deque at its end leaves its existing strings in place, so views
                    // handed out earlier stay valid. In a vector, short strings would move
                    // together with their characters.
                    unescaped_.emplace_back();
                    copy = &unescaped_.back();
                }
                // Copies the plain run before the backslash; start then moves past the escape. For
                // ab\ncd the copy receives ab, the line feed, and at the closing quote cd.
                copy->append(start, std::size_t(p_ - start));
                if (!readEscape(copy)) return false;
                start = p_;
                continue;
            }
            const std::size_t n = utf8Sequence(reinterpret_cast<const unsigned char*>(p_),
                                               reinterpret_cast<const unsigned char*>(end_));
            if (n == 0) return failAt(p_, "invalid string: ill-formed UTF-8 byte");
            p_ += n;
        }
    }

    // Reads exactly four digits and moves p_ only on success: 00e9 gives 0xE9.
    bool hex4(uint32_t* out) {
        if (end_ - p_ < 4)
            return failAt(end_, "invalid string: '\\u' must be followed by 4 hex digits");
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexValue(p_[i]);
            if (d < 0)
                return failAt(p_ + i, "invalid string: '\\u' must be followed by 4 hex digits");
            v = (v << 4) | uint32_t(d);
        }
        p_ += 4;
        *out = v;
        return true;
    }

    bool readEscape(std::string* out) {
        ++p_;  // the backslash
        if (p_ >= end_) return failAt(p_, "invalid string: missing closing quote");
        // p_ is already past the escape letter here, which is why the error for a forbidden one
        // points at p_ - 1.
        const char e = *p_++;
        switch (e) {
            case '"':
                out->push_back('"');
                return true;
            case '\\':
                out->push_back('\\');
                return true;
            case '/':
                out->push_back('/');
                return true;
            case 'b':
                out->push_back('\b');
                return true;
            case 'f':
                out->push_back('\f');
                return true;
            case 'n':
                out->push_back('\n');
                return true;
            case 'r':
                out->push_back('\r');
                return true;
            case 't':
                out->push_back('\t');
                return true;
            case 'u': {
                uint32_t cp = 0;
                if (!hex4(&cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    return failAt(p_ - 1,
                                  "invalid string: surrogate U+DC00..U+DFFF must follow "
                                  "U+D800..U+DBFF");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t low = 0;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                        return failAt(p_,
                                      "invalid string: surrogate U+D800..U+DBFF must be "
                                      "followed by U+DC00..U+DFFF");
                    p_ += 2;
                    if (!hex4(&low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return failAt(p_ - 1,
                                      "invalid string: surrogate U+D800..U+DBFF must be "
                                      "followed by U+DC00..U+DFFF");
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, cp);
                return true;
            }
            default:
                return failAt(p_ - 1, "invalid string: forbidden character after backslash");
        }
    }

    // Expects p_ on a minus sign or a digit. Checks the number's form first and converts it
    // afterwards from the collected token.
    bool readNumber(Value* v) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (!isDigit(at())) return failAt(p_, "invalid number; expected digit after '-'");
        // Nothing may follow a leading zero in the whole part: 012 ends as 0 here, and run() then
        // refuses the 1.
        if (*p_ == '0')
            ++p_;
        else
            while (p_ < end_ && isDigit(*p_)) ++p_;
        // Set by how the number is written, not by its value: 1.0 and 1e2 become Float although
        // they are whole.
        bool isFloat = false;
        if (at() == '.') {
            isFloat = true;
            ++p_;
            if (!isDigit(at())) return failAt(p_, "invalid number; expected digit after '.'");
            while (p_ < end_ && isDigit(*p_)) ++p_;
        }
        if (at() == 'e' || at() == 'E') {
            isFloat = true;
            ++p_;
            if (at() == '+' || at() == '-') ++p_;
            if (!isDigit(at()))
                return failAt(p_, "invalid number; expected '+', '-', or digit after exponent");
            while (p_ < end_ && isDigit(*p_)) ++p_;
        }
        const std::string_view token(start, std::size_t(p_ - start));
        if (!isFloat) {
            // Whole numbers as written, as long as 64 bits hold them; larger ones as doubles.
            uint64_t magnitude = 0;
            bool fits = true;
            for (std::size_t i = negative ? 1 : 0; i < token.size() && fits; ++i) {
                const uint64_t d = uint64_t(token[i] - '0');
                // Checks for overflow before multiplying. 18446744073709551615 just fits; with a
                // last digit of 6 the limit drops to 1844674407370955160, below the magnitude so
                // far, and the number is read as a double.
                if (magnitude > (UINT64_MAX - d) / 10)
                    fits = false;
                else
                    magnitude = magnitude * 10 + d;
            }
            if (fits && !negative) {
                v->kind_ = Kind::Unsigned;
                v->scalar_.whole = magnitude;
                // The double is stored beside the exact integer, so number() works for every
                // numeric kind; above 2^53 it may be rounded.
                v->scalar_.number = double(magnitude);
                return true;
            }
            if (fits && magnitude <= uint64_t(1) << 63) {
                v->kind_ = Kind::Integer;
                // 2^63 has no positive int64_t counterpart to negate, so the lowest value is
                // chosen directly.
                v->scalar_.integer =
                    magnitude == uint64_t(1) << 63 ? INT64_MIN : -int64_t(magnitude);
                v->scalar_.number = double(v->scalar_.integer);
                return true;
            }
        }
        v->kind_ = Kind::Float;
        v->scalar_.number = decimalToDouble(token);
        if (!std::isfinite(v->scalar_.number)) {
            doc_.error = "number overflow parsing '" + std::string(token) + "'";
            // p_ is just past the number, so this offset is already the position, counted from 1,
            // of its last character: 6 in [1e999].
            doc_.errorPosition = std::size_t(p_ - begin_);
            doc_.positioned = true;
            return false;
        }
        return true;
    }

    Document& doc_;
    const char* begin_;
    const char* p_;
    const char* end_;
    Value& root_;
    std::vector<Value>& nodes_;
    std::deque<std::string>& unescaped_;
    // The open containers, outermost first.
    std::vector<Frame> frames_;
    // Finished values whose container is still open; the children of nested containers lie above
    // those of the outer ones.
    std::vector<Value> stack_;
};

// A document can be parsed again, but this drops the old tree, so values and views taken from it
// must no longer be used.
bool Document::parse(std::string_view text) {
    error.clear();
    errorPosition = 0;
    positioned = false;
    root_ = Value();
    nodes_.clear();
    unescaped_.clear();
    // Only an estimate, one node per 16 characters; the list may still grow beyond it.
    nodes_.reserve(text.size() / 16);
    Reader reader(*this, text, root_, nodes_, unescaped_);
    if (!reader.run()) {
        // Drops the partial tree, whose containers still hold indexes where pointers are expected.
        root_ = Value();
        nodes_.clear();
        return false;
    }
    // The children's places are final now that nothing more is added.
    for (Value& v : nodes_)
        if (v.kind_ == Kind::Array || v.kind_ == Kind::Object)
            v.children_ = nodes_.data() + v.first_;
    // The root is not itself in nodes_, so the loop above did not reach it.
    if (root_.kind_ == Kind::Array || root_.kind_ == Kind::Object)
        root_.children_ = nodes_.data() + root_.first_;
    return true;
}

}  // namespace rt::json
