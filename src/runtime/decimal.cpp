#include "runtime/decimal.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace rt {

namespace {

// Powers of ten that doubles hold exactly.
constexpr double kExact10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

double slow(std::string_view token) {
    const std::string copy(token);
    return std::strtod(copy.c_str(), nullptr);
}

}  // namespace

double decimalToDouble(std::string_view token) {
    std::size_t i = 0;
    const std::size_t n = token.size();
    bool negative = false;
    if (i < n && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    // Up to 19 significant digits as a whole number and the power of ten that scales it.
    uint64_t mantissa = 0;
    int digits = 0;
    long scale = 0;
    bool afterPoint = false;
    for (; i < n; ++i) {
        const char c = token[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (!isDigit(c)) break;
        if (mantissa == 0 && c == '0') {
            if (afterPoint) --scale;
            continue;
        }
        if (digits == 19) return slow(token);  // more digits than the exact cases take
        mantissa = mantissa * 10 + uint64_t(c - '0');
        ++digits;
        if (afterPoint) --scale;
    }
    if (i < n && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (token[i] == '+' || token[i] == '-')) expNegative = token[i++] == '-';
        long e = 0;
        for (; i < n && isDigit(token[i]); ++i) {
            e = e * 10 + (token[i] - '0');
            if (e > 100000) return slow(token);
        }
        scale += expNegative ? -e : e;
    }
    if (mantissa == 0) return negative ? -0.0 : 0.0;
    if (mantissa > (uint64_t(1) << 53) || scale < -22 || scale > 22) return slow(token);
    // Both operands exact: one correctly rounded operation, the same double strtod gives.
    double d = double(mantissa);
    d = scale < 0 ? d / kExact10[-scale] : d * kExact10[scale];
    return negative ? -d : d;
}

}  // namespace rt
