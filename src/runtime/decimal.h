// Decimal numbers as written in the art ("12.5", "-3e2", ".5"): the nearest double, exactly
// as strtod gives it, without strtod's cost for the short numbers the art is made of.
#pragma once

#include <string_view>

namespace rt {

// token: an optional sign, digits with at most one '.', at least one digit, then optionally an
// exponent (e or E, an optional sign, digits). Callers check the form; this only converts it.
double decimalToDouble(std::string_view token);

}  // namespace rt
