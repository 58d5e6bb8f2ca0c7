/*
 * Turns typed values into the text of a positional record and back. A reader first cuts its text
 * into value positions, a writer appends to its text, and both pass each value through syncValue,
 * which parses or formats it and moves position_ on. The first failure clears ok_, after which
 * syncValue does nothing, so a record's routine can run to its end without checking each step.
 * finish() must come last, because it alone finds leftover values and an overlong written record.
 */
#include "save/serializer.h"

#include <cmath>

#include "runtime/value.h"

namespace save {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// A value's text for messages: quoted, and cut when long.
std::string quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kShown)) + "...'";
}

// Text made only of blanks gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string format(bool v) {
    return v ? "true" : "false";
}
std::string format(int v) {
    return std::to_string(v);
}
std::string format(double v) {
    return rt::js::numberToText(v);
}
std::string format(const std::string& v) {
    return v;
}

bool parse(std::string_view text, bool* v) {
    if (text == "true" || text == "false") {
        *v = text == "true";
        return true;
    }
    return false;
}

// A whole decimal number, blanks around it allowed.
bool parse(std::string_view text, int* v) {
    std::string_view digits = trimmed(text);
    bool negative = false;
    // Takes off one sign at most, so "+-5" fails at the second sign and "- 5" at the blank.
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    // Nine digits reach 999999999 at most, so the sum below cannot overflow an int. Leading zeros
    // count towards the nine.
    if (digits.empty() || digits.size() > 9) return false;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    *v = negative ? -value : value;
    return true;
}

bool parse(std::string_view text, double* v) {
    // Refused here because blank text would otherwise be read as the number 0.
    if (text.empty()) return false;
    const double value = rt::js::textToNumber(std::string(text));
    // NaN is also what unreadable text converts to, so it is accepted only when the text spells it
    // out.
    if (std::isnan(value) && trimmed(text) != "NaN") return false;
    *v = value;
    return true;
}

bool parse(std::string_view text, std::string* v) {
    *v = std::string(text);
    return true;
}

template <class T>
bool sameValue(const T& a, const T& b) {
    return a == b;
}
// Being no template, this overload wins for doubles. NaN never equals itself, so without the
// second test a NaN could not be written.
bool sameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The pointer only selects the overload and is never read through.
const char* typeName(const bool*) {
    return "true or false";
}
const char* typeName(const int*) {
    return "a whole number";
}
const char* typeName(const double*) {
    return "a number";
}
const char* typeName(const std::string*) {
    return "a text";
}

}  // namespace

Serializer Serializer::writer(RecordFormat format) {
    return Serializer(false, std::move(format));
}

Serializer Serializer::reader(std::string_view text, RecordFormat format) {
    Serializer s(true, std::move(format));
    const std::string& sep = s.format_.separator;
    // Checked before the text is copied or cut, so an oversized record costs neither.
    if (text.size() > s.format_.maxChars) {
        s.fail("the record holds " + std::to_string(text.size()) + " characters, more than " +
               std::to_string(s.format_.maxChars));
        return s;
    }
    // An empty separator is found at every position without moving `start`, and the loop below
    // would never end.
    if (sep.empty()) {
        s.fail("the record's format has no separator");
        return s;
    }
    s.text_ = std::string(text);
    std::size_t end = s.text_.size();
    if (s.format_.terminated) {
        // Only a terminated record can hold no values: with separators between values, empty text
        // is one empty value.
        if (end == 0) return s;  // no values at all
        if (end < sep.size() || s.text_.compare(end - sep.size(), sep.size(), sep) != 0) {
            s.fail("the last value has no end: the record was cut short");
            return s;
        }
        // Leaves out the final separator, which would otherwise yield an extra empty value after
        // it.
        end -= sep.size();
    }
    const std::string_view body = std::string_view(s.text_).substr(0, end);
    // With the default format "5\r\ntrue\r\n" has `end` at 7 and gives the pairs (0, 1) and (3,
    // 4). Offsets are kept rather than views because they stay valid when the Serializer, and
    // text_ with it, is moved.
    for (std::size_t start = 0;;) {
        const std::size_t at = body.find(sep, start);
        if (at == std::string_view::npos) {
            s.values_.emplace_back(start, end - start);
            break;
        }
        s.values_.emplace_back(start, at - start);
        start = at + sep.size();
    }
    return s;
}

std::string Serializer::where() const {
    return "value " + std::to_string(position_ + 1);
}

void Serializer::fail(const std::string& why) {
    if (!ok_) return;  // the first failure is the one reported
    ok_ = false;
    error_ = why;
}

// With the separator ";;" the value "a;" is refused: in "a;;;" the first separator lies at 1, not
// at 2 where the value ends.
void Serializer::put(std::string value) {
    const std::string& sep = format_.separator;
    // A value whose end runs into the separator would split differently when read back.
    if (sep.empty() || (value + sep).find(sep) != value.size()) {
        fail(where() + " " + quoted(value) + " holds the separator " + quoted(sep) +
             " and could not be read back");
        return;
    }
    if (format_.terminated) {
        text_ += value;
        text_ += sep;
    } else {
        // Tests the count and not whether text_ is empty, since the first value may be an empty
        // text: "" and "b" give ";b".
        if (position_ > 0) text_ += sep;
        text_ += value;
    }
    ++position_;
}

// A null `fallback` makes the value required. Reading goes through a temporary, so `v` keeps its
// old value when the read fails.
template <class T>
void Serializer::syncValue(T& v, const T* fallback) {
    if (!ok_) return;
    if (!loading_) {
        // Only what reads back as the same value is written.
        std::string text = format(v);
        T back{};
        // An int of 1234567890 is stopped here: its ten digits are more than parse accepts.
        if (!parse(text, &back) || !sameValue(back, v)) {
            fail(where() + " " + quoted(text) + " would not read back as " + typeName(&back));
            return;
        }
        put(std::move(text));
        return;
    }
    // position_ stays at the end, so each further syncOr also gets its fallback and finish() sees
    // nothing left over.
    if (position_ >= values_.size()) {
        if (fallback)
            v = *fallback;
        else
            fail(where() + " is missing: the record holds " + std::to_string(values_.size()));
        return;
    }
    const std::string_view text =
        std::string_view(text_).substr(values_[position_].first, values_[position_].second);
    T read{};
    if (parse(text, &read)) {
        v = std::move(read);
    } else if (fallback) {
        // The unreadable value is still used up by the step below, which keeps the values after it
        // in their places.
        v = *fallback;
    } else {
        fail(where() + " " + quoted(text) + " is not " + typeName(&read));
        return;
    }
    ++position_;
}

void Serializer::sync(bool& v) {
    syncValue<bool>(v, nullptr);
}
void Serializer::sync(int& v) {
    syncValue<int>(v, nullptr);
}
void Serializer::sync(double& v) {
    syncValue<double>(v, nullptr);
}
void Serializer::sync(std::string& v) {
    syncValue<std::string>(v, nullptr);
}

// The fallback matters only when reading; a writer stores the value even if it equals the
// fallback.
void Serializer::syncOr(bool& v, bool fallback) {
    syncValue<bool>(v, &fallback);
}
void Serializer::syncOr(int& v, int fallback) {
    syncValue<int>(v, &fallback);
}
void Serializer::syncOr(double& v, double fallback) {
    syncValue<double>(v, &fallback);
}
void Serializer::syncOr(std::string& v, const std::string& fallback) {
    syncValue<std::string>(v, &fallback);
}

// readRecord and writeRecord call this before touching their target or output, which is what makes
// them all or nothing.
bool Serializer::finish() {
    if (ok_ && !loading_ && text_.size() > format_.maxChars)
        fail("the record would hold " + std::to_string(text_.size()) + " characters, more than " +
             std::to_string(format_.maxChars));
    // With 5 values in the record and 3 read, the message reports 2 left over after value 3.
    if (ok_ && loading_ && position_ < values_.size() && !format_.extraValuesIgnored)
        fail(std::to_string(values_.size() - position_) + " values left over after value " +
             std::to_string(position_));
    return ok_;
}

}  // namespace save
