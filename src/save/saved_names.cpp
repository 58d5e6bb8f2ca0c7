/*
 * Pairs the objects of a saved game with those of this game by name, so that the numbers in the
 * other records can be translated. CurrentNames builds the keys for both directions:
 * WriteObjectNames stores them in number order, and ReadObjectNames looks up each stored key among
 * today's. The result stays in Engine::saves().SavedSerials, which Named, SavedCount and
 * CurrentSerial consult until ForgetObjectNames empties it. ReadObjectNames itself goes through
 * CurrentSerial to translate owner numbers, so the order of kKinds matters.
 */
#include "save/saved_names.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/engine.h"
#include "game/context.h"
#include "save/record_lists.h"
#include "save/save_state.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "tasks/tasks_state.h"
#include "ui/dialog_blocks.h"
#include "ui/interface_state.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"
#include "world/scene_group.h"
#include "world/sort_rule.h"
#include "world/world_state.h"

namespace save {

namespace {

// Skipped names logged per kind; the rest are counted in one line.
constexpr int kLoggedSkips = 8;

// An object's name: its owner's number in the saved game ("-" for none), "/" and its own id,
// or its id alone for a kind that has no owner.
template <class T, class Owner>
std::string OwnedKey(const T* owner, const Owner& id) {
    // "-" keeps the part before the slash from being empty, which AsThisGameNames would refuse.
    return (owner ? std::to_string(owner->SerialIndex) : std::string("-")) + "/" + id;
}

// The registry's keys in number order, a key met again numbered "#2", "#3", ...
template <class T, class Key>
std::vector<std::string> Keys(const game::Registry<T>& registry, Key&& key) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(registry.count()));
    std::unordered_set<std::string> taken;
    taken.reserve(names.capacity());
    std::unordered_map<std::string, int> repeats;
    for (const auto& object : registry) {
        std::string name = key(*object);
        if (taken.count(name)) {
            const std::string base = name;
            // The loop also steps over an id that already looks numbered: after "A" and a real
            // "A#2", a second "A" tries "A#2", finds it taken and becomes "A#3".
            for (int& n = repeats[base]; taken.count(name);)
                name = base + "#" + std::to_string((n = std::max(n, 1) + 1));
        }
        taken.insert(name);
        names.push_back(std::move(name));
    }
    return names;
}

// `kind` is both the case CurrentNames switches on and the key of the map in SavedSerials;
// `record` is the names record's own name in the bundle.
struct NamedKind {
    char kind;
    const char* record;
    // The kind of the owner whose number leads the name ("3/BALDE": scene 3's BALDE), or 0.
    char owner;
};

// Owners before what they own: a name is read once its owner's number is mapped.
constexpr NamedKind kKinds[] = {
    {'E', "SceneNames.txt", 0},          {'Z', "SceneGroupNames.txt", 0},
    {'I', "ItemNames.txt", 'E'},         {'F', "FriendNames.txt", 'I'},
    {'T', "TaskNames.txt", 'F'},         {'L', "SortRuleNames.txt", 'E'},
    {'O', "MovieCharacterNames.txt", 0}, {'K', "BlockNames.txt", 0},
    {'Y', "FamilyNames.txt", 0},
};

// A saved name with its owner's saved number made this game's, as this game's names have it;
// nothing (and why) when its owner is not in this game.
std::optional<std::string> AsThisGameNames(const NamedKind& k, std::string_view name,
                                           const char** why) {
    if (!k.owner) return std::string(name);
    // The first slash ends the owner's number, so an id may hold slashes of its own.
    const std::size_t slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    if (slash == std::string_view::npos || head.empty()) {
        *why = "un nombre sin dueño";
        return std::nullopt;
    }
    // No owner means no number to translate.
    if (head == "-") return std::string(name);
    int saved = 0;
    for (char c : head) {
        // The limit is tested before the multiplication: the largest value let through, 99999999,
        // grows to 999999999 at most, which fits an int.
        if (c < '0' || c > '9' || saved > 99999999) {
            *why = "un nombre sin dueño";
            return std::nullopt;
        }
        saved = saved * 10 + (c - '0');
    }
    const int current = CurrentSerial(k.owner, saved);
    // Covers both answers below 1: 0 for an owner that was skipped, -1 for a number the saved
    // names do not reach. When the owner's kind has no names, its saved number comes back as it
    // was.
    if (current < 1) {
        *why = "su dueño se salta o no existe";
        return std::nullopt;
    }
    // If saved scene 3 is scene 4 in this game, "3/BALDE" becomes "4/BALDE"; the slash comes along
    // with the rest of the name.
    return std::to_string(current) + std::string(name.substr(slash));
}

// Why a saved name cannot be matched, or nothing.
const char* Refused(std::string_view name, int timesSaved) {
    if (name.empty()) return "un nombre vacío";
    if (name.size() > kMaxSavedName) return "un nombre demasiado largo";
    // Keys never yields the same name twice, so a repeat gives no way to tell which object was
    // meant, and each of its copies is refused.
    if (timesSaved > 1) return "un nombre repetido";
    return nullptr;
}

std::string Shown(std::string_view name) {
    constexpr std::size_t kShown = 60;
    return "'" + std::string(name.substr(0, kShown)) + (name.size() > kShown ? "...'" : "'");
}

}  // namespace

// Saving and loading both take their keys from here. Changing how a kind's key is made stops the
// names in existing saved games from matching, and their objects are then skipped.
std::vector<std::string> CurrentNames(char kind) {
    switch (kind) {
        case 'E':
            return Keys(Engine::world().Scenes, [](const objScene& s) { return s.Name; });
        case 'Z':
            return Keys(Engine::world().SceneGroups, [](const objSceneGroup& g) { return g.ID; });
        case 'I':
            return Keys(Engine::world().Items,
                        [](const objItem& i) { return OwnedKey(i.Scene, i.ID); });
        case 'F':
            return Keys(Engine::tasks().Friends,
                        [](const objFriend& f) { return OwnedKey(f.Item, f.Name); });
        case 'T':
            return Keys(Engine::tasks().Tasks,
                        [](const objTask& t) { return OwnedKey(t.Friend, t.ID); });
        case 'L':
            return Keys(Engine::world().SortRules,
                        [](const objSortRule& r) { return OwnedKey(r.Scene, r.Name); });
        case 'O':
            return Keys(Engine::world().MovieCharacters,
                        [](const objMovieCharacter& c) { return c.MovieName; });
        case 'K':
            // Without a BlockAdmin there are no blocks to name, which is not an error.
            if (!Engine::ui().BlockAdmin) return {};
            return Keys(Engine::ui().BlockAdmin->Blocks, [](const objBlock& b) { return b.Name; });
        case 'Y':
            return Keys(Engine::tasks().Families, [](const objFamily& f) { return f.Name; });
        default:
            return {};
    }
}

bool WriteObjectNames() {
    for (const NamedKind& k : kKinds) {
        std::string text;
        bool clean = true;
        for (const std::string& name : CurrentNames(k.kind)) {
            // A separator inside a name would split it in two and shift the number of every name
            // after it. One such name drops the whole kind, since a name's place in the record is
            // its number.
            if (HoldsSaveSeparator(name) || name.empty()) {
                clean = false;
                break;
            }
            text += name;
            text += SaveSeparator;
        }
        if (!clean) {
            game::WriteLog(std::string("WARNING: ") + k.record +
                           " no se graba (un nombre vacío o con un separador): se leerá por "
                           "posición");
            // The save goes on without this record, and CurrentSerial will hand this kind's
            // numbers back untranslated.
            continue;
        }
        if (!Engine::WriteSaveRecord(k.record, text)) return false;
    }
    return true;
}

// Needs the bundle already read and this game's objects already built, since it compares the two;
// LoadGame calls it after ReadSaveBuffer and before the first Load step.
void ReadObjectNames() {
    auto& maps = Engine::saves().SavedSerials;
    maps.clear();
    for (const NamedKind& k : kKinds) {
        const auto text = Engine::ReadSaveRecord(k.record);
        // The kind must stay out of the map: an empty entry would make Named true and turn each of
        // its numbers into -1.
        if (!text) continue;
        const std::vector<std::string_view> saved = SplitSaveList(*text);
        std::unordered_map<std::string_view, int> timesSaved;
        timesSaved.reserve(saved.size());
        // Counted before any matching, so that the first copy of a repeated name is refused too,
        // not just the later ones.
        for (std::string_view name : saved) ++timesSaved[name];

        // The keys of serialOf are views into these strings, so the vector must stay unchanged
        // while that map is in use.
        const std::vector<std::string> current = CurrentNames(k.kind);
        std::unordered_map<std::string_view, int> serialOf;
        serialOf.reserve(current.size());
        for (std::size_t i = 0; i < current.size(); ++i)
            serialOf.emplace(current[i], static_cast<int>(i) + 1);

        std::vector<int>& map = maps[k.kind];
        // One entry more than the names, so that saved numbers index it directly from 1. Names not
        // matched below keep the 0 that marks a skipped object.
        map.assign(saved.size() + 1, 0);
        int skipped = 0;
        for (std::size_t i = 0; i < saved.size(); ++i) {
            const std::string_view name = saved[i];
            // A null `why` after the lookup fails means the name was sound but this game has no
            // such object; the log line tells the two cases apart.
            const char* why = Refused(name, timesSaved[name]);
            std::optional<std::string> key;
            if (!why) key = AsThisGameNames(k, name, &why);
            const auto found = key ? serialOf.find(*key) : serialOf.end();
            if (found != serialOf.end()) {
                map[i + 1] = found->second;
                continue;
            }
            // Counts past the limit as well: with 11 names skipped, 8 get their own line and the
            // closing line reports 3.
            if (++skipped <= kLoggedSkips)
                game::WriteLog(std::string("Juego grabado: ") + k.record + " " +
                               std::to_string(i + 1) + " se salta: " +
                               (why ? std::string(why) + " " + Shown(name)
                                    : Shown(name) + " ya no está en el juego"));
        }
        if (skipped > kLoggedSkips)
            game::WriteLog(std::string("Juego grabado: ") + k.record + " salta " +
                           std::to_string(skipped - kLoggedSkips) + " nombres más");
    }
}

// LoadGame runs this on each way out, failures included. From then on no kind is Named and
// CurrentSerial returns its argument.
void ForgetObjectNames() {
    Engine::saves().SavedSerials.clear();
}

bool Named(char kind) {
    return Engine::saves().SavedSerials.count(kind) > 0;
}

// The subtraction takes off the unused position 0. An unnamed kind and one saved with no objects
// both give 0, so ask Named to tell them apart.
int SavedCount(char kind) {
    const auto& maps = Engine::saves().SavedSerials;
    const auto found = maps.find(kind);
    return found == maps.end() ? 0 : static_cast<int>(found->second.size()) - 1;
}

int CurrentSerial(char kind, int saved) {
    const auto& maps = Engine::saves().SavedSerials;
    const auto found = maps.find(kind);
    if (found == maps.end()) return saved;
    const std::vector<int>& map = found->second;
    // With three saved names the map has four entries, so 1 to 3 are looked up and 4 gives -1. A
    // saved 0 gives -1 here but stays 0 for an unnamed kind, so test for less than 1 rather than
    // for one value.
    if (saved < 1 || saved >= static_cast<int>(map.size())) return -1;
    return map[static_cast<std::size_t>(saved)];
}

}  // namespace save
