/*
 * Cuts record text into pieces and lines and parses numbers under strict limits. Lines builds on
 * Cut, and both return views into the caller's text, which must outlive them. The number readers
 * return an empty optional on bad input, leaving the caller to report it.
 */
#include "save/record_text.h"

#include <cmath>

#include "save/value_codec.h"

namespace save {

std::vector<std::string_view> Cut(std::string_view text, std::string_view separator) {
    // An empty separator matches without advancing, so the loops below would never end.
    if (separator.empty()) return {text};
    // The pieces are counted first, so that the list is allocated once: a saved game cuts
    // every line of every scene, and a reader under a sanitizer pays for each allocation.
    std::size_t count = 1;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, at + separator.size()))
        ++count;
    std::vector<std::string_view> pieces;
    pieces.reserve(count);
    for (;;) {
        const std::size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + separator.size());
    }
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines = Cut(text, LineEnd);
    // Drops one empty piece only: "a\r\n\r\n" keeps its blank second line, and an empty text gives
    // no lines.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::optional<int> WholeNumber(std::string_view text, int low, int high) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) at = 1;
    // Refuses a lone "-" and keeps the value to nine digits, which fits even a 32-bit long.
    if (at >= text.size() || text.size() - at > 9) return std::nullopt;
    long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
        value = value * 10 + (text[at] - '0');
    }
    if (negative) value = -value;
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> FiniteNumber(std::string_view text, double limit) {
    if (text.empty()) return std::nullopt;
    const double n = SaveUtil::ReadNumber(text);
    // NaN would pass the limit comparison, so it needs the isfinite test.
    if (!std::isfinite(n) || std::fabs(n) > limit) return std::nullopt;
    return n;
}

bool FitsLine(std::string_view text, std::string_view separators) {
    for (char c : text)
        if (c == '\r' || c == '\n' || separators.find(c) != std::string_view::npos) return false;
    return true;
}

}  // namespace save
