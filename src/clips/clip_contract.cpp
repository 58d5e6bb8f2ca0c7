#include "clips/clip_contract.h"

#include <algorithm>
#include <map>
#include <set>

#include "clips/caption_card.h"
#include "clips/code_rooms.h"
#include "clips/map_buttons.h"
#include "engine/engine.h"
#include "game/session.h"
#include "runtime/art_library.h"
#include "tasks/walk_task.h"
#include "world/item.h"

namespace clips {

namespace {

bool Restoring() {
    return Engine::state().LoadingGame;
}

// The waiting task in a clip's Task field (kept by serial number), or nullptr.
objTask* TaskOf(const rt::Clip& clip) {
    const rt::Value v = clip.fields.get("Task");
    if (!v.isNumber()) return nullptr;
    const int serial = static_cast<int>(v.toNumber());
    return Engine::tasks().Tasks.at(serial);
}

// An end frame: the waiting task is told the animation has ended (not while restoring).
void ReportEnd(rt::Clip& clip) {
    if (Restoring()) return;
    if (objTask* task = TaskOf(clip)) tasks::FinishClipTask(*task);
}

}  // namespace

const std::vector<ClipContract>& ClipContracts() {
    static const std::vector<ClipContract> rows = {
        // The hero: his walk cycles end on 17 (lateral), 34 (front) and 51 (back).
        {"mcVantor_153", StopKind::Stop, {{17, "Lateral"}, {34, "Front"}, {51, "Back"}}, {}},
        // The guide marker the rooms and the characters place under names beginning with
        // mcGuia: the invisible points that walks and moves go to.
        {"mcGuia_158", StopKind::Hide, {}, {}},
        // The rooms' characters and props: each stops on frame 1; the ends of their actions
        // are those of the labels the rooms' flows play (an action shorter than its label ends
        // where a label of its own for the held picture begins, as SacaMascara_Fin).
        // Murkel on the hideout's screen.
        {"mcMurkel_Graph_1673", StopKind::Stop, {}, {}},
        // The president: walk loops on 18 (front), 36 (lateral) and 54 (back).
        {"mcKalvex_1458", StopKind::Stop, {{18, "Front"}, {36, "Lateral"}, {54, "Back"}}, {}},
        // The adviser, later the impostor: his front walk loops on 25; the lateral and back ones,
        // after his last action, on 443 and 467.
        {"mcAlien_1369", StopKind::Stop, {{25, "Front"}, {443, "Lateral"}, {467, "Back"}}, {}},
        // The parks' people: the guard's one walk loops on 25; the others never walk.
        {"mcFriolento_1611", StopKind::Stop, {}, {}},
        {"mcGuardiaParque_1539", StopKind::Stop, {{25, "Front"}}, {}},
        {"mcNinoDron_1564", StopKind::Stop, {}, {}},
        {"mcSenoraKiosko_1603", StopKind::Stop, {}, {}},
        // The parks' objects with more than one picture.
        {"mcArcoInv_Graph_1634", StopKind::Stop, {}, {}},
        {"mcMonocicloParque_Graph_1577", StopKind::Stop, {}, {}},
        {"mcMonocicloInv_Graph_1585", StopKind::Stop, {}, {}},
        // The bank front's winner: his walks loop on 17 (front), 40 (lateral) and 56 (back).
        {"mcGanador_1176", StopKind::Stop, {{17, "Front"}, {40, "Lateral"}, {56, "Back"}}, {}},
        // The alley's thief and rubbish container.
        {"mcLadron_Graph_1140", StopKind::Stop, {}, {}},
        {"mcContenedor_Graph_1127", StopKind::Stop, {}, {}},
        // Outside the laboratory: the yard chooses the dogs' gate code, its notice board shows
        // it; the two robot dogs, the pole and the gate (their end frames follow the flows).
        {"mcCuartoAfueraLaboratorio",
         StopKind::CodeRoom,
         {},
         {},
         {},
         nullptr,
         [](rt::Clip& room) { SetUpCodeRoom(room, DogsGate()); }},
        {"mcClavePerros_1238", StopKind::CodePicture, {}, {}, {}, "mcCuartoAfueraLaboratorio"},
        {"mcPerroLaboratorio1_Graph_1257", StopKind::Stop, {}, {}},
        // The Area 51 yard: the yard chooses the hangar door's code, the window on the hangar
        // shows it; the soldier, the camera, the doors and the alarm stop on their first frame.
        {"mcCuartoArea51",
         StopKind::CodeRoom,
         {},
         {},
         {},
         nullptr,
         [](rt::Clip& room) { SetUpCodeRoom(room, Area51Door()); }},
        {"mcWindowCodeArea51", StopKind::CodePicture, {}, {}, {}, "mcCuartoArea51"},
        {"mcSoldier51_Graph", StopKind::Stop, {}, {}},
        {"mcCamera51_Graph", StopKind::Stop, {}, {}},
        {"mcDoorsHangar_Graph", StopKind::Stop, {}, {}},
        {"mcAlarm51_Graph", StopKind::Stop, {}, {}},
        {"mcGum_Graph", StopKind::Stop, {}, {}},
        {"mcPhotoDesert_Graph", StopKind::Stop, {}, {}},
        // The ventilation room: its clip chooses the air machine's code; the machine's picture and
        // the alien sheet of the close-up screen show it.
        {"mcCuartoVentilacion",
         StopKind::CodeRoom,
         {},
         {},
         {},
         nullptr,
         [](rt::Clip& room) { SetUpCodeRoom(room, VentilationMachine()); }},
        {"mcMachineCodeAliens_568", StopKind::CodePicture, {}, {}, {}, "mcCuartoVentilacion"},
        // The formula's flask, full or poured out (its picture in the bar too).
        {"mcPoison_Graph_1727", StopKind::Stop, {}, {}},
        {"mcVentilationSheet_1726", StopKind::CodePicture, {}, {}, {}, "mcCuartoVentilacion"},
        {"mcPerroLaboratorio2_Graph_1243", StopKind::Stop, {}, {}},
        {"mcPosteAfueraLaboratorio_Graph_1251", StopKind::Stop, {}, {}},
        {"mcPuertaLaboratorio_Graph_1241", StopKind::Stop, {}, {}},
        // The corridor's cage trap: held on frame 1 only while the room is built; once it is
        // an item (its Task field holds a task) an animation plays on through frame 1.
        {"mcTrampaEsc_Graph_1037", StopKind::StopWhenFree, {}, {}},
        // The statue and television rooms: guard 1, who walks between the two (his walk cycles
        // end on 17, 33 and 49), the two guards at the television, the television, the floor
        // figures and the dart's three looks; each stops on frame 1 until its room plays it.
        {"mcGuardia1_751", StopKind::Stop, {{17, "Front"}, {33, "Lateral"}, {49, "Back"}}, {}},
        {"mcGuardia2_Graph_817", StopKind::Stop, {}, {}},
        {"mcGuardia3_Graph_830", StopKind::Stop, {}, {}},
        {"mcTV_Graph_737", StopKind::Stop, {}, {}},
        {"mcGuardia1EnPiso_Graph_750", StopKind::Stop, {}, {}},
        {"mcGuardia1Golpeado_Graph", StopKind::Stop, {}, {}},
        {"mcDardoInv_Graph", StopKind::Stop, {}, {}},
        {"mcDardoInv_Inventory", StopKind::Stop, {}, {}},
    };
    return rows;
}

const ClipContract* FindClipContract(const std::string& className) {
    for (const ClipContract& row : ClipContracts())
        if (className == row.className) return &row;
    return nullptr;
}

namespace {

// Frame 1 of the kinds that act while restoring too.
void FirstFrameUnguarded(rt::Clip& clip, const ClipContract& row) {
    switch (row.stop) {
        case StopKind::StopWhenFreeUnguarded:
            if (!TaskOf(clip)) clip.stop();
            return;
        case StopKind::StopMouth:
            if (auto* mouth = dynamic_cast<rt::Clip*>(clip.getChildByName("mcBoca"))) mouth->stop();
            return;
        case StopKind::TouchArea:
            if (Engine::state().IsMobile)
                clip.setAlpha(0);
            else
                clip.setVisible(false);
            return;
        case StopKind::CodePicture: {
            const rt::DisplayObject* room =
                row.codeRoom ? Engine::ctx().rootChild(row.codeRoom) : nullptr;
            const rt::Value index = room ? room->fields.get("CodeIndex") : rt::Value();
            const double n = index.isEmpty() ? 0 : index.toNumber();
            if (n >= 1 && n <= clip.totalFrames() && n == static_cast<int>(n))
                clip.gotoAndStop(static_cast<int>(n));
            else
                clip.stop();
            return;
        }
        case StopKind::CodeRoom:
            if (row.chooseCode) row.chooseCode(clip);
            return;
        default:
            return;
    }
}

bool Unguarded(StopKind kind) {
    return kind == StopKind::StopWhenFreeUnguarded || kind == StopKind::StopMouth ||
           kind == StopKind::TouchArea || kind == StopKind::CodePicture ||
           kind == StopKind::CodeRoom;
}

}  // namespace

ContractClip::ContractClip(const ClipContract& row) {
    const ClipContract* r = &row;
    addFrameScript(1, [this, r] {
        if (Unguarded(r->stop)) return FirstFrameUnguarded(*this, *r);
        if (Restoring()) return;
        if (r->stop == StopKind::Hide)
            setVisible(false);
        else if (r->stop == StopKind::Stop || !TaskOf(*this))
            this->stop();
    });
    for (const WalkLoop& loop : row.walkLoops) {
        const std::string view = loop.view;
        addFrameScript(loop.frame, [this, view] {
            if (Restoring()) return;
            if (objItem* item = ItemOf(fields.get("padre"))) item->PlayWalkCycle(view);
        });
    }
    for (int frame : row.endFrames) addFrameScript(frame, [this] { ReportEnd(*this); });
    for (int frame : row.stopEndFrames)
        addFrameScript(frame, [this] {
            this->stop();
            if (objTask* task = TaskOf(*this)) tasks::FinishClipTask(*task);
        });
}

void RegisterContractClips(rt::Library& library) {
    RegisterCaptionCard(library);
    library.setCreateHook([](rt::Clip& clip) {
        if (game::ExistingSession()) ArmEndFrames(clip);
    });
    RegisterMapButtons(library);
    for (const ClipContract& row : ClipContracts())
        if (!library.hasRegisteredClass(row.className)) {
            const ClipContract* r = &row;
            library.registerClass(row.className,
                                  [r] { return std::make_shared<ContractClip>(*r); });
        }
}

int LabelEndFrame(const rt::SymbolDef& def, const std::string& label) {
    int from = 0;
    for (const rt::FrameLabel& l : def.labels)
        if (l.name == label) {
            from = l.frame;
            break;
        }
    if (!from) return 0;
    int next = def.totalFrames + 1;
    for (const rt::FrameLabel& l : def.labels)
        if (l.frame > from) next = std::min(next, l.frame);
    for (const rt::TimelineScene& scene : def.scenes)
        if (scene.firstFrame > from) next = std::min(next, scene.firstFrame);
    return next - 1;
}

void DeriveEndFrames(const std::vector<PlayedLabel>& played, rt::DisplayObject* root) {
    std::map<std::string, std::set<int>> ends;
    for (const PlayedLabel& p : played) {
        if (!p.clip || !p.clip->symbol() || p.clip->className().empty()) continue;
        if (const int end = LabelEndFrame(*p.clip->symbol(), p.label))
            ends[p.clip->className()].insert(end);
    }
    auto& table = Engine::state().ClipEndFrames;
    table.clear();
    for (const auto& [cls, frames] : ends) table[cls].assign(frames.begin(), frames.end());
    struct Walk {
        static void run(rt::DisplayObject& object) {
            if (auto* clip = object.asClip()) ArmEndFrames(*clip);
            if (auto* container = object.asContainer())
                for (int i = 0; i < container->numChildren(); ++i)
                    if (rt::DisplayObjectPtr child = container->childAt(i)) run(*child);
        }
    };
    if (root && !table.empty()) Walk::run(*root);
}

std::vector<std::string> CheckRowEndFrames(const std::vector<ClipContract>& rows,
                                           const rt::Library& library,
                                           const std::map<std::string, std::vector<int>>& derived) {
    std::vector<std::string> out;
    for (const ClipContract& row : rows) {
        const rt::SymbolDef* def = library.findSymbol(row.className);
        if (!def) continue;
        const auto found = derived.find(row.className);
        for (int frame : row.endFrames) {
            const rt::FrameLabel* label = nullptr;
            for (const rt::FrameLabel& l : def->labels)
                if (l.frame <= frame && (!label || l.frame > label->frame)) label = &l;
            const std::string at = std::string(row.className) + ": end frame " +
                                   std::to_string(frame) + " of the contract row ";
            const int end = label ? LabelEndFrame(*def, label->name) : 0;
            if (end && frame < end) {
                out.push_back(at + "ends label '" + label->name + "' before its last frame " +
                              std::to_string(end));
            } else if (found != derived.end() &&
                       std::find(found->second.begin(), found->second.end(), frame) !=
                           found->second.end()) {
                out.push_back(at + "is the end of the played label '" +
                              (label ? label->name : std::string()) + "' already");
            }
        }
    }
    return out;
}

void ArmEndFrames(rt::Clip& clip) {
    const auto& table = Engine::state().ClipEndFrames;
    if (table.empty()) return;
    const auto found = table.find(clip.className());
    if (found == table.end()) return;
    rt::Clip* self = &clip;
    for (int frame : found->second)
        if (!clip.hasFrameScript(frame)) clip.addFrameScript(frame, [self] { ReportEnd(*self); });
}

std::vector<int> ReportingEndFrames(const rt::Clip& clip) {
    std::set<int> frames;
    if (const ClipContract* row = FindClipContract(clip.className()))
        frames.insert(row->endFrames.begin(), row->endFrames.end());
    const auto& table = Engine::state().ClipEndFrames;
    if (const auto found = table.find(clip.className()); found != table.end())
        frames.insert(found->second.begin(), found->second.end());
    std::vector<int> out;
    for (int f : frames)
        if (clip.hasFrameScript(f)) out.push_back(f);
    return out;
}

}  // namespace clips
