// The document's share of the world: its scene list, character start table and stored walk
// grids (their rows live with the world, in world/world_data.cpp), and the overlay's text.
#include "game/lookup.h"
#include "runtime/text_field.h"
#include "shell/main.h"
#include "world/world_data.h"

void Main::AddScenes() {
    world::AddScenes();
}

void Main::InitCharacters() {
    world::InitCharacters();
}

void Main::AddTerrainMaps() {
    world::AddTerrainMaps();
}

rt::TextField* Main::XFilesText() {
    return game::find<rt::TextField>(ctx().root, "mcXFiles.txtTexto1");
}
