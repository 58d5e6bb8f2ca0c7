// The end of the game (FINISH_GAME), a link to a page (LINK_YOUTUBE) and the advertisement
// breaks (REQUEST_AD, SHOW_AD), which only an installed build with advertisements shows: in
// the browser build they finish at once.
#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/text_field.h"
#include "shell/main.h"
#include "shell/my_ads.h"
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

// Due and with advertisements on, the game is saved first; the resume after that save hands
// the task to ProcessRequestAdAfterSave. Otherwise it finishes at once.
void PerformRequestAd(objTask& task) {
    game::WriteLog("Empieza la tarea: PerformRequestAd");
    SetVersionColour(0x666666);
    if (!Engine::AdDue()) {
        task.Finish();
        return;
    }
    if (!Engine::AdsOn()) {
        game::WriteLog("Anuncio no pedido porque ShowAds=false");
        task.Finish();
        return;
    }
    game::WriteLog("Entra a mostrar anuncio con grabado forzado");
    Engine::saves().ForceAutoSaveAd = true;
    Engine::tasks().RequestAdTask = &task;
}

// Every way through ends in ResumeGameAfterAd, which finishes the task: at once when the
// advertisement is not due or not ready (or advertisements are off), else when it closes.
void PerformShowAd(objTask& task) {
    EngineState& e = Engine::state();
    Engine::tasks().ShowAdTask = &task;
    if (!Engine::AdsOn()) {
        game::WriteLog("Anuncio no mostrado porque no ShowAds=false");
        Engine::ResumeGameAfterAd();
        return;
    }
    e.AdShownOnce = true;
    game::WriteLog("2.SHOWAD LastAdShowedPassedSeconds=" +
                   rt::js::numberToText(Engine::LastAdShowedPassedSeconds()));
    if (!Engine::AdDue()) {
        game::WriteLog("Cancelamos el anuncio porque aun no ha pasado un minuto");
        SetVersionColour(0x000099);
        Engine::ResumeGameAfterAd();
        return;
    }
    if (!Engine::IsAdReady()) {
        SetVersionColour(0x500000);
        Engine::DestroyAd();
        Engine::ResumeGameAfterAd();
        return;
    }
    game::WriteLog("Empieza la tarea: PerformShowAd");
    e.AdShowing = true;
    if (MyAds::TestDesktop()) {
        game::WriteLog("Esta tarea en Windows termina de inmediato!!!");
        Engine::ResumeGameAfterAd();
    } else if (!Engine::ShowMidRollAd()) {
        game::WriteLog("Anuncio falló");
        Engine::ResumeGameAfterAd();
    }
}

}  // namespace tasks
