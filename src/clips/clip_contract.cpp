#include "clips/clip_contract.h"

#include "clips/caption_card.h"
#include "engine/engine.h"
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

}  // namespace

const std::vector<ClipContract>& ClipContracts() {
    static const std::vector<ClipContract> rows = {
        // The hero: his walk cycles end on 17 (lateral), 34 (front) and 51 (back).
        {"mcVantor_153",
         StopKind::Stop,
         {{17, "Lateral"}, {34, "Front"}, {51, "Back"}},
         {82,   145,  205,  220,  256,  268,  291,  308,  340,  358,  383,  421,  452,  479,
          506,  521,  530,  537,  549,  564,  579,  592,  602,  673,  745,  753,  797,  811,
          880,  889,  901,  943,  969,  1013, 1026, 1038, 1063, 1145, 1157, 1164, 1170, 1181,
          1200, 1211, 1225, 1233, 1246, 1254, 1264, 1271, 1292, 1309, 1328, 1333, 1336, 1413,
          1425, 1441, 1490, 1508, 1532, 1556, 1574, 1600, 1636, 1672, 1688, 1724, 1748, 1759,
          1764, 1782, 1793, 1834, 1876, 1918, 1927, 1935, 1966, 2006, 2014, 2030, 2041, 2080,
          2092, 2118, 2158, 2196, 2212, 2231, 2241, 2252, 2269}},
        // The guide marker the rooms and the characters place under names beginning with
        // mcGuia: the invisible points that walks and moves go to.
        {"mcGuia_158", StopKind::Hide, {}, {}},
        // The pier's animated objects.
        {"mcPezAgua_Graph_1651", StopKind::Stop, {}, {13, 33}},
        {"mcChanchoMuelle_Graph_1658", StopKind::Stop, {}, {20, 27}},
        // The bank front's winner: his walks loop on 17 (front), 40 (lateral) and 56 (back);
        // his hand held out ends on 22.
        {"mcGanador_1176", StopKind::Stop, {{17, "Front"}, {40, "Lateral"}, {56, "Back"}}, {22}},
        // The alley's thief and rubbish container.
        {"mcLadron_Graph_1140",
         StopKind::Stop,
         {},
         {17, 34, 50, 68, 116, 136, 164, 179, 212, 241, 256}},
        {"mcContenedor_Graph_1127", StopKind::Stop, {}, {17, 26, 52, 63}},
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
    for (int frame : row.endFrames)
        addFrameScript(frame, [this] {
            if (Restoring()) return;
            if (objTask* task = TaskOf(*this)) tasks::FinishClipTask(*task);
        });
    for (int frame : row.stopEndFrames)
        addFrameScript(frame, [this] {
            this->stop();
            if (objTask* task = TaskOf(*this)) tasks::FinishClipTask(*task);
        });
}

void RegisterContractClips(rt::Library& library) {
    RegisterCaptionCard(library);
    for (const ClipContract& row : ClipContracts())
        if (!library.hasRegisteredClass(row.className)) {
            const ClipContract* r = &row;
            library.registerClass(row.className,
                                  [r] { return std::make_shared<ContractClip>(*r); });
        }
}

}  // namespace clips
