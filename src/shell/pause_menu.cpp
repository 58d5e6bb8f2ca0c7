/*
 * Runs the pause menu's clip: it looks up the named parts of the art, shows or hides them, and
 * writes the player's choices through to the settings record. The first showing records where the
 * movable parts stand, and later layouts are worked out from those records. An opening goes
 * through LayoutMenuButtons, which asks InPlay which of two forms to show and ends in ShowOptions
 * and PlaceBottomRow. Clicks on the action buttons are armed at opening and taken off again by
 * RemoveMenuListeners, while the option boxes stay armed.
 */
#include "shell/pause_menu.h"

#include <string>

#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/events.h"
#include "runtime/services.h"
#include "runtime/stage.h"
#include "shell/main.h"
#include "shell/web.h"

namespace {

// The parts whose frames are labelled by language.
const char* const kTextParts[] = {
    "mcSaving",
    "mcSaved",
    "mcSoundEffectsLabel",
    "mcAmbMusicLabel",
    "mcAutoSaveLabel",
    "mcReadingTimeLabel",
    "mcShortReadingTimeLabel",
    "mcNormalReadingTimeLabel",
    "mcLongReadingTimeLabel",
    "mcContinue.mcTexto",
    "mcSave.mcTexto",
    "mcExit.mcTexto",
    "mcSaveExit.mcTexto",
    "mcTextoComoJugar",
    "mcTextoJuegoPausa",
    "mcTextoOpciones",
    "mcInstrucciones2.mcTitulo",
    "mcInstrucciones2.mcInstrucciones",
    "mcInstrucciones2.mcCerrar",
    "mcMovieConfirmMusic.mcActivate.mcTexto",
    "mcMovieConfirmMusic.mcNoActivate.mcTexto",
    "mcMovieConfirmMusic.mcConfirmAmbSound",
    "mcMovieConfirmMusic.mcTituloBateria",
};

// The option block, without the autosave pair, which also needs storage.
const char* const kOptionParts[] = {
    "mcAmbMusicLabel",         "mcSoundEffectsLabel",      "mcReadingTimeLabel",
    "mcShortReadingTimeLabel", "mcNormalReadingTimeLabel", "mcLongReadingTimeLabel",
    "mcBordeSetupOptions",     "mcEfectoSonido",           "mcSonidoAmbiental",
    "mcShortTimeCheck",        "mcNormalTimeCheck",        "mcLongTimeCheck",
};

// The index in this list is the ReadingTime value (0 short, 1 normal, 2 long), so a new order
// would change the meaning of settings already saved.
const char* const kTimeBoxes[] = {"mcShortTimeCheck", "mcNormalTimeCheck", "mcLongTimeCheck"};

// The option block's border ends this far up when it has no autosave row, and the bottom row
// of buttons moves up with it.
constexpr double kBorderTop = 268;
constexpr double kBorderHeight = 212;
constexpr double kAutosaveRow = 60;
// In play the how-to-play button stands left of the way back to the title.
constexpr double kInPlayHowToPlayX = 150;

// Keys of the menu's own listeners.
const char* const kKey = "mcExit";

void Redraw() {
    if (Engine::ctx().stage) Engine::ctx().stage->requestRender();
}

// Both flags are needed: mouseEnabled covers only the part itself, and its children would still
// take the pointer away from the button they lie on.
void MouseDeaf(rt::DisplayObject* part) {
    if (!part) return;
    part->mouseEnabled = false;
    if (rt::Container* c = part->asContainer()) c->mouseChildren = false;
}

// Frame 2 of a box is the ticked one. A missing box reads as unticked, so a toggle that starts
// from it comes out as on.
bool Checked(rt::Clip* box) {
    return box && box->currentFrame() == 2;
}

void Check(rt::Clip* box, bool on) {
    if (box) box->gotoAndStop(on ? 2 : 1);
}

}  // namespace

mcExitMovie_73::mcExitMovie_73() {
    addFrameScript(1, [this] { FirstShow(); });
}

void mcExitMovie_73::FirstShow() {
    stop();
    // The script of frame 1 can run more than once. A second pass would record positions that
    // PlaceBottomRow has already shifted, and the shifts would then add up.
    if (Initialised) return;
    Initialised = true;
    if (rt::DisplayObject* cont = getChildByName("mcContinue")) ContinueY = cont->y();
    if (rt::DisplayObject* how = getChildByName("btnMainComoJugar")) {
        HowToPlayX = how->x();
        HowToPlayY = how->y();
    }
    if (rt::DisplayObject* caption = getChildByName("mcTextoComoJugar")) {
        HowToPlayCaptionX = caption->x();
        HowToPlayCaptionY = caption->y();
    }
    if (rt::DisplayObject* exit = getChildByName("mcExit")) {
        ExitX = exit->x();
        ExitY = exit->y();
    }
    if (rt::DisplayObject* exit = getChildByName("mcExit")) {
        exit->buttonMode = true;
        exit->useHandCursor = true;
        MouseDeaf(game::findChild(exit, "mcTexto"));
    }
    Init();
    // The stage may run at one frame a second behind the menu: the pointer's states show at
    // once all the same.
    addEventListener(rt::event::MOUSE_MOVE, kKey, [](rt::Event&) { Redraw(); });
}

// Brings the parts to their resting state: notices and overlays hidden, captions deaf to the
// mouse, boxes and texts matching the settings and the language. It arms the option boxes but none
// of the action buttons, which wait for ShowOptionsMenu or AddMenuListeners.
void mcExitMovie_73::Init() {
    for (const char* part : {"mcInstrucciones2", "mcTextoJuegoPausa", "mcTextoOpciones",
                             "mcMovieConfirmMusic", "mcSaving", "mcSaved"})
        game::hide(this, part);
    MouseDeaf(getChildByName("mcSaving"));
    MouseDeaf(getChildByName("mcSaved"));
    for (const char* button : {"mcExit", "mcContinue", "mcSave", "mcSaveExit"}) {
        rt::DisplayObject* b = getChildByName(button);
        if (!b) continue;
        MouseDeaf(game::findChild(b, "mcTexto"));
        b->buttonMode = true;
        b->useHandCursor = true;
    }
    for (const char* part : {"mcTextoComoJugar", "mcInstrucciones2.mcCerrar",
                             "mcInstrucciones2.mcInstrucciones", "mcInstrucciones2.mcTitulo"})
        MouseDeaf(game::findChild(this, part));
    // Only the menu's direct captions are handled here: the two notices were done above, and a
    // name with a dot is a path into another part. Wrapping the names in std::string makes the
    // comparison one of text and not of pointers.
    for (const char* part : kTextParts)
        if (part != std::string("mcSaving") && part != std::string("mcSaved") &&
            std::string(part).find('.') == std::string::npos)
            MouseDeaf(game::findChild(this, part));
    ShowSettings();
    ChangeLanguage();
    ArmBoxes();
    game::arm(this, "mcInstrucciones2.mcBotonCerrar", kKey,
              [this](rt::Event& e) { OnCloseHowToPlay(e); });
}

// At most one reading-time box ends up ticked; a ReadingTime outside 0 to 2 leaves all three
// unticked.
void mcExitMovie_73::ShowSettings() {
    const SaveState& s = Engine::saves();
    Check(game::find<rt::Clip>(this, "mcSonidoAmbiental"), s.AmbientMusic);
    for (int i = 0; i < 3; ++i)
        Check(game::find<rt::Clip>(this, kTimeBoxes[i]), s.ReadingTime == i);
    Check(game::find<rt::Clip>(this, "mcEfectoSonido"), s.SoundEffects);
    Check(game::find<rt::Clip>(this, "mcAutoSave"), s.AutoSave);
}

void mcExitMovie_73::ChangeLanguage() {
    for (const char* part : kTextParts)
        if (auto* clip = game::find<rt::Clip>(this, part)) Main::GotoLanguageFrame(clip, part);
}

// Play is recognised by elimination: the engine is past loading and no start button is on view. A
// start button that does not exist counts as not visible, so the answer is then true.
bool mcExitMovie_73::InPlay() const {
    const EngineState& e = Engine::state();
    if (e.GameState == Engine::STATE_LOADING) return false;
    return !(e.StartButtonMovie && e.StartButtonMovie->visible());
}

bool mcExitMovie_73::StorageOffered() const {
    return Engine::saves().LocalStorageEnabled && Engine::saves().AutoSaveAvailable;
}

// Shows or hides the whole option block, then refits the border and the bottom row to it. It also
// closes the music question, so that it never stays open over a changed layout.
void mcExitMovie_73::ShowOptions(bool show) {
    game::hide(this, "mcMovieConfirmMusic");
    for (const char* part : kOptionParts) game::show(this, part, show);
    const bool autosave = show && StorageOffered();
    game::show(this, "mcAutoSave", autosave);
    game::show(this, "mcAutoSaveLabel", autosave);
    // Without the autosave row the block closes up under the reading time, with no gap.
    if (rt::DisplayObject* border = getChildByName("mcBordeSetupOptions")) {
        // Without the autosave row the scale is (212 - 60) / 212, about 0.717, and y becomes 268 -
        // 268 * 0.717, about 76. A point at 268 inside the border then still lands on 268, so the
        // top edge holds still and only the bottom edge rises.
        const double scale = autosave ? 1 : (kBorderHeight - kAutosaveRow) / kBorderHeight;
        border->setScaleY(scale);
        border->setY(kBorderTop - kBorderTop * scale);
    }
    // The row moves up only when the options are shown without autosave. With the options hidden,
    // the second argument is true and the buttons go back to their recorded places.
    PlaceBottomRow(show && InPlay(), autosave || !show);
}

// Works from the recorded positions and never from the current ones, so repeated calls give the
// same result. In play dx is 150 - HowToPlayX, which puts the button at exactly 150 and moves its
// caption by the same distance.
void mcExitMovie_73::PlaceBottomRow(bool inPlay, bool autosaveRow) {
    // Until FirstShow has run, the records are all zero and the parts would be thrown to the
    // corner.
    if (!Initialised) return;
    const double up = autosaveRow ? 0 : kAutosaveRow;
    const double dx = inPlay ? kInPlayHowToPlayX - HowToPlayX : 0;
    if (rt::DisplayObject* how = getChildByName("btnMainComoJugar")) {
        how->setX(HowToPlayX + dx);
        how->setY(HowToPlayY - up);
    }
    if (rt::DisplayObject* caption = getChildByName("mcTextoComoJugar")) {
        caption->setX(HowToPlayCaptionX + dx);
        caption->setY(HowToPlayCaptionY - up);
    }
    if (rt::DisplayObject* exit = getChildByName("mcExit")) {
        exit->setX(ExitX);
        exit->setY(ExitY - up);
    }
}

// Lays out one of two forms. Outside play, show reaches only the option block, and Continue stays
// visible whatever its value; in play, show governs the whole pause form.
void mcExitMovie_73::LayoutMenuButtons(bool show) {
    rt::DisplayObject* cont = getChildByName("mcContinue");
    if (!InPlay()) {
        for (const char* part : {"mcTextoJuegoPausa", "mcSave", "mcSaveExit", "mcExit"})
            game::hide(this, part);
        // The options form's own heading on the band where the pause form names the pause.
        game::show(this, "mcTextoOpciones");
        if (cont) {
            cont->setVisible(true);
            cont->setY(160);
        }
        ShowOptions(show);
        return;
    }
    game::show(this, "mcContinue", show);
    game::show(this, "mcTextoJuegoPausa", show);
    game::hide(this, "mcTextoOpciones");
    game::show(this, "mcSave", show && StorageOffered());
    if (cont) cont->setY(ContinueY);
    game::show(this, "btnMainComoJugar", show);
    game::show(this, "mcTextoComoJugar", show);
    ShowOptions(show);
    // The way back to the title, beside how to play; save-and-exit is never offered.
    game::show(this, "mcExit", show);
    game::hide(this, "mcSaveExit");
    // This must come after ContinueY is restored above, since it overrides it. Without local
    // storage Save is not offered either, and Continue takes a different height.
    if (cont && !Engine::saves().LocalStorageEnabled) cont->setY(180);
}

// Called by Init and again at each opening, with the same key each time.
void mcExitMovie_73::ArmBoxes() {
    struct Row {
        const char* part;
        void (mcExitMovie_73::*handler)(rt::Event&);
    };
    const Row rows[] = {
        {"mcEfectoSonido", &mcExitMovie_73::OnSoundEffectsClick},
        {"mcSonidoAmbiental", &mcExitMovie_73::OnAmbientMusicClick},
        {"mcShortTimeCheck", &mcExitMovie_73::OnShortTimeClick},
        {"mcNormalTimeCheck", &mcExitMovie_73::OnNormalTimeClick},
        {"mcLongTimeCheck", &mcExitMovie_73::OnLongTimeClick},
        {"mcAutoSave", &mcExitMovie_73::OnAutoSaveClick},
        {"btnMainComoJugar", &mcExitMovie_73::ShowHowToPlay},
    };
    for (const Row& row : rows) {
        // The member pointer is copied into the listener, because the table is a local array that
        // is gone by the time of a click.
        auto handler = row.handler;
        game::arm(this, row.part, kKey, [this, handler](rt::Event& e) { (this->*handler)(e); });
    }
}

// Opens the options form. The old click listeners come off first, so that of the action buttons
// only Continue answers here.
void mcExitMovie_73::ShowOptionsMenu() {
    game::hide(this, "mcMovieConfirmMusic");
    setVisible(true);
    setAlpha(1);
    RemoveMenuListeners();
    ChangeLanguage();
    LayoutMenuButtons(false);
    // This has to follow LayoutMenuButtons(false), which itself ends by hiding the option block.
    ShowOptions(true);
    ArmBoxes();
    game::arm(this, "mcContinue", kKey, [this](rt::Event& e) { OnContinueClick(e); });
}

// Arms the pause form. Each button armed here, and the background, has to be listed in
// RemoveMenuListeners too, or it would go on answering during a save.
void mcExitMovie_73::AddMenuListeners() {
    ChangeLanguage();
    game::arm(this, "mcExit", kKey, [this](rt::Event& e) { OnExitClick(e); });
    game::arm(this, "mcSave", kKey, [this](rt::Event& e) { OnSaveClick(e); });
    game::arm(this, "mcSaveExit", kKey, [](rt::Event&) { Redraw(); });
    game::arm(this, "mcContinue", kKey, [this](rt::Event& e) { OnContinueClick(e); });
    if (rt::DisplayObject* back = getChildByName("mcExitMovieBackground"))
        back->addEventListener(rt::event::CLICK, kKey, [this](rt::Event& e) { SwallowClick(e); });
    ArmBoxes();
}

// Removes only the clicks registered under kKey. The option boxes, the how-to-play button and its
// closing button are not in the list and keep theirs.
void mcExitMovie_73::RemoveMenuListeners() {
    for (const char* part :
         {"mcExit", "mcContinue", "mcSave", "mcSaveExit", "mcExitMovieBackground"})
        if (rt::DisplayObject* p = getChildByName(part))
            p->removeEventListener(rt::event::CLICK, kKey);
}

void mcExitMovie_73::EnableAmbientMusic() {
    Check(game::find<rt::Clip>(this, "mcSonidoAmbiental"), true);
    Engine::saves().AmbientMusic = true;
    Engine::SaveSettings();
}

void mcExitMovie_73::OnSoundEffectsClick(rt::Event&) {
    auto* box = game::find<rt::Clip>(this, "mcEfectoSonido");
    // The new value comes from what the box shows, not from the settings record, so ShowSettings
    // has to have matched the two beforehand.
    const bool on = !Checked(box);
    Check(box, on);
    Engine::saves().SoundEffects = on;
    // The volume follows at once only in play; outside play the click just records the choice.
    if (InPlay()) Engine::SetRootVolume(on ? 1 : 0);
    Engine::SaveSettings();
    Redraw();
}

void mcExitMovie_73::OnAmbientMusicClick(rt::Event&) {
    auto* box = game::find<rt::Clip>(this, "mcSonidoAmbiental");
    if (!Checked(box)) {
        EnableAmbientMusic();
    } else {
        Check(box, false);
        Engine::saves().AmbientMusic = false;
        Engine::SaveSettings();
    }
    Redraw();
}

// The three boxes act as one choice: value 1 ticks the normal box and unticks the other two, and a
// click on a ticked box leaves it ticked.
void mcExitMovie_73::SetReadingTime(int value) {
    for (int i = 0; i < 3; ++i) Check(game::find<rt::Clip>(this, kTimeBoxes[i]), i == value);
    Engine::saves().ReadingTime = value;
    Engine::SaveSettings();
    Redraw();
}

void mcExitMovie_73::OnShortTimeClick(rt::Event&) {
    SetReadingTime(0);
}
void mcExitMovie_73::OnNormalTimeClick(rt::Event&) {
    SetReadingTime(1);
}
void mcExitMovie_73::OnLongTimeClick(rt::Event&) {
    SetReadingTime(2);
}

void mcExitMovie_73::OnAutoSaveClick(rt::Event&) {
    auto* box = game::find<rt::Clip>(this, "mcAutoSave");
    const bool on = !Checked(box);
    Check(box, on);
    Engine::saves().AutoSave = on;
    Engine::SaveSettings();
    Redraw();
}

// The handler does not hide the menu itself; it leaves the way out to the engine's handling of the
// back key.
void mcExitMovie_73::OnContinueClick(rt::Event&) {
    Engine::HandleBackPressed();
    Redraw();
}

void mcExitMovie_73::OnSaveClick(rt::Event&) {
    EngineState& e = Engine::state();
    // A second click while a save is pending would set SaveStep back to 0 in the middle of it.
    if (e.SaveRequested) return;
    // The stage may be slowed down behind the menu, so the normal frame rate comes back before the
    // save is requested.
    if (Engine::ctx().stage && Engine::ctx().shell)
        Engine::ctx().stage->setFrameRate(Engine::ctx().shell->InitialFrameRate);
    // From here the action buttons are deaf, so neither Continue nor Exit can cut into the save.
    RemoveMenuListeners();
    game::show(this, "mcSaving");
    LayoutMenuButtons(false);
    e.SaveStep = 0;
    e.SaveRequested = true;
    Redraw();
}

void mcExitMovie_73::OnExitClick(rt::Event&) {
    // Leaving is refused while a save is pending, since going back to the title would drop it, and
    // outside play, where this button is hidden.
    if (Engine::state().SaveRequested || !InPlay()) return;
    Main::WriteLog("Vuelve a la pantalla de titulo");
    RemoveMenuListeners();
    Web::getURL(Main::Host().page ? Main::Host().page->loadedFrom() : "", "_level0");
    Redraw();
}

// With false it clears both notices and the pause heading as well, so the pause form needs
// LayoutMenuButtons(true) afterwards to get its heading back.
void mcExitMovie_73::ShowSaved(bool show) {
    game::hide(this, "mcSaving");
    game::show(this, "mcSaved", show);
    // Under the pause's own heading, so the notice does not float on a bare panel.
    game::show(this, "mcTextoJuegoPausa", show);
    Redraw();
}

void mcExitMovie_73::ShowHowToPlay(rt::Event&) {
    game::show(this, "mcInstrucciones2");
    Redraw();
}

void mcExitMovie_73::OnCloseHowToPlay(rt::Event&) {
    game::hide(this, "mcInstrucciones2");
    Redraw();
}

// A click on the menu's background changes nothing in the menu and only asks for a new picture.
void mcExitMovie_73::SwallowClick(rt::Event&) {
    Redraw();
}
