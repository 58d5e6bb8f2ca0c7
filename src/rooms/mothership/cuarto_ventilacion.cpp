// CUARTO_VENTILACION: the mothership's air plant, the last room of free play, between the
// television room (left) and the cockpit (the right door). The fight with the alien leader is
// prepared in advance: the statue set on its spot and climbed, the plunger stuck high on the
// wall and the magnet on the plunger. The machine's keys open its pipe and the door: the leader
// walks in, the magnet tears his helmet off, and while he threatens the hero (a free flow: his
// line is the player's window) the drone dropped on the plunger spot strikes his bare head.
// The drone on the helmet, the crouch and no reaction at all each end in the loss flow, which
// puts the fight back. Beaten, the leader lies down; the formula poured into the machine fills
// the ship with a purple toxin, he turns into a lizard and the hero walks out to the cockpit.
// The room's clip chooses the machine's code (clips/code_rooms.h); no flow asks for it.
// Texts: cuarto_ventilacion.texts.tsv.
#include <string>
#include <tuple>

#include "engine/engine.h"
#include "game/context.h"
#include "rooms/families.h"
#include "rooms/room_classes.h"
#include "rooms/texts/cuarto_ventilacion.h"
#include "tasks/task.h"
#include "world/item.h"

namespace {

namespace T = rooms::texts::cuarto_ventilacion;
using rooms::Side;
using rooms::Steps;
using rooms::Wait;

constexpr const char* kScene = "CUARTO_VENTILACION";
constexpr const char* kHero = rooms::kCurrentCharacter;
constexpr const char* kLeader = "ALIEN_LIDER_CUARTO_VENTILACION";
constexpr const char* kDelay = "DELAY_CUARTO_VENTILACION";
constexpr const char* kDoor = "RIGHT_DOOR";
constexpr const char* kStatue = "ALIEN_STATUE";
constexpr const char* kMachine = "AIR_PURIFIER";
constexpr const char* kWallPlunger = "PLUNGER_WALL";
constexpr const char* kStatueSpot = "AUX_STATUE";
constexpr const char* kDroneSpot = "AUX_PLUNGER";
constexpr const char* kDownArrow = "FLECHA_ABAJO";
constexpr const char* kCrouchArrow = "FLECHA_ABAJO_VANTOR";
constexpr const char* kMachineSpot = "AUX_AIR_MACHINE";
constexpr const char* kDroneModel = "DRONE_MODEL";
constexpr const char* kPistol = "ALIEN_PISTOL";
constexpr const char* kDroneLost = "DRONE_MODEL_LOST";
constexpr const char* kKeys = "AUX_KEYBOARD_AIR";
constexpr const char* kPurpleAir = "PURPLE_AIR";
constexpr const char* kLeaderDown = "LEADER_DOWN";
constexpr const char* kWallSpot = "AUX_TOOLS";
constexpr const char* kLeft = "FLECHA_IZQUIERDA_CUARTO_VENTILACION";

objTask* Expression(Steps& s, const char* id, const char* expression, bool permanent = false) {
    objTask* face = s.Add(id, "EXPRESSION", permanent ? "PERMANENT" : "", expression);
    if (face) face->ItemName = kHero;
    return face;
}

objTask* Mask(Steps& s, const char* id, const char* clip, const char* mask) {
    objTask* t = s.Add(id, "MASK", mask ? "START" : "END", clip);
    if (t && mask) t->MovieName = mask;
    return t;
}

objTask* FreeInput(Steps& s, const char* id = "MOUSE_ENABLED") {
    return s.Add(id, "MOUSE_STATE", "ENABLED", "");
}

// Input limits (MOUSE_STATE DISABLED): no walking; clicks only on `clicks`, drops onto scene
// items only onto `drops` (";" between names); the bar usable or blocked.
objTask* Limits(Steps& s, const char* id, const std::string& clicks, const char* drops,
                bool barBlocked, const char* refusedDrops = "") {
    objTask* block = s.Add(id, "MOUSE_STATE", "DISABLED", "");
    if (!block) return nullptr;
    block->WalkBlocked = true;
    block->MenuSceneBlocked = true;
    block->EnabledMenuItems = clicks;
    block->DisabledMenuItems = "";
    block->InventoryBlocked = barBlocked;
    block->EnabledInventoryItems = "";
    block->DisabledInventoryItems = "";
    block->SceneDragBlocked = true;
    block->EnabledSceneDragItems = drops;
    block->DisabledSceneDragItems = refusedDrops;
    block->InventoryDragBlocked = barBlocked;
    block->EnabledInventoryDragItems = "";
    block->DisabledInventoryDragItems = "";
    return block;
}

// Nothing accepted: no clicks but on the (hidden) crouch arrow, the bar blocked, no drops.
objTask* NothingAccepted(Steps& s, const char* id) {
    return Limits(s, id, kCrouchArrow, "", true);
}

// The fight's limits: clicks on the crouch arrow and the drone spot, the bar usable, drops onto
// scene items only onto the drone spot once the threat has begun (`dropOnSpot`).
objTask* FightInput(Steps& s, const char* id, bool dropOnSpot) {
    const std::string clicks = std::string(kCrouchArrow) + ";" + kDroneSpot;
    return Limits(s, id, clicks, dropOnSpot ? kDroneSpot : "", false,
                  dropOnSpot ? "" : kMachineSpot);
}

objTask* Screen(Steps& s, const char* id, const char* label) {
    objTask* screen = s.Add(id, "SCREEN", "", "");
    if (screen) {
        screen->MovieName = "mcPerdiste";
        screen->FrameLabel = label;
    }
    return screen;
}

// A pause of `frames` after the step it hangs from.
objTask* Pause(Steps& s, const char* id, int frames) {
    return s.Begin(id, frames);
}

// The leader's label, at his second spot while the statue stands ("<label>2"), played
// without a wait on what follows: `frames` after it starts, the steps go on from the pause
// returned.
objTask* LeaderPlays(Steps& s, const char* label, const char* pause, int frames) {
    const std::string l(label);
    const std::string atStatue = "LUNCHER_" + l + "2";
    const std::string alone = "LUNCHER_" + l;
    s.Decide(("DECIDE_STATUE_VISIBLE_" + l).c_str(),
             {{"HAVE@STATUE_VISIBLE", atStatue.c_str()}, {"ELSE", alone.c_str()}});
    s.Manual();
    s.Luncher(atStatue.c_str());
    s.Chain();
    s.Play(("ALIEN_LIDER_GPLAY_" + l + "2").c_str(), kLeader, (l + "2").c_str());
    s.Manual();
    s.Luncher(alone.c_str());
    s.Chain();
    s.Play(("ALIEN_LIDER_GPLAY_" + l).c_str(), kLeader, label);
    s.Manual();
    objTask* after = Pause(s, pause, frames);
    if (after) {
        after->AddFinishParent(atStatue);
        after->AddFinishParent(alone);
    }
    s.Chain();
    return after;
}

objTask* Launch(Steps& s, const char* id, const char* flow) {
    return s.Launch(id, kDelay, flow);
}

// The hero turned to ashes by a shot; the loss follows.
void Ashes(Steps& s, const std::string& n) {
    s.Play(("CHAR_GPLAY_BECOME_ASHES" + n).c_str(), kHero, "BecomeAshes", 25);
    s.Chain();
    Launch(s, ("DELAY_GAME_OVER" + n).c_str(), "DELAY_GAME_OVER");
}

// The test start: everything the rooms before give for this one.
void StartKit(const rooms::Room& room) {
    rooms::StartKit(room, {"PLUNGER", "MAGNET", "ESTATUA_INV", "POISON", "DRONE", "PAPEL"});
}

// ---- The delay item's flows ----

// The keys pressed: the pipe and the door open and the leader walks in, to his spot in front
// of the statue when it stands; then his threat runs beside the player's input.
void TheLeaderComesIn(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_LIZARD_ATTACK"));
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag("ADD_LIDER_STOPPED", "LIDER_STOPPED");
    // A reaction left over from before the fight (an old save) never spares the hero his threat.
    s.ClearFlag("DROP_REACTED_TO_LIDER", "REACTED_TO_LIDER");
    s.Play("AIR_PURIFIER_GPLAY_OPEN_PIPE", kMachine, "OpenPipe", 20);
    s.Chain();
    s.Play("RIGHT_DOOR_GPLAY_OPEN", kDoor, "Open");
    s.Together("RIGHT_DOOR_GPLAY_OPEN");
    if (objTask* music = s.PlaySound("START_PSICOSIS", "psicosis")) music->StopAllSounds = false;
    Expression(s, "EXPRESION_ASUSTADO", "Asustado");
    s.Chain();
    if (objTask* move = s.Add("MUEVE_ALIEN_LIDER", "MOVE", "ITEM", "")) {
        move->ItemName = kLeader;
        move->TargetMovieName = "mcGuiaGoPilot";
        move->MoveMode = "DIRECT";
    }
    Mask(s, "ACTIVA_LIDER_MASK", "mcAlienLider", "mcMaskLeader");
    s.Decide("DECIDE_STATUE_VISIBLE",
             {{"HAVE@STATUE_VISIBLE", "MOUSE_DISABLED"}, {"ELSE", "MUESTRA_ALIEN_LIDER_2"}});
    s.Manual();
    NothingAccepted(s, "MOUSE_DISABLED");
    s.Together("MOUSE_DISABLED");
    s.Show("MUESTRA_ALIEN_LIDER", kLeader, true);
    if (objTask* walk = s.Walk("CAMINAR_ALIEN_LIDER_2", "mcGuiaStatue2", Side::Left))
        walk->CharacterMovieName = "mcAlienLider";
    s.Manual();
    s.Show("MUESTRA_ALIEN_LIDER_2", kLeader, true);
    s.Together("MUESTRA_ALIEN_LIDER_2");
    if (objTask* walk = s.Walk("CAMINAR_ALIEN_LIDER", "mcGuiaStatue", Side::Left))
        walk->CharacterMovieName = "mcAlienLider";
    s.Manual();
    if (objTask* unmask = Mask(s, "DESACTIVA_LIDER_MASK", "mcAlienLider", nullptr)) {
        unmask->FramesAtEnd = 20;
        unmask->AddFinishParent("CAMINAR_ALIEN_LIDER");
        unmask->AddFinishParent("CAMINAR_ALIEN_LIDER_2");
    }
    if (objTask* talk = s.Add("FREE_FLOW_LIDER_TALK", "FREE_FLOW", "START", "")) {
        talk->ItemName = kDelay;
        talk->FriendToLunch = "DELAY_LIDER_TALK";
    }
}

// The threat, run beside the player's input: the magnet (if fixed) takes the helmet first; the
// leader's line is the window; without a reaction by its end, he shoots.
void TheThreat(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_LIDER_TALK"));
    s.Begin();
    s.Together("BEGIN");
    FightInput(s, "MOUSE_DISABLED", false);
    s.Decide("DECIDE_PUT_MAGNET",
             {{"HAVE@PUT_MAGNET", "LUNCHER_MAGNET"}, {"ELSE", "MOUSE_DISABLED_2"}});
    s.Manual();
    s.Luncher("LUNCHER_MAGNET");
    s.Together("LUNCHER_MAGNET");
    s.Play("PLUNGER_WALL_GPLAY_ATTRACT_HELMET", kWallPlunger, "AttractHelmet", 15);
    Pause(s, "DUMMY_HELMET", 10);
    s.Chain();
    s.SetFlag("ADD_TRAP_LIZARD", "TRAP_LIZARD");
    s.Chain();
    Pause(s, "DUMMY_TRAP", 10);
    s.Manual();
    if (objTask* threat = FightInput(s, "MOUSE_DISABLED_2", true)) threat->AddParent("DUMMY_TRAP");
    s.Together("MOUSE_DISABLED_2");
    s.Show("MUESTRA_FLECHA_ABAJO_VANTOR", kCrouchArrow, true);
    if (objTask* line = s.Say("TEXT_AMENAZA", T::AMENAZA, {.skippable = false})) {
        line->ItemName = kLeader;
        line->DeltaX = -60;
    }
    s.Chain();
    s.Decide("DECIDE_REACTED_TO_LIDER",
             {{"HAVE@REACTED_TO_LIDER", rooms::kNada}, {"ELSE", "MOUSE_DISABLED_3"}});
    s.Manual();
    NothingAccepted(s, "MOUSE_DISABLED_3");
    s.Chain();
    LeaderPlays(s, "ShootForward", "DUMMY_SHOT", 7);
    Ashes(s, "");
}

// The drone on the plunger spot: once the leader is in, it closes his threat; on his bare head
// it knocks him out, on the helmet it breaks and he shoots.
void TheDrone(objItem* spot) {
    Steps s(spot->AddFriend("DRONE", "", ""));
    // Before the leader came there is nothing to strike: the drone stays in hand and nothing is
    // remembered, so the fight to come still needs the hero's reaction.
    s.Decide("DECIDE_LIDER_STOPPED", {{"HAVE@LIDER_STOPPED", "FREE_FLOW_END"}, {"ELSE", "TEXT"}});
    s.Manual();
    s.Say("TEXT", T::DRON_TEMPRANO);
    s.Manual();
    if (objTask* end = s.Add("FREE_FLOW_END", "FREE_FLOW", "END", "")) {
        end->ItemName = kDelay;
        end->FriendToLunch = "DELAY_LIDER_TALK";
    }
    s.Together("FREE_FLOW_END");
    s.SetFlag("ADD_REACTED_TO_LIDER", "REACTED_TO_LIDER");
    s.Show("OCULTA_FLECHA_ABAJO_VANTOR", kCrouchArrow, false);
    s.Chain();
    s.Add("CANCEL_TEXT", "TEXT", "CANCEL_FREE", "");
    s.Chain();
    s.Decide("DECIDE_TRAP_LIZARD",
             {{"HAVE@TRAP_LIZARD", "PIERDE_DRONE"}, {"ELSE", "LUNCHER_HELMET"}});
    // Victory.
    s.Manual();
    s.Lose("PIERDE_DRONE", "DRONE");
    s.Chain();
    s.Together("PIERDE_DRONE");
    s.Play("CHAR_GPLAY_DRONE_HEAD", kHero, "DroneHead");
    Pause(s, "DUMMY_HEAD", 30);
    s.Chain();
    s.Play("ALIEN_LIDER_GPLAY_HIT_HEAD", kLeader, "HitHead");
    s.Chain();
    s.SetFlag("ADD_DERROTO_LIDER", "DERROTO_LIDER");
    s.Together("ADD_DERROTO_LIDER");
    s.Show("MUESTRA_LEADER_DOWN", kLeaderDown, true);
    s.Show("OCULTA_ALIEN_LIDER", kLeader, false);
    s.Show("MUESTRA_DRONE_MODEL", kDroneModel, true);
    s.Show("MUESTRA_ALIEN_PISTOL", kPistol, true);
    s.Chain();
    s.Say("TEXT_VENCIDO", T::VENCIDO);
    s.Chain();
    Expression(s, "EXPRESION_NORMAL", "Normal", true);
    s.Chain();
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Together("ORIENTA_RIGHT");
    if (objTask* base = s.Add("ALIEN_LIDER_UNBLOCK_BASE", "ITEM", "UNBLOCK_BASE", ""))
        base->ItemName = kLeader;
    FreeInput(s);
    s.Say("TEXT_A_LA_VENTILACION", T::A_LA_VENTILACION, {.skippable = false});
    // On the helmet.
    s.Manual();
    s.Luncher("LUNCHER_HELMET");
    s.Together("LUNCHER_HELMET");
    s.Lose("PIERDE_DRONE_2", "DRONE");
    s.SetFlag("ADD_LOSE_DRONE", "LOSE_DRONE");
    s.Chain();
    s.Together("ADD_LOSE_DRONE");
    s.Play("CHAR_GPLAY_DRONE_HELMET", kHero, "DroneHelmet");
    Pause(s, "DUMMY_HELMET", 30);
    s.Chain();
    s.Together("DUMMY_HELMET");
    s.Play("ALIEN_LIDER_GPLAY_HIT_HELMET", kLeader, "HitHelmet");
    Pause(s, "DUMMY_BROKEN", 3);
    s.Chain();
    s.Show("MUESTRA_DRONE_MODEL_LOST", kDroneLost, true, 10);
    s.Chain();
    s.Together("MUESTRA_DRONE_MODEL_LOST");
    s.Play("ALIEN_LIDER_GPLAY_SHOOT_FORWARD", kLeader, "ShootForward");
    Pause(s, "DUMMY_SHOT", 7);
    s.Chain();
    Ashes(s, "");
}

// The crouch: the shot misses, the leader mocks the hero and shoots low.
void TheCrouch(objItem* arrow) {
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    NothingAccepted(s, "MOUSE_DISABLED");
    s.Chain();
    s.SetFlag("ADD_REACTED_TO_LIDER", "REACTED_TO_LIDER");
    s.Chain();
    s.Add("CANCEL_TEXT", "TEXT", "CANCEL_FREE", "");
    s.Chain();
    s.Play("CHAR_GPLAY_CROUCH", kHero, "Crouch");
    s.Chain();
    s.Show("OCULTA_FLECHA_ABAJO_VANTOR", kCrouchArrow, false);
    s.Together("OCULTA_FLECHA_ABAJO_VANTOR");
    Mask(s, "ACTIVA_LIDER_MASK_MISS", "mcAlienLider", "mcMaskMissShot");
    LeaderPlays(s, "MissShot", "DUMMY_MISS", 8);
    if (objTask* line = s.Say("TEXT_BURLA", T::BURLA, {.skippable = false})) {
        line->ItemName = kLeader;
        line->DeltaX = -60;
    }
    s.Chain();
    LeaderPlays(s, "ShootLow", "DUMMY_LOW", 6);
    s.Together("DUMMY_LOW");
    Mask(s, "DESACTIVA_LIDER_MASK", "mcAlienLider", nullptr);
    Ashes(s, "");
}

// The three losses: the screen (with the magnet fixed, the leader's second picture), the fight
// put back; the statue, the plunger and the magnet stay as they were.
void TheLoss(const rooms::Room& room) {
    Steps s(room.delay->AddFriend("DELAY_GAME_OVER"));
    s.Begin();
    s.Chain();
    s.Begin("REINICIA_JUEGO");
    s.Together("REINICIA_JUEGO");
    s.Decide("DECIDE_PUT_MAGNET",
             {{"HAVE@PUT_MAGNET", "SCREEN_PERDISTE_2"}, {"ELSE", "SCREEN_PERDISTE"}});
    s.Manual();
    Screen(s, "SCREEN_PERDISTE_2", "AlienLider2");
    s.Manual();
    Screen(s, "SCREEN_PERDISTE", "AlienLider");
    s.Together("REINICIA_JUEGO");
    FreeInput(s);
    s.Stop("PLUNGER_WALL_GSTOP_NORMAL", kWallPlunger, "Normal");
    s.Stop("AIR_PURIFIER_GSTOP_NORMAL", kMachine, "Normal");
    s.Stop("RIGHT_DOOR_GSTOP_NORMAL", kDoor, "Normal");
    s.ClearFlag("DROP_TRAP_LIZARD", "TRAP_LIZARD");
    s.ClearFlag("DROP_REACTED_TO_LIDER", "REACTED_TO_LIDER");
    s.ClearFlag("DROP_LIDER_STOPPED", "LIDER_STOPPED");
    s.Face("ORIENTA_RIGHT", Side::Right);
    Expression(s, "EXPRESION_NORMAL", "Normal");
    s.Show("OCULTA_FLECHA_ABAJO_VANTOR", kCrouchArrow, false);
    s.Show("OCULTA_DRONE_MODEL_LOST", kDroneLost, false);
    s.Show("OCULTA_ALIEN_LIDER", kLeader, false);
    Mask(s, "DESACTIVA_LIDER_MASK", "mcAlienLider", nullptr);
    s.Decide("DECIDE_LOSE_DRONE", {{"HAVE@LOSE_DRONE", "GANA_DRONE"}, {"ELSE", rooms::kNada}});
    s.Manual();
    s.Gain("GANA_DRONE", "DRONE");
    s.Chain();
    s.ClearFlag("DROP_LOSE_DRONE", "LOSE_DRONE");
    s.Manual();
    if (objTask* sound = s.Add("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", "")) {
        sound->AddFinishParent("SCREEN_PERDISTE");
        sound->AddFinishParent("SCREEN_PERDISTE_2");
    }
}

// ---- The room's items ----

void SetTheStatue(objItem* spot) {
    Steps s(spot->AddFriend("ESTATUA_INV", "", ""));
    s.Walk("CAMINAR", "mcGuiaStatue", Side::Right);
    s.Chain();
    s.Stop("CHAR_GSTOP_AGACHA_PERFIL", kHero, "AgachaPerfil", 10);
    s.Chain();
    s.Together("CHAR_GSTOP_AGACHA_PERFIL");
    s.Lose("PIERDE_ESTATUA_INV", "ESTATUA_INV");
    s.Show("MUESTRA_ALIEN_STATUE", kStatue, true);
    s.Together("MUESTRA_ALIEN_STATUE");
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Show("OCULTA_AUX_STATUE", kStatueSpot, false);
    s.SetFlag("ADD_STATUE_VISIBLE", "STATUE_VISIBLE");
}

void ClimbTheStatue(objItem* statue) {
    Steps s(statue->AddFriend("MOUSE", "", ""));
    s.Walk("CAMINAR", "mcGuiaStatue", Side::Right);
    s.Chain();
    s.Play("CHAR_GPLAY_CLIMB_STATUE", kHero, "ClimbStatue");
    s.Chain();
    s.BlockInput(kDownArrow, kWallSpot);
    s.Together("MOUSE_DISABLED");
    s.SetFlag("ADD_VANTOR_OVER_STATUE", "VANTOR_OVER_STATUE");
    s.Chain();
    s.Show("MUESTRA_FLECHA_ABAJO", kDownArrow, true);
}

void ClimbDown(objItem* arrow) {
    Steps s(arrow->AddFriend("MOUSE", "", ""));
    s.Show("OCULTA_FLECHA_ABAJO", kDownArrow, false);
    s.Chain();
    s.Play("CHAR_GPLAY_DESCEND_STATUE", kHero, "DescendStatue");
    s.Chain();
    s.ClearFlag("DROP_VANTOR_OVER_STATUE", "VANTOR_OVER_STATUE");
    s.Chain();
    s.Decide("DECIDE_PUT_MAGNET", {{"HAVE@PUT_MAGNET", "LUNCHER"}, {"ELSE", "MOUSE_ENABLED_2"}});
    s.Manual();
    s.Luncher();
    s.Together("LUNCHER");
    s.Show("OCULTA_ALIEN_STATUE", kStatue, false);
    s.Gain("GANA_ESTATUA_INV", "ESTATUA_INV");
    s.ClearFlag("DROP_STATUE_VISIBLE", "STATUE_VISIBLE");
    FreeInput(s);
    s.Manual();
    FreeInput(s, "MOUSE_ENABLED_2");
}

// The plunger and the magnet on the high spot of the wall, from the top of the statue.
void TheWall(objItem* spot) {
    {
        Steps s(spot->AddFriend("PLUNGER", "", ""));
        s.Decide("DECIDE_VANTOR_OVER_STATUE",
                 {{"HAVE@VANTOR_OVER_STATUE", "PIERDE_PLUNGER"}, {"ELSE", "TEXT"}});
        s.Manual();
        s.Say("TEXT", T::MUY_ALTO);
        s.Manual();
        s.Lose("PIERDE_PLUNGER", "PLUNGER");
        s.Chain();
        s.Play("CHAR_GPLAY_PLUNGER_WALL", kHero, "PlungerWall");
        s.Chain();
        s.Together("CHAR_GPLAY_PLUNGER_WALL");
        s.Show("MUESTRA_PLUNGER_WALL", kWallPlunger, true);
        s.SetFlag("ADD_PLUNGER_ATTACHED", "PLUNGER_ATTACHED");
    }
    {
        Steps s(spot->AddFriend("MAGNET", "", ""));
        s.Decide(
            "DECIDE_PLUNGER_ATTACHED",
            {{"HAVE@PLUNGER_ATTACHED", "DECIDE_VANTOR_OVER_STATUE_JUMP"}, {"ELSE", rooms::kNada}});
        s.Manual();
        s.Begin("DECIDE_VANTOR_OVER_STATUE_JUMP");
        s.Chain();
        s.Decide("DECIDE_VANTOR_OVER_STATUE",
                 {{"HAVE@VANTOR_OVER_STATUE", "PIERDE_MAGNET"}, {"ELSE", "TEXT"}});
        s.Manual();
        s.Say("TEXT", T::MUY_ALTO);
        s.Manual();
        s.Lose("PIERDE_MAGNET", "MAGNET");
        s.Chain();
        s.Play("CHAR_GPLAY_MAGNET_WALL", kHero, "MagnetWall");
        s.Chain();
        s.SetFlag("ADD_PUT_MAGNET", "PUT_MAGNET");
    }
}

void PressTheKeys(objItem* keys) {
    Steps s(keys->AddFriend("MOUSE", "", ""));
    s.Luncher();
    s.Chain();
    s.Decide("DECIDE_DERROTO_LIDER", {{"HAVE@DERROTO_LIDER", "TEXT"}, {"ELSE", "CAMINAR"}});
    s.Manual();
    s.Say("TEXT", T::YA_NO_TECLAS);
    s.Manual();
    s.Walk("CAMINAR", "mcGuiaKeyboardMachine", Side::Right);
    s.Chain();
    s.Stop("CHAR_GSTOP_ESTIRA_MANO_PERFIL", kHero, "EstiraManoPerfil", 10);
    s.Chain();
    s.Together("CHAR_GSTOP_ESTIRA_MANO_PERFIL");
    s.Face("ORIENTA_RIGHT", Side::Right);
    Launch(s, "DELAY_LIZARD_ATTACK", "DELAY_LIZARD_ATTACK");
}

// The formula into the air machine once the leader is down: the toxin, the lizard, the way out.
void ThePoison(objItem* spot) {
    Steps s(spot->AddFriend("POISON", "", ""));
    s.Luncher();
    s.Chain();
    s.Decide("DECIDE_DERROTO_LIDER", {{"HAVE@DERROTO_LIDER", "BEGIN"}, {"ELSE", "TEXT"}});
    s.Manual();
    s.Say("TEXT", T::PRIMERO_VENTILACION);
    s.Manual();
    s.Begin();
    s.Together("BEGIN");
    s.Show("OCULTA_AUX_KEYBOARD_AIR", kKeys, false);
    s.Show("OCULTA_AUX_PLUNGER", kDroneSpot, false);
    s.Show("OCULTA_AUX_AIR_MACHINE", kMachineSpot, false);
    s.Walk("CAMINAR", "mcGuiaPoison", Side::Right);
    s.Chain();
    s.Together("CAMINAR");
    s.Play("CHAR_GPLAY_POISONING", kHero, "Poisoning");
    Pause(s, "DUMMY_POISON", 6);
    s.Chain();
    s.Play("AIR_PURIFIER_GPLAY_RECEIVING_POISON", kMachine, "ReceivingPoison");
    s.Manual();
    if (objTask* empty = s.GraphLabel("POISON_GRAPH_LABEL_EMPTY", "POISON", "Empty"))
        empty->AddParent("CHAR_GPLAY_POISONING");
    s.Together("POISON_GRAPH_LABEL_EMPTY");
    s.Info("POISON_INFO", "POISON", T::POISON_VACIO);
    s.Manual();
    if (objTask* walk = s.Walk("CAMINAR_2", "mcGuiaKeyboardMachine", Side::Right))
        walk->AddParent("AIR_PURIFIER_GPLAY_RECEIVING_POISON");
    s.Chain();
    s.Stop("CHAR_GSTOP_ESTIRA_MANO_PERFIL", kHero, "EstiraManoPerfil", 10);
    s.Chain();
    s.Face("ORIENTA_RIGHT", Side::Right);
    s.Chain();
    s.Together("ORIENTA_RIGHT");
    s.Show("MUESTRA_ALIEN_LIDER", kLeader, true);
    s.Show("OCULTA_LEADER_DOWN", kLeaderDown, false);
    s.SetFlag("ADD_POISON_INSIDE", "POISON_INSIDE");
    s.Chain();
    s.Stop("AIR_PURIFIER_GSTOP_CLOSE_PIPE", kMachine, "ClosePipe");
    s.Chain();
    s.Stop("AIR_PURIFIER_GSTOP_BEFORE_FORMULA", kMachine, "BeforeFormula", 223);
    s.Chain();
    s.Stop("AIR_PURIFIER_GSTOP_FORMULA", kMachine, "Formula", 50);
    s.Chain();
    if (objTask* front = s.Add("PURPLE_AIR_ALWAYS_FORWARD", "ITEM", "ALWAYS_FORWARD", "true"))
        front->ItemName = kPurpleAir;
    s.Together("PURPLE_AIR_ALWAYS_FORWARD");
    if (objTask* front = s.Add("PURPLE_AIR_BRING_TO_FRONT", "ITEM", "BRING_TO_FRONT", ""))
        front->ItemName = kPurpleAir;
    if (objTask* fill = s.Add("PURPLE_AIR_ALPHA", "ITEM", "ALPHA", "0")) {
        fill->ItemName = kPurpleAir;
        fill->AlphaMode = "TWEEN";
        fill->AlphaFrom = 0;
        fill->AlphaTo = 100;
        fill->TweenFrames = 80;
        fill->FramesAtEnd = 5;
    }
    s.Stop("PURPLE_AIR_GSTOP_FILL", kPurpleAir, "Fill", 85);
    s.Chain();
    s.Say("TEXT_TOXINA", T::TOXINA, {.framesAtEnd = 10});
    s.Chain();
    if (objTask* zoom = s.Add("ZOOM_TWEEN", "ZOOM", "TWEEN", "")) {
        zoom->MovieName = "mcZoom";
        zoom->ZoomFrames = 30;
    }
    s.Chain();
    s.ShowInventory("INVENTORY_OCULTA", false);
    s.Chain();
    s.Together("INVENTORY_OCULTA");
    s.Play("ALIEN_LIDER_GPLAY_TRANSFORMA_LAGARTIJA", kLeader, "TransformaLagartija", 10);
    Mask(s, "ACTIVA_LIDER_MASK_LIZARD", "mcAlienLider", "mcMaskLizard");
    s.Manual();
    if (objTask* reset = s.ZoomReset("ZOOM_RESET"))
        reset->AddParent("ALIEN_LIDER_GPLAY_TRANSFORMA_LAGARTIJA");
    s.Chain();
    s.Together("ZOOM_RESET");
    s.ShowInventory("INVENTORY_MUESTRA", true);
    s.Say("TEXT_ESCAPAR", T::ESCAPAR);
    s.Chain();
    s.Walk("CAMINAR_LIZARD", "mcGuiaLizard", Side::Right);
    s.Chain();
    Mask(s, "ACTIVA_VANTOR_MASK", "mcVantor", "mcMaskLeader");
    s.Chain();
    s.Walk("CAMINAR_GO_PILOT", "mcGuiaGoPilot", Side::Right);
    s.Chain();
    s.Together("CAMINAR_GO_PILOT");
    // The cockpit's cloud is full when the hero gets there (the cockpit's script, which runs
    // after this one, makes the cloud).
    s.Stop("PURPLE_AIR_PILOT_GSTOP_FILL", "PURPLE_AIR_PILOT", "Fill");
    s.ChangeScene("A_CUARTO_PILOT", "CUARTO_PILOT", Side::Left);
    s.Chain();
    s.Launch("DELAY_CUARTO_PILOT_INTRO", "DELAY_CUARTO_PILOT", "DELAY_CUARTO_PILOT_INTRO");
}

// The way back to the television room.
void WayBack(objItem* arrow) {
    rooms::ExitArrow(arrow, {Side::Left, "CUARTO_TV", "mcFlechaDerecha.mcTarget", std::nullopt});
}

// The statue and the alien sheet come from the statue room and the corridor: while those rooms
// do not define them, they are made here, with their pictures in this room's art, so that the
// room can be played from its start.
void CarriedObjects() {
    for (const auto& [clip, id, caption] :
         {std::tuple{"mcVentilacionEstatuaInv", "ESTATUA_INV", T::ESTATUA_INV},
          std::tuple{"mcVentilacionPapelInv", "PAPEL", T::PAPEL}}) {
        if (rooms::Defined(id)) continue;
        if (objItem* carried = rooms::AddItem(clip, id, caption))
            carried->AddFriend("MOUSE", "", "");
    }
}

// Built after every room's first tables, so that a game saved before keeps its positions: the
// three objects the other rooms give first, as they were, then the room.
void LaterAnswers() {
    const rooms::Room room = rooms::ResumeRoom(kScene, "CuartoVentilacion");
    if (!room.scene) return;
    if (objItem* formula = rooms::AddItem("mcPoison", "POISON", T::POISON))
        formula->AddFriend("MOUSE", "", "");
    if (objItem* plunger = rooms::AddItem("mcPlunger", "PLUNGER", T::PLUNGER))
        plunger->AddFriend("MOUSE", "", "");
    if (objItem* magnet = rooms::AddItem("mcMagnet", "MAGNET", T::MAGNET))
        magnet->AddFriend("MOUSE", "", "");
    if (!room.delay || !room.startFlow) return;

    StartKit(room);
    TheLeaderComesIn(room);
    TheThreat(room);
    TheLoss(room);

    if (objItem* leader = rooms::AddProp("mcAlienLider", kLeader)) (void)leader;
    rooms::AddHero(room);
    if (objItem* door = rooms::AddProp("mcRightDoor", kDoor)) (void)door;
    if (objItem* statue = rooms::AddItem("mcAlienStatue", kStatue, T::ESTATUA_CAPTION))
        ClimbTheStatue(statue);
    if (objItem* machine = rooms::AddProp("mcAirPurifier", kMachine)) (void)machine;
    if (objItem* wall = rooms::AddProp("mcPlungerWall", kWallPlunger))
        rooms::Disguise(wall, {{"mcGraph.mcMagnet", "HAVE@PUT_MAGNET"}});
    if (objItem* spot = rooms::AddProp("mcAuxStatue", kStatueSpot)) SetTheStatue(spot);
    if (objItem* spot = rooms::AddProp("mcAuxPlunger", kDroneSpot)) TheDrone(spot);
    if (objItem* arrow = rooms::AddItem("mcFlechaAbajo", kDownArrow, T::BAJAR_CAPTION))
        ClimbDown(arrow);
    if (objItem* arrow = rooms::AddItem("mcFlechaAbajoVantor", kCrouchArrow, T::AGACHARSE_CAPTION))
        TheCrouch(arrow);
    if (objItem* spot = rooms::AddProp("mcAuxAirMachine", kMachineSpot)) ThePoison(spot);
    rooms::AddProp("mcDroneModel", kDroneModel);
    rooms::AddProp("mcAlien_Pistol", kPistol);
    rooms::AddProp("mcDroneModelLost", kDroneLost);
    if (objItem* keys = rooms::AddItem("mcAuxKeyboardAir", kKeys, T::TECLADO_CAPTION))
        PressTheKeys(keys);
    rooms::AddProp("mcPurpleAir", kPurpleAir);
    rooms::AddProp("mcLeaderDown", kLeaderDown);
    if (objItem* spot = rooms::AddProp("mcAuxTools", kWallSpot)) TheWall(spot);
    if (objItem* arrow = rooms::AddItem("mcFlechaIzquierda", kLeft, T::FLECHA_IZQUIERDA_CAPTION))
        WayBack(arrow);
    CarriedObjects();

    rooms::HideClips(room,
                     {"mcFlechaAbajo", "mcAlienStatue", "mcAlienLider", "mcPlungerWall",
                      "mcFlechaAbajoVantor", "mcDroneModel", "mcAlien_Pistol", "mcDroneModelLost",
                      "mcZoom", "mcMaskLizard", "mcLeaderDown", "mcMaskLeader", "mcMaskMissShot"});
    rooms::AddSortRule(
        kScene, "RULE_AIR_PURIFIER",
        {kPurpleAir, kLeft, kCrouchArrow, kStatueSpot, kLeader, kStatue, kMachineSpot, kDroneSpot,
         kMachine, kLeaderDown, kDoor, kDownArrow, kWallPlunger, kDroneModel},
        true);
}

}  // namespace

void ZQ_CuartoVentilacionTasks::InitTasks() {
    const rooms::Room room = rooms::BeginRoom(kScene, "CuartoVentilacion");
    rooms::AnswerLater(room, &LaterAnswers);
}
