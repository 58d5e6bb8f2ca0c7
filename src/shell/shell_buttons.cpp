/*
 * Gives the shell's small clips their behaviour, mostly from frame scripts that look up named
 * children and arm the mouse. The roll-over buttons share one base class that handles the
 * highlight and passes a click to a virtual method. What a click does often comes from a function
 * field on the main timeline or on the button, read at that moment. RegisterShellButtons ties the
 * classes to the art's symbols and has to run before the clips are created from them.
 */
#include "shell/shell_buttons.h"

#include <string>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/art_library.h"
#include "runtime/events.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "shell/main.h"

namespace {

// Keeps a button's look and all that is in it out of the pointer's way, so that the events reach
// the hit area.
void MouseDeaf(rt::DisplayObject* o) {
    if (!o) return;
    o->mouseEnabled = false;
    if (rt::Container* c = o->asContainer()) c->mouseChildren = false;
}

void SetCursor(const char* cursor) {
    if (rt::Stage* stage = Engine::ctx().stage) {
        stage->cursor = cursor;
        stage->requestRender();
    }
}

// Gives null when the button has no mcMovie or it is not a clip, so callers check before they use
// it.
rt::Clip* Look(rt::Clip& button) {
    return dynamic_cast<rt::Clip*>(button.getChildByName("mcMovie"));
}

rt::SoundSystem* Mixer() {
    return Engine::ctx().host.sound;
}

// The face a frame of the sound toggle shows lights up and sinks under the pointer.
void ArmFace(rt::Clip& toggle, const char* face) {
    if (rt::DisplayObject* f = toggle.getChildByName(face)) {
        f->buttonMode = true;
        f->useHandCursor = true;
    }
}

}  // namespace

mcRollOverButton::mcRollOverButton() {
    addFrameScript(1, [this] {
        stop();
        if (rt::Clip* look = Look(*this)) {
            look->gotoAndStop(1);
            MouseDeaf(look);
            if (auto* caption = game::find<rt::Clip>(look, "mcTexto"))
                Main::GotoLanguageFrame(caption, name() + ".mcMovie.mcTexto");
        }
        rt::DisplayObject* hit = getChildByName("mcFondo");
        if (!hit) {
            // Without a hit area the button is still drawn in its normal look, but it answers
            // neither pointer nor click.
            Main::WriteLog("WARNING: el boton " + name() + " no tiene mcFondo");
            return;
        }
        hit->buttonMode = true;
        hit->useHandCursor = true;
        hit->addEventListener(rt::event::ROLL_OVER, "OnButtonRollOver",
                              [this](rt::Event& e) { OnButtonRollOver(e); });
        hit->addEventListener(rt::event::ROLL_OUT, "OnButtonRollOut",
                              [this](rt::Event& e) { OnButtonRollOut(e); });
        // The call is virtual, so a derived button only overrides OnButtonClick and never arms a
        // listener of its own.
        hit->addEventListener(rt::event::CLICK, "OnButtonClick",
                              [this](rt::Event& e) { OnButtonClick(e); });
    });
}

void mcRollOverButton::OnButtonRollOver(rt::Event&) {
    SetCursor("button");
    if (rt::Clip* look = Look(*this)) look->gotoAndStop(2);
}

void mcRollOverButton::OnButtonRollOut(rt::Event&) {
    SetCursor("auto");
    if (rt::Clip* look = Look(*this)) look->gotoAndStop(1);
}

// A button that does not override this lights up under the pointer but does nothing when clicked.
void mcRollOverButton::OnButtonClick(rt::Event&) {}

// The hook is looked up at each click, so it may be set or replaced long after the button
// appeared. With no main timeline, or a field that is not a function, nothing happens.
void mcRollOverButton::OpenMoreGames() {
    Main* root = Main::Root();
    const rt::Value open = root ? root->fields.get("OpenMoreGames") : rt::Value();
    if (open.isFunction()) open.call();
}

void mcRollOverButton::CallOnRelease() const {
    const rt::Value hook = fields.get("OnRelease");
    if (hook.isFunction()) hook.call();
}

void mcBotonMoreGames2_1862::OnButtonClick(rt::Event&) {
    OpenMoreGames();
}

void mcBotonMoreGames_1890::OnButtonClick(rt::Event&) {
    CallOnRelease();
}

void mcBotonRanking_1858::OnButtonClick(rt::Event&) {
    CallOnRelease();
}

mcGooglePlayButton_1887::mcGooglePlayButton_1887() {
    addFrameScript(1, [this] {
        stop();
        // The badge itself takes the press anywhere on its look.
        if (rt::DisplayObject* look = getChildByName("mcMovie")) look->mouseEnabled = false;
        mouseChildren = false;
        buttonMode = true;
        useHandCursor = true;
        // This clip is not a mcRollOverButton and cannot reach its protected OpenMoreGames, so it
        // does the same lookup itself.
        addEventListener(rt::event::CLICK, "OnButtonClick", [](rt::Event&) {
            Main* root = Main::Root();
            const rt::Value open = root ? root->fields.get("OpenMoreGames") : rt::Value();
            if (open.isFunction()) open.call();
        });
    });
}

movBotonAudio_1893::movBotonAudio_1893() {
    // Both frames show the state the volume gives; the first showing arms the click.
    addFrameScript(1, [this] {
        stop();
        // This stands before the Armed check because the face needs its flags at each showing of
        // the frame, while the listeners below must be added only once.
        ArmFace(*this, "btnAudio");
        if (fields.get("Armed").toBool()) return;
        fields.set("Armed", rt::Value(true));
        buttonMode = true;
        useHandCursor = true;
        addEventListener(rt::event::CLICK, "OnSoundButtonClick",
                         [this](rt::Event& e) { OnSoundButtonClick(e); });
        // A press on the toggle is the toggle's own: it cuts no text short and drops nothing.
        addEventListener(rt::event::MOUSE_DOWN, "Own", [](rt::Event& e) { e.stopPropagation(); });
        // Armed is already set here, so if going to frame 1 runs this script again, it returns
        // early and does not loop.
        ShowVolume();
    });
    addFrameScript(2, [this] {
        stop();
        ArmFace(*this, "btnNoAudio");
    });
}

// With no mixer the volume counts as 1 and the clip shows sound on.
void movBotonAudio_1893::ShowVolume() {
    const double volume = Mixer() ? Mixer()->globalVolume() : 1;
    gotoAndStop(volume == 1 ? 1 : 2);
}

void movBotonAudio_1893::ToggleSound() {
    const double volume = Mixer() ? Mixer()->globalVolume() : 1;
    // A volume of 0.5 counts as off: the toggle shows frame 2, and a click takes it to 1, not to
    // 0.
    if (volume == 1) {
        Engine::SetMasterVolume(0);
        gotoAndStop(2);
    } else {
        Engine::SetMasterVolume(1);
        gotoAndStop(1);
    }
}

void movBotonAudio_1893::OnSoundButtonClick(rt::Event&) {
    ToggleSound();
    if (Engine::ctx().stage) Engine::ctx().stage->requestRender();
}

mcCastfolk_ComenzarQuenna_1836::mcCastfolk_ComenzarQuenna_1836() {
    addFrameScript(1, [this] {
        // Going to the language's frame can bring the clip back to frame 1, and without this mark
        // the script would then start the jump again.
        if (fields.get("Labelled").toBool()) return;
        fields.set("Labelled", rt::Value(true));
        Main::GotoLanguageFrame(this, name());
    });
}

mcOptionRow::mcOptionRow() {
    addFrameScript(1, [this] {
        stop();
        // The row picks its frame only at the first showing, so code that later sends it to frame
        // 1 is not overruled.
        if (shown_) return;
        shown_ = true;
        // Without a main timeline the row falls back to Spanish and stays on frame 1; with French,
        // for instance, it goes to frame 2.
        const std::string language = Main::Root() ? Main::Root()->Language : "Spanish";
        if (language != "Spanish" && language != "English") gotoAndStop(2);
    });
    addFrameScript(2, [this] { stop(); });
}

namespace shell {

// The strings are the symbol names in the art and must match them exactly. They need not match the
// class: mcOptionRow serves two symbols with different names.
void RegisterShellButtons(rt::Library& library) {
    library.registerClassOnce<mcBotonMoreGames2_1862>("mcBotonMoreGames2_1862");
    library.registerClassOnce<mcBotonMoreGames_1890>("mcBotonMoreGames_1890");
    library.registerClassOnce<mcBotonRanking_1858>("mcBotonRanking_1858");
    library.registerClassOnce<mcGooglePlayButton_1887>("mcGooglePlayButton_1887");
    library.registerClassOnce<movBotonAudio_1893>("movBotonAudio_1893");
    library.registerClassOnce<mcCastfolk_ComenzarQuenna_1836>("mcCastfolk_ComenzarQuenna_1836");
    library.registerClassOnce<mcOptionRow>("mcMenuItem_1811");
    library.registerClassOnce<mcOptionRow>("mcCastfolk_symbOption_1805");
}

}  // namespace shell
