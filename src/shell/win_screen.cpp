/*
 * Fills the win screen once, when its first frame runs, and arms the button that leads back.
 * ShowResults takes the score and play time from the engine state and passes them through the two
 * formatting functions in shell. Leaving reloads the game's own address through Web::getURL, so
 * nothing is reset here by hand.
 */
#include "shell/win_screen.h"

#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/art_library.h"
#include "runtime/events.h"
#include "runtime/services.h"
#include "runtime/text_field.h"
#include "shell/main.h"
#include "shell/web.h"

namespace shell {

std::string ScoreText(double score, const std::string& language) {
    // A negative score also shows as 0, so the grouping below never meets a minus sign.
    if (!std::isfinite(score) || score < 0) score = 0;
    const std::string digits = std::to_string(static_cast<long long>(std::floor(score)));
    const char* group = language == "English"                         ? ","
                        : language == "Frances" || language == "Ruso" ? " "
                                                                      : ".";
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three: in "1234567"
        // before the 2 and the 5, giving "1.234.567". The test on i keeps one from leading "123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += group;
        out += digits[i];
    }
    return out;
}

std::string PlayTimeText(double frames, double frameRate) {
    if (!std::isfinite(frameRate) || frameRate <= 0) frameRate = 25;
    if (!std::isfinite(frames) || frames < 0) frames = 0;
    // Part seconds are dropped. At 25 frames a second, 1525 frames are 61 seconds, "1:01", and
    // 93000 are 3720 seconds, "1:02:00".
    const long long seconds = static_cast<long long>(std::floor(frames / frameRate));
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    char buf[48];
    if (h > 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld", m, s);
    return buf;
}

void RegisterWinScreen(rt::Library& library) {
    library.registerClassOnce<mcWinScreen>("mcWinScreen");
}

}  // namespace shell

mcWinScreen::mcWinScreen() {
    addFrameScript(1, [this] {
        stop();
        // The mark lives in the clip's fields, so a second run of this script neither rewrites the
        // results nor adds the listener again.
        if (fields.get("Shown").toBool()) return;
        fields.set("Shown", rt::Value(true));
        ShowResults();
        rt::DisplayObject* back = getChildByName("mcVolver");
        if (!back) {
            Main::WriteLog("WARNING: la pantalla de victoria no tiene mcVolver");
            return;
        }
        back->buttonMode = true;
        back->useHandCursor = true;
        // With its children closed to the mouse, a click on the caption inside counts as one on
        // the button.
        if (rt::Container* c = back->asContainer()) c->mouseChildren = false;
        back->addEventListener(rt::event::CLICK, "OnBackToTitle",
                               [](rt::Event&) { BackToTitle(); });
    });
}

void mcWinScreen::ShowResults() {
    const std::string language = Main::Root() ? Main::Root()->Language : "Spanish";
    // A dotted path reaches a nested clip; a caption that is not found is skipped.
    for (const char* path :
         {"mcTitulo", "mcRotuloResultado", "mcRotuloPuntos", "mcRotuloTiempo", "mcVolver.mcTexto"})
        if (auto* caption = game::find<rt::Clip>(this, path))
            Main::GotoLanguageFrame(caption, std::string("mcGanaste.") + path);
    const EngineState& e = Engine::state();
    if (auto* score = dynamic_cast<rt::TextField*>(getChildByName("txtPuntos")))
        score->setText(shell::ScoreText(e.Puntaje, language));
    // NewVersion supplies the frame count here.
    if (auto* time = dynamic_cast<rt::TextField*>(getChildByName("txtTiempo")))
        time->setText(shell::PlayTimeText(e.NewVersion, e.GameFrameRate));
}

// The page loaded afresh, as the pause menu's way out does: the title comes with it.
void mcWinScreen::BackToTitle() {
    Main::WriteLog("Vuelve a la pantalla de titulo desde la victoria");
    Web::getURL(Main::Host().page ? Main::Host().page->loadedFrom() : "", "_level0");
}
