/*
 * Fills the world from fixed tables: a scene for each room, start values and disguise parts for
 * the characters, and the stored walk grids and base caches. AddScenes has to run first, because
 * InitCharacters and AddTerrainMaps look scenes up. InitCharacters also needs the movie characters
 * to be registered, since rows without one are skipped. The functions keep no state here; results
 * go to the Engine, its world state and the characters.
 */
#include "world/world_data.h"

#include "engine/engine.h"
#include "rooms/room_table.h"
#include "runtime/art_library.h"
#include "runtime/services.h"
#include "world/item_bases.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/stored_terrain.h"

namespace world {

namespace {

// Where a room's clip made from the art goes: below the game frame's interface (its covers,
// loader, balloons and bar), above whatever is placed before them.
int RoomDepthIndex(rt::Clip& root) {
    // The first name present in this order decides, not the smallest child index. Inserting at
    // that child's index puts the room directly beneath it.
    for (const char* first :
         {"mcFondoInventario", "mcFondoNegro", "mcCortina", "mcXFiles", "mcStageLoader"})
        if (auto* c = root.getChildByName(first)) return root.getChildIndex(c);
    // With none of these children present, the room goes on top of the existing ones.
    return root.numChildren();
}

struct RoomClipMade {
    std::shared_ptr<rt::Clip> clip;
    bool standIn = false;  // an empty clip in place of art still on its way
};

RoomClipMade RoomClip(const rooms::RoomRow& room) {
    rt::Clip* root = Engine::ctx().root;
    if (!root) return {};
    if (auto* placed = dynamic_cast<rt::Clip*>(root->getChildByName(room.clip)))
        return {std::static_pointer_cast<rt::Clip>(placed->shared_from_this())};
    const rt::Library* library = Engine::ctx().host.library;
    if (!library) return {};
    auto it = Engine::world().RoomClasses.find(room.sceneId);
    // An entry in RoomClasses changes only the art class; the clip is still named after the room.
    const std::string cls = it != Engine::world().RoomClasses.end() ? it->second : room.clip;
    RoomClipMade made{library->createClip(cls)};
    if (!made.clip && Engine::LaterFilesPending()) made = {std::make_shared<rt::Clip>(), true};
    if (!made.clip) return {};
    // The name lets a lookup on the root find the clip later, so another call for this room would
    // return it instead of making a second one.
    made.clip->setName(room.clip);
    root->addChildAt(made.clip, RoomDepthIndex(*root));
    return made;
}

// The text members point to string literals and are not owned. clip and startScene are used
// without a null check, so a row has to give both.
struct StartRow {
    const char* clip;
    const char* lateralSide;  // nullptr: left as it is ("LEFT")
    bool startCharacter;
    const char* startScene;
    const char* position;   // nullptr: the default
    const char* expresion;  // nullptr: the default
    // Pairs of a part's dotted path and its condition text, handed to AddDisfraz in this order.
    std::vector<std::pair<const char*, const char*>> disguises;
};

const std::vector<StartRow>& StartTable() {
    // Built on the first call and then shared by reference.
    static const std::vector<StartRow> rows = {
        {"mcVantor",
         "RIGHT",
         true,
         "CUARTO_MUELLE",
         nullptr,
         nullptr,
         {{"mcCabeza.mcDisfrazBigote", "HAVE@PUSO_DISFRAZ_BIGOTE"},
          {"mcMosquito1.mcAlasVuelan", "HAVE@SOLTO_MOSQUITO_OVAL"},
          {"mcMosquito1.mcAlasParadas", "DONTHAVE@SOLTO_MOSQUITO_OVAL"}}},
        {"mcKalvex", "RIGHT", false, "CUARTO_OVAL", nullptr, nullptr, {}},
        {"mcAlien",
         "LEFT",
         false,
         "CUARTO_OVAL",
         nullptr,
         nullptr,
         {{"mcCaraAlien", "DONTHAVE@PUSO_MASCARA_HUMANO;DONTHAVE@PUSO_MASCARA_KALVEX"},
          {"mcCaraHumano", "HAVE@PUSO_MASCARA_HUMANO;DONTHAVE@PUSO_MASCARA_KALVEX"},
          {"mcCaraKalvex", "HAVE@PUSO_MASCARA_KALVEX"}}},
        {"mcFriolento", "RIGHT", false, "CUARTO_PARQUE", nullptr, nullptr, {}},
        {"mcGuardiaParque", "LEFT", false, "CUARTO_PARQUE2", nullptr, nullptr, {}},
        {"mcSenoraKiosko", "RIGHT", false, "CUARTO_PARQUE", nullptr, nullptr, {}},
        {"mcNinoDron",
         "RIGHT",
         false,
         "CUARTO_PARQUE2",
         "VolandoDron",
         nullptr,
         {{"mcDron.mcDronVuela", "DONTHAVE@DA_DRON_PARQUE"},
          {"mcDron.mcDronQuieto", "HAVE@DA_DRON_PARQUE"}}},
        {"mcMurkelSala", "LEFT", false, "CUARTO_OVAL", nullptr, nullptr, {}},
        {"mcAlienRegalo", "LEFT", false, "CUARTO_NAVE_NODRIZA", nullptr, nullptr, {}},
        {"mcAlienRendido", "LEFT", false, "CUARTO_NAVE_NODRIZA", nullptr, nullptr, {}},
        {"mcAlienPistola", "LEFT", false, "CUARTO_NAVE_NODRIZA", nullptr, nullptr, {}},
        {"mcFortachon", nullptr, false, "CUARTO_FORTACHON", nullptr, nullptr, {}},
        {"mcGanador",
         "RIGHT",
         false,
         "CUARTO_FACHADA_BANCO",
         nullptr,
         "Triste",
         {{"mcDisfrazReloj", "HAVE@PUSO_RELOJ"}}},
        {"mcAlienLider",
         "LEFT",
         false,
         "CUARTO_VENTILACION",
         nullptr,
         nullptr,
         {{"mcCabeza.mcHelmet", "DONTHAVE@TRAP_LIZARD"}}},
        {"mcGuardia1", "LEFT", false, "CUARTO_ESTATUA", nullptr, nullptr, {}},
    };
    return rows;
}

}  // namespace

void AddScenes() {
    int pending = 0;
    for (const rooms::RoomRow& room : rooms::RoomTable()) {
        const RoomClipMade made = RoomClip(room);
        objScene* scene = Engine::AddScene(room.sceneId, made.clip, room.music);
        if (scene && made.standIn) {
            scene->FilesPending = true;
            ++pending;
        }
    }
    // Assigned after the loop, not added to, so another run would replace the old count.
    Engine::world().nPendingScenes = pending;
    if (pending > 0)
        game::WriteLog(std::to_string(pending) +
                       " escenas se arman sin sus archivos: llegan mientras se juega la primera "
                       "region");
}

void InitCharacters() {
    for (const StartRow& row : StartTable()) {
        objMovieCharacter* m = Engine::FindMovieCharacter(row.clip);
        if (!m) continue;
        // Null columns leave the character's present value alone, so the defaults are not repeated
        // in the table.
        if (row.lateralSide) m->LateralSide = row.lateralSide;
        m->StartCharacter = row.startCharacter;
        m->StartScene = row.startScene;
        // A game started in another room (a test's start, the room played on its own with its
        // start kit): the player's character starts there too.
        const std::string& start = Engine::world().StartSceneName;
        // Replaces the row's scene only for a start character, and only when the named scene is
        // registered. With CUARTO_OVAL as start scene, mcVantor begins there instead of in
        // CUARTO_MUELLE, while the other rows keep their own scenes.
        if (row.startCharacter && !start.empty() && Engine::FindScene(start)) m->StartScene = start;
        if (row.position) m->Position = row.position;
        if (row.expresion) m->Expresion = row.expresion;
        for (const auto& [path, conditions] : row.disguises) m->AddDisfraz(path, conditions);
    }
}

void AddTerrainMaps() {
    for (const rooms::RoomRow& room : rooms::RoomTable()) {
        // Stored lists are handed over without checking that the scene exists. The warning is
        // limited to registered scenes, so a room with neither scene nor lists is passed over
        // silently.
        if (const StoredTerrain* t = FindStoredTerrain(room.sceneId)) {
            Engine::AddTerrainMap(room.sceneId, t->walk, t->terrain);
        } else if (Engine::FindScene(room.sceneId)) {
            game::WriteLog(std::string("WARNING!!! La escena: ") + room.sceneId +
                           " no tiene run lists guardadas: su grilla queda bloqueada (correr "
                           "tools/walkgrid)");
        }
    }
}

void AddItemBaseCaches() {
    // The caches belong with the stored grids, so they are left out when the grids come from
    // elsewhere.
    if (!Engine::world().UseStoredTerrain) return;
    for (const StoredBaseCache& cache : StoredBaseCaches())
        AddItemBaseCache(cache.item, cache.cells);
}

}  // namespace world
