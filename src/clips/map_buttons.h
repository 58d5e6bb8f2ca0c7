// The world map's region buttons (the graphs of BOTON_WASHINGTON, BOTON_SELVA, BOTON_AREA and
// BOTON_MURKEL): four frames, "Normal" (where the graph rests until the button takes clicks),
// then "_up", "_over" and "_down", which the stage shows by the pointer while it does. Each frame
// holds the region's name, the caption mcTexto: whenever a frame shows, the caption is put on the
// player's language, so the button never plays through the languages. Frame 1 also stops the graph,
// except while a saved game is being restored.
#pragma once

#include "runtime/clip.h"

namespace rt {
class Library;
}

namespace clips {

class MapButtonGraph : public rt::Clip {
public:
    MapButtonGraph();
    // Shows the caption mcTexto in the player's language.
    void ShowCaption();
};

// The button graphs' class names, in the map's order of buttons.
extern const char* const kMapButtonGraphs[4];

void RegisterMapButtons(rt::Library& library);

}  // namespace clips
