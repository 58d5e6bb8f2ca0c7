/*
 * Turns rows of data into the flows, items and dialog blocks that rooms share. Most functions
 * follow one path: an item or the room's delay gives a flow, a Steps object adds tasks to it in
 * order, and the flow or the Steps goes back to the caller for more. Tasks refer to one another by
 * ID text, so names built here from prefixes, flags and item IDs must match wherever they are used
 * again. The lose flow comes in two halves that have to be given the same row and the same Steps.
 */
#include "rooms/families.h"

#include <cctype>
#include <string>

#include "tasks/flow.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "world/item.h"
#include "world/scene.h"

namespace rooms {

namespace {

const char* ReachLabel(Reach reach) {
    switch (reach) {
        case Reach::AgachaPerfil:
            return "AgachaPerfil";
        case Reach::AgachaEspalda:
            return "AgachaEspalda";
        case Reach::EstiraManoPerfil:
            return "EstiraManoPerfil";
    }
    return "";
}

// Covers the same values as ReachLabel, since PickUp names the step by one and passes the other as
// its label.
const char* ReachTask(Reach reach) {
    switch (reach) {
        case Reach::AgachaPerfil:
            return "AGACHA_PERFIL";
        case Reach::AgachaEspalda:
            return "AGACHA_ESPALDA";
        case Reach::EstiraManoPerfil:
            return "ESTIRA_MANO_PERFIL";
    }
    return "";
}

// Neither pointer may be null, so callers test optional names such as row.flag and row.hide before
// they come here.
std::string Named(const char* prefix, const char* name) {
    return std::string(prefix) + name;
}

// A label in a task's name: capitals, with _ before each word ("ConGusano" gives CON_GUSANO,
// "30Minutos" 30_MINUTOS).
std::string Capitals(const char* label) {
    std::string out;
    for (const char* c = label; *c; ++c) {
        // Only capitals A to Z after the first character bring an underscore, so a run of them is
        // split too: "ABC" gives A_B_C. Digits and bytes outside ASCII pass through unchanged.
        if (c != label && *c >= 'A' && *c <= 'Z') out += '_';
        out += static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
    }
    return out;
}

}  // namespace

objFriend* PickUp(objItem* owner, const PickUpRow& row) {
    objFriend* flow = owner ? owner->AddFriend("MOUSE", "", "") : nullptr;
    if (!flow) return nullptr;
    Steps s(flow);
    if (row.guide)
        s.Walk(row.walk, row.guide, row.side);
    else
        s.WalkToTarget(row.walk, row.side);
    const char* reach = ReachTask(row.reach);
    s.Stop(reach, kCurrentCharacter, ReachLabel(row.reach), 10);
    // The step just added is named as the parent here, so its ID has to be the same text in both
    // calls.
    s.Together(reach);
    if (row.flag) s.SetFlag(Named("ADD_", row.flag).c_str(), row.flag);
    s.Face(Named("ORIENTA_", Word(row.side)).c_str(), row.side);
    if (row.hide) s.Show(Named("OCULTA_", row.hide).c_str(), row.hide, false);
    for (const char* item : row.gains) s.Gain(Named("GANA_", item).c_str(), item);
    // The caption is dereferenced below, so a row with only one of the two fields leaves the
    // item's caption alone.
    if (row.captionOf && row.caption)
        s.Info(Named("CAMBIA_INFO_", row.captionOf).c_str(), row.captionOf, *row.caption);
    return flow;
}

objFriend* Combine(objItem* owner, const CombineRow& row) {
    // The flow bears the ID of the dropped item, the same one the Lose step takes away.
    objFriend* flow = owner ? owner->AddFriend(row.dropped, "", "") : nullptr;
    if (!flow) return nullptr;
    Steps s(flow, "START_INV");
    s.Begin();
    s.Together("BEGIN");
    s.SetFlag(Named("ADD_", row.flag).c_str(), row.flag);
    s.Lose(Named("PIERDE_", row.dropped).c_str(), row.dropped);
    const std::string owned = owner->ID;
    // With owner CAJA and label "ConGusano" the task is called CAJA_CON_GUSANO.
    s.GraphLabel((owned + "_" + Capitals(row.graphLabel)).c_str(), owned.c_str(), row.graphLabel);
    s.Info(("CAMBIA_INFO_" + owned).c_str(), owner->ID.c_str(), row.caption);
    return flow;
}

Steps StartKit(const Room& room, std::initializer_list<const char*> items) {
    Steps s(room.startFlow, "BEGIN");
    s.Together("BEGIN");
    for (const char* item : items) s.Gain(Named("GANA_", item).c_str(), item);
    return s;
}

Steps Refusal(objFriend* flow, const char* flag, TextId refusal, const char* start) {
    Steps s(flow, start);
    const std::string have = Named("HAVE@", flag);
    // With the flag held the decision goes to BEGIN, otherwise to TEXT, which speaks the refusal.
    // Manual stands between the two so that BEGIN is started by the decision and does not follow
    // the refusal. The caller adds the permitted steps to the returned Steps, after BEGIN.
    s.Decide(Named("DECIDE_", flag).c_str(), {{have.c_str(), "BEGIN"}, {"ELSE", "TEXT"}});
    s.Say("TEXT", refusal);
    s.Manual();
    s.Begin();
    return s;
}

objFriend* ExitArrow(objItem* arrow, const ExitRow& row) {
    objFriend* flow = arrow ? arrow->AddFriend("MOUSE", "", "") : nullptr;
    if (!flow) return nullptr;
    Steps s(flow);
    s.WalkToTarget("CAMINAR", row.travel);
    if (row.line) s.Say("TEXT", *row.line);
    // A way that leads nowhere ends at the arrow, with its line.
    if (row.destination)
        s.ChangeScene(Named("A_", row.destination).c_str(), row.destination, row.travel, row.entry);
    return flow;
}

objItem* LookLine(const LookRow& row) {
    objItem* item = row.caption ? AddItem(row.clip, row.id, *row.caption)
                                : AddItem(row.clip, row.id, "W", Texts{});
    if (item) AnswerWithLine(item, row.line);
    return item;
}

objFriend* AnswerWithLine(objItem* item, TextId line) {
    objFriend* flow = item ? item->AddFriend("MOUSE", "", "") : nullptr;
    if (!flow) return nullptr;
    Steps(flow).Say("TEXT", line);
    return flow;
}

void SetCaption(objItem* item, TextId caption) {
    if (!item) return;
    const Texts t = Text(caption);
    // Slot 0 stays empty and the seven languages fill slots 1 to 7, so nMessages is 7 while the
    // list holds eight entries. The order of languages must stay as it is.
    item->Messages = {"", t.es, t.en, t.pt, t.fr, t.de, t.it, t.ru};
    item->nMessages = 7;
}

void SetCaptions(objScene* scene, std::initializer_list<ItemCaption> rows) {
    if (!scene) return;
    // A row whose id yields a null item is passed over by SetCaption, and the rest still apply.
    for (const ItemCaption& row : rows) SetCaption(scene->FindItem(row.id), row.caption);
}

objFriend* FindFlow(objItem* item, const std::string& partner) {
    if (!item) return nullptr;
    std::string name = partner;
    objScene* scene = item->Scene;
    // MOUSE and INVENTORY stand for the scene's own items, so they are replaced by those items'
    // IDs before the search. Without a scene or such an item the word itself is looked up.
    if (name == "MOUSE" && scene && scene->MouseItem) name = scene->MouseItem->ID;
    if (name == "INVENTORY" && scene && scene->InventoryItem) name = scene->InventoryItem->ID;
    // Capitals are applied after the replacement, so the scene's IDs are converted too. The cast
    // is needed because toupper is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return item->FindFriend(name);
}

void CaptionInterlude(Steps& s, const CaptionRow& row) {
    objTask* before = s.last();
    // The interlude hangs from the last step added so far, or from START when the Steps has none
    // yet.
    const std::string parent = before ? before->ID : "START";
    s.Together(parent.c_str());
    s.ChangeScene("A_CUARTO_LEYENDA", "CUARTO_LEYENDA", Side::Back);
    s.ShowInventory("OCULTA_INVENTARIO", false);
    // A label "30Minutos" makes the task LEYENDA_TEXTO_GSTOP_30_MINUTOS.
    const std::string card = "LEYENDA_TEXTO_GSTOP_" + Capitals(row.label);
    s.Stop(card.c_str(), "LEYENDA_TEXTO", row.label, row.frames);
    s.Chain();
    s.Launch("DELAY_INTRO", row.nextItem, row.nextFlow);
}

objFriend* LoseFlowBegin(const Room& room, const LoseRow& row, Steps& steps) {
    objFriend* flow = room.delay ? room.delay->AddFriend(row.flow) : nullptr;
    // On this return the caller's steps are left untouched, so the result must be checked before
    // adding to them.
    if (!flow) return nullptr;
    steps = Steps(flow);
    steps.Begin("REINICIA_JUEGO", row.pause);
    std::vector<Branch> branches;
    std::vector<std::string> screens;
    for (std::size_t n = 0; n < row.cases.size(); ++n)
        screens.push_back("SCREEN_PERDISTE_" + std::to_string(n + 1));
    std::vector<std::string> conditions;
    for (const LoseCase& c : row.cases) conditions.push_back(Named("HAVE@", c.flag));
    // DELAY_CUARTO_<ROOM>_PIERDE decides by DECIDE_PIERDE_<ROOM>.
    std::string name = row.flow;
    // 13 is the length of "DELAY_CUARTO_" and 7 that of "_PIERDE": DELAY_CUARTO_MUELLE_PIERDE
    // becomes MUELLE, and the task DECIDE_PIERDE_MUELLE. A name lacking either part keeps what it
    // has there.
    if (name.rfind("DELAY_CUARTO_", 0) == 0) name = name.substr(13);
    if (name.size() > 7 && name.compare(name.size() - 7, 7, "_PIERDE") == 0)
        name.resize(name.size() - 7);
    objTask* decide = steps.Add(("DECIDE_PIERDE_" + name).c_str(), "CONDITIONAL", "", "");
    for (std::size_t n = 0; n < row.cases.size(); ++n)
        decide->AddCondition(conditions[n], screens[n]);
    decide->AddCondition("ELSE", kNada);
    for (std::size_t n = 0; n < row.cases.size(); ++n) {
        // Needed before each screen, or it would follow the step added before it instead of
        // waiting for the decision to name it.
        steps.Manual();
        objTask* screen = steps.Add(screens[n].c_str(), "SCREEN", "", "");
        screen->MovieName = "mcPerdiste";
        screen->FrameLabel = row.cases[n].label;
    }
    return flow;
}

void LoseFlowEnd(const LoseRow& row, Steps& steps) {
    steps.Manual();
    objTask* sound = steps.Add("REACTIVA_SONIDO", "SCENE", "RESUME_SOUND", "");
    // Rebuilds the names LoseFlowBegin gave its screens, numbered from 1, so the row must have the
    // same number of cases in both calls.
    for (std::size_t n = 0; n < row.cases.size(); ++n)
        sound->AddFinishParent("SCREEN_PERDISTE_" + std::to_string(n + 1));
}

objTask* TimedThreat(const Room& room, const TimerRow& row) {
    return AddTimer(room, row.name, row.seconds);
}

objTask* DangerZone(const Room& room, const ZoneRow& row) {
    return AddDangerZone(room, row.name);
}

void Disguise(objItem* item, const std::vector<DisguiseRow>& rows) {
    if (!item) return;
    for (const DisguiseRow& r : rows) item->AddDisfraz(r.path, r.conditions);
}

objTask* VerbMenu(Steps& steps, const char* id, MenuKind kind,
                  const std::vector<MenuEntry>& entries) {
    objTask* menu = steps.Add(id, kind == MenuKind::Scene ? "MENU_SCENE" : "MENU_INV", "", "");
    if (menu)
        for (const MenuEntry& e : entries) AddMenuItem(menu, e.label, e.task);
    // A menu is no parent either: its entries start their tasks by name.
    steps.Manual();
    return menu;
}

objBlock* DialogLine(const LineRow& row) {
    // A negative text index marks a row without words of its own, which becomes an echo block; 0
    // and above look up a text.
    if (row.text.index < 0)
        return AddEcho(row.name, row.speaker, row.next, row.faceStart, row.faceEnd);
    return AddLine(row.name, row.speaker, row.next, row.faceStart, row.faceEnd, Text(row.text));
}

objBlock* DialogOptions(const char* name, const std::vector<AnswerRow>& answers) {
    objBlock* options = AddOptions(name);
    for (const AnswerRow& a : answers) AddAnswer(options, Text(a.text), a.target);
    return options;
}

}  // namespace rooms
