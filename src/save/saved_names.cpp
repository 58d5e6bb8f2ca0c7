#include "save/saved_names.h"

#include <string_view>
#include <unordered_map>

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

std::string SceneKey(const objScene* scene) {
    return scene ? scene->Name : std::string();
}
std::string ItemKey(const objItem* item) {
    return item ? SceneKey(item->Scene) + "/" + item->ID : std::string();
}
std::string FriendKey(const objFriend* flow) {
    return flow ? ItemKey(flow->Item) + "/" + flow->Name : std::string();
}

// The registry's keys in number order, a key met again numbered "#2", "#3", ...
template <class T, class Key>
std::vector<std::string> Keys(const game::Registry<T>& registry, Key&& key) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(registry.count()));
    std::unordered_map<std::string, int> seen;
    for (const auto& object : registry) {
        std::string name = key(*object);
        const int n = ++seen[name];
        if (n > 1) name += "#" + std::to_string(n);
        names.push_back(std::move(name));
    }
    return names;
}

struct NamedKind {
    char kind;
    const char* record;
};

constexpr NamedKind kKinds[] = {
    {'E', "SceneNames.txt"},          {'Z', "SceneGroupNames.txt"}, {'I', "ItemNames.txt"},
    {'F', "FriendNames.txt"},         {'T', "TaskNames.txt"},       {'L', "SortRuleNames.txt"},
    {'O', "MovieCharacterNames.txt"}, {'K', "BlockNames.txt"},      {'Y', "FamilyNames.txt"},
};

// Why a saved name cannot be matched, or nothing.
const char* Refused(std::string_view name, int timesSaved) {
    if (name.empty()) return "un nombre vacío";
    if (name.size() > kMaxSavedName) return "un nombre demasiado largo";
    if (timesSaved > 1) return "un nombre repetido";
    return nullptr;
}

std::string Shown(std::string_view name) {
    constexpr std::size_t kShown = 60;
    return "'" + std::string(name.substr(0, kShown)) + (name.size() > kShown ? "...'" : "'");
}

}  // namespace

std::vector<std::string> CurrentNames(char kind) {
    switch (kind) {
        case 'E':
            return Keys(Engine::world().Scenes, [](const objScene& s) { return s.Name; });
        case 'Z':
            return Keys(Engine::world().SceneGroups, [](const objSceneGroup& g) { return g.ID; });
        case 'I':
            return Keys(Engine::world().Items, [](const objItem& i) { return ItemKey(&i); });
        case 'F':
            return Keys(Engine::tasks().Friends, [](const objFriend& f) { return FriendKey(&f); });
        case 'T':
            return Keys(Engine::tasks().Tasks,
                        [](const objTask& t) { return FriendKey(t.Friend) + "/" + t.ID; });
        case 'L':
            return Keys(Engine::world().SortRules,
                        [](const objSortRule& r) { return SceneKey(r.Scene) + "/" + r.Name; });
        case 'O':
            return Keys(Engine::world().MovieCharacters,
                        [](const objMovieCharacter& c) { return c.MovieName; });
        case 'K':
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
            continue;
        }
        if (!Engine::WriteSaveRecord(k.record, text)) return false;
    }
    return true;
}

void ReadObjectNames() {
    auto& maps = Engine::saves().SavedSerials;
    maps.clear();
    for (const NamedKind& k : kKinds) {
        const auto text = Engine::ReadSaveRecord(k.record);
        if (!text) continue;
        const std::vector<std::string_view> saved = SplitSaveList(*text);
        std::unordered_map<std::string_view, int> timesSaved;
        for (std::string_view name : saved) ++timesSaved[name];

        const std::vector<std::string> current = CurrentNames(k.kind);
        std::unordered_map<std::string_view, int> serialOf;
        for (std::size_t i = 0; i < current.size(); ++i)
            serialOf.emplace(current[i], static_cast<int>(i) + 1);

        std::vector<int>& map = maps[k.kind];
        map.assign(saved.size() + 1, 0);
        int skipped = 0;
        for (std::size_t i = 0; i < saved.size(); ++i) {
            const std::string_view name = saved[i];
            const char* why = Refused(name, timesSaved[name]);
            const auto found = why ? serialOf.end() : serialOf.find(name);
            if (found != serialOf.end()) {
                map[i + 1] = found->second;
                continue;
            }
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

void ForgetObjectNames() {
    Engine::saves().SavedSerials.clear();
}

bool Named(char kind) {
    return Engine::saves().SavedSerials.count(kind) > 0;
}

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
    if (saved < 1 || saved >= static_cast<int>(map.size())) return -1;
    return map[static_cast<std::size_t>(saved)];
}

}  // namespace save
