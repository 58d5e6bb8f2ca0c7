#include "game/content_check.h"

#include <set>
#include <sstream>

#include "clips/clip_contract.h"
#include "engine/engine.h"
#include "game/lookup.h"
#include "runtime/art_library.h"
#include "shell/language_names.h"
#include "tasks/flow.h"
#include "ui/dialog_blocks.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/walking.h"

namespace game {

namespace {

constexpr int kLanguages = 7;

void Field(std::ostringstream& out, const char* name, const std::string& value) {
    if (!value.empty()) out << ' ' << name << '=' << value;
}
void Field(std::ostringstream& out, const char* name, int value, int byDefault = 0) {
    if (value != byDefault) out << ' ' << name << '=' << value;
}
void Field(std::ostringstream& out, const char* name, bool value, bool byDefault) {
    if (value != byDefault) out << ' ' << name << '=' << (value ? "true" : "false");
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : ",") + p;
    return s;
}

std::string Where(const objFriend& flow, const objTask* task = nullptr) {
    std::string s;
    if (flow.Item) {
        if (flow.Item->Scene) s += flow.Item->Scene->Name + " ";
        s += flow.Item->ID + " ";
    }
    s += "flow " + flow.Name;
    if (task) s += " task " + task->ID;
    return s + ": ";
}

bool NamesATask(const objFriend& flow, const std::string& name) {
    return flow.GetTask(name) != nullptr;
}

// The clip a task of this flow means by an item name, with the item.
objItem* TaskItem(const objFriend& flow, const std::string& name) {
    if (name == "CURRENT_CHARACTER") {
        objScene* scene = flow.Item ? flow.Item->Scene : nullptr;
        if (!scene) return nullptr;
        for (objItem* item : scene->Items)
            if (item->IsCharacter && item->mc && item->mc->name() == "mcVantor") return item;
        return nullptr;
    }
    return Engine::FindItem(name);
}

// A room nobody stands in (the landing) may still hide whoever a change of scene carried in: the
// task then finds nobody and ends, and its flow goes on (tasks/item_task.cpp). Not a missing name.
bool HidesNobodyInAnEmptyRoom(const objFriend& flow, const objTask& t) {
    if (t.ItemName != "CURRENT_CHARACTER" || t.Subtype != "VISIBLE") return false;
    const objScene* scene = flow.Item ? flow.Item->Scene : nullptr;
    if (!scene) return false;
    for (const objItem* item : scene->Items)
        if (item->IsCharacter) return false;
    return true;
}

// The room whose clip holds a walk's or a move's guide: a move of another room's item finds its
// guide beside that item (tasks/move_task.cpp), every other in the flow's own room.
objScene* GuideRoom(const objFriend& flow, const objTask& t) {
    objScene* own = flow.Item ? flow.Item->Scene : nullptr;
    if (t.Type != "MOVE" || t.ItemName.empty() || t.ItemName == "CURRENT_CHARACTER") return own;
    const objItem* item = Engine::FindItem(t.ItemName);
    return item && item->Scene ? item->Scene : own;
}

// Objects that rooms give, take or combine by id while another room defines them (the rooms are
// linked by names only): until that room is built, a task naming one logs and does nothing, as
// the loader means it to. Once the room builds the object, its row no longer matters.
struct ObjectOfAnotherRoom {
    const char* id;
    const char* room;  // the room that defines it
};
constexpr ObjectOfAnotherRoom kObjectsOfOtherRooms[] = {
    {"ABRIGO_INV", "CUARTO_FACHADA_BANCO"},
    {"MONEDA_INV", "CUARTO_FACHADA_BANCO"},
    {"DISFRAZ_BIGOTE_LENTES", "CUARTO_FACHADA_BANCO"},
    {"BOLSA_DINERO_LLENA_INV", "CUARTO_CALLEJON"},
    {"TELEPORTER", "CUARTO_MAPA"},
    {"CONTROL_INV", "CUARTO_OVAL"},
    {"LIBRO_INV", "CUARTO_FACHADA_OVAL"},
    {"FLECHA_INV", "CUARTO_ANACONDA"},
    {"RELOJ", "CUARTO_AFUERA_LABORATORIO"},
    {"SOGA_DESATORADOR", "CUARTO_AFUERA_LABORATORIO"},
    {"BARRIL_INV", "CUARTO_AFUERA_LABORATORIO"},
    {"BALLESTA_CARGADA", "CUARTO_ANACONDA"},
    {"PLUNGER", "CUARTO_VENTILACION"},
    {"PITA_INV", "CUARTO_PARQUE"},
    {"LAPIZ_INV", "CUARTO_PARQUE"},
    {"PERIODICOS_INV", "CUARTO_PARQUE"},
    {"BOLSA_DINERO_INV", "CUARTO_PARQUE2"},
    {"FLOR_INV", "CUARTO_ANACONDA"},
};

bool ObjectOfAnotherRoom(const std::string& id, const objFriend& flow) {
    const objScene* own = flow.Item ? flow.Item->Scene : nullptr;
    for (const auto& o : kObjectsOfOtherRooms)
        if (id == o.id) return !own || own->Name != o.room;
    return false;
}

// The clip whose timeline a go-to of an ITEM task moves: the character's or a many-framed
// clip's own, else its graph (tasks/item_task.cpp).
rt::Clip* LabelClip(objItem& item) {
    if (!item.mc) return nullptr;
    auto* graph = dynamic_cast<rt::Clip*>(item.mc->getChildByName("mcGraph"));
    if (item.IsCharacter || !graph || item.mc->totalFrames() > 2) return item.mc.get();
    return graph;
}

std::string ClassOf(const rt::Clip& clip) {
    return clip.symbol() ? clip.symbol()->className : std::string();
}

void CheckTexts(std::vector<std::string>& out, const std::string& where,
                const std::vector<std::string>& messages, int count, bool hasText) {
    if (!hasText) return;
    if (count < kLanguages) {
        out.push_back(where + "has " + std::to_string(count) + " languages of " +
                      std::to_string(kLanguages));
        return;
    }
    for (int n = 1; n <= kLanguages && n < static_cast<int>(messages.size()); ++n)
        if (messages[n].empty())
            out.push_back(where + "has no text in " + shell::kLanguageNames[n - 1]);
}

}  // namespace

std::string TaskRecord(const objTask& t) {
    std::ostringstream out;
    out << t.ID << ' ' << t.Type;
    if (!t.Subtype.empty()) out << ' ' << t.Subtype;
    if (!t.val.empty()) out << " \"" << t.val << '"';
    if (t.IsStartTask)
        out << (t.Friend && t.Friend->StartInvTask == &t ? " <START_INV>" : " <START>");
    else
        out << " <" << Joined(t.ParentNames) << '>';
    if (!t.FinishParentNames.empty()) out << " finish<" << Joined(t.FinishParentNames) << '>';
    Field(out, "item", t.ItemName);
    Field(out, "label", t.FrameLabel);
    Field(out, "wait", t.WaitMode == "NOWAIT" ? std::string() : t.WaitMode);
    Field(out, "frames", t.FramesAtEnd);
    Field(out, "position", t.Position);
    Field(out, "movie", t.MovieName);
    Field(out, "target", t.TargetMovieName);
    Field(out, "move", t.MoveMode == "DIRECT" ? std::string() : t.MoveMode);
    Field(out, "fade", t.FadeScene, false);
    Field(out, "skippable", t.Skippable, true);
    Field(out, "launch", t.FriendToLunch);
    Field(out, "zoom", t.ZoomFrames);
    Field(out, "sound", t.SoundName);
    Field(out, "loops", t.SoundLoops, 1);
    Field(out, "enable", t.EnableAction);
    Field(out, "disable", t.DisableAction);
    Field(out, "pause", t.PauseAction);
    Field(out, "seconds", t.TimerSeconds);
    Field(out, "hit", t.HitMovieName);
    Field(out, "ownScene", t.OnlyInOwnScene, true);
    Field(out, "restrict", t.RestrictDuringFlows, false);
    Field(out, "expression", t.Expresion);
    Field(out, "character", t.CharacterName);
    Field(out, "block", t.BlockName);
    for (const auto& c : t.Conditions)
        out << " if[" << c->ConditionText << "->" << c->TaskName << ']';
    for (const auto& m : t.MenuItems) out << " menu[" << m->Text << "->" << m->TaskName << ']';
    for (int n = 2; n < static_cast<int>(t.Messages.size()); ++n)
        if (!t.Messages[n].empty()) out << " text" << n << "=\"" << t.Messages[n] << '"';
    return out.str();
}

std::vector<std::string> FlowRecords(const objFriend& flow) {
    std::vector<std::string> out;
    for (const objTask* t : flow.Tasks) out.push_back(TaskRecord(*t));
    return out;
}

std::vector<std::string> WorldRecords() {
    std::vector<std::string> out;
    for (const auto& scene : Engine::world().Scenes) {
        out.push_back("scene " + scene->Name);
        for (const objItem* item : scene->Items) {
            std::string line = "  item " + item->ID + " " + item->Tipo;
            if (item->mc) line += " clip=" + item->mc->name();
            if (!item->Messages[1].empty()) line += " caption=\"" + item->Messages[1] + '"';
            for (int n = 2; n < static_cast<int>(item->Messages.size()); ++n)
                if (!item->Messages[n].empty())
                    line += " caption" + std::to_string(n) + "=\"" + item->Messages[n] + '"';
            if (item->EventsDisabled) line += " mouse=off";
            if (item->AlwaysBackward) line += " backward";
            out.push_back(line);
            for (const objFriend* flow : item->Friends) {
                out.push_back("    flow " + flow->Name);
                for (const auto& r : FlowRecords(*flow)) out.push_back("      " + r);
            }
        }
    }
    return out;
}

std::vector<clips::PlayedLabel> PlayedLabels() {
    std::vector<clips::PlayedLabel> out;
    for (const auto& flow : Engine::tasks().Friends) {
        objScene* scene = flow->Item ? flow->Item->Scene : nullptr;
        for (const objTask* t : flow->Tasks) {
            if (t->Subtype != "GOTOANDPLAY" || t->FrameLabel.empty()) continue;
            rt::Clip* clip = nullptr;
            if (t->Type == "ITEM") {
                objItem* item = TaskItem(*flow, t->ItemName);
                clip = item ? LabelClip(*item) : nullptr;
            } else if (t->Type == "MOVIE" && !t->MovieName.empty()) {
                std::string path = t->MovieName;
                for (char& c : path)
                    if (c == '/') c = '.';
                rt::DisplayObject* found = game::findChild(Engine::ctx().root, path);
                if (!found && scene && scene->Movie)
                    found = game::findChild(scene->Movie.get(), path);
                clip = found ? found->asClip() : nullptr;
            }
            if (clip) out.push_back({clip, t->FrameLabel, t->WaitMode == "WAIT"});
        }
    }
    return out;
}

std::vector<rt::ArtNeed> RoomArtNeeds() {
    std::vector<rt::ArtNeed> rows;
    std::set<std::string> seen;
    auto add = [&](rt::ArtNeed row) {
        const std::string key = std::to_string(static_cast<int>(row.kind)) + row.symbol + "|" +
                                row.name + "|" + row.onLabel;
        if (seen.insert(key).second) rows.push_back(std::move(row));
    };
    // The objects that go into the inventory, and those that take a drop.
    std::set<objItem*> carried, targets;
    for (const auto& flow : Engine::tasks().Friends) {
        const objItem* partner = Engine::FindItem(flow->Name);
        if (flow->Item && partner && partner->Tipo == "W" && flow->Item->Tipo == "W")
            targets.insert(flow->Item);
        for (const objTask* t : flow->Tasks)
            if (t->Type == "INVENTORY" && t->val == "ADD")
                if (objItem* item = Engine::FindItem(t->ItemName)) carried.insert(item);
    }
    for (const auto& item : Engine::world().Items) {
        if (!item->mc || item->Tipo != "W" || item->IsCharacter || !item->Scene ||
            !item->Scene->Movie)
            continue;
        const std::string room = ClassOf(*item->Scene->Movie);
        const std::string cls = ClassOf(*item->mc);
        if (room.empty() || cls.empty()) continue;
        add(rt::NeedChild(room, item->mc->name()).onFrame(1).ofClass(cls));
        if (item->mc->hasLabel("Escenary")) add(rt::NeedChild(cls, "mcGraph").on("Escenary"));
        if (carried.count(item.get())) {
            add(rt::NeedLabel(cls, "Inventory"));
            add(rt::NeedChild(cls, "mcDrag").on("Escenary"));
        }
        if (targets.count(item.get())) add(rt::NeedChild(cls, "mcDrag").on("Escenary"));
    }
    for (const auto& flow : Engine::tasks().Friends) {
        for (const objTask* t : flow->Tasks) {
            if ((t->Type == "WALK" && t->Subtype == "MOVIE") || t->Type == "MOVE") {
                const objScene* scene = GuideRoom(*flow, *t);
                const std::string room = scene && scene->Movie ? ClassOf(*scene->Movie) : "";
                const std::string& guide = t->Type == "MOVE" ? t->TargetMovieName : t->MovieName;
                if (!room.empty() && !guide.empty()) add(rt::NeedChild(room, guide));
            }
            if (t->Type != "ITEM") continue;
            const bool play = t->Subtype == "GOTOANDPLAY", stop = t->Subtype == "GOTOANDSTOP";
            if (!play && !stop && t->Subtype != "GRAPH_LABEL") continue;
            objItem* item = TaskItem(*flow, t->ItemName);
            if (!item || !item->mc) continue;
            rt::Clip* clip = t->Subtype == "GRAPH_LABEL"
                                 ? dynamic_cast<rt::Clip*>(item->mc->getChildByName("mcGraph"))
                                 : LabelClip(*item);
            if (!clip) continue;
            const std::string cls = ClassOf(*clip);
            const std::string label = t->Subtype == "GRAPH_LABEL" ? t->val : t->FrameLabel;
            if (cls.empty() || label.empty()) continue;
            if (play && t->WaitMode == "WAIT") {
                // The end frames this very clip reports on: derived when the world was built.
                add(rt::NeedPlayed(cls, label, clips::ReportingEndFrames(*clip)));
            } else {
                add(rt::NeedLabel(cls, label));
            }
        }
    }
    return rows;
}

namespace {

// Whether a point of a room (its clip's coordinates) lies on the room's walk grid. The cell of a
// point is counted on the current scene's grid: the room's own for the time of the test. A walk's
// start may also lie just beside the grid: the path search leaves a blocked start on its first
// step, to any walkable neighbour.
enum class Reach { OnTheGrid, OneStepOff };
bool OnTheWalkGrid(objScene& room, rt::Point p, Reach reach = Reach::OnTheGrid) {
    objScene* const current = Engine::world().curScene;
    Engine::world().curScene = &room;
    const world::Cell cell = world::GetCellFromPoint(p.x, p.y);
    bool on = !room.IsBlockedPoint(p.x, p.y);
    if (reach == Reach::OneStepOff)
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                on = on || world::IsCellOnGrid(room.WalkMap, cell.row + dr, cell.col + dc);
    Engine::world().curScene = current;
    return on;
}

// A move that puts a walker (the hero, a guard) straight onto a guide from which a later step
// of the same flow walks him: where that walk starts.
bool MovesAWalker(const objFriend& flow, const objTask& t) {
    if (t.Type != "MOVE" || t.ItemName.empty()) return false;
    const objItem* item = t.ItemName == "CURRENT_CHARACTER" ? nullptr : TaskItem(flow, t.ItemName);
    if (t.ItemName != "CURRENT_CHARACTER" && !(item && item->IsCharacter && item->mc)) return false;
    // The hero walks by the walk steps that name no other walker's clip.
    const std::string walker = item && item->ID.rfind("VANTOR_", 0) != 0 ? item->mc->name() : "";
    bool after = false;
    for (const objTask* next : flow.Tasks) {
        if (next == &t) {
            after = true;
        } else if (after && next->Type == "WALK" && next->CharacterMovieName == walker) {
            return true;
        }
    }
    return false;
}

// A guide carried by a character's clip (where a guard stops in front of the hero): it stands
// wherever he does, nowhere the art fixes.
bool InsideACharacter(const rt::DisplayObject& guide) {
    for (const rt::DisplayObject* p = guide.parent(); p; p = p->parent())
        if (Engine::FindMovieCharacter(p->name())) return true;
    return false;
}

// Where a change of scene stands the walker (the centre of its entry clip, as the change puts him
// there): on the walk grid of the room he comes into, or his first walk there starts nowhere.
// Rooms without a walk grid (cut-scenes) have nowhere to check.
void CheckEntryPoint(std::vector<std::string>& out, const std::string& at, const objTask& t) {
    if (t.Type != "SCENE" || t.Subtype != "CHANGE" || (t.MovieName.empty() && t.ItemName.empty()))
        return;
    objScene* room = Engine::FindScene(t.val);
    if (!room || !room->Movie || !room->Movie->getChildByName("mcWalkRange") ||
        room->WalkMap.empty())
        return;
    rt::DisplayObject* entry = nullptr;
    std::string name = t.MovieName;
    if (!t.ItemName.empty()) {
        name = t.ItemName + ".mcTarget";
        if (objItem* item = Engine::FindItem(t.ItemName))
            if (item->mc) entry = item->mc->getChildByName("mcTarget");
    } else {
        std::string path = t.MovieName;
        for (char& c : path)
            if (c == '/') c = '.';
        entry = game::findChild(Engine::ctx().root, path);
        if (!entry) entry = game::findChild(room->Movie.get(), path);
    }
    if (!entry) {
        out.push_back(at + "entry " + name + " is not in " + room->Name + "'s clip");
        return;
    }
    const rt::Rect b = entry->getBounds(room->Movie.get());
    const rt::Point centre{b.x + b.width / 2, b.y + b.height / 2};
    if (!OnTheWalkGrid(*room, centre, Reach::OneStepOff))
        out.push_back(at + "entry " + name + " does not stand on " + room->Name + "'s walk grid");
}

// Where the room's art stands the hero (a game begun in the room starts him there, and a change
// of scene without an entry leaves him there): on the room's walk grid.
void CheckHeroStart(std::vector<std::string>& out, objScene& room) {
    if (!room.Personaje || !room.Movie || !room.Movie->getChildByName("mcWalkRange") ||
        room.WalkMap.empty() || room.Personaje->parent() != room.Movie.get())
        return;
    const rt::Point at{room.Personaje->x(), room.Personaje->y()};
    if (!OnTheWalkGrid(room, at, Reach::OneStepOff))
        out.push_back(room.Name + ": the hero's start " + room.Personaje->name() + " at (" +
                      std::to_string(static_cast<int>(at.x)) + ", " +
                      std::to_string(static_cast<int>(at.y)) + ") does not stand on the walk grid");
}

}  // namespace

std::vector<std::string> CheckContent() {
    std::vector<std::string> out;
    for (const auto& flow : Engine::tasks().Friends) {
        for (const objTask* t : flow->Tasks) {
            const std::string at = Where(*flow, t);
            for (const auto& p : t->ParentNames)
                if (!p.empty() && p != "START" && p != "START_INV" && !NamesATask(*flow, p))
                    out.push_back(at + "parent " + p + " names no task of the flow");
            for (const auto& p : t->FinishParentNames)
                if (!NamesATask(*flow, p))
                    out.push_back(at + "finish parent " + p + " names no task of the flow");
            for (const auto& c : t->Conditions)
                if (c->TaskName != "NADA" && !NamesATask(*flow, c->TaskName))
                    out.push_back(at + "branch " + c->ConditionText + " leads to " + c->TaskName +
                                  ", no task of the flow");
            for (const auto& m : t->MenuItems) {
                if (m->TaskName != "NADA" && m->TaskName != "DRAG_ACTION" &&
                    !NamesATask(*flow, m->TaskName))
                    out.push_back(at + "menu entry " + m->Text + " starts " + m->TaskName +
                                  ", no task of the flow");
                CheckTexts(out, at + "menu entry " + m->Text + " ", m->Messages, m->nMessages,
                           true);
            }
            if (t->Type == "DELAY" && !t->FriendToLunch.empty()) {
                objItem* item = Engine::FindItem(t->ItemName);
                bool found = false;
                if (item)
                    for (const objFriend* f : item->Friends)
                        found = found || f->Name == t->FriendToLunch;
                if (!found)
                    out.push_back(at + "launches " + t->ItemName + "'s flow " + t->FriendToLunch +
                                  ", which does not exist");
            }
            if ((t->Type == "WALK" && t->Subtype == "MOVIE") || t->Type == "MOVE") {
                objScene* room = GuideRoom(*flow, *t);
                const std::string& guide = t->Type == "MOVE" ? t->TargetMovieName : t->MovieName;
                rt::DisplayObject* clip =
                    room && !guide.empty() ? room->FindSceneMovie(guide) : nullptr;
                // A walk told to free a blocked target may end on a base (a seat at a desk).
                const bool freed = t->FreeTargetPointIfBlocked.value_or(false);
                if (!guide.empty() && !clip) {
                    out.push_back(at + "guide " + guide + " is not in the room's clip");
                } else if (clip && t->Type == "WALK" && !freed && room && room->Movie) {
                    const rt::Point p =
                        room->Movie->globalToLocal(clip->localToGlobal(rt::Point{0, 0}));
                    if (!OnTheWalkGrid(*room, p))
                        out.push_back(at + "guide " + guide + " does not stand on walkable floor");
                } else if (clip && MovesAWalker(*flow, *t) && !InsideACharacter(*clip) && room &&
                           room->Movie) {
                    const rt::Point p =
                        room->Movie->globalToLocal(clip->localToGlobal(rt::Point{0, 0}));
                    if (!OnTheWalkGrid(*room, p, Reach::OneStepOff))
                        out.push_back(at + "walk start " + guide + " does not stand on " +
                                      room->Name + "'s walk grid");
                }
            }
            CheckEntryPoint(out, at, *t);
            if ((t->Type == "ITEM" || t->Type == "INVENTORY") && !t->ItemName.empty() &&
                !TaskItem(*flow, t->ItemName) && !ObjectOfAnotherRoom(t->ItemName, *flow) &&
                !HidesNobodyInAnEmptyRoom(*flow, *t))
                out.push_back(at + "names item " + t->ItemName + ", which does not exist");
            if (t->Type == "SOUND" && !t->SoundName.empty()) {
                const rt::Library* library = Engine::ctx().host.library;
                if (library && !library->findSound(t->SoundName))
                    out.push_back(at + "plays sound " + t->SoundName + ", which the art lacks");
            }
            const bool shown = (t->Type == "TEXT") || (t->Type == "ITEM" && t->Subtype == "INFO");
            CheckTexts(out, at, t->Messages, t->nMessages, shown && !t->val.empty());
        }
    }
    for (const auto& room : Engine::world().Scenes) CheckHeroStart(out, *room);
    for (const auto& item : Engine::world().Items)
        CheckTexts(out, (item->Scene ? item->Scene->Name + " " : "") + item->ID + ": caption ",
                   item->Messages, item->nMessages, !item->Messages[1].empty());
    if (objBlockAdmin* admin = Engine::BlockAdmin())
        for (const auto& block : admin->Blocks) {
            // A block keeps the current language's text only: its count tells the languages.
            if (!block->EmptyMessage && block->nMessages != 1 && block->nMessages < kLanguages)
                out.push_back("dialog block " + block->Name + " has " +
                              std::to_string(block->nMessages) + " languages of 7");
            for (const auto& answer : block->Options)
                CheckTexts(out, "dialog block " + block->Name + " answer ", answer->Messages,
                           answer->nMessages, true);
        }
    if (const rt::Library* library = Engine::ctx().host.library) {
        for (const std::string& p : rt::checkArtRows(*library, RoomArtNeeds()))
            out.push_back("art: " + p);
        for (const std::string& p : clips::CheckRowEndFrames(clips::ClipContracts(), *library,
                                                             Engine::state().ClipEndFrames))
            out.push_back("clip contract: " + p);
    }
    return out;
}

const std::vector<AllowedWarning>& AllowedWarnings() {
    static const std::vector<AllowedWarning> rows = {
        // The hero's clip is in the scene groups of the map's regions; the pier, where a game
        // starts, belongs to none of them, which the engine notes on the first frame of play.
        {"no tiene la escena : CUARTO_MUELLE",
         "the pier, where every game starts, is in no scene group of the map's regions"},
        // The second park is drawn on the first park's inventory, mouse and floor items.
        {"ya tiene su terreno: TerrenoCuartoParque",
         "the second park shares the first park's floor items by their names"},
    };
    return rows;
}

std::vector<std::string> UnexpectedWarnings(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& line : log) {
        const bool warning = line.find("WARNING") != std::string::npos ||
                             line.find("ERROR") != std::string::npos ||
                             line.find("No existe") != std::string::npos ||
                             line.find("No se encontr") != std::string::npos;
        if (!warning) continue;
        bool allowed = false;
        for (const AllowedWarning& a : AllowedWarnings())
            allowed = allowed || line.find(a.text) != std::string::npos;
        if (!allowed) out.push_back(line);
    }
    return out;
}

}  // namespace game
