/*
 * Turns the live display tree of each room into text and puts that text back on a tree the game
 * has already built; it never creates display objects. A room is walked from the top of its stack
 * down, parents before children, and the loader relies on that order to find, reorder and nest
 * what it reads. Clips halted by a pause and mask pairs go to two further records that name
 * objects by display path, looked up in the tree as it stands at load. The Engine steps at the end
 * tie these texts to their records; in the loaders 2 means refused and an empty optional means
 * done.
 */
#include "save/tree_records.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "save/clip_paths.h"
#include "save/record_text.h"
#include "save/value_codec.h"
#include "world/scene.h"

namespace save {

namespace {

// The letters accepted in the fourth field of a line. DumpMovieTree writes whatever rt::kindLetter
// gives, so a kind missing from this list makes LoadSceneTree refuse the whole record.
constexpr std::string_view kKindLetters = "SHMIBTPXL";
constexpr int kMaxSceneChildren = 999;  // the head has three digits

// Only a clip can be left out, and it is the presence of the field that counts, not its value.
// DumpMovieTree skips the clip with everything inside it.
bool leftOut(const rt::DisplayObject& object) {
    return object.asClip() && object.fields.has("DontSave");
}

// Counts by the same test DumpMovieTree applies at depth 0, so this number can be compared with
// the head of a saved record.
int savedChildren(const rt::Container& container) {
    int n = 0;
    for (const auto& child : container.children())
        if (child && !leftOut(*child)) ++n;
    return n;
}

std::string num(double v) {
    return SaveUtil::NumberText(v);
}

// Frame, visibility and alpha; at depth 0 also the geometry.
std::string clipState(rt::Clip& clip, bool top) {
    std::string s = std::to_string(clip.currentFrame()) + '$' + (clip.visible() ? "1" : "0") + '$' +
                    num(clip.alpha());
    // These seven follow frame, visibility and alpha, so the loader finds them at positions 3 to
    // 9: scaleX at 5, scaleY at 6, x at 8, y at 9. Changing the order here means changing those
    // positions in LoadSceneTree.
    if (top)
        for (double v : {clip.height(), clip.rotation(), clip.scaleX(), clip.scaleY(), clip.width(),
                         clip.x(), clip.y()})
            s += '$' + num(v);
    return s;
}

// The scene clip's own state, marked by depth -1 and written last. It has eight values, with
// neither frame nor rotation, so its positions differ from those of clipState.
std::string ownLine(rt::Clip& clip) {
    std::string s = std::string("-1%") + (clip.visible() ? "1" : "0");
    for (double v : {clip.alpha(), clip.height(), clip.scaleX(), clip.scaleY(), clip.width(),
                     clip.x(), clip.y()})
        s += '$' + num(v);
    return s;
}

bool isSignature(std::string_view name) {
    return name.find(SignatureSeparator) != std::string_view::npos;
}

// shared_from_this needs an object that a shared_ptr already owns; null passes through as null.
std::shared_ptr<rt::DisplayObject> owned(rt::DisplayObject* object) {
    return object ? object->shared_from_this() : nullptr;
}

// Each setter is called only for a real change, so an object that already stands where the record
// says is left untouched.
void setIfDiffers(rt::DisplayObject& o, double x, double y, double sx, double sy) {
    if (o.x() != x) o.setX(x);
    if (o.y() != y) o.setY(y);
    if (o.scaleX() != sx) o.setScaleX(sx);
    if (o.scaleY() != sy) o.setScaleY(sy);
}

void showIfDiffers(rt::DisplayObject& o, bool visible, double alpha) {
    if (o.visible() != visible) o.setVisible(visible);
    if (o.alpha() != alpha) o.setAlpha(alpha);
}

// The values of an extra field or the own line: `count` pieces joined by "$", the one at
// `flagAt` "1" or "0" (read as 1 or 0), the others finite numbers; nothing otherwise.
std::optional<std::vector<double>> storedValues(std::string_view field, std::size_t count,
                                                std::size_t flagAt) {
    // With count 3 and flagAt 1, "3$1$0.5" gives 3, 1 and 0.5, while "3$yes$0.5" and "3$1" give
    // nothing. Ranges are left to the caller.
    const std::vector<std::string_view> pieces = Cut(field, "$");
    if (pieces.size() != count) return std::nullopt;
    std::vector<double> values;
    values.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i == flagAt) {
            if (pieces[i] != "1" && pieces[i] != "0") return std::nullopt;
            values.push_back(pieces[i] == "1" ? 1 : 0);
            continue;
        }
        const std::optional<double> v = FiniteNumber(pieces[i]);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

// The first child of that name at an index no higher than `index`: the lines come from the top
// of the stack down, so the children above it are already in place.
rt::DisplayObject* unplacedChild(const rt::Container& parent, const std::string& name, int index) {
    for (int i = 0; i <= index && i < parent.numChildren(); ++i)
        if (rt::DisplayObject* c = parent.getChildAt(i); c && c->name() == name) return c;
    return nullptr;
}

// One step of the path from the scene down to the current line: entry d of the stack is the
// container whose children have depth d.
struct Level {
    std::shared_ptr<rt::DisplayObject> keep;  // frame scripts may take a clip off the tree
    rt::Container* container;
};

// Position and scale of a room clip, held back until the lines of its contents have been read.
struct Geometry {
    std::shared_ptr<rt::DisplayObject> object;
    double x, y, scaleX, scaleY;
};

}  // namespace

// Appends one line per object and then, by recursion, the lines of its contents. A clip mcDoor at
// index 4 inside a room object, on frame 3, visible and half transparent, gives
// "1%mcDoor%4%M%3$1$0.5". After a failure the text is incomplete and the caller must drop it.
std::optional<int> DumpMovieTree(TreeDump& dump, const rt::Container& container) {
    for (int i = container.numChildren() - 1; i >= 0; --i) {
        rt::DisplayObject* child = container.getChildAt(i);
        if (!child || leftOut(*child)) continue;
        rt::Clip* clip = child->asClip();
        std::string name = child->name();
        std::string line;
        if (clip && NameBegins(name, "mc")) {
            // At depth 0 this clip is written under its signature instead of its name. When the
            // name read back holds the signature separator, the loader searches by signature and
            // restores neither frame nor index for it.
            if (dump.depth == 0 && name == "mcGraph") name = Engine::GetMovieSignature(child);
            line = '%' + clipState(*clip, dump.depth == 0);
        }
        // Clips named otherwise ("instance12" left unnamed in the art, the "btn" buttons, the
        // parts of a character's views) are found again by their index and name.
        if (!FitsLine(name, "%")) {
            game::WriteLog("No se puede grabar el movie " + Engine::GetMovieFullName(child) +
                           ": su nombre corta la línea");
            return 2;
        }
        // The index is the place among all children, left-out ones included, because the loader
        // uses it directly on the container.
        dump.text += std::to_string(dump.depth) + '%' + name + '%' + std::to_string(i) + '%' +
                     rt::kindLetter(child->kind()) + line + std::string(LineEnd);
        if (dump.depth == 0) ++dump.count;
        if (const rt::Container* inner = child->asContainer()) {
            ++dump.depth;
            const std::optional<int> below = DumpMovieTree(dump, *inner);
            // The depth is shared by the whole recursion, so it goes back down before a failure is
            // passed on.
            --dump.depth;
            if (below) return below;
        }
    }
    return std::nullopt;
}

std::optional<std::string> SceneTreeText(const objScene& scene) {
    rt::Clip* sceneClip = scene.Movie.get();
    if (!sceneClip) {
        game::WriteLog("No se puede grabar la escena " + scene.Name + ": no tiene movie");
        return std::nullopt;
    }
    // Checked before the head is padded: with four digits, 3 - head.size() would wrap around to a
    // huge count.
    if (savedChildren(*sceneClip) > kMaxSceneChildren) {
        game::WriteLog("No se puede grabar la escena " + scene.Name + ": tiene más de " +
                       std::to_string(kMaxSceneChildren) + " movies");
        return std::nullopt;
    }
    TreeDump dump;
    if (DumpMovieTree(dump, *sceneClip)) return std::nullopt;
    std::string head = std::to_string(dump.count);
    // 7 becomes "007". No separator follows, so the loader takes exactly three characters as the
    // head.
    head.insert(0, 3 - head.size(), '0');
    return head + dump.text + ownLine(*sceneClip);
}

// Applies the record line by line while checking it, so a refusal midway leaves the earlier lines
// applied to the scene. The caller has to treat 2 as a failed load, not as an unchanged room.
std::optional<int> LoadSceneTree(objScene& scene, const std::string& text) {
    auto refuse = [&](const std::string& why) -> std::optional<int> {
        game::WriteLog("La escena grabada " + scene.Name + " no coincide con el juego: " + why);
        return 2;
    };
    rt::Clip* sceneClip = scene.Movie.get();
    if (!sceneClip) return refuse("no tiene movie");
    const std::optional<int> head = WholeNumber(std::string_view(text).substr(0, 3), 0, 999);
    // The length is tested as well as the number, since a shorter text could still read as one and
    // substr(3) below throws past the end.
    if (text.size() < 3 || !head) return refuse("la cabecera no es una cantidad");
    const int present = savedChildren(*sceneClip);
    // Clips a room gained after the game was saved stand on top of the saved ones (the rooms add
    // them last): they keep their built state. Fewer clips than saved is another room.
    if (*head > present)
        return refuse("Cantidad grabado movies=" + std::to_string(*head) +
                      " Cantidad actual numChildren=" + std::to_string(present));

    std::vector<Level> parents{{owned(sceneClip), sceneClip}};
    // Jumping to frames inside a room clip can alter its geometry, so the saved values go on last:
    // at the next depth 0 line, or at the scene's own line for the final clip.
    std::optional<Geometry> pending;
    auto applyPending = [&] {
        if (pending)
            setIfDiffers(*pending->object, pending->x, pending->y, pending->scaleX,
                         pending->scaleY);
        pending.reset();
    };
    // If an object at depth 1 is not found, lines at depth 2 and deeper are passed over until one
    // at depth 1 or 0 appears.
    int skipBelow = -1;  // lines deeper than this belong to an object that was not found
    int topLines = 0;
    bool ownLineRead = false;
    for (std::string_view line : Lines(std::string_view(text).substr(3))) {
        if (ownLineRead) return refuse("hay líneas después de la de la escena");
        const std::vector<std::string_view> f = Cut(line, "%");
        const std::optional<int> depth = WholeNumber(f[0], -1, 100000);
        if (!depth) return refuse("profundidad no válida en \"" + std::string(line) + "\"");

        if (*depth == -1) {
            // visible $ alpha $ height $ scaleX $ scaleY $ width $ x $ y
            const auto v = f.size() == 2 ? storedValues(f[1], 8, 0) : std::nullopt;
            if (!v || (*v)[1] < 0 || (*v)[1] > 1) return refuse("la línea de la escena no sirve");
            // No further depth 0 line will come, so the geometry of the last room clip is applied
            // here.
            applyPending();
            showIfDiffers(*sceneClip, (*v)[0] == 1, (*v)[1]);
            // Positions 6 and 7 are x and y, 3 and 4 the scales. Height and width are only checked
            // to be finite numbers, as the scales already carry the size.
            setIfDiffers(*sceneClip, (*v)[6], (*v)[7], (*v)[3], (*v)[4]);
            ownLineRead = true;
            continue;
        }
        if (skipBelow >= 0 && *depth > skipBelow) continue;
        skipBelow = -1;
        // A line may go at most one level below the last container found. After a container at
        // depth 1 the stack has three entries, so depth 2 is accepted and depth 3 refused.
        if (static_cast<std::size_t>(*depth) >= parents.size())
            return refuse("la profundidad salta en \"" + std::string(line) + "\"");
        // Drops the levels deeper than this line, which leaves its parent at the back of the
        // stack.
        parents.resize(static_cast<std::size_t>(*depth) + 1);

        // The 0 only stands in for a short line, which the next test refuses before the index is
        // used.
        const std::optional<int> index = f.size() >= 4 ? WholeNumber(f[2], 0, 100000) : 0;
        if (f.size() < 4 || !index || f[3].size() != 1 ||
            kKindLetters.find(f[3][0]) == std::string_view::npos)
            return refuse("línea incompleta \"" + std::string(line) + "\"");
        const std::string name(f[1]);
        const char kind = f[3][0];
        const bool signature = isSignature(name);
        const bool named = kind == 'M' && NameBegins(name, "mc");
        const bool top = *depth == 0;
        std::optional<std::vector<double>> state;
        if (named) {
            // frame $ visible $ alpha, then at depth 0 the seven geometry values.
            if (f.size() >= 5) state = storedValues(f[4], top ? 10 : 3, 1);
            // A clip whose name begins with "mc" must bring its state: a missing fifth field, a
            // wrong number of values or an alpha outside 0 to 1 refuses the record.
            if (!state || (*state)[2] < 0 || (*state)[2] > 1)
                return refuse("estado del movie no válido en \"" + std::string(line) + "\"");
        }
        if (top) {
            // Counted before the lookup, so objects that are not found still count and the total
            // can be checked against the head.
            ++topLines;
            applyPending();
        }

        rt::Container* parent = parents.back().container;
        rt::DisplayObject* found = nullptr;
        if (signature) {
            found = Engine::FindChildBySignature(parent, name);
        } else if (name == UniqueChild) {
            // This name stands for an only child, so it matches nothing when the parent has no
            // children or several.
            found = parent->numChildren() == 1 ? parent->getChildAt(0) : nullptr;
            if (!found) game::WriteLog("ChilNotFound=true " + name + " en " + parent->name());
        } else if (top) {
            // Every object of the room is found by its name and put back at its index, from the
            // top down, so the whole stacking of the room returns.
            if (*index >= parent->numChildren())
                return refuse("índice fuera de la escena en \"" + std::string(line) + "\"");
            found = unplacedChild(*parent, name, *index);
            // A missing "mc" clip means another room and refuses the record; any other missing
            // object is logged and its contents are skipped.
            if (!found && named) return refuse("la escena no tiene el movie " + name);
            if (found)
                parent->setChildIndex(found, *index);
            else
                game::WriteLog("ChilNotFound=true " + name + " en " + parent->name());
        } else {
            // Below the room level nothing is reordered: the object must already be at its index
            // under its name. This works because the parent was put on its saved frame first.
            found = parent->getChildAt(*index);
            if (found && found->name() != name) found = nullptr;
            if (!found) game::WriteLog("ChilNotFound=true " + name + " en " + parent->name());
        }
        // The right name on another kind of object counts as not found, so its state and contents
        // are never applied to it.
        if (found && rt::kindLetter(found->kind()) != kind) {
            game::WriteLog("El movie " + name + " de " + parent->name() + " es de otra clase");
            found = nullptr;
        }
        if (!found) {
            skipBelow = *depth;
            continue;
        }
        const std::shared_ptr<rt::DisplayObject> keep = owned(found);
        if (named && !signature) {
            rt::Clip* clip = found->asClip();
            const std::vector<double>& s = *state;
            // The bounds come before the cast, so a huge value never reaches the conversion to
            // int. On a clip of 10 frames, 0, 11 and 2.5 are all refused.
            if (s[0] < 1 || s[0] > clip->totalFrames() || s[0] != static_cast<int>(s[0]))
                return refuse("cuadro fuera del movie en \"" + std::string(line) + "\"");
            // Done before the clip's contents are read, since their lines are matched against the
            // children this frame shows.
            clip->gotoAndStop(static_cast<int>(s[0]));
            showIfDiffers(*clip, s[1] == 1, s[2]);
            if (top) pending = Geometry{keep, s[8], s[9], s[5], s[6]};
        }
        if (rt::Container* inner = found->asContainer()) parents.push_back({keep, inner});
    }
    // The own line closes each record, so its absence tells of a text cut short.
    if (!ownLineRead) return refuse("falta la línea de la escena");
    if (topLines != *head)
        return refuse("la cabecera dice " + std::to_string(*head) + " movies y hay " +
                      std::to_string(topLines));
    return std::nullopt;
}

// ---- Clips the pause stopped ----

std::string PlayingMoviesText() {
    EngineState& e = Engine::state();
    std::string text;
    // Both lists count from 1 and leave slot 0 unused, hence the size less one. With an empty list
    // the limit is -1 and nothing is written.
    const int n = std::min<int>(e.nChangedMovies, static_cast<int>(e.ChangedMovies.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        const std::shared_ptr<rt::Clip> clip = e.ChangedMovies[static_cast<std::size_t>(i)].lock();
        const std::string path = clip ? Engine::GetMoviePath(clip.get()) : std::string();
        // A clip is written only if its path leads back to that same clip, so the loader cannot
        // stop a different one. A clip that no longer exists has an empty path and is dropped here
        // too.
        if (path.empty() || !FitsLine(path, "%") ||
            Engine::GetMovieByPath(nullptr, path) != clip.get()) {
            game::WriteLog("No se graba un movie en reproducción que no se puede nombrar: " +
                           (clip ? Engine::GetMovieFullName(clip.get()) : std::string("(ya no)")));
            continue;
        }
        // The frame noted for the clip is preferred; its current frame serves only when the second
        // list is shorter.
        const int frame = i < static_cast<int>(e.ChangedMoviesFrame.size())
                              ? e.ChangedMoviesFrame[static_cast<std::size_t>(i)]
                              : clip->currentFrame();
        text += path + '%' + std::to_string(frame) + std::string(LineEnd);
    }
    return text;
}

// Reads and checks all lines before touching anything, so one bad line returns 2 with the clips
// and both lists as they were.
std::optional<int> LoadPlayingMoviesText(const std::string& text) {
    std::vector<std::pair<std::shared_ptr<rt::Clip>, int>> read;
    for (std::string_view line : Lines(text)) {
        if (line.empty()) continue;
        const std::size_t at = line.rfind('%');
        rt::DisplayObject* found =
            at == std::string_view::npos
                ? nullptr
                : Engine::GetMovieByPath(nullptr, std::string(line.substr(0, at)));
        rt::Clip* clip = found ? found->asClip() : nullptr;
        const std::optional<int> frame =
            clip ? WholeNumber(line.substr(at + 1), 1, clip->totalFrames()) : std::nullopt;
        if (!frame) {
            game::WriteLog("Movie en reproducción grabado no válido: \"" + std::string(line) +
                           "\"");
            return 2;
        }
        // Held by shared pointers, because a jump to a frame in the loop below may take a later
        // clip off the tree.
        read.emplace_back(std::static_pointer_cast<rt::Clip>(clip->shared_from_this()), *frame);
    }
    EngineState& e = Engine::state();
    // Slot 0 is refilled with an empty entry so the clips start at 1: two lines read give lists of
    // three entries and a count of 2.
    e.ChangedMovies.assign(1, {});
    e.ChangedMoviesFrame.assign(1, 0);
    for (auto& [clip, frame] : read) {
        clip->gotoAndStop(frame);
        e.ChangedMovies.push_back(clip);
        e.ChangedMoviesFrame.push_back(frame);
    }
    e.nChangedMovies = static_cast<int>(read.size());
    return std::nullopt;
}

// ---- Masks ----

namespace {

// The display path of an object, or "" when it cannot name it again.
std::string namedAgain(rt::DisplayObject* object) {
    const std::string path = Engine::GetMoviePath(object);
    if (path.empty() || !FitsLine(path, "%") || Engine::GetMovieByPath(nullptr, path) != object)
        return {};
    return path;
}

// Walks the whole tree and compares addresses only. The pointers in the set are not followed, as
// an object listed there may be gone.
void unmaskAll(const rt::DisplayObject& object, const std::set<const rt::DisplayObject*>& masked) {
    if (masked.count(&object) && object.mask())
        const_cast<rt::DisplayObject&>(object).setMask(nullptr);
    if (const rt::Container* c = object.asContainer())
        for (const auto& child : c->children())
            if (child) unmaskAll(*child, masked);
}

}  // namespace

std::string MasksText() {
    const WorldState& w = Engine::world();
    std::string text;
    // A negative count is raised to 0 first, since as an unsigned size it would become enormous.
    // These lists start at 0, unlike those of the stopped clips.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(w.nMasks, 0)),
                                    w.MaskedMovies.size(), w.MaskMovies.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const std::string masked = namedAgain(w.MaskedMovies[i]);
        const std::string mask = namedAgain(w.MaskMovies[i]);
        if (masked.empty() || mask.empty()) {
            game::WriteLog("No se graba una máscara que no se puede nombrar (" +
                           std::to_string(i + 1) + ")");
            continue;
        }
        text += masked + '%' + mask + std::string(LineEnd);
    }
    return text;
}

// Resolves all pairs before changing any mask, so a refused record leaves the present masks in
// place. An object named as its own mask is refused.
std::optional<int> LoadMasksText(const std::string& text) {
    std::vector<std::pair<rt::DisplayObject*, rt::DisplayObject*>> read;
    for (std::string_view line : Lines(text)) {
        if (line.empty()) continue;
        const std::vector<std::string_view> f = Cut(line, "%");
        rt::DisplayObject* masked =
            f.size() == 2 ? Engine::GetMovieByPath(nullptr, std::string(f[0])) : nullptr;
        rt::DisplayObject* mask =
            f.size() == 2 ? Engine::GetMovieByPath(nullptr, std::string(f[1])) : nullptr;
        if (!masked || !mask || masked == mask) {
            game::WriteLog("Máscara grabada no válida: \"" + std::string(line) + "\"");
            return 2;
        }
        read.emplace_back(masked, mask);
    }
    WorldState& w = Engine::world();
    // The pairs of the fresh game: their clips are found on the tree, never through the list.
    const std::set<const rt::DisplayObject*> before(w.MaskedMovies.begin(), w.MaskedMovies.end());
    // The old masks come off before the new ones go on; in the other order, an object present in
    // both lists would lose the mask just restored.
    if (!before.empty() && Engine::ctx().root) unmaskAll(*Engine::ctx().root, before);
    w.MaskedMovies.clear();
    w.MaskMovies.clear();
    for (auto& [masked, mask] : read) {
        masked->setMask(mask->shared_from_this());
        w.MaskedMovies.push_back(masked);
        w.MaskMovies.push_back(mask);
    }
    w.nMasks = static_cast<int>(read.size());
    return std::nullopt;
}

}  // namespace save

// ---- The record steps ----

namespace {

std::string sceneRecord(int n, const char* suffix = ".txt") {
    return "scene_" + std::to_string(n) + suffix;
}

// Nothing means the record is missing and is logged; an empty text is a valid record and is passed
// on.
std::optional<std::string> readRecord(const std::string& name) {
    std::optional<std::string> text = Engine::ReadSaveRecord(name);
    if (!text) game::WriteLog("Falta el registro " + name + " en el juego grabado");
    return text;
}

bool write(const std::string& name, const std::string& text) {
    if (Engine::WriteSaveRecord(name, text)) return true;
    game::WriteLog("No se pudo escribir el registro " + name);
    return false;
}

}  // namespace

// Stops at the first room that fails, with the records of the rooms before it already written.
std::optional<int> Engine::SaveScenesState() {
    const WorldState& w = world();
    for (int n = 1; n <= w.nScenes; ++n)
        if (objScene* scene = w.Scenes.at(n))
            if (SaveSceneState(scene, n)) return 2;
    return std::nullopt;
}

std::optional<int> Engine::SaveSceneState(objScene* scene, int n) {
    // A room built without its art has no tree of its own yet: an empty record keeps it as the
    // game built with every room makes it.
    const std::optional<std::string> text = !scene                ? std::nullopt
                                            : scene->FilesPending ? std::optional<std::string>("")
                                                                  : save::SceneTreeText(*scene);
    // No text and an empty text differ here: the first is a failure, the second is written as a
    // record.
    if (!text || !write(sceneRecord(n), *text)) return 2;
    return std::nullopt;
}

// Rooms are restored in registry order, and a failure leaves the earlier ones already changed.
std::optional<int> Engine::LoadScenesState() {
    const WorldState& w = world();
    for (int n = 1; n <= w.nScenes; ++n)
        if (LoadSceneState(w.Scenes.at(n), n)) return 2;
    return std::nullopt;
}

std::optional<int> Engine::LoadSceneState(objScene* scene, int n) {
    if (!scene) return 2;
    const std::optional<std::string> text = readRecord(sceneRecord(n));
    if (!text) return 2;
    if (text->empty()) return std::nullopt;  // saved before the room's art came: as built
    return save::LoadSceneTree(*scene, *text);
}

std::optional<int> Engine::SavePlayingMovies() {
    if (!write("playing.txt", save::PlayingMoviesText())) return 2;
    return std::nullopt;
}

// An empty record is valid and leaves the list of stopped clips empty; a missing one gives 2.
std::optional<int> Engine::LoadPlayingMovies() {
    const std::optional<std::string> text = readRecord("playing.txt");
    if (!text) return 2;
    return save::LoadPlayingMoviesText(*text);
}

// A failed write is logged by write() and not reported to the caller.
void Engine::SaveMasks() {
    write("mask.txt", save::MasksText());
}

// An empty record is valid: it removes the masks of the listed pairs and leaves none.
std::optional<int> Engine::LoadMasks() {
    const std::optional<std::string> text = readRecord("mask.txt");
    if (!text) return 2;
    return save::LoadMasksText(*text);
}
