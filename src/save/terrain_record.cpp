#include "save/terrain_record.h"

#include <vector>

#include "engine/engine.h"
#include "save/record_text.h"
#include "world/scene.h"
#include "world/walk_grid.h"

namespace save {

std::string TerrainsText() {
    const WorldState& w = Engine::world();
    std::string text;
    for (int n = 1; n <= w.nScenes; ++n) {
        const objScene* scene = w.Scenes.at(n);
        if (n > 1) text += LineEnd;
        // A room built without its art has no walk range to lay its grid on yet: its grid goes
        // as the world data gives it, which nothing has changed.
        text += world::RunListLine(!scene                ? std::vector<int>{-1}
                                   : scene->FilesPending ? scene->WalkMapZip
                                                         : world::WriteRunList(scene->WalkMap));
    }
    return text;
}

std::optional<int> LoadTerrainsText(const std::string& text) {
    WorldState& w = Engine::world();
    const std::vector<std::string_view> lines = Cut(text, LineEnd);
    if (static_cast<int>(lines.size()) != w.nScenes) {
        game::WriteLog("El registro de las grillas tiene " + std::to_string(lines.size()) +
                       " líneas para " + std::to_string(w.nScenes) + " escenas");
        return 2;
    }
    std::vector<std::vector<int>> lists;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::vector<int>> list = world::ParseRunListLine(std::string(lines[i]));
        if (!list) {
            game::WriteLog("La grilla grabada de la escena " + std::to_string(i + 1) +
                           " no es válida: \"" + std::string(lines[i].substr(0, 80)) + "\"");
            return 2;
        }
        lists.push_back(std::move(*list));
    }
    for (int n = 1; n <= w.nScenes; ++n)
        if (objScene* scene = w.Scenes.at(n))
            scene->WalkMapZip = std::move(lists[static_cast<std::size_t>(n - 1)]);
    Engine::ReloadMapTerrains();
    return std::nullopt;
}

}  // namespace save

void Engine::SaveTerrains() {
    if (!WriteSaveRecord("terrain.txt", save::TerrainsText()))
        game::WriteLog("No se pudo escribir el registro terrain.txt");
}

std::optional<int> Engine::LoadTerrains() {
    const std::optional<std::string> text = ReadSaveRecord("terrain.txt");
    if (!text) {
        game::WriteLog("Falta el registro terrain.txt en el juego grabado");
        return 2;
    }
    return save::LoadTerrainsText(*text);
}

// Both grids of every scene anew: the bare terrain from the world data's list, the walk grid from
// the walk list (the saved one after a load). A scene without a walk range keeps no cells.
void Engine::ReloadMapTerrains() {
    game::WriteLog("Entra a ReloadMapTerrains!!!!");
    const WorldState& w = world();
    for (int n = 1; n <= w.nScenes; ++n) {
        objScene* scene = w.Scenes.at(n);
        if (!scene) continue;
        scene->WalkMap.clear();
        scene->WalkMapChanged();
        scene->TerrainMap.clear();
        scene->nRows = scene->nCols = 0;
        if (!scene->BoundsTerreno) continue;
        scene->InitMap();
        scene->UnzipTerrainMap();
        world::ReadRunList(scene->WalkMapZip, scene->WalkMap);
        scene->WalkMapChanged();
    }
}
