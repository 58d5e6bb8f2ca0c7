/*
 * Plays a headless game session until its export is over and turns what the session sent into one
 * ExportedTerrain. The handler installed as devServer gathers the "data" parameter of each save
 * request into one text while the ticks run, and that text is parsed only after the end state and
 * request count agree.
 */
#include "host/native/terrain_compute.h"

#include "engine/engine.h"
#include "host/native/headless_host.h"
#include "shell/game_entry.h"
#include "shell/main.h"
#include "world/terrain_export.h"

namespace headless {

namespace {

// The value of one parameter of a query, decoded.
std::string QueryValue(const std::string& query, const std::string& name) {
    std::size_t at = 0;
    while (at <= query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(at, end - at);
        // Matching the name with its "=" at the start of a pair keeps "data" from matching
        // "database=1".
        if (pair.rfind(name + "=", 0) == 0) return world::UrlDecode(pair.substr(name.size() + 1));
        at = end + 1;
    }
    return "";
}

}  // namespace

std::optional<world::ExportedTerrain> ComputeTerrain(const std::string& assetDir,
                                                     std::string* error) {
    game::ResetGame();
    HeadlessHost host;
    HeadlessOptions options;
    options.assetDir = assetDir;
    if (!host.init(options, error)) return std::nullopt;
    std::string received;
    int requests = 0;
    if (!game::StartGame(host.services())) {
        if (error) *error = "the game did not start";
        return std::nullopt;
    }
    // The handler captures received and requests by reference, so it is valid only during this
    // call.
    Engine::ctx().devServer = [&](const std::string& path, const std::string& query) {
        if (path != "/save_terrain_data.php") return std::optional<std::string>("NOT FOUND");
        ++requests;
        received += QueryValue(query, "data");
        // Ends each part with CR LF so the next request starts on its own line: "AB" becomes
        // "AB\r\n".
        if (received.size() < 2 || received.compare(received.size() - 2, 2, "\r\n") != 0)
            received += "\r\n";
        return std::optional<std::string>("SUCCESS");
    };
    host.tick();
    Main::Root()->SkipPresentation = true;
    Main::Root()->ComputeTerrain = true;
    for (int n = 0; n < 20000 && Engine::state().GameState != Engine::STATE_PLAYING; ++n)
        host.tick();
    const WorldState& w = Engine::world();
    std::optional<world::ExportedTerrain> out;
    // Two requests per scene are required, so 10 scenes need exactly 20.
    if (Engine::state().GameState != Engine::STATE_PLAYING || w.TerrainExportState != 2 ||
        w.ItemBaseExportState != 2 || requests != 2 * w.nScenes) {
        if (error) *error = "the export did not end: " + std::to_string(requests) + " requests";
    } else {
        world::ExportedTerrain data;
        if (world::ReadExportLines(received, data, error)) out = data;
    }
    game::ResetGame();
    return out;
}

}  // namespace headless
