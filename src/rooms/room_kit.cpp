/*
 * Builds the parts that rooms have in common and gives their scripts short calls for items, texts,
 * tasks, dialog blocks and event watchers. BeginRoom makes the scene current first, because
 * Engine::AddItem is given no scene, and returns a Room whose flows the script then extends.
 * RoomOf and ResumeRoom find the same pieces again by id, so the id patterns in BeginRoom and
 * RoomOf must change together. Many helpers accept a null room, flow or item and quietly add
 * nothing.
 */
#include "rooms/room_kit.h"

#include <cctype>
#include <memory>

#include "engine/engine.h"
#include "game/lookup.h"
#include "tasks/flow.h"
#include "ui/dialog_blocks.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/sort_rule.h"

namespace rooms {

Room BeginRoom(const char* sceneId, const char* roomName, RoomOptions options) {
    const bool defaults = options.walking == Walking::Defaults;
    Room room;
    room.scene = Engine::FindScene(sceneId);
    // Set before the null test: with an unknown sceneId the current scene becomes null, so the
    // previous room's scene does not stay current by accident.
    Engine::world().curScene = room.scene;
    if (!room.scene) return room;
    // One option drives both flags: Walking::Defaults turns them on, while another value, such as
    // the pier's Puzzle, turns them off.
    room.scene->ReleaseNearBases = defaults;
    room.scene->FreeTargetPointIfBlocked = defaults;
    const std::string name = roomName;
    const std::string id = sceneId;

    // An item with an empty clip pointer draws nothing of its own; it is here to own flows. The
    // BEGIN task is the parent that LaunchEntryFlow hangs its launch from.
    room.start = Engine::AddItem(std::shared_ptr<rt::Clip>(), "STARTUP", "S");
    room.startFlow = room.start->AddFriend("STARTUP", "", "");
    room.startFlow->AddTask("BEGIN", "BEGIN", "", "", "START");

    // CUARTO_MUELLE gives the item DELAY_CUARTO_MUELLE and the flow DELAY_CUARTO_MUELLE_INTRO.
    // Other rooms launch an entry flow by these two names, so changing the pattern breaks their
    // launches.
    room.delay = Engine::AddItem(std::shared_ptr<rt::Clip>(), "DELAY_" + id, "D");
    room.introFlow = room.delay->AddFriend("DELAY_" + id + "_INTRO", "", "");
    // With Entry::Own the flow is left without tasks, so the room can put something ahead of
    // LUNCHER, as the pier does with its check for the rod already used.
    if (options.entry == Entry::Luncher)
        room.introFlow->AddTask("LUNCHER", "LUNCHER", "", "", "START");

    room.inventory = Engine::AddItem(std::shared_ptr<rt::Clip>(), "Inventory" + name, "I");
    room.mouse = Engine::AddItem(std::shared_ptr<rt::Clip>(), "Mouse" + name, "M");
    room.terrain = Engine::AddItem("mcWalkRange", "Terreno" + name, "T");
    if (!room.terrain) {
        // The scene already has its floor (a second script naming this scene): its walk stays.
        game::WriteLog("WARNING!!! La escena: " + id + " ya tiene su terreno: Terreno" + name +
                       " no se agrega de nuevo");
        // The scene is set but terrain is null here, so a caller that tests only room.scene goes
        // on building its items and flows.
        return room;
    }
    objFriend* walk = room.terrain->AddFriend("MOUSE", "", "");
    if (walk) walk->AddTask("CAMINAR", "WALK", "MOUSE", "", "START");
    return room;
}

// Adds nothing and leaves the current scene alone; a piece that is not found comes back null, and
// so does the flow that would hang from it.
Room RoomOf(objScene* scene, const char* roomName) {
    Room room;
    room.scene = scene;
    if (!scene) return room;
    // The registry keeps ids in capitals; looked up quietly, a missing one is simply null.
    const auto find = [scene](std::string id) -> objItem* {
        // "InventoryCuartoMapa" is compared as "INVENTORYCUARTOMAPA". The cast to unsigned char
        // matters because toupper is undefined for the negative values a plain char can hold.
        for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Searching only this scene's items is what makes "STARTUP" resolve to the right room,
        // since BeginRoom uses that same id for each room.
        for (objItem* item : scene->Items)
            if (item->ID == id) return item;
        return nullptr;
    };
    const std::string name = roomName;
    const std::string delay = "DELAY_" + scene->Name;
    room.start = find("STARTUP");
    room.startFlow = room.start ? room.start->FindFriend("STARTUP") : nullptr;
    room.delay = find(delay);
    room.introFlow = room.delay ? room.delay->FindFriend(delay + "_INTRO") : nullptr;
    room.inventory = find("Inventory" + name);
    room.mouse = find("Mouse" + name);
    room.terrain = find("Terreno" + name);
    return room;
}

// For adding to a room already built: Engine::AddItem works on the current scene, which becomes
// null if the room is not found.
Room ResumeRoom(const char* sceneId, const char* roomName) {
    Room room = RoomOf(Engine::FindScene(sceneId), roomName);
    Engine::world().curScene = room.scene;
    return room;
}

// The target is recorded by name and not looked up here, so a flow may be launched from a room
// built before the target's own room.
objTask* AddLaunch(objFriend* flow, const char* id, const char* parent, const char* itemName,
                   const char* flowName) {
    if (!flow) return nullptr;
    objTask* task = flow->AddTask(id, "DELAY", "", "0", parent);
    task->ItemName = itemName;
    task->FriendToLunch = flowName;
    return task;
}

objTask* LaunchEntryFlow(const Room& room) {
    if (!room.scene || !room.startFlow) return nullptr;
    const std::string delay = "DELAY_" + room.scene->Name;
    return AddLaunch(room.startFlow, "DELAY_INTRO", "BEGIN", delay.c_str(),
                     (delay + "_INTRO").c_str());
}

// Returns an empty Room if either flow is missing, so the caller need test only the scene. The
// current scene has changed by then all the same. Call it once per room, as no check is made for a
// launch added earlier.
Room ResumeWithEntry(const char* sceneId, const char* roomName) {
    Room room = ResumeRoom(sceneId, roomName);
    if (!room.scene || !room.introFlow || !room.startFlow) return {};
    LaunchEntryFlow(room);
    return room;
}

// Only queues the pass under the scene's name. It will get no arguments, so it must find its scene
// and make it current itself, as the pier's LaterAnswers does.
void AnswerLater(const Room& room, void (*pass)()) {
    if (!room.scene || !pass) return;
    Engine::state().RoomAnswers.push_back({room.scene->Name, pass});
}

void OnContinue(const Room& room, void (*hook)()) {
    if (!room.scene || !hook) return;
    Engine::state().RoomContinues.push_back({room.scene->Name, hook});
}

// The clip name is the same in each room, but the id carries the scene: VANTOR_CUARTO_MUELLE on
// the pier.
objItem* AddHero(const Room& room) {
    if (!room.scene) return nullptr;
    objItem* hero = Engine::AddItem("mcVantor", "VANTOR_" + room.scene->Name, "W");
    if (hero) hero->AddFriend("MOUSE", "", "");
    return hero;
}

objItem* AddItem(const char* clip, const char* id, const char* kind, const Texts& caption) {
    objItem* item = Engine::AddItem(clip, id, kind, std::string(caption.es));
    Translate(item, caption);
    return item;
}

objItem* AddItem(const char* clip, const char* id, TextId caption) {
    return AddItem(clip, id, "W", Text(caption));
}

objItem* AddSilentItem(const char* clip, const char* id) {
    objItem* item = Engine::AddItem(clip, id, "W", std::string());
    if (item) item->AddTranslation("");
    return item;
}

objItem* AddProp(const char* clip, const char* id) {
    objItem* item = AddSilentItem(clip, id);
    if (item) item->DisableMouse();
    return item;
}

// Searches the whole world, not just the current scene, and compares exactly: unlike RoomOf it
// does not raise the id to capitals.
bool Defined(const char* id) {
    for (const auto& item : Engine::world().Items)
        if (item && item->ID == id) return true;
    return false;
}

// Translations carry no language mark, so their order is their only key: en, pt, fr, de, it, ru,
// the same in all the overloads. Spanish is left out because callers set it as the object's own
// text.
void Translate(objItem* item, const Texts& t) {
    if (!item) return;
    for (const char* text : {t.en, t.pt, t.fr, t.de, t.it, t.ru}) item->AddTranslation(text);
}

void Translate(objTask* task, const Texts& t) {
    if (!task) return;
    for (const char* text : {t.en, t.pt, t.fr, t.de, t.it, t.ru}) task->AddTranslation(text);
}

void Translate(objMenuItem* entry, const Texts& t) {
    if (!entry) return;
    for (const char* text : {t.en, t.pt, t.fr, t.de, t.it, t.ru}) entry->AddTranslation(text);
}

void Translate(objBlock* block, const Texts& t) {
    if (!block) return;
    for (const char* text : {t.en, t.pt, t.fr, t.de, t.it, t.ru}) block->AddTranslation(text);
}

void Translate(objOption* answer, const Texts& t) {
    if (!answer) return;
    for (const char* text : {t.en, t.pt, t.fr, t.de, t.it, t.ru}) answer->AddTranslation(text);
}

// ---- Tasks with texts ----

objTask* AddText(objFriend* flow, const char* id, const char* parent, const Texts& texts,
                 const char* subtype) {
    if (!flow) return nullptr;
    objTask* task = flow->AddTask(id, "TEXT", subtype, texts.es, parent);
    Translate(task, texts);
    return task;
}

objTask* AddText(objFriend* flow, const char* id, const char* parent, TextId text) {
    return AddText(flow, id, parent, Text(text));
}

objTask* AddInfo(objFriend* flow, const char* id, const char* parent, const char* itemName,
                 const Texts& texts) {
    if (!flow) return nullptr;
    objTask* task = flow->AddTask(id, "ITEM", "INFO", texts.es, parent);
    task->ItemName = itemName;
    Translate(task, texts);
    return task;
}

objMenuItem* AddMenuItem(objTask* menu, const Texts& label, const char* taskName) {
    if (!menu) return nullptr;
    objMenuItem* entry = menu->AddMenuItem(label.es, taskName);
    Translate(entry, label);
    return entry;
}

objMenuItem* AddMenuItem(objTask* menu, TextId label, const char* taskName) {
    return AddMenuItem(menu, Text(label), taskName);
}

// ---- Dialog blocks ----

namespace {

// A refused block stays with the administrator, outside its numbered blocks.
objBlock* Register(std::shared_ptr<objBlock> block) {
    objBlockAdmin* admin = Engine::BlockAdmin();
    if (objBlock* added = admin->AddBlock(block)) return added;
    // This shared pointer keeps the refused block alive after the caller's own is gone, so the raw
    // pointer returned stays valid and AddAnswer can still fill the block.
    admin->RefusedBlocks.push_back(block);
    return block.get();
}

}  // namespace

namespace {
// A head label not given (nullptr) means the hero's usual look.
std::optional<std::string> Face(const char* label) {
    return label ? std::optional<std::string>(label) : std::nullopt;
}
}  // namespace

objBlock* AddLine(const char* name, const char* speaker, const char* next, const char* faceStart,
                  const char* faceEnd, const Texts& texts) {
    auto block =
        std::make_shared<objBlock>(name, speaker, next, "B", Face(faceStart), Face(faceEnd));
    block->Message = texts.es;
    Translate(block.get(), texts);
    return Register(block);
}

// Like AddLine but with no message or translations set on the block.
objBlock* AddEcho(const char* name, const char* speaker, const char* next, const char* faceStart,
                  const char* faceEnd) {
    return Register(
        std::make_shared<objBlock>(name, speaker, next, "B", Face(faceStart), Face(faceEnd)));
}

// Speaker and next are empty because the way on depends on the choice: each answer added by
// AddAnswer names its own target.
objBlock* AddOptions(const char* name) {
    return Register(std::make_shared<objBlock>(name, "", "", "O"));
}

objOption* AddAnswer(objBlock* options, const Texts& texts, const char* target) {
    if (!options) return nullptr;
    objOption* answer = options->AddAnswer(texts.es, target, false);
    Translate(answer, texts);
    return answer;
}

// ---- The end of a room's build ----

void HideClips(const Room& room, std::initializer_list<const char*> names) {
    if (!room.scene || !room.scene->Movie) return;
    for (const char* name : names) game::hide(room.scene->Movie.get(), name);
}

// The scene is found by id, so the rule does not depend on which one is current. Members go in as
// listed; the pier lists front posts, bucket, back posts to keep the bucket between the rows.
objSortRule* AddSortRule(const char* sceneId, const char* name,
                         std::initializer_list<const char*> members, bool overlapCorrection) {
    objScene* scene = Engine::FindScene(sceneId);
    if (!scene) return nullptr;
    objSortRule* rule = scene->AddSortRule(name);
    rule->OverlapCorrection = overlapCorrection;
    for (const char* id : members) rule->AddItem(id);
    return rule;
}

// ---- Event watchers ----

objTask* AddTimer(const Room& room, const char* name, int seconds) {
    if (!room.delay) return nullptr;
    const std::string x = name;
    objFriend* flow = room.delay->AddFriend("TIMER_" + x);
    objTask* timer = flow->AddTask("TIMER_TASK", "CHECK_EVENT", "TIMER", "", "");
    timer->OnlyInOwnScene = true;
    timer->RestrictDuringFlows = false;
    // The name ties these strings together: "PERRO" would give the flow TIMER_PERRO, switched by
    // ACTIVA_TIMER_PERRO, DESACTIVA_TIMER_PERRO and PAUSA_TIMER_PERRO.
    timer->EnableAction = "ACTIVA_TIMER_" + x;
    timer->DisableAction = "DESACTIVA_TIMER_" + x;
    timer->PauseAction = "PAUSA_TIMER_" + x;
    timer->TimerSeconds = seconds;
    // The clip is looked up from the root, not in the room's movie. shared_from_this joins the
    // existing ownership; a new shared_ptr made from the raw pointer would free the clip twice.
    // Without the clip the timer is still made.
    if (auto* clip = game::find<rt::Clip>(Engine::ctx().root, "mcTimer"))
        timer->mcTimer = std::static_pointer_cast<rt::Clip>(clip->shared_from_this());
    timer->FriendToLunch = "DELAY_ATRAPA_" + x;
    return timer;
}

objTask* AddDangerZone(const Room& room, const char* name) {
    if (!room.delay) return nullptr;
    const std::string x = name;
    objFriend* flow = room.delay->AddFriend("CHECKZONE_" + x);
    objTask* zone = flow->AddTask("CHECK_TASK", "CHECK_EVENT", "HIT_CHAR", "", "");
    zone->OnlyInOwnScene = true;
    zone->HitMovieName = "mcDangerZone";
    zone->EnableAction = "ACTIVA_CHECKZONE_" + x;
    zone->DisableAction = "DESACTIVA_CHECKZONE_" + x;
    // The same pattern as in AddTimer, so a timer and a zone given one name both lead to one
    // DELAY_ATRAPA_ flow. The room has to supply that flow, as neither helper creates it.
    zone->FriendToLunch = "DELAY_ATRAPA_" + x;
    return zone;
}

}  // namespace rooms
