// One field's value as a short text that carries its own type: the type code, a separator and
// the payload. "N%250", "S%at the pier", "B%t", "I%4" (item 4), "M%mcCuarto.mcPez" (a clip by its
// dotted path from the root), "A%U&#I&4#I&9" (a list: each element coded with "&", elements
// after "#"). Three texts have no payload: "DESIGN" (a clip placed under the field's own name),
// "FUNCTION" and "ERROR" (a value that cannot be written).
//
// Contract:
// - Encoding never fails: an object the codec does not know, or a list holding one, is "ERROR"
//   (logged for a list); a clip no longer on the display tree is "U" + separator.
// - Decoding reads what encoding writes back to an equal value. Items and scenes come back as
//   references to the registered objects of the same numbers; other registered kinds as their
//   number. A number that names no object reads as nothing. "A" refills the list the field holds
//   when it holds one, so every holder of that list sees the restored contents.
// - Decoding fails (ok false, with a message) only where going on would put a wrong value in
//   place: a clip path that breaks before its last name, or a list inside a list.
#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace SaveUtil {

inline constexpr char ValueSeparator = '%';
inline constexpr char ArrayValueSeparator = '&';
inline constexpr char ArrayItemSeparator = '#';
inline constexpr std::string_view SaveLineBreak = "\r\n";

std::string EncodeValue(const rt::Value& value, const std::string& key,
                        char separator = ValueSeparator);

struct DecodedValue {
    rt::Value value;
    bool ok = true;
    std::string error;
};

// `current` is what the receiving field holds now (used only when the text is a list).
DecodedValue DecodeValue(std::string_view text, char separator = ValueSeparator,
                         const rt::Value* current = nullptr);

// A value text cut in its type code and payload; a text without the separator has an empty code
// and the whole text as its payload.
struct ValueText {
    std::string_view code;
    std::string_view payload;
    bool hasSeparator = false;
};
ValueText SplitValueText(std::string_view text, char separator = ValueSeparator);

// The number text of the codec ("250", "0.5", "1e+21", "NaN", "-Infinity") and its reading:
// "" reads 0, a text that is no number NaN.
std::string NumberText(double n);
double ReadNumber(std::string_view text);

}  // namespace SaveUtil
