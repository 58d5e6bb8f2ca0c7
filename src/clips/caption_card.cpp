/*
 * Gives frames 1 to 5 of the caption graph one shared script, and registers the class under its
 * name with a library.
 */
#include "clips/caption_card.h"

#include <memory>

#include "runtime/art_library.h"
#include "shell/main.h"

namespace clips {

namespace {
constexpr int kCaptionFrames = 5;  // Normal, then the four captions
}

mcLeyendaTexto_Graph::mcLeyendaTexto_Graph() {
    for (int frame = 1; frame <= kCaptionFrames; ++frame)
        addFrameScript(frame, [this] { ShowCaption(); });
}

void mcLeyendaTexto_Graph::ShowCaption() {
    stop();
    rt::DisplayObject* child = getChildByName("mcTexto");
    // With no mcTexto child, or one that is not a clip, the graph only stops.
    if (rt::Clip* caption = child ? child->asClip() : nullptr)
        Main::GotoLanguageFrame(caption, "mcLeyendaTexto_Graph");
}

void RegisterCaptionCard(rt::Library& library) {
    // A repeated call keeps the class already registered.
    if (!library.hasRegisteredClass("mcLeyendaTexto_Graph"))
        library.registerClass("mcLeyendaTexto_Graph",
                              [] { return std::make_shared<mcLeyendaTexto_Graph>(); });
}

}  // namespace clips
