// The caption card's words (the graph of the caption scene's LEYENDA_TEXTO): one frame per
// caption label, each holding the caption mcTexto. Whenever a frame shows, the graph stops there
// and puts its caption on the player's language, so a label set by a task shows its words and
// not the captions' run of languages.
#pragma once

#include "runtime/clip.h"

namespace rt {
class Library;
}

namespace clips {

class mcLeyendaTexto_Graph : public rt::Clip {
public:
    mcLeyendaTexto_Graph();
    // Stops on the current frame and shows its caption in the player's language.
    void ShowCaption();
};

void RegisterCaptionCard(rt::Library& library);

}  // namespace clips
