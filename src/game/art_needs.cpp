#include "game/art_needs.h"

#include <set>

#include "rooms/room_table.h"
#include "shell/language_names.h"

namespace game {

namespace {

using rt::ArtNeed;
using rt::NeedCaption;
using rt::NeedChild;
using rt::NeedFrames;
using rt::NeedLabel;
using rt::NeedSound;
using rt::NeedSymbol;
using rt::NeedText;

using Rows = std::vector<ArtNeed>;

void append(Rows& to, Rows rows) {
    for (auto& r : rows) to.push_back(std::move(r));
}

// A button the code arms: the child is of its button class, whose timeline has the three states
// the runtime shows by the pointer (runtime/button_states.h).
// Several children of one class give its label rows once.
void button(Rows& rows, ArtNeed child, const std::string& cls) {
    rows.push_back(std::move(child.ofClass(cls)));
    for (const auto& r : rows)
        if (r.kind == ArtNeed::Kind::Label && r.symbol == cls) return;
    for (const char* state : {"_up", "_over", "_down"}) rows.push_back(NeedLabel(cls, state));
}

// The main timeline (shell/main.cpp): frame scripts on 1, 2, 4, 5, 7 and 15, what reaching the
// stage hides and wires, and the parts the engine takes from the game frame.
Rows MainNeeds() {
    const char* M = "Main";
    Rows rows = {
        NeedSymbol(M),
        NeedFrames(M, 15),
        NeedLabel(M, "BeginGame2", 5, "Scene1"),
        NeedLabel(M, "BeginGame", 7, "Scene1"),
        NeedLabel(M, "Ganaste", 15, "Scene2"),

        // Frame 1: the version, the preloader and its titles, the maker's link.
        NeedText(M, "txtVersion", "7").onFrames(1, 15),
        NeedChild(M, "mcPreloader").onFrame(1).ofClass("mcPreloader_1"),
        NeedChild(M, "mcPreloaderTitles").onFrame(1),
        NeedChild(M, "mcTarvoGamesLink").onFrame(1).ofClass("mcTarvoGamesLink_5"),
        NeedChild(M, "mcLoaderText").onFrame(1).ofClass("mcLoaderTextQuenna_3"),
        // Frame 2: the engine's frame events ride on mcMain2 until the game frame.
        NeedChild(M, "mcMain2").onFrames(2, 7),
        // Frames 5 and 7: the title, the set-up button and the pause panel (hidden, then
        // shown by the pause menu: one instance from the title to the end).
        NeedChild(M, "mcPresentation").onFrame(5).ofClass("mcPresentation_29"),
        NeedChild(M, "mcSetupGame").onFrames(5, 7),
        NeedChild(M, "mcExit").onFrames(5, 15),
        NeedChild(M, "mcExit.mcFondoNegro2").onFrames(5, 15),
        NeedCaption(M, "mcExit.mcTextoJuegoPausa").on("BeginGame"),
        // Frame 7, the game frame: the main loop's clip, the start button and the loader, the
        // timer's development buttons, the intro's skip caption, the covers.
        NeedChild(M, "mcMain").onFrame(7),
        NeedCaption(M, "mcComenzar").on("BeginGame"),
        NeedChild(M, "mcStageLoader").on("BeginGame"),
        NeedChild(M, "mcStageLoader.mcBar").on("BeginGame"),
        NeedChild(M, "mcTimer").onFrame(7),
        NeedText(M, "mcTimer.txtTimer").onFrame(7),
        NeedChild(M, "mcTimer2").onFrame(7),
        NeedText(M, "mcTimer2.txtTimer").onFrame(7),
        NeedChild(M, "btnTimerAlcanzar").onFrame(7),
        NeedChild(M, "btnTimerPausar").onFrame(7),
        NeedChild(M, "btnTimerContinuar").onFrame(7),
        NeedCaption(M, "mcSkipIntroText").onFrame(7),
        NeedChild(M, "mcXFiles").onFrame(7),
        NeedText(M, "mcXFiles.txtTexto1").onFrame(7),
        NeedChild(M, "mcFondoNegro").onFrame(7),
        NeedChild(M, "mcCortina").onFrame(7),
        // Frame 15: the ending.
        NeedChild(M, "mcGooglePlay").onFrame(15),

        // Parts the code looks up and steps around when the art has none: this build's art
        // leaves them out.
        NeedChild(M, "mcAdBackground").mayLack(),
        NeedText(M, "txtLog").mayLack(),
        NeedChild(M, "mcTarvogamesLogo").mayLack(),
        NeedChild(M, "mcMsgInvBorde").mayLack(),
        NeedChild(M, "mcFondoNegro2").onFrame(5).mayLack(),
        NeedChild(M, "mcCruzTest").onFrame(7).mayLack(),
        NeedChild(M, "mcIngresoCodigo").onFrame(7).mayLack(),
        NeedChild(M, "mcPerdiste").onFrame(7).mayLack(),
        NeedChild(M, "mcScreen").onFrame(7).mayLack(),
        NeedChild(M, "mcCuartoTemplate").onFrame(7).mayLack(),
        NeedChild(M, "mcGlobalDrag").onFrame(7).mayLack(),
        NeedChild(M, "mcFacebookShare").onFrame(7).mayLack(),
        NeedChild(M, "mcPopUp").onFrame(7).mayLack(),
        NeedChild(M, "mcPopUp2").onFrame(7).mayLack(),
        NeedChild(M, "btnAudio2").onFrame(7).mayLack(),
    };
    // Development buttons and the frame-rate borders of test builds.
    for (const char* name :
         {"btnShowLog", "btnSaveLog", "btnRestartGame", "btn1FPS", "btn5FPS", "btn150FPS",
          "btn10FPS", "btn25FPS", "btn50FPS", "mcFastTestingBorder1", "mcFastTestingBorder5",
          "mcFastTestingBorder10", "mcFastTestingBorder25", "mcFastTestingBorder50",
          "mcFastTestingBorder150", "btnPauseGame", "btnContinueGame"})
        rows.push_back(NeedChild(M, name).mayLack());
    for (const char* name :
         {"btnShowActions", "btnShowAux", "btnShowMap", "btnShowVis", "btnFastPanel",
          "btnNormalPanel", "btnFastTesting", "btnNormalTesting", "btnFPS1", "btnAbortFlow"})
        rows.push_back(NeedChild(M, name).onFrame(7).mayLack());
    return rows;
}

// The preloader, its caption and the maker's link (shell/preloader.cpp).
Rows PreloaderNeeds() {
    Rows rows = {
        NeedFrames("mcPreloader_1", 2),
        NeedText("mcPreloader_1", "mcLoader.txtPorcentaje", "99 %").onFrame(1),
        NeedCaption("mcLoaderTextQuenna_3"),
    };
    button(rows, NeedChild("mcTarvoGamesLink_5", "mcTarvoLink").onFrame(1), "mcTarvoLinkButton");
    return rows;
}

// The title screen (shell/title.cpp): one page per frame, each page's buttons and captions,
// and the language page's nine buttons and the nine names in mcLanguages, one frame per
// language number.
Rows TitleNeeds() {
    const char* T = "mcPresentation_29";
    Rows rows = {
        NeedFrames(T, 6),
        NeedLabel(T, "Intro", 1),
        NeedLabel(T, "Confirmacion", 2),
        NeedLabel(T, "Instructions", 3),
        NeedLabel(T, "Language", 4),
        NeedLabel(T, "Storage", 5),
        NeedLabel(T, "Incompatible", 6),

        NeedCaption(T, "mcTextoBotonJugar").on("Intro"),
        NeedCaption(T, "mcTextoBotonContinuarJuego").on("Intro"),
        NeedCaption(T, "mcTextoNuevoJuego").on("Intro"),
        NeedChild(T, "mcLanguages").on("Language").ofClass("mcLanguagesPanel"),
        NeedCaption(T, "mcInstrucciones").on("Storage"),
        NeedFrames("mcLanguagesPanel", 9),
    };
    button(rows, NeedChild(T, "btnMainJugar").on("Intro"), "mcBotonJugar");
    button(rows, NeedChild(T, "btnMainNuevoJuego").on("Intro"), "mcBotonNuevoJuego");
    button(rows, NeedChild(T, "mcIdiomas").on("Intro"), "mcBotonIdiomas");
    button(rows, NeedChild(T, "mcConfirmacionSI").on("Confirmacion"), "mcBotonSI");
    button(rows, NeedChild(T, "mcConfirmacionNO").on("Confirmacion"), "mcBotonNO");
    button(rows, NeedChild(T, "btnMainContinuar").on("Instructions"), "mcBotonContinuar");
    button(rows, NeedChild(T, "mcBotonEnableStorage").on("Storage"), "mcBotonPermitir");
    button(rows, NeedChild(T, "mcBotonDisableStorage").on("Storage"), "mcBotonSinGuardar");
    button(rows, NeedChild(T, "btnMainContinuar").on("Incompatible"), "mcBotonContinuar");
    for (const char* language : shell::kLanguageNames) {
        button(rows, NeedChild(T, std::string("btn") + language).on("Language"),
               "mcLanguageHitArea");
        for (int n = 1; n <= 9; ++n)
            rows.push_back(
                NeedChild("mcLanguagesPanel", std::string("mcLangText") + language).onFrame(n));
    }
    return rows;
}

// The engine (src/engine): the title music, the audio detection sound and the ending music.
Rows EngineNeeds() {
    return {NeedSound("fondo_suspenso"), NeedSound("detect_audio"), NeedSound("gana2")};
}

// The rooms whose art is drawn (art/rooms/): once every room of the table is, the rows below
// follow from the table itself.
const char* const kDrawnRooms[] = {
    "mcCuartoMuelle",   "mcCuartoLeyenda",     "mcCuartoInicio",
    "mcCuartoMapa",     "mcCuartoLaboratorio", "mcCuartoAfueraLaboratorio",
    "mcCuartoAnaconda", "mcCuartoArea51",      "mcCuartoHangar51",
};

// The rooms of the room table: each room's clip is a child of the game frame with one frame.
// Until a room's art is drawn its rows may lack; the room's own function (listed below) then
// names what its script looks up. A drawn room's clip holds its walk range, the floor's shape.
Rows RoomNeeds() {
    Rows rows;
    std::set<std::string> music;
    for (const rooms::RoomRow& room : rooms::RoomTable()) {
        rows.push_back(NeedChild("Main", room.clip).on("BeginGame").mayLack());
        if (*room.music && music.insert(room.music).second)
            rows.push_back(NeedSound(room.music).mayLack());
    }
    for (const char* clip : kDrawnRooms) {
        rows.push_back(NeedSymbol(clip));
        rows.push_back(NeedChild(clip, "mcWalkRange").onFrame(1));
    }
    return rows;
}

// The Washington rooms' clips are drawn: each one is there with its walk range, which every walk
// in the room needs.
Rows WashingtonNeeds() {
    Rows rows;
    for (const rooms::RoomRow* room : rooms::MapRooms()) {
        if (std::string(room->region) != "WASHINGTON") continue;
        rows.push_back(NeedSymbol(room->clip));
        rows.push_back(NeedChild(room->clip, "mcWalkRange").onFrame(1));
    }
    return rows;
}

// Every subsystem's rows. A room adds its own function here.
Rows (*const kNeedLists[])() = {MainNeeds,   PreloaderNeeds, TitleNeeds,
                                EngineNeeds, RoomNeeds,      WashingtonNeeds};

}  // namespace

std::vector<rt::ArtNeed> ArtNeeds() {
    Rows all;
    for (auto* rows : kNeedLists) append(all, rows());
    return all;
}

rt::ArtCheckOptions ArtCheckOptions(const std::string& assetDir) {
    rt::ArtCheckOptions o;
    for (const char* language : shell::kLanguageNames) o.languages.push_back(language);
    o.assetDir = assetDir;
    return o;
}

}  // namespace game
