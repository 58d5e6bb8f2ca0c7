// Small readers shared by the display-tree, dynamic-property and walk-grid records: cutting a
// record in lines and fields, and numbers that must be what they claim.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace save {

inline constexpr std::string_view LineEnd = "\r\n";

// The pieces between separators: "a%b" gives {"a", "b"}, "" gives {""}.
std::vector<std::string_view> Cut(std::string_view text, std::string_view separator);
// The lines of a record (cut at CR LF), without the empty piece after a final CR LF.
std::vector<std::string_view> Lines(std::string_view text);

// A whole number written plainly ("-1", "12"), within [low, high]; nothing for anything else.
std::optional<int> WholeNumber(std::string_view text, int low, int high);
// A number in the codec's number text that is finite and within [-limit, limit].
std::optional<double> FiniteNumber(std::string_view text, double limit = 1e7);

// A name that fits a line of the saved texts: no CR, LF or any of the given separators.
bool FitsLine(std::string_view text, std::string_view separators);

}  // namespace save
