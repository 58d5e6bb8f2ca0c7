#include "game/art_needs.h"

#include <iterator>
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
        NeedCaption(M, "mcExit.mcTextoOpciones").on("BeginGame"),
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
        NeedCaption(M, "mcSkipIntroText.mcTexto").onFrame(7),
        NeedChild(M, "mcXFiles").onFrame(7),
        NeedText(M, "mcXFiles.txtTexto1").onFrame(7),
        NeedChild(M, "mcFondoNegro").onFrame(7),
        NeedChild(M, "mcCortina").onFrame(7),
        // Frame 15: the ending.
        NeedChild(M, "mcGooglePlay").onFrame(15),
        // The win screen: its heading, its card's captions, the score and the time it writes
        // and its way back to the title (shell/win_screen.cpp).
        NeedChild(M, "mcGanaste").onFrame(15).ofClass("mcWinScreen"),
        NeedCaption(M, "mcGanaste.mcTitulo").onFrame(15),
        NeedCaption(M, "mcGanaste.mcRotuloResultado").onFrame(15),
        NeedCaption(M, "mcGanaste.mcRotuloPuntos").onFrame(15),
        NeedCaption(M, "mcGanaste.mcRotuloTiempo").onFrame(15),
        NeedText(M, "mcGanaste.txtPuntos", "300.120.000").onFrame(15),
        NeedText(M, "mcGanaste.txtTiempo", "10:59:59").onFrame(15),
        NeedChild(M, "mcGanaste.mcVolver").onFrame(15),
        NeedCaption(M, "mcGanaste.mcVolver.mcTexto").onFrame(15),

        // Parts the code looks up and steps around when the art has none: this build's art
        // leaves them out.
        NeedChild(M, "mcAdBackground").mayLack(),
        NeedText(M, "txtLog").mayLack(),
        NeedChild(M, "mcTarvogamesLogo").mayLack(),
        NeedChild(M, "mcMsgInvBorde").mayLack(),
        NeedChild(M, "mcFondoNegro2").onFrame(5).mayLack(),
        NeedChild(M, "mcCruzTest").onFrame(7).mayLack(),
        NeedChild(M, "mcCuartoTemplate").onFrame(7).mayLack(),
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

// The engine (src/engine): the title music, the audio detection sound, the ending music, the
// click of a button's press and the pop of an object going into the inventory.
Rows EngineNeeds() {
    return {NeedSound("fondo_suspenso"), NeedSound("detect_audio"), NeedSound("gana2"),
            NeedSound("boton_click"), NeedSound("objeto_pop")};
}

// The rooms of the room table. Each room's clip is a library symbol (the game frame makes it when
// the frame does not place it) holding its walk range, the floor's shape that every walk needs,
// and the hero's clip, except in the caption scene and on the world map, where nobody walks.
bool RoomHasHero(const rooms::RoomRow& room) {
    const std::string scene = room.sceneId;
    return scene != "CUARTO_LEYENDA" && scene != "CUARTO_MAPA";
}

Rows RoomNeeds() {
    Rows rows;
    std::set<std::string> music;
    for (const rooms::RoomRow& room : rooms::RoomTable()) {
        rows.push_back(NeedSymbol(room.clip));
        rows.push_back(NeedChild(room.clip, "mcWalkRange").onFrame(1));
        if (RoomHasHero(room)) rows.push_back(NeedChild(room.clip, "mcVantor").onFrame(1));
        if (*room.music && music.insert(room.music).second) rows.push_back(NeedSound(room.music));
    }
    return rows;
}

// The sounds the rooms' tasks play by name: the partner's hideout theme (the prologue's scene
// sound, looped), the teleport and its short form, the barrel and crossbow appearing, the
// "caught!" sting, the game-over screens' losing jingle (mcPerdiste plays it on each label) and
// the alien leader's entrance; the pier's tin bucket.
Rows RoomSoundNeeds() {
    Rows rows;
    for (const char* name :
         {"murkel_music", "laser_transforma", "laser_transforma_corto", "laser_aviso_listo",
          "cartoon_sorprende", "Pierde", "psicosis", "lata_clank"})
        rows.push_back(NeedSound(name));
    return rows;
}

// The caption scene (rooms/prologue/cuarto_leyenda.cpp): the caption item's clip, and on its
// graph each caption label that other rooms stop it at, with its words in every language.
Rows CaptionSceneNeeds() {
    const char* G = "mcLeyendaTexto_Graph";
    Rows rows = {
        NeedChild("mcCuartoLeyenda", "mcLeyendaTexto").onFrame(1).ofClass("mcLeyendaTexto"),
        NeedChild("mcLeyendaTexto", "mcGraph").on("Escenary").ofClass(G),
        NeedLabel(G, "Normal"),
    };
    for (const char* label : {"30Minutos", "5Minutes", "2Horas", "10Minutos"}) {
        rows.push_back(NeedLabel(G, label));
        rows.push_back(NeedCaption(G, "mcTexto").on(label));
    }
    return rows;
}

// A walking character's clip: the stand and walk labels the engine goes to (each walk label
// starting where its cycle runs up to its loop frame), the standard children on every one of
// them, and the head mcCabeza of each view with every expression label.
struct CharacterClip {
    const char* cls;
    int frames;  // the last frame a frame script stands on
    int walkLateral, walkFront, walkBack;
    const char* headFront;
    const char* headSide;
    const char* headBack;
    std::vector<const char*> extraChildren;
};

const char* const kExpressions[] = {"Normal",   "Alegre",   "Amargo", "Asombrado",
                                    "Asustado", "Malevolo", "Triste"};

Rows CharacterRows(const CharacterClip& c) {
    Rows rows = {
        NeedSymbol(c.cls),
        NeedFrames(c.cls, c.frames),
        NeedLabel(c.cls, "Walk_Lateral", c.walkLateral),
        NeedLabel(c.cls, "Walk_Front", c.walkFront),
        NeedLabel(c.cls, "Walk_Back", c.walkBack),
        NeedLabel(c.cls, "Stand_Front"),
        NeedLabel(c.cls, "Stand_Back"),
        NeedLabel(c.cls, "Stand_Lateral"),
    };
    const struct {
        const char* label;
        const char* head;
    } views[] = {{"Stand_Front", c.headFront},  {"Walk_Front", c.headFront},
                 {"Stand_Back", c.headBack},    {"Walk_Back", c.headBack},
                 {"Stand_Lateral", c.headSide}, {"Walk_Lateral", c.headSide}};
    std::vector<const char*> children = {"mcBlock",  "mcGraph", "mcGraph.mcGraphJuego",
                                         "mcBase",   "mcFront", "mcDrag",
                                         "mcTarget", "mcSombra"};
    children.insert(children.end(), c.extraChildren.begin(), c.extraChildren.end());
    for (const auto& v : views) {
        rows.push_back(NeedChild(c.cls, "mcCabeza").on(v.label).ofClass(v.head));
        for (const char* child : children) rows.push_back(NeedChild(c.cls, child).on(v.label));
    }
    for (const char* head : {c.headFront, c.headSide, c.headBack})
        for (const char* expression : kExpressions) rows.push_back(NeedLabel(head, expression));
    return rows;
}

// The hero (his record in the character start table): frame 1 stops; the walk loops stand on
// 17 (lateral), 34 (front) and 51 (back); one lateral drawing facing right.
// His moustache disguise sits in the heads that show a face.
Rows HeroNeeds() {
    const char* V = "mcVantor_153";
    Rows rows = CharacterRows({V,
                               51,
                               2,
                               18,
                               35,
                               "mcVantorCabezaFrente",
                               "mcVantorCabezaPerfil",
                               "mcVantorCabezaEspalda",
                               {"mcPanel", "mcSincro"}});
    for (const char* label : {"Stand_Front", "Walk_Front", "Stand_Lateral", "Walk_Lateral"})
        rows.push_back(NeedChild(V, "mcCabeza.mcDisfrazBigote").on(label));
    return rows;
}

// The game frame's interface (engine set-up, balloons, dialog window, verb menus, inventory):
// the root children the set-up reads without a check, and their parts.
Rows InterfaceNeeds() {
    const char* M = "Main";
    Rows rows = {
        NeedChild(M, "mcGameLoader").onFrame(7),
        NeedChild(M, "mcGlobalDrag").onFrame(7),
        NeedChild(M, "mcFondoInventario").onFrame(7),
        // Balloons: two frames (Spanish and English, the other languages), the text at its
        // designed width on both, the two size bars and the two bubble holders.
        NeedFrames("mcPopUp_1821", 2),
        NeedChild("mcPopUp_1821", "mcBarFondo").onFrames(1, 2),
        NeedChild("mcPopUp_1821", "mcBarFondo2").onFrames(1, 2),
        NeedChild("mcPopUp_1821", "mc_globe_mcx").onFrames(1, 2),
        NeedChild("mcPopUp_1821", "mc_globe_mcx2").onFrames(1, 2),
        NeedText("mcPopUp_1821", "txtPopUp", "Esto no lo abro").onFrames(1, 2),
        // The dialog window: three slots of five frames with their buttons, the quit buttons.
        NeedChild(M, "mcDialogWindow").onFrame(7),
        NeedChild(M, "mcDialogWindow.btnQuitDialogEnglish").onFrame(7),
        NeedChild(M, "mcDialogWindow.btnQuitDialogSpanish").onFrame(7),
        NeedCaption(M, "mcDialogWindow.mcDialogHelp").onFrame(7).mayLack(),
        // Verb menus: the scene menu's icons, touch areas and marker; the inventory menu's
        // background, four entries of two frames and marker.
        NeedChild(M, "mcMenuScene").onFrame(7),
        NeedChild(M, "mcMenuInv").onFrame(7),
        NeedChild(M, "mcMenuInv.mcFondo").onFrame(7),
        NeedChild(M, "mcMenuInv.mcTarget").onFrame(7),
        NeedFrames("mcMenuItem_1811", 2),
    };
    for (const char* lang : shell::kLanguageNames)
        rows.push_back(
            NeedChild(M, std::string("mcDialogWindow.btnQuitDialog") + lang).onFrame(7).mayLack());
    for (int i = 1; i <= 3; ++i) {
        const std::string slot = "mcDialogWindow.mcOption" + std::to_string(i);
        rows.push_back(NeedChild(M, slot).onFrame(7));
        rows.push_back(NeedText(M, slot + ".txtOpcion", "1. ¿Y tú quién eres?").onFrame(7));
        rows.push_back(NeedChild(M, slot + ".mcCheck").onFrame(7).mayLack());
        rows.push_back(NeedChild(M, slot + "Button").onFrame(7));
    }
    rows.push_back(NeedFrames("mcDialogOption", 5));
    rows.push_back(NeedText("mcDialogOption", "txtOpcion").onFrames(1, 5));
    for (const char* verb :
         {"mcEye", "mcHand", "mcMouth", "mcTouchEye", "mcTouchHand", "mcTouchMouth", "mcTarget"})
        rows.push_back(NeedChild(M, std::string("mcMenuScene.") + verb).onFrame(7));
    for (int i = 1; i <= 4; ++i) {
        const std::string entry = "mcMenuInv.mcOpcion" + std::to_string(i);
        rows.push_back(NeedChild(M, entry).onFrame(7).ofClass("mcMenuItem_1811"));
        rows.push_back(NeedText(M, entry + ".txtOpcion", "Usar").onFrame(7));
        rows.push_back(NeedChild(M, entry + ".mcFondo").onFrame(7));
    }
    // The 26 inventory boxes, each with its background, border, the two holders (the drag
    // holder's own border) and the optional stack count.
    for (int n = 1; n <= 26; ++n) {
        const std::string box = "mcBox" + std::to_string(n);
        rows.push_back(NeedChild(M, box).onFrame(7));
        for (const char* part :
             {".mcFondo", ".mcBorde", ".mcShowBox", ".mcDragBox", ".mcDragBox.mcBorder"})
            rows.push_back(NeedChild(M, box + part).onFrame(7));
        rows.push_back(NeedText(M, box + ".txtCounter", "99").onFrame(7).mayLack());
    }
    return rows;
}

// The partner (the start table's mcMurkelSala): the walk loops on 18 (front), 36 (lateral) and
// 54 (back), one lateral drawing facing left, no mcPanel; his laboratory labels end on the end
// frames 70 and 366.
Rows PartnerNeeds() {
    const char* P = "mcMurkelSala_1199";
    Rows rows = CharacterRows({P,
                               366,
                               19,
                               2,
                               37,
                               "mcMurkelCabezaFrente",
                               "mcMurkelCabezaPerfil",
                               "mcMurkelCabezaEspalda",
                               {"mcSincro"}});
    rows.push_back(NeedLabel(P, "PreparaFormula0"));
    rows.push_back(NeedLabel(P, "PreparaFormula", 58));
    rows.push_back(NeedLabel(P, "PreparaFormula2", 357));
    return rows;
}

// The game-over labels the rooms open on mcPerdiste, in frame order from frame 2.
const char* const kGameOverLabels[] = {"FortachonAhorca",
                                       "FortachonAhorca2",
                                       "FortachonAhorca3",
                                       "FortachonDispara",
                                       "Tv1",
                                       "Tv2",
                                       "Tv3",
                                       "Tv4",
                                       "Tv5",
                                       "Tv6",
                                       "Tv7",
                                       "Tv8",
                                       "Tv9",
                                       "Tv10",
                                       "AlienLider",
                                       "AlienLider2",
                                       "NaveNodriza1",
                                       "NaveNodriza2",
                                       "NaveNodriza3",
                                       "callejon1",
                                       "callejon2",
                                       "callejon3",
                                       "anaconda1",
                                       "anaconda2",
                                       "anaconda3",
                                       "fachadaoval1",
                                       "fachadaoval2",
                                       "AfueraLaboratorio1",
                                       "AfueraLaboratorio2",
                                       "AfueraLaboratorio3",
                                       "Area51Door",
                                       "Area51Camera"};

// The task screens on the game frame (the SCREEN task, the share task): the backdrop, the game
// over with a picture, a message and the try-again button on each label, the keypad's keys,
// pictures and display, the close-ups with the vent-code sheet, and the share dialog. Every
// caption a screen shows carries the languages.
Rows ScreenNeeds() {
    const char* M = "Main";
    const char* G = "mcPerdiste_1727";
    const char* K = "mcIngresoCodigo_1695";
    const char* S = "mcScreenEspejoTocador_1722";
    const char* F = "mcFacebook_1841";
    Rows rows = {
        NeedChild(M, "mcFondo").onFrame(7),
        NeedChild(M, "mcPerdiste").onFrame(7).ofClass(G),
        NeedChild(M, "mcIngresoCodigo").onFrame(7).ofClass(K),
        NeedChild(M, "mcScreen").onFrame(7).ofClass(S),
        NeedChild(M, "mcFacebookShare").onFrame(7).ofClass(F),

        NeedFrames(G, 1 + static_cast<int>(std::size(kGameOverLabels))),
        NeedLabel(K, "Teclado", 1),
        NeedText(K, "txtCodigo", "00000").on("Teclado"),
        NeedChild(K, "mcCloseScreen").on("Teclado").ofClass("mcCloseScreen_1708"),
        NeedCaption(K, "txtnum10").on("Teclado"),
        NeedCaption(K, "txtnum11").on("Teclado"),

        NeedChild(S, "mcCloseScreen").onFrames(1, 5).ofClass("mcCloseScreen_1708"),
        NeedChild(S, "mcVentilationSheet").on("AliensCode1").ofClass("mcVentilationSheet_1726"),
        NeedFrames("mcVentilationSheet_1726", 4),

        NeedChild(F, "mcBackground"),
        NeedChild(F, "mcCloseShare"),
        NeedCaption(F, "mcTituloShareFacebook"),
    };
    int frame = 2;
    for (const char* label : kGameOverLabels) {
        rows.push_back(NeedLabel(G, label, frame++));
        rows.push_back(
            NeedChild(G, "mcVolverJuego").on(label).ofClass("mcVolverJuegoGameOver_1729"));
        rows.push_back(NeedCaption(G, "mcTexto").on(label));
        rows.push_back(NeedCaption(G, "mcTitulo").on(label));
    }
    button(rows, NeedChild("mcVolverJuegoGameOver_1729", "btnCerrarSpanish"), "mcBotonVolverJuego");
    rows.push_back(NeedCaption("mcBotonVolverJuego", "mcTexto").on("_up"));
    for (int d = 0; d <= 9; ++d) {
        const std::string digit = std::to_string(d);
        button(rows, NeedChild(K, "btnNum" + digit).on("Teclado"),
               d == 0 ? "mcBotonTeclaCero" : "mcBotonTecla");
        rows.push_back(NeedChild(K, "mcNum" + digit).on("Teclado"));
    }
    button(rows, NeedChild(K, "btnLimpiarTablero").on("Teclado"), "mcBotonTeclaBorrar");
    button(rows, NeedChild(K, "btnAceptarTablero").on("Teclado"), "mcBotonTeclaAceptar");
    for (const char* page : {"WindowCode", "AliensCode1", "Screen51", "Screen51Gum"})
        rows.push_back(NeedLabel(S, page));
    button(rows, NeedChild("mcCloseScreen_1708", "btnCerrarSpanish"), "mcBotonCerrarX");
    button(rows, NeedChild(F, "btnShare"), "mcBotonShare");
    return rows;
}

// Every subsystem's rows. What the rooms' items and flows need of the art follows from them once
// they are built, and the content check holds it (game/content_check.h).
Rows (*const kNeedLists[])() = {MainNeeds, PreloaderNeeds, TitleNeeds,        EngineNeeds,
                                RoomNeeds, RoomSoundNeeds, CaptionSceneNeeds, InterfaceNeeds,
                                HeroNeeds, PartnerNeeds,   ScreenNeeds};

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
