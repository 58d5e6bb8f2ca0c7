// Small engine operations shared by task handlers, conditions and the inventory.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/text.h"
#include "runtime/services.h"

namespace {

// A value that reads as a number: a number that is not NaN, or a text that converts to one.
// A blank text converts to 0 but does not count as numeric.
bool isNumeric(const rt::Value& v) {
    if (v.isNumber() || v.isBool()) return !std::isnan(v.number());
    if (!v.isText()) return false;
    if (v.text().find_first_not_of(" \t\r\n") == std::string::npos) return false;
    return !std::isnan(v.toNumber());
}

// Equality with type conversion: two texts compare as texts, a text and a number (or a flag)
// as numbers, unset values only equal each other, objects by identity.
bool looseEquals(const rt::Value& a, const rt::Value& b) {
    if (a.isEmpty() || b.isEmpty()) return a.isEmpty() && b.isEmpty();
    if (a.isText() && b.isText()) return a.text() == b.text();
    const bool aScalar = a.isText() || a.isNumber() || a.isBool();
    const bool bScalar = b.isText() || b.isNumber() || b.isBool();
    if (aScalar && bScalar) return a.toNumber() == b.toNumber();
    if (aScalar != bScalar) return a.toText() == b.toText();
    return a.strictEquals(b);
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string labelFrameKey(const std::string& parent, const std::string& clip,
                          const std::string& label) {
    return parent + "|" + clip + "|" + label;
}

double nextRandom() {
    if (Engine::ctx().host.random) return Engine::ctx().host.random->next();
    static rt::Random fallback;  // a host always supplies one; this keeps a bare test safe
    return fallback.next();
}

}  // namespace

std::optional<bool> Engine::CompareValues(const rt::Value& left, const std::string& op,
                                          const rt::Value& right) {
    if (op == "=" || op == "==") return looseEquals(left, right);
    if (op == "!=") {
        // Two numbers compare as numbers ("05" equals "5"); anything else as texts, so equal
        // words are never reported as different.
        if (isNumeric(left) && isNumeric(right)) return left.toNumber() != right.toNumber();
        return !looseEquals(left, right);
    }
    const double l = left.toNumber();
    const double r = right.toNumber();
    if (op == ">") return l > r;
    if (op == "<") return l < r;
    if (op == ">=") return l >= r;
    if (op == "<=") return l <= r;
    return std::nullopt;
}

std::string Engine::ReplaceAll(const std::string& text, const std::string& searched,
                               const std::string& replacement) {
    if (searched.empty()) {
        // Between every two characters (whole UTF-8 sequences).
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
            if (i > 0 && !continuation) out += replacement;
            out += text[i];
        }
        return out;
    }
    std::string out;
    const std::vector<std::string> pieces = text::Split(text, searched);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i) out += replacement;
        out += pieces[i];
    }
    return out;
}

void Engine::AddLabelFrame(const std::string& parent, const std::string& clip,
                           const std::string& label, const rt::Value& frame) {
    ++state().nLabelFrames;
    state().LabelFrameKeys.resize(state().nLabelFrames + 1);
    state().LabelFrames.resize(state().nLabelFrames + 1);
    state().LabelFrameKeys[state().nLabelFrames] = labelFrameKey(parent, clip, label);
    state().LabelFrames[state().nLabelFrames] = frame.toNumber();
}

double Engine::GetLabelFrame(const std::string& parent, const std::string& clip,
                             const std::string& label) {
    const std::string key = labelFrameKey(parent, clip, label);
    const int n =
        std::min<int>(state().nLabelFrames, static_cast<int>(state().LabelFrameKeys.size()) - 1);
    for (int i = 1; i <= n && i < static_cast<int>(state().LabelFrames.size()); ++i)
        if (state().LabelFrameKeys[i] == key) return state().LabelFrames[i];
    return -1;
}

bool Engine::HasFrameLabel(const rt::Clip* clip, const std::string& name) {
    if (!clip) return false;
    for (const rt::FrameLabel& label : clip->currentLabels())
        if (label.name == name) return true;
    return false;
}

std::string Engine::RandomDigits(int length, bool noRepeats, bool fromZero) {
    // Only nine different digits exist, so a request without repeats stops at nine.
    if (noRepeats && length > 9) length = 9;
    const int base = fromZero ? 0 : 1;
    std::string out;
    while (static_cast<int>(out.size()) < length) {
        char digit;
        do {
            digit = static_cast<char>('0' + static_cast<int>(std::floor(nextRandom() * 9)) + base);
        } while (noRepeats && out.find(digit) != std::string::npos);
        out += digit;
    }
    return out;
}

std::string Engine::ToCamelCase(const std::string& text) {
    std::string out;
    for (const std::string& piece : text::Split(text, "_")) out += Capitalize(piece);
    return out;
}

std::string Engine::Capitalize(const std::string& word) {
    if (word.empty()) return word;
    return upper(word.substr(0, 1)) + lower(word.substr(1));
}

bool Engine::InList(const std::string& list, const std::string& value) {
    for (const std::string& piece : text::Split(list, ";"))
        if (piece == value) return true;
    return false;
}
