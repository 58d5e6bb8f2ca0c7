// CUARTO_AREA51: the yard in front of the Area 51 hangar. The hero starts in the desert outside
// the fence: he photographs the desert with the drone at the security camera, chews the gum and
// sticks it on the photo, digs under the fence to the camera's foot with the shovel, sticks the
// photo over the lens and climbs out inside. In the inner yard he puts the earmuffs on the
// sleeping soldier and types the door code, which the yard chose for this game and shows in the
// hangar's little window (clips/code_rooms.h). Two ways to lose: climbing out in front of the
// camera, and opening the doors while the soldier can hear. The photo is only ever the drone's:
// without it the drone would not leave the yard in the hero's pocket, and the mothership needs it.
// Texts: cuarto_area51.texts.tsv.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clips/code_rooms.h"
#include "engine/engine.h"
#include "game/context.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "rooms/texts/cuarto_area51.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "ui/inventory.h"
#include "world/item.h"
#include "world/scene.h"

namespace {

namespace T = rooms::texts::cuarto_area51;
using rooms::Side;
using rooms::Steps;
using rooms::Wait;

constexpr const char* kHero = rooms::kCurrentCharacter;
constexpr const char* kDelay = "DELAY_CUARTO_AREA51";
constexpr const char* kSoldier = "SOLDIER51";
constexpr const char* kCamera = "CAMERA51";
constexpr const char* kDoors = "DOORS_HANGAR";
constexpr const char* kAlarm = "ALARM51";

objTask* Switch(Steps& s, const char* id, const char* type, const char* item) {
    objTask* t = s.Add(id, type, "", "");
    if (t) t->ItemName = item;
    return t;
}

// The test start: what the park, the map and the alley would have given.
void StartKit(const rooms::Room& room) {
    rooms::StartKit(room, {"SHOVE", "HEADPHONE", "DRONE", "GUM", "TELEPORTER", "PAPEL_AREA"});
    rooms::LaunchEntryFlow(room);
}

// ---- The delay item's flows ----

void Intro(const rooms::Room& room) {
    Steps(room.delay->AddFriend("DELAY_CUARTO_AREA51_INTRO")).Begin();
}

// Both losses: the game-over screen of the case; behind it the yard back to the start of the
// failed stage.
void TheLoss(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_GAME_OVER"));
    s.Begin();
    s.Begin("REINICIA_JUEGO");
    s.Together("REINICIA_JUEGO");
    if (objTask* screen = s.Add("SCREEN_PERDISTE", "SCREEN", "", "")) {
        screen->MovieName = "mcPerdiste";
        screen->FrameLabel = "<AREA51_GAME_OVER>";
    }
    s.Face("ORIENTA_LEFT", Side::Left);
    s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
    if (objTask* face = s.Add("EXPRESION_NORMAL", "EXPRESSION", "PERMANENT", "Normal"))
        face->CharacterName = kHero;
    s.Stop("SOLDIER51_GSTOP_NORMAL", kSoldier, "Normal");
    s.Decide("DECIDE_SURRENDER_CAMERA", {{"HAVE@SURRENDER_CAMERA", "DUMMY_OUTSIDE"},
                                         {"HAVE@LOST_KEYBOARD", "DUMMY_KEYBOARD"},
                                         {"ELSE", "DUMMY_INSIDE"}});
    s.Manual();
    s.Begin("DUMMY_KEYBOARD");
    s.Together("DUMMY_KEYBOARD");
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_KEYBOARD", kHero, "mcGuiaKeyboard");
    s.Stop("DOORS_HANGAR_GSTOP_NORMAL", kDoors, "Normal");
    s.Stop("ALARM51_GSTOP_NORMAL_2", kAlarm, "Normal");
    s.ClearFlag("DROP_LOST_KEYBOARD", "LOST_KEYBOARD");
    s.Manual();
    s.Begin("DUMMY_OUTSIDE");
    s.Together("DUMMY_OUTSIDE");
    s.ClearFlag("DROP_SURRENDER_CAMERA", "SURRENDER_CAMERA");
    s.ClearFlag("DROP_RIGHT_SPOT", "RIGHT_SPOT");
    s.ClearFlag("DROP_OUTSIDE_HOLE", "OUTSIDE_HOLE");
    s.MoveDirect("MUEVE_SOLDIER51_STANDARD_SOLDIER", kSoldier, "mcGuiaStandardSoldier");
    s.Stop("SOLDIER51_GSTOP_NORMAL_2", kSoldier, "Normal");
    s.Stop("ALARM51_GSTOP_NORMAL", kAlarm, "Normal");
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_OUTSIDE", kHero, "mcGuiaOutside");
    s.Gain("GANA_SHOVE", "SHOVE");
    s.Show("OCULTA_HOLE_DESERT", "HOLE_DESERT", false);
    s.Show("OCULTA_HOLE_HANGAR", "HOLE_HANGAR", false);
    s.Show("OCULTA_FLECHA_ARRIBA_CAMERA", "FLECHA_ARRIBA_CAMERA", false);
    s.Decide("DECIDE_PHOTO_GUM", {{"HAVE@PHOTO_GUM", "GANA_PHOTO_DESERT"}, {"ELSE", rooms::kNada}});
    s.Manual();
    s.Gain("GANA_PHOTO_DESERT", "PHOTO_DESERT");
    s.Manual();
    s.Begin("DUMMY_INSIDE");
    s.Together("DUMMY_INSIDE");
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_INSIDE_AREA51", kHero, "mcGuiaInsideArea51");
    s.Gain("GANA_HEADPHONE", "HEADPHONE");
    s.Together("SCREEN_PERDISTE");
    s.Add("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", "");
}

// Digging under the fence: the hero sinks into the sand and comes up, hidden, at the camera's
// foot; from there only the camera's up arrow answers a click, and the bar stays free.
void DigHole(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_DIG_HOLE"));
    s.Begin();
    s.Walk("CAMINAR_OUTSIDE", "mcGuiaOutside", Side::Left);
    s.Together("CAMINAR_OUTSIDE");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Lose("PIERDE_SHOVE", "SHOVE");
    s.Show("MUESTRA_HOLE_DESERT", "HOLE_DESERT", true);
    if (objTask* mask = s.Add("ACTIVA_VANTOR_MASK", "MASK", "START", "mcVantor"))
        mask->MovieName = "mcMaskHole";
    s.Play("CHAR_GPLAY_DIG_HOLE", kHero, "DigHole");
    s.Together("CHAR_GPLAY_DIG_HOLE");
    s.Show("OCULTA_CURRENT_CHARACTER", kHero, false);
    s.Begin("DUMMY_DIG");
    s.Together("DUMMY_DIG");
    if (objTask* move = s.MoveDirect("MUEVE_CURRENT_CHARACTER_CAMERA", kHero, "mcGuiaCamera"))
        move->FramesAtEnd = 25;
    s.Show("MUESTRA_HOLE_HANGAR", "HOLE_HANGAR", true, 10);
    s.Chain();
    s.SetFlag("ADD_RIGHT_SPOT", "RIGHT_SPOT");
    s.Show("MUESTRA_FLECHA_ARRIBA_CAMERA", "FLECHA_ARRIBA_CAMERA", true);
    s.Together("MUESTRA_FLECHA_ARRIBA_CAMERA");
    if (objTask* block = s.Add("MOUSE_DISABLED", "MOUSE_STATE", "DISABLED", "")) {
        block->WalkBlocked = true;
        block->MenuSceneBlocked = true;
        block->EnabledMenuItems = "FLECHA_ARRIBA_CAMERA";
        block->InventoryBlocked = false;
        block->SceneDragBlocked = false;
        block->InventoryDragBlocked = false;
    }
    s.Add("DESACTIVA_MASK_VANTOR", "MASK", "END", "mcVantor");
}

// Caught at the camera: the hero climbs out in its sight, the alarm, the soldier, hands up.
void CaughtAtTheCamera(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_PIERDE_CAMERA"));
    s.Begin();
    s.SetFlag("ADD_SURRENDER_CAMERA", "SURRENDER_CAMERA");
    s.Together("ADD_SURRENDER_CAMERA");
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_CAMERA_2", kHero, "mcGuiaCamera");
    s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
    s.Play("CHAR_GPLAY_RISE_HOLE", kHero, "RiseHole");
    s.Chain();
    s.Begin("DUMMY_MASK", 15);
    s.Together("DUMMY_MASK");
    s.Play("ALARM51_GPLAY_SOUND", kAlarm, "Sound");
    s.Begin("DUMMY_HALT_CAMERA", 15);
    s.Together("DUMMY_HALT_CAMERA");
    s.MoveDirect("MUEVE_SOLDIER51_SOLDIER_CAMERA", kSoldier, "mcGuiaSoldierCamera");
    s.Play("SOLDIER51_GPLAY_HALT", kSoldier, "Halt");
    s.Chain();
    s.Play("CHAR_GPLAY_SURRENDER", kHero, "Surrender", 25);
    s.Together("CHAR_GPLAY_SURRENDER");
    if (objTask* set = s.Add("SET_AREA51_GAME_OVER", "VARIABLE", "SET", "AREA51_GAME_OVER"))
        set->Value = "Area51Camera";
    s.Launch("DELAY_GAME_OVER", kDelay, "DELAY_GAME_OVER");
}

// The right code typed: the doors slide open; the soldier sleeps on in his earmuffs, or wakes.
void OpenTheDoors(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_OPEN_DOOR"));
    s.Begin();
    s.Together("BEGIN");
    if (objTask* mask = s.Add("ACTIVA_DOORS_HANGAR_MASK", "MASK", "START", "mcDoorsHangar"))
        mask->MovieName = "mcArea51Mask";
    s.Begin("DUMMY_HIDE", 1);
    s.Chain();
    s.Play("DOORS_HANGAR_GPLAY_OPEN", kDoors, "Open");
    s.Decide("DECIDE_PUT_PHONE", {{"HAVE@PUT_PHONE", "DUMMY_PASS"}, {"ELSE", "DUMMY_SOUND_ALARM"}});
    s.Manual();
    s.Begin("DUMMY_SOUND_ALARM");
    s.Together("DUMMY_SOUND_ALARM");
    s.SetFlag("ADD_LOST_KEYBOARD", "LOST_KEYBOARD");
    s.Begin("DUMMY_HALT", 10);
    s.Together("DUMMY_HALT");
    s.Play("SOLDIER51_GPLAY_HALT", kSoldier, "Halt");
    s.Play("CHAR_GPLAY_SURRENDER", kHero, "Surrender");
    s.Chain();
    s.Begin("DUMMY_LOSE", 30);
    s.Together("DUMMY_LOSE");
    if (objTask* set = s.Add("SET_AREA51_GAME_OVER", "VARIABLE", "SET", "AREA51_GAME_OVER"))
        set->Value = "Area51Door";
    s.Launch("DELAY_GAME_OVER", kDelay, "DELAY_GAME_OVER");
    s.Manual();
    s.Begin("DUMMY_PASS");
    s.Together("DUMMY_PASS");
    s.Say("TEXT", T::TRIUNFO);
    Switch(s, "DISABLE_EVENTS_KEYBOARD_AREA51", "DISABLE", "KEYBOARD_AREA51");
    s.Show("MUESTRA_FLECHA_ARRIBA_CUARTO_AREA51", "FLECHA_ARRIBA_CUARTO_AREA51", true);
}

// The prepared photo stuck over the lens from below.
void GluePhoto(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_GLUE_PHOTO"));
    s.Begin();
    s.Together("BEGIN");
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_CAMERA", kHero, "mcGuiaCamera");
    s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
    s.Play("CHAR_GPLAY_PHOTO_CAMERA", kHero, "PhotoCamera");
    s.Begin("DUMMY_PHOTO", 10);
    s.Chain();
    s.SetFlag("ADD_PUTPHOTO", "PUTPHOTO");
    s.Together("ADD_PUTPHOTO");
    s.Lose("PIERDE_PHOTO_DESERT", "PHOTO_DESERT");
    Switch(s, "DISABLE_EVENTS_CAMERA51", "DISABLE", kCamera);
}

// ---- The yard's items ----

// The floor: before the climb the hero walks only on the desert, afterwards only in the yard.
void TerrainWalk(objItem* terrain) {
    objFriend* flow = rooms::FindFlow(terrain, "MOUSE");
    if (!flow) return;
    // The kit's walk becomes the zones' branch target.
    for (objTask* task : flow->Tasks)
        if (task && task->ID == "CAMINAR") task->ParentNames.clear();
    flow->StartTask = nullptr;
    Steps s(flow);
    s.Begin();
    s.Decide("DECIDE_AREA51_AM", {{"MOUSE_OVER_MOVIE@mcArea51AM;HAVE@ON_AREA_51", "CAMINAR"},
                                  {"MOUSE_OVER_MOVIE@mcArea51AM;DONTHAVE@ON_AREA_51", rooms::kNada},
                                  {"MOUSE_OVER_MOVIE@mcDesert51AM;HAVE@ON_AREA_51", rooms::kNada},
                                  {"MOUSE_OVER_MOVIE@mcDesert51AM;DONTHAVE@ON_AREA_51", "CAMINAR"},
                                  {"ELSE", rooms::kNada}});
}

void PickUpHere(objItem* item, const char* id, std::optional<rooms::TextId> caption) {
    if (!item) return;
    rooms::PickUp(item, {.walk = "CAMINAR",
                         .guide = nullptr,
                         .side = Side::Back,
                         .reach = rooms::Reach::AgachaEspalda,
                         .flag = nullptr,
                         .hide = nullptr,
                         .gains = {id},
                         .captionOf = caption ? id : nullptr,
                         .caption = caption});
}

// The drone on the camera: the desert photographed from the camera's own point of view.
void DronePhoto(objItem* camera) {
    Steps s(camera->AddFriend("DRONE", "", ""));
    s.Begin();
    s.Decide("DECIDE_AQUIRED_CONTROL",
             {{"DONTHAVE@OUTSIDE_HOLE;DONTHAVE@PHOTO_51_TAKEN", "DECIDE_RIGHT_SPOT"},
              {"HAVE@OUTSIDE_HOLE;HAVE@PHOTO_51_TAKEN", "TEXT"},
              {"HAVE@PHOTO_51_TAKEN", "PANEL_3"},
              {"ELSE", rooms::kNada}});
    s.Manual();
    s.Say("TEXT", T::YA_LO_HICIMOS);
    s.Manual();
    s.Say("PANEL_3", T::YA_NO_HACE_FALTA);
    s.Manual();
    s.Decide("DECIDE_RIGHT_SPOT", {{"HAVE@RIGHT_SPOT", "PANEL_2"}, {"ELSE", "DUMMY_TAKE_PHOTO"}});
    s.Manual();
    s.Say("PANEL_2", T::DESDE_AQUI_NO);
    s.Manual();
    s.Begin("DUMMY_TAKE_PHOTO");
    s.Walk("CAMINAR_DRONNER", "mcGuiaDronner", Side::Left);
    s.Together("CAMINAR_DRONNER");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Play("CHAR_GPLAY_GUIDE_DRONE", kHero, "GuideDrone");
    s.Chain();
    s.Play("CAMERA51_GPLAY_SHOT", kCamera, "Shot");
    s.Play("CHAR_GPLAY_GUIDE_DRONE2", kHero, "GuideDrone2");
    s.Gain("GANA_PHOTO_DESERT", "PHOTO_DESERT");
    s.SetFlag("ADD_PHOTO_51_TAKEN", "PHOTO_51_TAKEN");
}

void PhotoOnTheCamera(objItem* camera) {
    Steps s(camera->AddFriend("PHOTO_DESERT", "", ""));
    s.Begin();
    s.Decide("DECIDE_PHOTO_GUM", {{"HAVE@PHOTO_GUM", "DUMMY_PHOTO_GUM"}, {"ELSE", "TEXT"}});
    s.Manual();
    s.Begin("DUMMY_PHOTO_GUM");
    s.Decide("DECIDE_RIGHT_SPOT", {{"HAVE@RIGHT_SPOT", "DUMMY_RIGHT_SPOT"}, {"ELSE", "PANEL_2"}});
    s.Manual();
    s.Begin("DUMMY_RIGHT_SPOT");
    s.Launch("DELAY_GLUE_PHOTO", kDelay, "DELAY_GLUE_PHOTO");
    s.Manual();
    s.Say("PANEL_2", T::CRUZAR_PRIMERO);
    s.Manual();
    s.Say("TEXT", T::FOTO_SIN_CHICLE);
}

void GumMenu(objItem* gum) {
    Steps s(gum->AddFriend("INVENTORY", "", ""), "START_INV");
    s.Decide("DECIDE_MENU", {{"HAVE@CHEWED", "DELIVER"}, {"ELSE", "MENU1"}});
    rooms::VerbMenu(s, "MENU1", rooms::MenuKind::Inventory,
                    {{T::MENU_MASTICAR, "GUM_CHEWED"}, {T::MENU_AGARRAR, "DRAG_ACTION"}});
    s.Manual();
    s.GraphLabel("GUM_CHEWED", "GUM", "Chewed");
    s.Together("GUM_CHEWED");
    s.Info("CAMBIA_INFO_GUM", "GUM", T::GUM_CHEWED);
    s.SetFlag("ADD_CHEWED", "CHEWED");
    s.Manual();
    s.Add("DELIVER", "CLICK_INVENTORY", "", "");
}

void PhotoMenu(objItem* photo) {
    Steps s(photo->AddFriend("INVENTORY", "", ""), "START_INV");
    s.Decide("DECIDE_MENU", {{"HAVE@PHOTO_GUM", "MENU2"}, {"ELSE", "MENU1"}});
    rooms::VerbMenu(s, "MENU1", rooms::MenuKind::Inventory,
                    {{T::MENU_MIRAR, "SCREEN_SCREEN51"}, {T::MENU_AGARRAR, "DRAG_ACTION"}});
    s.Manual();
    if (objTask* screen = s.Add("SCREEN_SCREEN51", "SCREEN", "", "")) {
        screen->MovieName = "mcScreen";
        screen->FrameLabel = "Screen51";
    }
    s.Manual();
    rooms::VerbMenu(s, "MENU2", rooms::MenuKind::Inventory,
                    {{T::MENU_MIRAR, "SCREEN_SCREEN51_2"}, {T::MENU_AGARRAR, "DRAG_ACTION"}});
    s.Manual();
    if (objTask* screen = s.Add("SCREEN_SCREEN51_2", "SCREEN", "", "")) {
        screen->MovieName = "mcScreen";
        screen->FrameLabel = "Screen51Gum";
    }
}

void GumOnThePhoto(objItem* photo) {
    Steps s(photo->AddFriend("GUM", "", ""), "START_INV");
    s.Begin();
    s.Decide("DECIDE_CHEWED", {{"HAVE@CHEWED", "DUMMY_COMBINE"}, {"ELSE", "TEXT"}});
    s.Manual();
    s.Begin("DUMMY_COMBINE");
    s.Together("DUMMY_COMBINE");
    s.GraphLabel("PHOTO_DESERT_GUM", "PHOTO_DESERT", "Gum");
    s.Info("CAMBIA_INFO_PHOTO_DESERT", "PHOTO_DESERT", T::PHOTO_GUM);
    s.Lose("PIERDE_GUM", "GUM");
    s.SetFlag("ADD_PHOTO_GUM", "PHOTO_GUM");
    s.Manual();
    s.Say("TEXT", T::PRIMERO_OTRA_COSA);
}

void ClimbOut(objItem* arrow) {
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.Begin();
    s.Decide("DECIDE_PUTPHOTO", {{"HAVE@PUTPHOTO", "DUMMY_SUCESS"}, {"ELSE", "DUMMY_FAIL"}});
    s.Manual();
    s.Begin("DUMMY_SUCESS");
    s.Together("DUMMY_SUCESS");
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_CAMERA", kHero, "mcGuiaCamera");
    s.Show("MUESTRA_CURRENT_CHARACTER", kHero, true);
    s.Play("CHAR_GPLAY_RISE_HOLE", kHero, "RiseHole");
    s.Add("MOUSE_ENABLED", "MOUSE_STATE", "ENABLED", "");
    s.Together("CHAR_GPLAY_RISE_HOLE");
    s.Show("OCULTA_FLECHA_ARRIBA_CAMERA", "FLECHA_ARRIBA_CAMERA", false);
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_INSIDE_AREA51", kHero, "mcGuiaCamera");
    s.Face("ORIENTA_RIGHT", Side::Left);
    s.Show("MUESTRA_FLECHA_IZQUIERDA_TWEEN", "FLECHA_IZQUIERDA_TWEEN", true);
    s.SetFlag("ADD_ON_AREA_51", "ON_AREA_51");
    if (objTask* back = s.Add("HOLE_DESERT_ALWAYS_BACKWARD", "ITEM", "ALWAYS_BACKWARD", "true"))
        back->ItemName = "HOLE_DESERT";
    Switch(s, "DISABLE_EVENTS_CAMERA51", "DISABLE", kCamera);
    s.Show("OCULTA_AUX_DIG", "AUX_DIG", false);
    s.ClearFlag("DROP_RIGHT_SPOT", "RIGHT_SPOT");
    s.SetFlag("ADD_OUTSIDE_HOLE", "OUTSIDE_HOLE");
    s.Manual();
    s.Begin("DUMMY_FAIL");
    s.Launch("DELAY_PIERDE_CAMERA", kDelay, "DELAY_PIERDE_CAMERA");
}

void EarmuffsOnTheSoldier(objItem* soldier) {
    Steps s(soldier->AddFriend("HEADPHONE", "", ""));
    s.Begin();
    s.Walk("CAMINAR_SOLDIER", "mcGuiaHeadphone", Side::Left);
    s.Together("CAMINAR_SOLDIER");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Play("CHAR_GPLAY_PHONE_SOLDIER", kHero, "PhoneSoldier");
    s.Begin("DUMMY_PUT_PHONE", 5);
    s.Together("DUMMY_PUT_PHONE");
    s.SetFlag("ADD_PUT_PHONE", "PUT_PHONE");
    s.Lose("PIERDE_HEADPHONE", "HEADPHONE");
}

// The door keypad: four digits, as many as the code has.
void Keypad(objItem* keypad) {
    Steps s(keypad->AddFriend("MOUSE", "", ""));
    s.WalkToTarget("CAMINAR_BRUJA", Side::Back);
    s.Stop("CHAR_GSTOP_ESTIRA_MANO_ESPALDA_BRUJA", kHero, "EstiraManoEspalda", 10);
    if (objTask* screen = s.Add("SCREEN_NORMAL_BRUJA", "SCREEN", "", "")) {
        screen->MovieName = "mcIngresoCodigo";
        screen->FrameLabel = "Teclado";
        screen->CodeDigits = 4;
    }
    s.Face("ORIENTA_BACK_BRUJA", Side::Back);
    s.Decide("DECIDE_CLAVE_INGRESADA",
             {{"DYNVAR@CLAVE_INGRESADA=Main.Root.mcCuartoArea51.mcSolucion", "DELAY_OPEN_DOOR"},
              {"ELSE", "PANEL_2"}});
    s.Manual();
    s.Launch("DELAY_OPEN_DOOR", kDelay, "DELAY_OPEN_DOOR");
    s.Manual();
    s.Say("PANEL_2", T::CLAVE_EQUIVOCADA);
}

// Into the inner yard: the view closes in on it and stays there; the hero, who came along the
// fence going left, keeps facing left.
void IntoTheInnerYard(objItem* arrow) {
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.ZoomDirect("ZOOM_DIRECT", "mcZoom", 0);
    s.Together("ZOOM_DIRECT");
    s.MoveDirect("MUEVE_CURRENT_CHARACTER_INSIDE_AREA51", kHero, "mcGuiaInsideArea51");
    s.Show("OCULTA_FLECHA_IZQUIERDA_TWEEN", "FLECHA_IZQUIERDA_TWEEN", false);
    s.Face("ORIENTA_LEFT", Side::Left);
}

void ToTheHangar(objItem* arrow) {
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.WalkToTarget("CAMINAR", Side::Back);
    s.ChangeScene("A_CUARTO_HANGAR51", "CUARTO_HANGAR51", Side::Back, "mcGuiaHangar");
}

void LaterAnswers();

// A flow that runs or waits to start and has still to put the item into the bar (a trade saved
// half way: its flag set at its start, the item given at its end).
bool StillToGive(const std::string& id) {
    const TasksState& t = Engine::tasks();
    std::vector<const objFriend*> flows(t.FreeFlows.begin(), t.FreeFlows.end());
    flows.push_back(t.curFlowFriend);
    flows.push_back(Engine::world().FriendToLunch);
    for (const objFriend* flow : flows)
        if (flow)
            for (const objTask* task : flow->Tasks)
                if (task && task->Type == "INVENTORY" && task->Subtype == "ITEM" &&
                    task->val == "ADD" && task->ItemName == id && task->State != 3)
                    return true;
    return false;
}

// The park's two trades give the yard's earmuffs and gum. A game saved before the yard held
// them got nothing from the trades then: continued, it finds them in the bar as a new game has
// them. A game saved since carries them already, or has spent them here, or is saved in the
// middle of a trade that gives them yet.
void TradedBeforeTheYard() {
    const struct {
        const char* traded;  // the park's flag of the trade
        const char* item;
        const char* spent;  // the yard's flag once the item has left the bar for good
    } trades[] = {{"DIO_ABRIGO_PARQUE", "HEADPHONE", "PUT_PHONE"},
                  {"AGARRO_CHICLE_PARQUE", "GUM", "PHOTO_GUM"}};
    for (const auto& t : trades) {
        if (!Engine::HaveAction(t.traded) || Engine::HaveAction(t.spent)) continue;
        objItem* item = Engine::FindItem(t.item);
        if (!item || item->InInventory || StillToGive(t.item)) continue;
        game::WriteLog(std::string("Juego grabado antes del patio de Area 51: ") + t.item +
                       " pasa al inventario por " + t.traded);
        ui::AddItem(item);
    }
}

}  // namespace

// The room's own items only: the rest is built in the later pass below, after every room's first
// tables, so that a game saved before this room was built keeps the positions of what it saved.
void ZQ_CuartoArea51Tasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom("CUARTO_AREA51", "CuartoArea51");
    rooms::AnswerLater(room, &LaterAnswers);
    rooms::OnContinue(room, &TradedBeforeTheYard);
}

namespace {

void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom("CUARTO_AREA51", "CuartoArea51");
    if (!room.scene || !room.delay || !room.startFlow) return;
    room.scene->MultiCharacter = true;
    room.scene->ProximityPercent = 40;
    StartKit(room);
    Intro(room);
    TheLoss(room);
    OpenTheDoors(room);
    DigHole(room);
    CaughtAtTheCamera(room);
    GluePhoto(room);
    if (objItem* terrain = rooms::RoomOf(room.scene, "CuartoArea51").terrain) TerrainWalk(terrain);

    rooms::AddHero(room);
    rooms::AddProp("mcHangar", "HANGAR");
    if (objItem* soldier = rooms::AddProp("mcSoldier51", kSoldier)) {
        rooms::Disguise(soldier, {{"mcGraph.mcPhoneHead", "HAVE@PUT_PHONE"},
                                  {"mcGraph.mcSoldierBed", "DONTHAVE@SURRENDER_CAMERA"}});
        EarmuffsOnTheSoldier(soldier);
    }
    rooms::AddProp("mcWheelBox", "WHEEL_BOX");
    rooms::AddProp("mcGreatBox", "GREAT_BOX");
    if (objItem* camera = rooms::AddProp("mcCamera51", kCamera)) {
        rooms::Disguise(camera, {{"mcGraph.mcPhotoCamera", "HAVE@PUTPHOTO"}});
        DronePhoto(camera);
        PhotoOnTheCamera(camera);
    }
    PickUpHere(rooms::AddSilentItem("mcShove", "SHOVE"), "SHOVE", T::SHOVE);
    if (objItem* spot = rooms::AddProp("mcAuxDig", "AUX_DIG")) {
        Steps s(spot->AddFriend("SHOVE", "", ""));
        s.Begin();
        s.Launch("DELAY_DIG_HOLE", kDelay, "DELAY_DIG_HOLE");
    }
    rooms::AddProp("mcHoleDesert", "HOLE_DESERT");
    rooms::AddProp("mcHoleHangar", "HOLE_HANGAR");
    PickUpHere(rooms::AddItem("mcHeadphone", "HEADPHONE", T::HEADPHONE), "HEADPHONE", std::nullopt);
    rooms::AddProp("mcFence", "FENCE");
    if (objItem* keypad = rooms::AddSilentItem("mcKeyboardArea51", "KEYBOARD_AREA51"))
        Keypad(keypad);
    if (objItem* photo = rooms::AddItem("mcPhotoDesert", "PHOTO_DESERT", T::PHOTO_DESERT)) {
        PickUpHere(photo, "PHOTO_DESERT", std::nullopt);
        PhotoMenu(photo);
        GumOnThePhoto(photo);
    }
    if (objItem* gum = rooms::AddSilentItem("mcGum", "GUM")) {
        PickUpHere(gum, "GUM", T::GUM);
        GumMenu(gum);
    }
    if (objItem* up = rooms::AddSilentItem("mcFlechaArribaCamera", "FLECHA_ARRIBA_CAMERA"))
        ClimbOut(up);
    rooms::AddProp("mcWindowCode", "WINDOW_CODE");
    rooms::AddProp("mcDoorsHangar", kDoors);
    if (objItem* left = rooms::AddSilentItem("mcFlechaIzquierdaTween", "FLECHA_IZQUIERDA_TWEEN"))
        IntoTheInnerYard(left);
    rooms::AddProp("mcAlarm51", kAlarm);
    if (objItem* up = rooms::AddSilentItem("mcFlechaArriba", "FLECHA_ARRIBA_CUARTO_AREA51"))
        ToTheHangar(up);
    if (objItem* corner = rooms::AddSilentItem("mcFlechaArribaIzquierda",
                                               "FLECHA_ARRIBA_IZQUIERDA_CUARTO_AREA51"))
        corner->AddFriend("MOUSE", "", "");

    rooms::AddSortRule("CUARTO_AREA51", "RULE_BIG_BARREL",
                       {"WHEEL_BOX", "GREAT_BOX", kSoldier, "FLECHA_ARRIBA_CAMERA", "HOLE_HANGAR",
                        "FLECHA_ARRIBA_CUARTO_AREA51", "FLECHA_IZQUIERDA_TWEEN", kCamera, kDoors,
                        "KEYBOARD_AREA51", "WINDOW_CODE", kAlarm, "HANGAR", "FENCE", "HOLE_DESERT"},
                       true);
    // The photo is the drone's: it never lies in the yard to be picked up.
    rooms::HideClips(room, {"mcHoleHangar", "mcHoleDesert", "mcZoom", "mcFlechaArriba",
                            "mcFlechaArribaCamera", "mcArea51Mask", "mcFlechaIzquierdaTween",
                            "mcArea51AM", "mcDesert51AM", "mcMaskHole", "mcPhotoDesert"});

    // The window item's registration put its graph back on its first frame: the window shows the
    // chosen code again.
    if (room.scene->Movie && clips::Area51Door().show) clips::Area51Door().show(*room.scene->Movie);

    rooms::SetCaptions(room.scene, {
                                       {"KEYBOARD_AREA51", T::KEYBOARD_CAPTION},
                                       {"FLECHA_ARRIBA_CAMERA", T::SALIR_HOYO_CAPTION},
                                       {"FLECHA_IZQUIERDA_TWEEN", T::PATIO_CAPTION},
                                       {"FLECHA_ARRIBA_CUARTO_AREA51", T::HANGAR_CAPTION},
                                   });
}

}  // namespace
