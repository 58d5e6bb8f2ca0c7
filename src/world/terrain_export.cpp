/*
 * Sends the walk grids and then the item base caches of the scenes to the development server, one
 * scene per request. Send queues an answer for each request, and TerrainExportStep, called once
 * per frame, takes one answer and lets its handler send the next scene. In both export states 1
 * means running and 2 finished; finishing the grids starts the caches, and finishing those begins
 * play. All progress is kept in the world state, with scene indices counted from 1.
 */
#include "world/terrain_export.h"

#include <cstdio>

#include "engine/engine.h"
#include "game/lookup.h"
#include "shell/main.h"
#include "shell/monitor.h"
#include "world/item.h"
#include "world/scene.h"
#include "world/walk_grid.h"

namespace world {

namespace {

constexpr const char* kSavePath = "/save_terrain_data.php";

// The closing -1 is dropped in the loop and written once at the end, so an empty list also gives
// "-1".
std::string ListText(const std::vector<int>& list) {
    std::string out;
    for (int n : list)
        if (n != -1) out += std::to_string(n) + ",";
    return out + "-1";
}

// Sends one request; its answer is taken in the next frame.
void Send(bool grid, const std::string& file, const std::string& data) {
    WorldState& w = Engine::world();
    // An answer is queued on failure too, since the export only moves on when it finds one. No
    // server and a server that returns nothing both count as an I/O error.
    WorldState::ExportAnswer answer;
    answer.grid = grid;
    const auto& server = Engine::ctx().devServer;
    std::optional<std::string> text;
    if (server) text = server(kSavePath, ExportQuery(file, data));
    if (text) {
        answer.text = *text;
    } else {
        answer.ioError = true;
        answer.text = "Error #2032: Stream Error. URL: " + std::string(kSavePath);
    }
    w.ExportAnswers.push_back(answer);
}

void ExportTerrain(int index) {
    const objScene* scene = Engine::world().Scenes.at(index);
    Send(true, scene->Name + "_terrain.txt", TerrainExportLine(*scene));
    // Raised at sending, so the index already names the next scene when the answer arrives, and
    // the start condition in TerrainExportStep cannot hold again.
    ++Engine::world().TerrainExportIndex;
}

void ExportItemBaseCache(int index) {
    const objScene* scene = Engine::world().Scenes.at(index);
    Send(false, scene->Name + "_item_base.txt", ItemBaseExportLines(*scene));
}

void FinishTerrainExport() {
    Engine::world().TerrainExportState = 2;
    // The cache export starts from here, in the next step, even when the grids ended in an I/O
    // error.
    Engine::world().ItemBaseExportState = 1;
}

// The only way out of the export into play, reached after the last scene or on an I/O error.
void FinishItemBaseExport() {
    Engine::world().ItemBaseExportState = 2;
    if (Engine::state().StageLoaderMovie) Engine::state().StageLoaderMovie->setVisible(false);
    Engine::BeginPlay();
    game::hide(Engine::ctx().root, "btnAudio2");
}

void OnTerrainAnswer(const WorldState::ExportAnswer& a) {
    WorldState& w = Engine::world();
    if (a.ioError) {
        game::WriteLog("No se pudo grabar el terreno via PHP " + a.text);
        w.TerrainExportIndex = w.nScenes + 1;
        FinishTerrainExport();
        return;
    }
    if (a.text != "SUCCESS") {
        // The export stays running and sends nothing more: the log says why.
        game::WriteLog(
            "FATAL ERROR: NO SE ENCONTRO EL ARCHIVO C:WAMPWWWsave_terrain_data.php o no ha "
            "iniciado el Servidor WAMP!!!" +
            a.text + "XXX");
        return;
    }
    // With 2 scenes, the index is 2 after the first request and 3 after the second, so the second
    // answer ends the export.
    if (w.TerrainExportIndex <= w.nScenes)
        ExportTerrain(w.TerrainExportIndex);
    else
        FinishTerrainExport();
}

void OnItemBaseAnswer(const WorldState::ExportAnswer& a) {
    WorldState& w = Engine::world();
    if (a.ioError) {
        game::WriteLog("No se pudo grabar el cache de las bases de items  via PHP " + a.text);
        w.ItemBaseExportIndex = w.nScenes + 1;
        FinishItemBaseExport();
        return;
    }
    if (a.text != "SUCCESS") {
        game::WriteLog(
            "FATAL ERROR: NO SE ENCONTRO EL ARCHIVO C:WAMPWWWsave_item_base.php o no ha iniciado "
            "el Servidor WAMP!!! respuesta:" +
            a.text);
        return;
    }
    // Unlike the grid index, this one still names the scene just answered, so it is raised before
    // the comparison.
    ++w.ItemBaseExportIndex;
    if (w.ItemBaseExportIndex <= w.nScenes)
        ExportItemBaseCache(w.ItemBaseExportIndex);
    else
        FinishItemBaseExport();
}

}  // namespace

std::string TerrainExportLine(const objScene& scene) {
    return "AddTerrainMap('" + scene.Name + "',[" + ListText(WriteRunList(scene.WalkMap)) + "],[" +
           ListText(WriteRunList(scene.TerrainMap)) + "]);";
}

std::string ItemBaseExportLines(const objScene& scene) {
    // A scene without caches sends ";" so that its request still carries data and the sequence
    // goes on.
    std::string out;
    for (const objItem* item : scene.Items)
        if (item->PerformBaseCache && item->BaseCached && item->Tipo != "T")
            out += "AddItemBaseCache('" + item->ID + "','" + item->ZipBaseCache() + "');\r\n";
    return out.empty() ? ";\r\n" : out;
}

std::string UrlEncode(const std::string& text) {
    std::string out;
    // The bytes must be unsigned: a signed 0xC3 would widen to a negative number and print as
    // eight hex digits, which the buffer would cut to "%FF".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string UrlDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the sign: "%41" becomes "A", while a "%" nearer the end is
        // copied as it stands. A "+" is read as a space, although UrlEncode writes "%20".
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

std::string ExportQuery(const std::string& file, const std::string& data) {
    const std::string game = Engine::ctx().config ? Engine::ctx().config->GameName : "";
    char time[32];
    const double now = Engine::ctx().nowMs();
    // NaN differs from itself, so a clock without a valid time sends 0.
    std::snprintf(time, sizeof time, "%.0f", now == now ? now : 0.0);
    return "game=" + game + "&file=" + UrlEncode(file) + "&data=" + UrlEncode(data) +
           "&time=" + time;
}

void StartTerrainExport() {
    Engine::world().TerrainExportState = 1;
}

bool TerrainExportStep() {
    WorldState& w = Engine::world();
    if (w.TerrainExportState != 1 && w.ItemBaseExportState != 1) return false;
    // Answers come before new requests, and one is handled per call.
    if (!w.ExportAnswers.empty()) {
        const WorldState::ExportAnswer answer = w.ExportAnswers.front();
        w.ExportAnswers.erase(w.ExportAnswers.begin());
        if (answer.grid)
            OnTerrainAnswer(answer);
        else
            OnItemBaseAnswer(answer);
        return true;
    }
    if (w.TerrainExportState == 1) {
        if (w.TerrainExportIndex == 1) ExportTerrain(1);
    } else if (w.ItemBaseExportState == 1 && w.ItemBaseExportIndex == 1 &&
               !w.ItemBaseExportStarted) {
        // The cache index stays 1 until the first answer is accepted, so this flag is what
        // prevents the first scene from being sent again after a refusal.
        w.ItemBaseExportStarted = true;
        ExportItemBaseCache(1);
    }
    return true;
}

}  // namespace world
