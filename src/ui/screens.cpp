/*
 * Gives each task screen its buttons, captions and keys, and turns the player's closing of it into
 * the finish of the task that waits. Frame scripts on frame 1 arm the buttons, while Init prepares
 * the page each time the engine opens the screen. The engine writes the task's index into the
 * field Task before Init, and WaitingTask looks the task up from it. The keypad also leaves its
 * code in the interface state and in a dynamic variable, where it can be read after the screen has
 * closed.
 */
#include "ui/screens.h"

#include <cctype>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/art_library.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "shell/main.h"
#include "tasks/task.h"
#include "tasks/tasks_state.h"

namespace ui {
namespace {

// Both flags are needed: with mouseEnabled alone off, the children of a container would still take
// clicks meant for what lies beneath.
void MouseDeaf(rt::DisplayObject* o) {
    if (!o) return;
    o->mouseEnabled = false;
    if (auto* c = o->asContainer()) c->mouseChildren = false;
}

// A caption clip of the screen shows the player's language.
void Relabel(rt::Clip& screen, const char* path) {
    if (auto* caption = game::find<rt::Clip>(&screen, path)) {
        Main::GotoLanguageFrame(caption, path);
        MouseDeaf(caption);
    }
}

// The close button of a screen does what the screen gives it.
void InstallClose(rt::Clip& screen, std::function<void()> action) {
    // A screen without the button, or with another kind of clip under that name, is left as it is.
    if (auto* close = dynamic_cast<mcCloseScreen_1708*>(screen.getChildByName("mcCloseScreen")))
        close->OnClose = std::move(action);
}

}  // namespace

bool ScreenClip::Init(const std::string&) {
    return true;
}

objTask* ScreenClip::WaitingTask() const {
    const rt::Value v = fields.get("Task");
    // The field holds an index into the task list; the null written when a screen is hidden is not
    // a number and so means no waiting task.
    return v.isNumber() ? Engine::tasks().Tasks.at(static_cast<int>(v.toNumber())) : nullptr;
}

void ScreenClip::FinishWaitingTask() {
    if (objTask* task = WaitingTask()) task->Finish();
}

// ---- The close button ----

mcCloseScreen_1708::mcCloseScreen_1708() {
    addFrameScript(1, [this] {
        fields.set("KeepMouseEnabled", rt::Value(true));
        // The frame script can run more than once, so the button is armed only while it has no
        // click listener.
        if (rt::DisplayObject* button = getChildByName("btnCerrarSpanish");
            button && !button->hasEventListener(rt::event::CLICK)) {
            button->useHandCursor = true;
            game::arm(this, "btnCerrarSpanish", "OnClose", [this](rt::Event&) {
                // OnClose is looked up at the click, not when the button is armed, so a screen may
                // install or replace its action later. Until then a click does nothing.
                if (OnClose) OnClose();
            });
        }
    });
}

// ---- The game over ----

mcPerdiste_1727::mcPerdiste_1727() {
    addFrameScript(1, [this] { stop(); });
}

bool mcPerdiste_1727::Init(const std::string& label) {
    // The label is recorded before the jump, so it is kept even when the page is not found.
    Engine::ui().GameOverLabel = label;
    if (!gotoAndStop(label)) return false;
    for (const char* caption : {"mcTitulo", "mcTexto", "mcVolverJuego.btnCerrarSpanish.mcTexto"})
        Relabel(*this, caption);
    MouseDeaf(getChildByName("mcFoto"));
    // In any other game state the page opens without stopping the sounds or starting its own.
    if (Engine::state().GameState == Engine::STATE_PLAYING) {
        Engine::StopAllSounds();
        // The channel is kept because CloseGameOver has to stop this sound, which may still be
        // running when the player leaves.
        Engine::ui().GameOverSound = Engine::PlaySound("Pierde", 1, false, 0, true);
    }
    return true;
}

void mcPerdiste_1727::CloseGameOver() {
    FinishWaitingTask();
    if (auto& channel = Engine::ui().GameOverSound) {
        channel->stop();
        // Dropping the channel makes a second close find nothing to stop.
        channel.reset();
    }
}

mcVolverJuegoGameOver_1729::mcVolverJuegoGameOver_1729() {
    addFrameScript(1, [this] {
        rt::DisplayObject* button = getChildByName("btnCerrarSpanish");
        if (!button || button->hasEventListener(rt::event::CLICK)) return;
        game::WriteLog("Agregamos los eventos para la instancia:" + name());
        game::arm(this, "btnCerrarSpanish", "CloseGameOver", [this](rt::Event&) {
            // The button sits in a nested clip, so the screen to close is found by climbing the
            // parents; the nearest game over screen gets the call.
            for (rt::DisplayObject* o = parent(); o; o = o->parent())
                if (auto* screen = dynamic_cast<mcPerdiste_1727*>(o)) {
                    screen->CloseGameOver();
                    return;
                }
        });
    });
}

// ---- The code keypad ----

mcIngresoCodigo_1695::mcIngresoCodigo_1695() {
    addFrameScript(1, [this] {
        // The default length, which Init replaces when the task gives a positive CodeDigits.
        MaxDigits = 4;
        SetDisplay("");
        game::arm(this, "btnAceptarTablero", "Accept", [this](rt::Event&) { Accept(); });
        game::arm(this, "btnLimpiarTablero", "Clear", [this](rt::Event&) { Clear(); });
        for (char d = '0'; d <= '9'; ++d) {
            const std::string name = std::string("btnNum") + d;
            game::arm(this, name, "Digit", [this](rt::Event& e) {
                // The key's digit is the seventh letter of its name.
                const std::string& key = e.currentTarget ? e.currentTarget->name() : "";
                // For "btnNum7" the character at index 6 is '7'; a shorter name has none and is
                // ignored.
                if (key.size() > 6) TypeDigit(key[6]);
            });
            MouseDeaf(getChildByName(std::string("mcNum") + d));
        }
        for (const char* picture : {"txtnum10", "txtnum11"}) MouseDeaf(getChildByName(picture));
        InstallClose(*this, [this] { CloseScreen(); });
        // The keypad takes the keyboard too while it shows: digits, Backspace to clear, Enter to
        // accept, Escape to close.
        if (rt::Stage* stage = Engine::ctx().stage) {
            // One listener for the keypad of the running game, which a restart replaces.
            stage->removeEventListener(rt::event::KEY_DOWN, "keypad");
            // The stage holds the listener, perhaps longer than the keypad exists. A weak pointer
            // neither keeps the clip alive nor dangles: once it is gone the lock gives null and
            // the key is ignored.
            std::weak_ptr<rt::DisplayObject> self = weak_from_this();
            stage->addEventListener(rt::event::KEY_DOWN, "keypad", [self](rt::Event& e) {
                if (auto keypad = std::dynamic_pointer_cast<mcIngresoCodigo_1695>(self.lock()))
                    keypad->OnKey(e);
            });
        }
    });
}

bool mcIngresoCodigo_1695::Init(const std::string&) {
    SetDisplay("");
    const objTask* task = WaitingTask();
    if (task && task->CodeDigits > 0) MaxDigits = task->CodeDigits;
    // A code from an earlier visit must not survive: closing without accepting leaves "UNDEFINED"
    // here.
    Engine::SetDynamicVar(rt::Value("CLAVE_INGRESADA"), rt::Value("UNDEFINED"));
    return true;
}

// The text field itself holds the typed code; without the field the code reads as empty.
std::string mcIngresoCodigo_1695::Display() const {
    const auto* field = dynamic_cast<const rt::TextField*>(getChildByName("txtCodigo"));
    return field ? field->text() : std::string();
}

void mcIngresoCodigo_1695::SetDisplay(const std::string& text) {
    if (auto* field = dynamic_cast<rt::TextField*>(getChildByName("txtCodigo")))
        field->setText(text);
    Engine::ui().TextoIngresoCodigo = text;
}

void mcIngresoCodigo_1695::TypeDigit(char digit) {
    // The cast matters because isdigit is undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(digit))) return;
    const std::string shown = Display();
    // With MaxDigits 4, "123" and '4' give "1234"; a fifth digit is dropped and the display stays.
    if (static_cast<int>(shown.size()) < MaxDigits) SetDisplay(shown + digit);
}

void mcIngresoCodigo_1695::Clear() {
    SetDisplay("");
}

void mcIngresoCodigo_1695::Accept() {
    const std::string code = Display();
    // The code is stored in both places before the task finishes, so whatever the finish sets
    // going can already read it.
    Engine::ui().CodigoIngresado = code;
    Engine::SetDynamicVar(rt::Value("CLAVE_INGRESADA"), rt::Value(code));
    FinishWaitingTask();
}

void mcIngresoCodigo_1695::CloseScreen() {
    FinishWaitingTask();
}

void mcIngresoCodigo_1695::OnKey(rt::Event& e) {
    // The stage reports keys whatever is on show, so the keypad takes them only while it is
    // visible and its task waits in a state other than 3.
    if (!visible() || !WaitingTask() || WaitingTask()->State == 3) return;
    if (e.key.size() == 1 && std::isdigit(static_cast<unsigned char>(e.key[0])))
        TypeDigit(e.key[0]);
    else if (e.keyCode == 8 || e.keyCode == 46)
        Clear();
    else if (e.keyCode == 13)
        Accept();
    else if (e.keyCode == 27)
        CloseScreen();
}

// ---- The close-ups ----

mcScreenEspejoTocador_1722::mcScreenEspejoTocador_1722() {
    addFrameScript(1, [this] { stop(); });
}

bool mcScreenEspejoTocador_1722::Init(const std::string& label) {
    InstallClose(*this, [this] { CloseScreen(); });
    // An empty label means staying on the current frame and counts as found; a label that fails
    // still gets its button and caption before false is returned.
    const bool found = label.empty() || gotoAndStop(label);
    // The page's writing in the player's language (a caption clip left to play would run
    // through all of them).
    if (getChildByName("mcPagina")) Relabel(*this, "mcPagina.mcTexto");
    return found;
}

void mcScreenEspejoTocador_1722::CloseScreen() {
    FinishWaitingTask();
}

// ---- The share dialog: it has no link to share in this build, so its button stays hidden ----

mcFacebook_1841::mcFacebook_1841() {
    addFrameScript(1, [this] {
        game::hide(this, "btnShare");
        MouseDeaf(getChildByName("mcTituloShareFacebook"));
        if (rt::DisplayObject* back = getChildByName("mcBackground")) {
            // The backdrop takes the clicks that miss the buttons and ends them there, so they do
            // not bubble up to the dialog's parents.
            back->mouseEnabled = true;
            back->addEventListener(rt::event::CLICK, "swallow",
                                   [](rt::Event& e) { e.stopPropagation(); });
        }
        game::arm(this, "mcCloseShare", "Close", [](rt::Event&) {
            // This dialog closes the task kept in FacebookShareTask, not the one in its Task
            // field.
            if (objTask* task = Engine::tasks().FacebookShareTask) task->Finish();
        });
    });
}

void RegisterScreenClips(rt::Library& library) {
    library.registerClassOnce<mcCloseScreen_1708>("mcCloseScreen_1708");
    library.registerClassOnce<mcPerdiste_1727>("mcPerdiste_1727");
    library.registerClassOnce<mcVolverJuegoGameOver_1729>("mcVolverJuegoGameOver_1729");
    library.registerClassOnce<mcIngresoCodigo_1695>("mcIngresoCodigo_1695");
    library.registerClassOnce<mcScreenEspejoTocador_1722>("mcScreenEspejoTocador_1722");
    library.registerClassOnce<mcFacebook_1841>("mcFacebook_1841");
}

}  // namespace ui
