/*
 * Follows the loading of the game and shows it as a percentage, then lets the main timeline go on.
 * The preloader's two frames alternate: UpdateProgress sets Porcentaje, and CheckLoaded reads it
 * and raises the shared GameLoaded flag, after which both do nothing. The texts here depend on the
 * language, which may be chosen only after they first appear.
 */
#include "shell/preloader.h"

#include <cmath>

#include "runtime/text_field.h"
#include "shell/main.h"
#include "shell/web.h"

mcPreloader_1::mcPreloader_1() {
    addFrameScript(1, [this] { UpdateProgress(); });
    addFrameScript(2, [this] { CheckLoaded(); });
}

void mcPreloader_1::UpdateProgress() {
    if (Main::state().GameLoaded) return;
    if (!Porcentaje) {
        SizelessFrames = 0;
        Porcentaje = 0;
    }
    // A host that reports no loading counts as complete with no size, so the first pass already
    // gives 100.
    const rt::LoadProgress none{0, 0, true};
    const rt::LoadProgress& load = Main::Host().loading ? *Main::Host().loading : none;
    if (load.bytesTotal <= 0) {
        // No size known: creep up by one every 100 stage frames, up to 99; only the
        // completion makes it 100.
        if (!CompleteListenerAdded) CompleteListenerAdded = true;
        if (load.complete) {
            // This runs once per round of the two-frame loop, so 50 passes make the 100 stage
            // frames.
            OnLoadComplete();
        } else if (++SizelessFrames >= 50) {
            Main::WriteLog("iLoader.bytesLoaded=" + std::to_string(long(load.bytesLoaded)));
            if (*Porcentaje < 99) Porcentaje = *Porcentaje + 1;
            SizelessFrames = 0;
        }
    } else {
        Porcentaje = static_cast<int>(std::ceil(load.bytesLoaded / load.bytesTotal * 100));
    }
    auto* loader = dynamic_cast<rt::Container*>(getChildByName("mcLoader"));
    auto* text =
        loader ? dynamic_cast<rt::TextField*>(loader->getChildByName("txtPorcentaje")) : nullptr;
    if (!text) return;
    if (*Porcentaje >= 100) {
        text->setVisible(false);
    } else {
        text->setVisible(true);
        text->setText(std::to_string(*Porcentaje) + " %");
    }
}

void mcPreloader_1::OnLoadComplete() {
    Main::WriteLog("Termino de cargar!!!!!!");
    Porcentaje = 100;
}

void mcPreloader_1::CheckLoaded() {
    if (Main::state().GameLoaded) return;
    if (Porcentaje && *Porcentaje >= 100) {
        Main::state().GameLoaded = true;
        // If CanLeavePreloader is still false, this clip does not try again, because GameLoaded
        // now ends each later pass at once; the move is then up to other code.
        if (Main::state().CanLeavePreloader && Main::Root()) Main::Root()->gotoAndPlay(2);
    }
}

mcLoaderTextQuenna_3::mcLoaderTextQuenna_3() {
    addFrameScript(1, [this] { ShowLanguage(); });
}

void mcLoaderTextQuenna_3::ShowLanguage() {
    const Main* root = Main::Root();
    if (root && root->Language.empty()) {
        setVisible(false);
        // Checks once per frame until a language is set, then takes itself off, so the frame is
        // chosen a single time.
        addEventListener(rt::event::ENTER_FRAME, "WaitForLanguage", [this](rt::Event&) {
            const Main* root = Main::Root();
            if (root && root->Language.empty()) return;
            removeEventListener(rt::event::ENTER_FRAME, "WaitForLanguage");
            setVisible(true);
            Main::GotoLanguageFrame(this, "mcLoaderTextQuenna_3");
        });
        return;
    }
    Main::GotoLanguageFrame(this, "mcLoaderTextQuenna_3");
}

void ShowPreloaderCaptions(rt::Clip& root) {
    auto* titles = dynamic_cast<rt::Container*>(root.getChildByName("mcPreloaderTitles"));
    if (!titles) return;
    for (int i = 0; i < titles->numChildren(); ++i) {
        auto* clip = titles->getChildAt(i)->asClip();
        if (!clip) continue;
        // A label named English marks a clip as having language frames; other children are left as
        // they are.
        for (const auto& l : clip->currentLabels())
            if (l.name == "English") {
                Main::GotoLanguageFrame(clip, "mcPreloaderTitles");
                break;
            }
    }
}

mcTarvoGamesLink_5::mcTarvoGamesLink_5() {
    addFrameScript(1, [this] {
        auto* link = getChildByName("mcTarvoLink");
        if (!link) return;
        link->buttonMode = true;
        link->addEventListener(rt::event::CLICK, "mcTarvoLink_Click", [](rt::Event&) {
            // The language is read at the click and not when the link is armed, so a later choice
            // still counts.
            Web::getURL(Main::MakerSiteUrl(Main::Root() ? Main::Root()->Language : ""), "_blank");
        });
    });
}
