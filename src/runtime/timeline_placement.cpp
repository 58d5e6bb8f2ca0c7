/*
 * Turns a placement from the art into a new object and works out its instance name. Position,
 * scale and the other timeline state are not applied here.
 */
#include "runtime/timeline_placement.h"

#include "runtime/clip.h"
#include "runtime/diagnostics.h"
#include "runtime/text_field.h"

namespace rt {

std::string placementName(const PlacementDef& p) {
    return p.name.empty() ? "instance" + std::to_string(p.depth) : p.name;
}

bool isAutomaticName(std::string_view name) {
    constexpr std::string_view prefix = "instance";
    if (name.substr(0, prefix.size()) != prefix) return false;
    std::string_view number = name.substr(prefix.size());
    // One minus is allowed for negative depths: "instance-2" passes, while "instance-" and
    // "instance3a" don't.
    if (!number.empty() && number[0] == '-') number.remove_prefix(1);
    if (number.empty()) return false;
    for (char c : number)
        if (c < '0' || c > '9') return false;
    return true;
}

DisplayObjectPtr makePlacementObject(const PlacementDef& p, const SymbolFactory* factory) {
    switch (p.source) {
        case PlacementDef::Source::Symbol: {
            // A null factory takes the same path as an unknown symbol, so the caller still gets an
            // object to place.
            DisplayObjectPtr made = factory ? factory->create(p.symbol) : nullptr;
            if (!made) {
                reportProblem("no symbol '" + p.symbol + "' for placement '" + p.name + "'");
                made = std::make_shared<Clip>();
            }
            return made;
        }
        case PlacementDef::Source::Shape: {
            auto s = std::make_shared<Shape>();
            s->graphics.addItems(p.shape);  // shared with the art until drawn on
            return s;
        }
        case PlacementDef::Source::Text: {
            auto t = std::make_shared<TextField>();
            if (p.text) {
                const TextDef& d = *p.text;
                t->setWidth(d.width);
                t->setHeight(d.height);
                // Must precede setText(), which replaces the current format with this one.
                t->defaultTextFormat = d.format;
                t->setTextFormat(d.format);
                t->setWordWrap(d.wordWrap);
                t->setMultiline(d.multiline);
                t->selectable = d.selectable;
                t->setText(d.text);
                // Autosize comes after word wrap: turned on before it, with the text still empty,
                // it would replace the art's width with 4, and the text would wrap to that.
                t->setAutoSize(d.autoSize);
            }
            return t;
        }
    }
    return nullptr;
}

}  // namespace rt
