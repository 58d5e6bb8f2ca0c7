/*
 * Turns the condition text of a disguise part into kind and value pairs and attaches the part to
 * its owner, an item or a walking character. Both AddDisfraz calls enter the owner in an engine
 * registry before storing the part, and an item that has a scene is entered there too. The refresh
 * code later walks those registries to find whom to update, and reads the count fields, which are
 * set again after each added part.
 */
#include "world/disfraz.h"

#include <cctype>

#include "engine/engine.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Slashes(std::string path) {
    for (char& c : path)
        if (c == '.') c = '/';
    return path;
}

}  // namespace

objDisfraz::objDisfraz(std::string moviePath, std::string action)
    : MoviePath(std::move(moviePath)), Action(std::move(action)) {
    ParseConditions();
}

// An empty text or a trailing ";" gives a condition HAVE of the empty name, which never holds.
void objDisfraz::ParseConditions() {
    Conditions.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = Action.find(';', start);
        const std::string piece =
            Action.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        const std::size_t at = piece.find('@');
        if (at == std::string::npos) {
            Conditions.emplace_back("HAVE", Upper(piece));
        } else {
            // The value ends at a second "@": "HAVE@bigote@x" gives HAVE and BIGOTE, and "x" is
            // dropped. The kind is kept as written, so a lower-case "have" matches no known kind
            // and the condition holds.
            const std::size_t second = piece.find('@', at + 1);
            const std::string value = piece.substr(
                at + 1, second == std::string::npos ? std::string::npos : second - at - 1);
            Conditions.emplace_back(piece.substr(0, at), Upper(value));
        }
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    nConditions = static_cast<int>(Conditions.size());
}

// ---- The owners' builder calls and the registries of disguised owners ----

void objItem::AddDisfraz(const std::string& path, const std::string& conditions) {
    // An item without a clip gets no part and enters neither registry.
    if (!mc) {
        game::WriteLog("FATAL ERROR: objItem.AddDisfraz El item: " + ID +
                       " de la escena: " + (Scene ? Scene->Name : std::string()) +
                       " no tiene un movie asociado o seguramente ya se elimino el movie y "
                       "quedó el código en vano!!!");
        return;
    }
    Engine::AddDisfrazItem(this);
    if (Scene) Scene->AddDisfrazItem(this);
    Disfraces.push_back(std::make_shared<objDisfraz>(Slashes(path), conditions));
    nDisfraces = static_cast<int>(Disfraces.size());
}

void objMovieCharacter::AddDisfraz(const std::string& path, const std::string& conditions) {
    Engine::AddDisfrazCharacter(this);
    Disfraces.push_back(std::make_shared<objDisfraz>(Slashes(path), conditions));
    nDisfraces = static_cast<int>(Disfraces.size());
}

void Engine::AddDisfrazItem(objItem* item) {
    // Matching by ID keeps an owner with several parts in the list once; one refresh of it covers
    // all its parts.
    auto& list = world().DisfrazItems;
    for (objItem* i : list)
        if (i->ID == item->ID) return;
    list.push_back(item);
}

void Engine::AddDisfrazCharacter(objMovieCharacter* character) {
    auto& list = world().DisfrazCharacters;
    for (objMovieCharacter* c : list)
        if (c->MovieName == character->MovieName) return;
    list.push_back(character);
}

void objScene::AddDisfrazItem(objItem* item) {
    for (objItem* i : DisfrazItems)
        if (i->ID == item->ID) return;
    DisfrazItems.push_back(item);
}
