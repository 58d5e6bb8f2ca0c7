#include "clips/map_buttons.h"

#include <memory>

#include "engine/engine.h"
#include "runtime/art_library.h"
#include "runtime/events.h"
#include "shell/main.h"

namespace clips {

namespace {
constexpr int kStateFrames = 4;  // Normal, _up, _over, _down
}

const char* const kMapButtonGraphs[4] = {"mcBotonWashington_Graph", "mcBotonSelva_Graph",
                                         "mcBotonArea_Graph", "mcBotonMurkel_Graph"};

MapButtonGraph::MapButtonGraph() {
    addFrameScript(1, [this] {
        if (!Engine::state().LoadingGame) stop();
        ShowCaption();
    });
    for (int frame = 2; frame <= kStateFrames; ++frame)
        addFrameScript(frame, [this] { ShowCaption(); });
    // A button resting on one frame runs no script: its caption is held on the language at
    // every frame of the game too (a caption left to itself plays through the languages).
    addEventListener(rt::event::ENTER_FRAME, "MapButtonCaption",
                     [this](rt::Event&) { ShowCaption(); });
}

void MapButtonGraph::ShowCaption() {
    rt::DisplayObject* child = getChildByName("mcTexto");
    rt::Clip* caption = child ? child->asClip() : nullptr;
    // A caption resting on the language stays as it is.
    const std::string language = Main::Root() ? Main::Root()->Language : "";
    if (caption &&
        (language.empty() || caption->isPlaying() || caption->currentLabel() != language))
        Main::GotoLanguageFrame(caption, className());
}

void RegisterMapButtons(rt::Library& library) {
    for (const char* name : kMapButtonGraphs)
        if (!library.hasRegisteredClass(name))
            library.registerClass(name, [] { return std::make_shared<MapButtonGraph>(); });
}

}  // namespace clips
