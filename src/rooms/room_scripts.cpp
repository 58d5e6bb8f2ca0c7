/*
 * Turns a scene id into the name of its room's class and finds that class's entry in a fixed
 * table. RoomScriptClassName only builds text, so a name it makes need not exist; FindRoomScript
 * decides that by exact comparison. Nothing here runs a room's code: the caller gets an entry and
 * calls its function pointers itself.
 */
#include "rooms/room_scripts.h"

#include <cctype>
#include <cstring>

#include "rooms/mothership/mothership_rooms.h"
#include "rooms/prologue/prologue_rooms.h"
#include "rooms/washington/washington_rooms.h"

namespace rooms {

namespace {

// The spelling must match what RoomScriptClassName makes, capitals included: CUARTO_FACHADA_OVAL
// gives ZQ_CuartoFachadaOvalTasks, while CUARTO_FACHADAOVAL would give ZQ_CuartoFachadaovalTasks
// and find nothing.
const RoomScript kRoomScripts[] = {
    {"ZQ_CuartoLeyendaTasks", &ZQ_CuartoLeyendaTasks::InitTasks},
    {"ZQ_CuartoInicioTasks", &ZQ_CuartoInicioTasks::InitTasks},
    {"ZQ_CuartoMuelleTasks", &ZQ_CuartoMuelleTasks::InitTasks, &ZQ_CuartoMuelleTasks::InitAnswers},
    {"ZQ_CuartoParqueTasks", &ZQ_CuartoParqueTasks::InitTasks},
    {"ZQ_CuartoParque2Tasks", &ZQ_CuartoParque2Tasks::InitTasks},
    {"ZQ_CuartoFachadaOvalTasks", &ZQ_CuartoFachadaOvalTasks::InitTasks},
    {"ZQ_CuartoPasadizoTasks", &ZQ_CuartoPasadizoTasks::InitTasks},
    {"ZQ_CuartoOvalTasks", &ZQ_CuartoOvalTasks::InitTasks},
    {"ZQ_CuartoAnacondaTasks", &ZQ_CuartoAnacondaTasks::InitTasks},
    {"ZQ_CuartoAfueraLaboratorioTasks", &ZQ_CuartoAfueraLaboratorioTasks::InitTasks},
    {"ZQ_CuartoLaboratorioTasks", &ZQ_CuartoLaboratorioTasks::InitTasks},
    {"ZQ_CuartoCallejonTasks", &ZQ_CuartoCallejonTasks::InitTasks,
     &ZQ_CuartoCallejonTasks::InitAnswers},
    {"ZQ_CuartoFachadaBancoTasks", &ZQ_CuartoFachadaBancoTasks::InitTasks,
     &ZQ_CuartoFachadaBancoTasks::InitAnswers},
    {"ZQ_CuartoEspacioTasks", &ZQ_CuartoEspacioTasks::InitTasks},
    {"ZQ_CuartoNaveNodrizaTasks", &ZQ_CuartoNaveNodrizaTasks::InitTasks},
    {"ZQ_CuartoPrevioFortachonTasks", &ZQ_CuartoPrevioFortachonTasks::InitTasks},
    {"ZQ_CuartoFortachonTasks", &ZQ_CuartoFortachonTasks::InitTasks},
    {"ZQ_CuartoTvTasks", &ZQ_CuartoTvTasks::InitTasks},
    {"ZQ_CuartoEstatuaTasks", &ZQ_CuartoEstatuaTasks::InitTasks},
    {"ZQ_CuartoArea51Tasks", &ZQ_CuartoArea51Tasks::InitTasks},
    {"ZQ_CuartoHangar51Tasks", &ZQ_CuartoHangar51Tasks::InitTasks},
    {"ZQ_CuartoVentilacionTasks", &ZQ_CuartoVentilacionTasks::InitTasks},
    {"ZQ_CuartoPilotTasks", &ZQ_CuartoPilotTasks::InitTasks},
    {"ZQ_CuartoLandingTasks", &ZQ_CuartoLandingTasks::InitTasks},
    {"ZQ_CuartoReturnEarthTasks", &ZQ_CuartoReturnEarthTasks::InitTasks},
    {"ZQ_CuartoMapaTasks", &ZQ_CuartoMapaTasks::InitTasks},
};

// The cast to unsigned char matters, since tolower is undefined for a negative char.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string RoomScriptClassName(const std::string& sceneId) {
    std::string name;
    const std::size_t room = sceneId.find("_ROOM");
    // This test comes first and keeps the underscore: HALL_ROOM gives ZQ_Hall_roomTasks.
    if (room != std::string::npos && room > 0) {
        name = sceneId.substr(0, 1) + Lower(sceneId.substr(1));
    } else if (sceneId.find("CUARTO_") != std::string::npos) {
        std::size_t start = 0;
        while (start <= sceneId.size()) {
            const std::size_t cut = sceneId.find('_', start);
            const std::string piece =
                sceneId.substr(start, cut == std::string::npos ? cut : cut - start);
            // Empty pieces, from a leading, doubled or trailing underscore, add nothing; piece[0]
            // and substr(1) need at least one character.
            if (!piece.empty())
                name += static_cast<char>(std::toupper(static_cast<unsigned char>(piece[0]))) +
                        Lower(piece.substr(1));
            if (cut == std::string::npos) break;
            start = cut + 1;
        }
    } else {
        // The empty id is taken apart because substr(1) on an empty string throws; it gives
        // ZQ_Tasks.
        name = sceneId.empty() ? "" : sceneId.substr(0, 1) + Lower(sceneId.substr(1));
    }
    return "ZQ_" + name + "Tasks";
}

// The pointer goes into the static table, so it stays valid and the caller must not free it.
const RoomScript* FindRoomScript(const std::string& className) {
    for (const RoomScript& s : kRoomScripts)
        if (className == s.className) return &s;
    return nullptr;
}

}  // namespace rooms
