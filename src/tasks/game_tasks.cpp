// The end of the game (FINISH_GAME), a link to a page (LINK_YOUTUBE) and the advertisement
// breaks (REQUEST_AD, SHOW_AD), which this build never shows: they finish at once.
#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/text_field.h"
#include "shell/main.h"
#include "shell/web.h"
#include "tasks/handlers.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"

namespace tasks {
namespace {

void SetVersionColour(uint32_t colour) {
    if (auto* version = game::find<rt::TextField>(Engine::ctx().root, "txtVersion"))
        version->setTextColor(colour);
}

}  // namespace

void PerformFinishGame(objTask& task) {
    task.Finish();
    EngineState& e = Engine::state();
    e.FinalLabel = task.FinalLabel.empty() ? "Ganaste" : task.FinalLabel;
    e.FinalScene = task.FinalScene.empty() ? "Scene2" : task.FinalScene;
    StopAllTasks();
    Engine::FinishGame(task.StopAllSounds);
}

std::string VideoUserPageAddress(const std::string& base, const std::string& user) {
    if (user.empty()) return {};
    static const char kHex[] = "0123456789ABCDEF";
    std::string address = base;
    for (const char ch : user) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            address += ch;
        } else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 0xF];
        }
    }
    return address;
}

// The value is taken as written (never evaluated), so that no saved variable picks the page.
// The page bridge opens only http(s) addresses, in a new tab that cannot reach the game's page.
void PerformLinkYoutube(objTask& task) {
    if (task.Subtype == "URL") {
        Web::getURL(task.val, "_blank");
    } else {
        const std::string base =
            Engine::ctx().config ? Engine::ctx().config->VideoUserPageBase : std::string();
        const std::string address = VideoUserPageAddress(base, task.val);
        if (address.empty())
            game::WriteLog("LINK_YOUTUBE: la tarea " + task.ID +
                           " no tiene usuario ... no se abre");
        else
            Web::getURL(address, "_blank");
    }
    task.Finish();
}

void PerformRequestAd(objTask& task) {
    game::WriteLog("Empieza la tarea: PerformRequestAd");
    SetVersionColour(0x666666);
    game::WriteLog("Anuncio no pedido porque ShowAds=false");
    task.Finish();
}

void PerformShowAd(objTask& task) {
    Engine::tasks().ShowAdTask = &task;
    // The break is over before it began: the backdrop goes, the music goes on.
    game::hide(Engine::ctx().root, "mcAdBackground");
    Engine::ResumeMusic();
    game::WriteLog("Anuncio no mostrado porque no ShowAds=false");
    task.Finish();
    if (Engine::tasks().ShowAdTask == &task) Engine::tasks().ShowAdTask = nullptr;
}

}  // namespace tasks
