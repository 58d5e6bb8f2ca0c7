// CUARTO_PREVIO_FORTACHON: the corridor between the mothership's hangar (left) and the strong
// alien's room (right). No guard and no clock: the hero collects what the next rooms need. A cage
// trap stands armed in the middle; its remote lies on the floor. The remote dropped on the cage
// disarms it, and then the cage can be folded up and carried (the trap of the strong alien's
// room). A sheet of alien writing lies by the shelf (read from the bar, in any room, when nothing
// else is going on) and a small tube by the left wall (a blow-gun, later).
// Texts: cuarto_previo_fortachon.texts.tsv.
#include <optional>

#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "rooms/texts/cuarto_previo_fortachon.h"
#include "tasks/task.h"
#include "world/item.h"

namespace {

namespace T = rooms::texts::cuarto_previo_fortachon;
using rooms::Side;
using rooms::Steps;

constexpr const char* kScene = "CUARTO_PREVIO_FORTACHON";
constexpr const char* kHero = rooms::kCurrentCharacter;
constexpr const char* kRemote = "CONTROL_TRAMPA";
constexpr const char* kCage = "TRAMPA_ESC";
constexpr const char* kTrap = "TRAMPA";
constexpr const char* kPaper = "PAPEL";
constexpr const char* kTube = "SERVATANA_INV";
constexpr const char* kDisarmed = "DESARMO_JAULA";

// A game begun here: the remote (taken off the floor) and the freeze gun of the hangar. No entry
// flow: the hero simply stands in the corridor.
void StartKit(const rooms::Room& room) {
    rooms::StartKit(room, {kRemote, "PISTOLA_ALIENIGENA_INV"});
}

// A click on the cage: armed, the hero steps up and says what he thinks of it; disarmed, he folds
// it up and takes it.
void ClickTheCage(objItem* cage) {
    Steps s(cage->AddFriend("MOUSE", "", ""));
    s.Decide("DECIDE_DESARMO_JAULA",
             {{"HAVE@DESARMO_JAULA", "CAMINAR_TRAMPA_ESC"}, {"ELSE", "CAMINAR_TRAMPA2"}});
    s.Walk("CAMINAR_TRAMPA2", "mcGuiaTrampa2", Side::Right);
    s.Say("COMENTA_TRAMPA", T::COMENTA_TRAMPA);
    s.Manual();
    if (objTask* walk = s.Add("CAMINAR_TRAMPA_ESC", "WALK", "ITEM", "")) {
        walk->ItemName = kCage;
        walk->Position = rooms::Word(Side::Right);
    }
    s.Stop("AGACHA_PERFIL", kHero, "AgachaPerfil", 10);
    s.Together("AGACHA_PERFIL");
    s.Show("OCULTA_TRAMPA_ESC", kCage, false);
    s.Gain("GANA_TRAMPA", kTrap);
    s.Face("ORIENTA_RIGHT", Side::Right);
}

// The remote dropped on the cage: the hero presses its buttons and the cage folds its jaws shut;
// it keeps its place, drawn behind whoever walks by, and is now a trap to carry. A second time,
// only a word. The remote stays in the bar: the strong alien's room closes the trap with it.
void DisarmTheCage(objItem* cage) {
    Steps s(cage->AddFriend(kRemote, "", ""));
    s.Decide("DECIDE_DESARMO_JAULA",
             {{"HAVE@DESARMO_JAULA", "COMENTA_LLEVAR"}, {"ELSE", "CAMINAR_TRAMPA"}});
    if (objTask* line = s.Say("COMENTA_LLEVAR", T::COMENTA_LLEVAR))
        line->Position = rooms::Word(Side::Front);
    s.Manual();
    s.Walk("CAMINAR_TRAMPA", "mcGuiaTrampa", Side::Right);
    s.Stop("CHAR_GSTOP_USA_CONTROL1", kHero, "UsaControl1", 10);
    s.Play("CHAR_GPLAY_USA_CONTROL2", kHero, "UsaControl2", 10);
    s.Together("CHAR_GPLAY_USA_CONTROL2");
    s.Play("TRAMPA_ESC_GPLAY_DESARMA", kCage, "Desarma", 10);
    s.Stop("CHAR_GSTOP_USA_CONTROL3", kHero, "UsaControl3", 10);
    // The hero is done once his hand is down, the cage still folding.
    s.Together("CHAR_GSTOP_USA_CONTROL3");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.SetFlag("ADD_DESARMO_JAULA", kDisarmed);
    s.Info("CAMBIA_INFO_TRAMPA_ESC", kCage, T::TRAMPA);
    if (objTask* behind = s.Add("TRAMPA_ESC_ALWAYS_BACKWARD", "ITEM", "ALWAYS_BACKWARD", "true"))
        behind->ItemName = kCage;
}

// The sheet pressed in the bar: its close-up, unless a clock runs, a cut-scene plays or the
// player's hands are tied. The flow belongs to the sheet, so it reads in every room.
void ReadThePaper(objItem* paper) {
    Steps s(paper->AddFriend("INVENTORY", "", ""), "START_INV");
    s.Decide("DECIDE_XX", {{"TIMER_RUNNING", "TEXT"},
                           {"FREE_FLOW_RUNNING", "TEXT"},
                           {"MOUSE_IS_BLOCKED", "TEXT"},
                           {"IS_FROZEN@CURRENT_CHARACTER", "TEXT"},
                           {"MENUSCENE_STATE@DISABLED", "TEXT"},
                           {"ELSE", "SCREEN_CLAVE"}});
    s.Say("TEXT", T::PAPEL_AHORA_NO);
    s.Manual();
    if (objTask* screen = s.Add("SCREEN_CLAVE", "SCREEN", "", "")) {
        screen->MovieName = "mcScreen";
        screen->FrameLabel = "AliensCode1";
    }
}

// Something lying in the corridor: walked to, crouched for, put in the bar; the sheet and the
// tube get their captions once in hand (lying there they have none).
objItem* PickUpHere(objItem* item, Side side, std::optional<rooms::TextId> caption = {}) {
    if (!item) return nullptr;
    rooms::PickUp(item, {.walk = "CAMINAR",
                         .guide = nullptr,
                         .side = side,
                         .reach = rooms::Reach::AgachaPerfil,
                         .flag = nullptr,
                         .hide = nullptr,
                         .gains = {item->ID.c_str()},
                         .captionOf = caption ? item->ID.c_str() : nullptr,
                         .caption = caption});
    return item;
}

// Built after every room's first tables, so that a game saved before keeps its positions; what
// came later in this room comes after the way back, which came first.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom(kScene, "CuartoPrevioFortachon");
    if (!room.scene) return;
    rooms::AddHero(room);
    if (objItem* arrow =
            rooms::AddSilentItem("mcFlechaIzquierda", "FLECHA_IZQUIERDA_CUARTO_PREVIO_FORTACHON")) {
        rooms::ExitArrow(arrow, {rooms::Side::Left, "CUARTO_NAVE_NODRIZA",
                                 "mcFlechaDerecha.mcTarget", std::nullopt});
        rooms::SetCaption(arrow, T::FLECHA_IZQUIERDA);
    }
    if (room.startFlow) StartKit(room);

    PickUpHere(rooms::AddItem("mcControlTrampa", kRemote, T::CONTROL_TRAMPA), Side::Right);
    if (objItem* cage = rooms::AddItem("mcTrampaEsc", kCage, T::TRAMPA_ESC)) {
        ClickTheCage(cage);
        DisarmTheCage(cage);
    }
    if (objItem* trap = rooms::AddItem("mcTrampa", kTrap, T::TRAMPA)) trap->DisableMouse();
    if (objItem* paper = PickUpHere(rooms::AddSilentItem("mcPapel", kPaper), Side::Back, T::PAPEL))
        ReadThePaper(paper);
    PickUpHere(rooms::AddSilentItem("mcServatanaInv", kTube), Side::Left, T::SERVATANA);
    // The way on: the strong alien's room plays its entry (it arms his watch) and shows itself.
    if (objItem* arrow =
            rooms::AddSilentItem("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_PREVIO_FORTACHON")) {
        Steps s(arrow->AddFriend("MOUSE", "", ""));
        s.WalkToTarget("CAMINAR", Side::Right);
        s.Launch("DELAY_INTRO", "DELAY_CUARTO_FORTACHON", "DELAY_CUARTO_FORTACHON_INTRO");
        rooms::SetCaption(arrow, T::FLECHA_DERECHA);
    }
    rooms::LookLine(
        {"mcAuxConsola", "AUX_CONSOLA_CUARTO_PREVIO_FORTACHON", T::CONSOLA, T::CONSOLA_MIRA});
}

}  // namespace

void ZQ_CuartoPrevioFortachonTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom(kScene, "CuartoPrevioFortachon");
    rooms::AnswerLater(room, &LaterAnswers);
}
