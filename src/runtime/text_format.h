// Character formatting and field settings shared by text fields and the art's text placements.
#pragma once

#include <cstdint>
#include <string>

namespace rt {

struct TextFormat {
    enum class Align { Left, Center, Right };
    double size = 12;
    uint32_t color = 0x000000;
    bool bold = false;
    Align align = Align::Left;
    double leading = 0;  // extra pixels between lines
};

enum class AutoSize { None, Left, Center, Right };

}  // namespace rt
