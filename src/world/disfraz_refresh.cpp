// The disguise refresh: which parts hold their conditions now, and who is refreshed when.
// A part is shown or hidden only when its visibility differs from the wanted one; a path that
// does not resolve inside its owner's clip is passed over.
#include <cctype>

#include "engine/engine.h"
#include "runtime/clip_path.h"
#include "ui/interface_state.h"
#include "world/disfraz.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

rt::DisplayObject* PartIn(rt::DisplayObject* owner, const std::string& path) {
    return owner ? rt::resolvePath(owner, path, '/') : nullptr;
}

void Show(rt::DisplayObject* part, bool show) {
    if (part && part->visible() != show) part->setVisible(show);
}

// The same-named clip in the scene left at the last scene change.
rt::DisplayObject* InPrevScene(const std::string& name) {
    // A character can stand in both the scene being left and the new one, so its clip there is
    // looked up by name and given the same parts.
    objScene* prev = Engine::world().PrevScene;
    if (!prev || !prev->Movie || name.empty()) return nullptr;
    return prev->Movie->getChildByName(name);
}

bool Animating(rt::DisplayObject* clip) {
    return clip && clip->fields.get("InPlayAnimation").toBool();
}

}  // namespace

bool objDisfraz::CheckConditions(const rt::DisplayObject* clip) const {
    for (const auto& [kind, value] : Conditions) {
        bool holds = true;
        if (kind == "HAVE")
            holds = Engine::HaveAction(value);
        else if (kind == "DONTHAVE")
            holds = !Engine::HaveAction(value);
        else if (kind == "ORIENTATION") {
            // A scale of exactly 0 satisfies both POSITIVE and NEGATIVE. With scaleX at -1,
            // POSITIVE fails and NEGATIVE holds. Any other value leaves the condition holding once
            // there is a clip.
            if (!clip)
                holds = false;
            else if (value == "POSITIVE")
                holds = clip->scaleX() >= 0;
            else if (value == "NEGATIVE")
                holds = clip->scaleX() <= 0;
        }
        if (!holds) return false;
    }
    return true;
}

void objItem::RefreshDisfraces() {
    // Each part has up to two targets: the scene clip and, for a character, its twin in the
    // previous scene; or, for a hidden item in the inventory, the drag and show clips of its box.
    if (Disfraces.empty() || !mc) return;
    for (const auto& part : Disfraces) {
        rt::DisplayObject* first = nullptr;
        rt::DisplayObject* second = nullptr;
        if (mc->visible()) {
            first = PartIn(mc.get(), part->MoviePath);
            if (IsCharacter) second = PartIn(InPrevScene(mc->name()), part->MoviePath);
        } else {
            // A hidden item outside the inventory has no picture to update. The test does not
            // depend on the part, so leaving the whole loop loses nothing.
            if (!InInventory) return;
            const auto& boxes = Engine::ui().Boxes;
            // With an index outside the boxes both targets stay null, and Show passes over them.
            if (BoxIndex >= 0 && BoxIndex < static_cast<int>(boxes.size())) {
                const InventoryBox& box = boxes[static_cast<std::size_t>(BoxIndex)];
                first = PartIn(box.DragMovie.get(), part->MoviePath);
                second = PartIn(box.ShowMovie.get(), part->MoviePath);
            }
        }
        // No clip is given, so a part with an ORIENTATION condition stays hidden on an item; only
        // the character refresh below can satisfy it.
        const bool show = part->CheckConditions(nullptr);
        Show(first, show);
        Show(second, show);
    }
}

void objMovieCharacter::RefreshDisfraces() {
    for (const auto& part : Disfraces) {
        if (!CurMovie) return;
        objItem* owner = CurItem;
        if (!owner) return;
        rt::DisplayObject* target = PartIn(CurMovie, part->MoviePath);
        // A part that does not resolve in the current clip is skipped altogether, its twin in the
        // previous scene included.
        if (!target) continue;
        rt::DisplayObject* second =
            owner->IsCharacter ? PartIn(InPrevScene(MovieName), part->MoviePath) : nullptr;
        // The twin follows the orientation of the current clip, not its own, so both show the same
        // parts.
        const bool show = part->CheckConditions(CurMovie);
        Show(target, show);
        Show(second, show);
    }
}

void Engine::ProcessDisfraces(const std::string&, bool force, objMovieCharacter* character,
                              objItem* item) {
    // A given character wins over a given item, and either one is refreshed at once, whatever
    // force says. Only the sweep over the registries below looks at force.
    if (character) {
        if (character->nDisfraces > 0) character->RefreshDisfraces();
        return;
    }
    if (item) {
        if (item->nDisfraces > 0) item->RefreshDisfraces();
        return;
    }
    // The sweep runs over copies, so an owner registered during a refresh cannot invalidate the
    // loop. Without force only owners with an animation in play are refreshed; for an item, either
    // its clip or its graph may carry the flag.
    const std::vector<objItem*> items = world().DisfrazItems;
    for (objItem* i : items)
        if (i->mc && (force || Animating(i->mc.get()) || Animating(i->Graph())))
            i->RefreshDisfraces();
    const std::vector<objMovieCharacter*> characters = world().DisfrazCharacters;
    for (objMovieCharacter* c : characters)
        if (c->CurMovie && c->CurMovie->visible() && (force || Animating(c->CurMovie)))
            c->RefreshDisfraces();
}

void objScene::ProcessDisfraces(const std::string&, objItem* item) {
    if (item) {
        if (item->nDisfraces > 0) item->RefreshDisfraces();
        return;
    }
    const std::vector<objItem*> items = DisfrazItems;
    // Unlike the engine's sweep there is no animation test: every registered item of the scene is
    // refreshed, and those with no clip return at once.
    for (objItem* i : items) i->RefreshDisfraces();
}

void Engine::RefreshSceneCharacterDisfraces() {
    objScene* scene = world().curScene;
    if (!scene) return;
    // Scenes are compared by name. A character whose current item belongs to another scene is left
    // as it is.
    for (objMovieCharacter* c : world().DisfrazCharacters)
        if (c->CurMovie && c->CurMovie->visible() && c->CurItem && c->CurItem->Scene &&
            c->CurItem->Scene->Name == scene->Name)
            c->RefreshDisfraces();
}

void Engine::RefreshSceneDisfraces() {
    if (world().curScene) world().curScene->ProcessDisfraces("SCENE");
}

void Engine::StartDisfraces() {
    objScene* scene = world().curScene;
    if (!scene) return;
    for (objItem* item : scene->Items) {
        if (!item->mc) continue;
        // The clip's name decides who owns the parts: when a walking character has that name its
        // parts are refreshed, and the item's own are left to the scene pass at the end.
        if (objMovieCharacter* m = FindMovieCharacter(item->mc->name())) {
            if (m->nDisfraces > 0) m->RefreshDisfraces();
        } else if (item->nDisfraces > 0) {
            item->RefreshDisfraces();
        }
    }
    scene->ProcessDisfraces("START_DISFRACES");
}

// The dialogs' test: the empty text holds, everything after the first "@" is the name, and
// only HAVE and DONTHAVE can fail.
bool Engine::CheckConditions(const std::string& text) {
    if (text.empty()) return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = text.find(';', start);
        const std::string piece =
            text.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        // Here "HAVE@A@B" asks for the action "A@B", whereas objDisfraz would ask for "A". For
        // "HAVE@LLAVE;DONTHAVE@MAPA" the first pass tests LLAVE and the second MAPA, and the first
        // failure ends the test.
        const std::size_t at = piece.find('@');
        const std::string kind = at == std::string::npos ? "HAVE" : piece.substr(0, at);
        const std::string value = Upper(at == std::string::npos ? piece : piece.substr(at + 1));
        if (kind == "HAVE" && !HaveAction(value)) return false;
        if (kind == "DONTHAVE" && HaveAction(value)) return false;
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    return true;
}

void world::RefreshOwnerDisfraces(const std::string& label, objItem* owner) {
    if (!owner) return;
    // A character item with no walking record yet falls through to the item branch, so its own
    // parts are still refreshed.
    if (owner->IsCharacter && owner->MovieCharacter)
        Engine::ProcessDisfraces(label, false, owner->MovieCharacter);
    else
        Engine::ProcessDisfraces(label, false, nullptr, owner);
}
