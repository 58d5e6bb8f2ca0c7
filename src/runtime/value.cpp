/*
 * Converts, compares and calls script values, and keeps named fields. The conversions switch on
 * type_ and read the member that goes with it; Bool and Number share number_. A clip is held
 * weakly, so it can expire while its value lives on, and the methods check for that. toNumber()
 * and toText() pass text and numbers on to the helpers in js, and Fields is a plain list of name
 * and value pairs searched from the front.
 */
#include "runtime/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/display_object.h"

namespace rt {

// A null pointer makes a Null value, so a Clip value always started with a live object.
Value::Value(const std::shared_ptr<DisplayObject>& clip)
    : type_(clip ? Type::Clip : Type::Null), clip_(clip) {}

// Returns nullptr both for other types and for a clip that has gone.
std::shared_ptr<DisplayObject> Value::clip() const {
    return type_ == Type::Clip ? clip_.lock() : nullptr;
}

bool Value::toBool() const {
    switch (type_) {
        case Type::Undefined:
        case Type::Null:
            return false;
        case Type::Bool:
        case Type::Number:
            // NaN counts as false, as does 0.
            return number_ != 0 && !std::isnan(number_);
        case Type::Text:
            // Only the length matters, so the text "0" is true.
            return !text_.empty();
        case Type::Clip:
            return !clip_.expired();
        default:
            // Objects, functions and lists are true even when they hold nothing.
            return true;
    }
}

double Value::toNumber() const {
    switch (type_) {
        case Type::Undefined:
            return NAN;
        case Type::Null:
            return 0;
        case Type::Bool:
        case Type::Number:
            return number_;
        case Type::Text:
            return js::textToNumber(text_);
        default:
            return NAN;
    }
}

std::string Value::toText() const {
    switch (type_) {
        case Type::Undefined:
            return "undefined";
        case Type::Null:
            return "null";
        case Type::Bool:
            return number_ != 0 ? "true" : "false";
        case Type::Number:
            return js::numberToText(number_);
        case Type::Text:
            return text_;
        case Type::Clip: {
            // The lock keeps the clip alive while its class name is read.
            auto c = clip_.lock();
            return c ? "[object " +
                           (c->className().empty() ? std::string("Clip") : c->className()) + "]"
                     : "null";
        }
        case Type::Object:
            return "[object Object]";
        case Type::Function:
            return "function Function() {}";
        case Type::List: {
            std::string out;
            for (std::size_t i = 0; i < list_->size(); ++i) {
                if (i) out += ",";
                const Value& v = (*list_)[i];
                // An empty element adds no text but keeps its comma: 1, empty, 2 gives "1,,2".
                if (!v.isEmpty()) out += v.toText();
            }
            return out;
        }
    }
    return "";
}

Value Value::call(const ValueList& args) const {
    // Calling something that isn't a function, or a function value with no target, gives a default
    // Value and raises no error.
    if (type_ != Type::Function || !function_ || !*function_) return Value();
    return (*function_)(args);
}

// Converts nothing, so the number 1 and the text "1" differ. NaN is unequal to itself, lists and
// functions are equal only when they share the same one, and two expired clips are equal because
// both lock to nullptr.
bool Value::strictEquals(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Undefined:
        case Type::Null:
            return true;
        case Type::Bool:
        case Type::Number:
            return number_ == o.number_;
        case Type::Text:
            return text_ == o.text_;
        case Type::Clip:
            return clip_.lock() == o.clip_.lock();
        case Type::Object:
            return object_ == o.object_;
        case Type::Function:
            return function_ == o.function_;
        case Type::List:
            return list_ == o.list_;
    }
    return false;
}

namespace js {

std::string numberToText(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    // Catches -0 as well, which therefore loses its sign.
    if (n == 0) return "0";
    // Shortest precision that reads back exactly.
    char buf[40];
    int precision = 1;
    // Tries ever more digits: 0.1 already reads back from one digit, and 17 are enough for any
    // double.
    for (; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, n);
        if (std::strtod(buf, nullptr) == n) break;
    }
    // buf holds d.ddde±XX: split digits and exponent.
    std::string s(buf);
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const int exponent = std::atoi(s.c_str() + e + 1);
    const bool negative = mantissa[0] == '-';
    std::string digits;
    for (char ch : mantissa)
        if (ch >= '0' && ch <= '9') digits += ch;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int k = static_cast<int>(digits.size());
    // For 123.45 the digits are "12345", k is 5, the exponent 2 and point 3.
    const int point = exponent + 1;  // position of the decimal point after the first digits
    // Laid out character by character: GCC 12 misreads string concatenation here (-Wrestrict).
    std::string out;
    out.reserve(32);
    if (negative) out.push_back('-');
    // Whole numbers, padded with zeros: 1200 has digits "12" and point 4. 1e21 has point 22 and
    // falls through to the exponent form.
    if (k <= point && point <= 21) {
        for (int i = 0; i < point; ++i) out.push_back(i < k ? digits[i] : '0');
    } else if (0 < point && point <= 21) {
        for (int i = 0; i < k; ++i) {
            if (i == point) out.push_back('.');
            out.push_back(digits[i]);
        }
    } else if (-6 < point && point <= 0) {
        out.push_back('0');
        out.push_back('.');
        // 0.00012 has digits "12" and point -3, so three zeros follow "0." before the digits. 1e-7
        // has point -6 and takes the exponent form.
        for (int i = 0; i < -point; ++i) out.push_back('0');
        for (char d : digits) out.push_back(d);
    } else {
        for (int i = 0; i < k; ++i) {
            if (i == 1) out.push_back('.');
            out.push_back(digits[i]);
        }
        out.push_back('e');
        out.push_back(exponent >= 0 ? '+' : '-');
        // Written from the integer, so the padded "-07" in buf comes out as "-7".
        for (char d : std::to_string(std::abs(exponent))) out.push_back(d);
    }
    return out;
}

static bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

double textToNumber(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    // Empty or blank text counts as 0, not NaN.
    if (b == e) return 0;
    std::string t = s.substr(b, e - b);
    // "0x1F" gives 1 * 16 + 15 = 31. A bare "0x" or a signed "-0x10" goes on to the decimal check,
    // which refuses the 'x' with NaN.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        double v = 0;
        for (std::size_t i = 2; i < t.size(); ++i) {
            const char c = t[i];
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return NAN;
            v = v * 16 + d;
        }
        return v;
    }
    const std::string body = (t[0] == '+' || t[0] == '-') ? t.substr(1) : t;
    if (body == "Infinity") return t[0] == '-' ? -INFINITY : INFINITY;
    // Only plain decimal syntax: strtod would also take "inf", "nan" and hex floats.
    bool digit = false;
    for (char c : body) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
            return NAN;
    }
    // Refuses texts such as "." or "e" that pass the character check without a digit.
    if (!digit) return NAN;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The whole text must be consumed: strtod stops early in "1.2.3", "5-3" and "1e", so these
    // give NaN.
    if (end != t.c_str() + t.size()) return NAN;
    return v;
}

double round(double n) {
    if (std::isnan(n) || std::isinf(n)) return n;
    // Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
    return std::floor(n + 0.5);
}

// Malformed input never stops the count: a byte that starts no complete sequence counts as one
// unit, and reading goes on at the next byte.
std::size_t utf16Length(const std::string& utf8) {
    std::size_t units = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const unsigned char c = *p;
        int len = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 1;
        // Must come before the loop below, which would otherwise read past the end of a cut-off
        // sequence.
        if (p + len > end) len = 1;
        for (int i = 1; i < len; ++i)
            if ((p[i] & 0xC0) != 0x80) {
                len = 1;
                break;
            }
        // Four-byte characters need a surrogate pair in UTF-16. "a", "ñ" and an emoji take 1 + 2 +
        // 4 bytes and count 1 + 1 + 2 = 4 units.
        units += len == 4 ? 2 : 1;
        p += len;
    }
    return units;
}

}  // namespace js

// The pointer leads into entries_, so use it before the next set() or remove().
const Value* Fields::find(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.first == name) return &e.second;
    return nullptr;
}

Value Fields::get(const std::string& name) const {
    const Value* v = find(name);
    // A missing name reads like a stored default Value; find() tells the two apart.
    return v ? *v : Value();
}

void Fields::set(const std::string& name, Value v) {
    for (auto& e : entries_)
        if (e.first == name) {
            // Replacing in place keeps the field's position and leaves one entry per name.
            e.second = std::move(v);
            return;
        }
    entries_.emplace_back(name, std::move(v));
}

bool Fields::remove(const std::string& name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->first == name) {
            entries_.erase(it);
            // Returns at once, as erase() has made the iterator unusable.
            return true;
        }
    return false;
}

}  // namespace rt
