/*
 * Gives a puzzle room its code and keeps the slot number, the code text and the room's picture in
 * step. The room clip's own fields are the shared state: Keep writes them, and the show functions,
 * the logs and the saved record read them back. Set-up reuses a valid slot or draws one, then
 * registers the save and load hooks. A restored record goes through Keep as well, so the code text
 * comes from the row's table and not from the saved text.
 */
#include "clips/code_rooms.h"

#include <cmath>

#include "engine/engine.h"
#include "game/context.h"
#include "runtime/services.h"
#include "save/minigame.h"
#include "save/record_sync.h"
#include "shell/main.h"

namespace clips {

namespace {

// Must equal the length of CodeRoom's codes array: a slot up to this number is used as position
// slot - 1 with no further check.
constexpr int kSlots = 4;

double Draw() {
    if (Engine::ctx().host.random) return Engine::ctx().host.random->next();
    static rt::Random fallback;  // a host always supplies one; this keeps a bare test safe
    return fallback.next();
}

bool TestBuild() {
    return Main::state().TestVersion;
}

// The index must be 1 to kSlots. The fields are written before show runs, because the show
// functions read the slot back from CodeIndex.
void Keep(rt::Clip& room, const CodeRoom& row, int index) {
    room.fields.set("CodeCount", rt::Value(kSlots));
    room.fields.set("CodeIndex", rt::Value(index));
    room.fields.set(row.solutionField, rt::Value(std::string(row.codes[index - 1])));
    if (row.show) row.show(room);
}

// The record registered once per run; a clip made again hands its hooks to the same record.
void Register(rt::Clip& room, const CodeRoom& row) {
    objCustomData* data = nullptr;
    // The scan has no break, so with several records of this name the last one is used.
    for (const auto& record : Engine::state().CustomDataList)
        if (record && record->Name == row.record) data = record.get();
    if (!data) data = Engine::AddCustomData(row.record);
    if (!data) return;
    // The hooks hold the clip weakly, so the record does not keep a discarded room alive. Once the
    // clip is gone, Save gives an empty text and Load does nothing.
    std::weak_ptr<rt::DisplayObject> weak = room.weak_from_this();
    // The hooks keep the row's address, so a row must outlive the record; the rows below are
    // function statics for that reason.
    const CodeRoom* r = &row;
    data->Save = [weak, r]() -> std::string {
        auto clip = std::dynamic_pointer_cast<rt::Clip>(weak.lock());
        return clip ? SaveCode(*clip, *r) : std::string();
    };
    data->Load = [weak, r](const std::string& text) {
        if (auto clip = std::dynamic_pointer_cast<rt::Clip>(weak.lock())) LoadCode(*clip, *r, text);
    };
}

void ShowDogsGate(rt::Clip& room) {
    auto* picture = dynamic_cast<rt::Clip*>(room.getChildByName("mcClavePerros"));
    const int index = CodeIndexOf(room);
    if (!picture) {
        game::WriteLog("WARNING: la escena " + room.name() + " no tiene mcClavePerros");
        return;
    }
    // Slot 0 (no choice) or a slot past the picture's last frame leaves the picture where it is.
    if (index >= 1 && index <= picture->totalFrames()) picture->gotoAndStop(index);
}

// The hangar door's window: the picture inside the window item's graph (mcWindowCode.mcGraph
// .mcWindowCode) sent to the slot.
void ShowCodeWindow(rt::Clip& room) {
    auto* item = dynamic_cast<rt::Clip*>(room.getChildByName("mcWindowCode"));
    auto* graph = item ? dynamic_cast<rt::Clip*>(item->getChildByName("mcGraph")) : nullptr;
    auto* picture =
        graph ? dynamic_cast<rt::Clip*>(graph->getChildByName("mcWindowCode")) : nullptr;
    const int index = CodeIndexOf(room);
    if (!picture) {
        game::WriteLog("WARNING: la escena " + room.name() +
                       " no tiene mcWindowCode.mcGraph.mcWindowCode");
        return;
    }
    picture->gotoAndStop(index);
}

// The ventilation machine's code picture, the screen of the air machine (its item's graph,
// mcAirPurifier.mcGraph.mcMachineCodeAliens, so that it stays on the machine whatever the depth
// sort does), sent to the slot: the choice and a continued game's record both show on the machine
// (the close-up's alien sheet reads the slot itself whenever its page shows).
void ShowMachineCode(rt::Clip& room) {
    auto* item = dynamic_cast<rt::Clip*>(room.getChildByName("mcAirPurifier"));
    auto* graph = item ? dynamic_cast<rt::Clip*>(item->getChildByName("mcGraph")) : nullptr;
    auto* picture =
        graph ? dynamic_cast<rt::Clip*>(graph->getChildByName("mcMachineCodeAliens")) : nullptr;
    const int index = CodeIndexOf(room);
    if (!picture) {
        game::WriteLog("WARNING: la escena " + room.name() +
                       " no tiene mcAirPurifier.mcGraph.mcMachineCodeAliens");
        return;
    }
    if (index >= 1 && index <= picture->totalFrames()) picture->gotoAndStop(index);
}

}  // namespace

// Only a whole number from 1 to kSlots counts as a choice: 3 gives 3, while 0, 2.5, 5, NaN or a
// value that is not a number give 0.
int CodeIndexOf(const rt::Clip& room) {
    const rt::Value v = room.fields.get("CodeIndex");
    if (!v.isNumber()) return 0;
    const double n = v.toNumber();
    return n >= 1 && n <= kSlots && n == std::floor(n) ? static_cast<int>(n) : 0;
}

std::string SolutionOf(const rt::Clip& room, const CodeRoom& row) {
    const rt::Value v = room.fields.get(row.solutionField);
    return v.isEmpty() ? std::string() : v.toText();
}

void ChooseCode(rt::Clip& room, const CodeRoom& row) {
    // A draw of 0.3 gives 4 * 0.3 = 1.2, rounded up to slot 2. A draw of exactly 0 would give slot
    // 0, so it is raised to 1.
    const int index = std::max(1, static_cast<int>(std::ceil(kSlots * Draw())));
    Keep(room, row, std::min(index, kSlots));
    if (row.indexLog) game::WriteLog(row.indexLog + std::to_string(CodeIndexOf(room)));
    if (row.codeLog && (!row.codeLogInTestsOnly || TestBuild()))
        game::WriteLog(row.codeLog + SolutionOf(room, row));
}

void SetUpCodeRoom(rt::Clip& room, const CodeRoom& row) {
    // A slot already in the fields is kept without a new draw or log line; Keep still rewrites the
    // code and shows the picture again.
    if (const int index = CodeIndexOf(room))
        Keep(room, row, index);
    else
        ChooseCode(room, row);
    Register(room, row);
}

// Slot 2 of the dogs' gate gives "2", the separator and "1958". A room without a choice gives slot
// 0, which LoadCode rejects.
std::string SaveCode(const rt::Clip& room, const CodeRoom& row) {
    return std::to_string(CodeIndexOf(room)) + std::string(save::SaveSeparator) +
           SolutionOf(room, row);
}

void LoadCode(rt::Clip& room, const CodeRoom& row, const std::string& text) {
    const std::string separator(save::SaveSeparator);
    const std::size_t at = text.find(separator);
    // Without a separator the whole text is taken as the slot and the code is empty, so "2" alone
    // still restores slot 2, with the mismatch logged.
    const std::string head = at == std::string::npos ? text : text.substr(0, at);
    const std::string code = at == std::string::npos ? "" : text.substr(at + separator.size());
    int index = 0;
    // Exactly one character from '1' to '4' is accepted; "", "0", "5" and "12" leave index at 0.
    if (head.size() == 1 && head[0] >= '1' && head[0] <= '0' + kSlots) index = head[0] - '0';
    if (!index) {
        game::WriteLog(std::string("WARNING: el registro ") + row.record + " no es valido (\"" +
                       text + "\"): se queda la clave elegida");
        if (row.show) row.show(room);
        return;
    }
    // This runs after the return above because slot 0 would read before the start of the table.
    if (code != row.codes[index - 1])
        game::WriteLog(std::string("WARNING: el registro ") + row.record +
                       " no guarda la clave de su numero: se usa la del numero " + head);
    Keep(room, row, index);
    if (row.restoreLog && TestBuild()) game::WriteLog(row.restoreLog + SolutionOf(room, row));
}

const CodeRoom& DogsGate() {
    static const CodeRoom row = {
        "mcSolucionPerros2",  "CLAVE_PERROS", {"4721", "1958", "3064", "8213"},  "rnd=",
        "mcSolucionPerros2=", true,           "Se recupero la clave de Perros=", &ShowDogsGate,
    };
    return row;
}

// Without indexLog and restoreLog, a choice logs only its code, in any build, and a restored
// record adds no line of its own.
const CodeRoom& Area51Door() {
    static const CodeRoom row = {
        "mcSolucion", "CLAVE_AREA51",     {"5273", "9046", "2618", "7390"},
        nullptr,      "Solucion Area51=", false,
        nullptr,      &ShowCodeWindow,
    };
    return row;
}

const CodeRoom& VentilationMachine() {
    static const CodeRoom row = {
        "mcSolucionV", "CLAVE_VENTILACION",     {"3719", "8264", "1597", "4830"},
        nullptr,       "Solucion Ventilacion=", false,
        nullptr,       &ShowMachineCode,
    };
    return row;
}

}  // namespace clips
