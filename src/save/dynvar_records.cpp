/*
 * Turns the properties hung on a scene's clips into one text record per scene, and sets them back
 * from it. Saving walks the clip tree and builds the lines; loading cuts the text into lines,
 * paths and entries and looks the clips up again. Since loading finds a clip by its dotted path,
 * saving runs the same lookup before it writes a line. Clips are not created, so the scene must be
 * built before its record is read. Saving logs and skips what would break a line, while loading
 * stops at the first bad one.
 */
#include "save/dynvar_records.h"

#include <vector>

#include "engine/engine.h"
#include "save/clip_paths.h"
#include "save/record_text.h"
#include "save/value_codec.h"
#include "world/scene.h"

namespace save {

namespace {

// No path written by DumpDynVars can equal this mark, because the last name in such a path begins
// with "mc".
constexpr std::string_view kSceneLine = "SCENE";

bool isIdentifier(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_'))
            return false;
    return true;
}

// name % value | for each property worth keeping, in the order the clip holds them.
std::string entries(const rt::DisplayObject& object, const std::string& where) {
    std::string out;
    for (const auto& [name, value] : object.fields.entries()) {
        const std::string text = SaveUtil::EncodeValue(value, name);
        if (text == "DESIGN" || text == "FUNCTION" || text == "ERROR") continue;
        if (!isIdentifier(name) || !FitsLine(text, "|")) {
            game::WriteLog("No se graba la propiedad " + name + " de " + where +
                           ": corta la línea");
            continue;
        }
        out += name + '%' + text + '|';
    }
    return out;
}

}  // namespace

void DumpDynVars(std::string& text, const rt::Container& container, const std::string& parentPath,
                 rt::Container& sceneClip) {
    for (int i = container.numChildren() - 1; i >= 0; --i) {
        rt::DisplayObject* child = container.getChildAt(i);
        if (!child) continue;
        const std::string path =
            parentPath.empty() ? child->name() : parentPath + '.' + child->name();
        const rt::Value dontSave = child->fields.get("DontSave");
        if (child->asClip() && NameBegins(child->name(), "mc") &&
            !(dontSave.isBool() && dontSave.toBool())) {
            const std::string written = entries(*child, path);
            if (!written.empty()) {
                // With two siblings called mcOjo the lookup can return just one of them; the other
                // is logged and left out, or its values would land on the wrong clip when loaded.
                if (!FitsLine(path, "@") || Engine::GetMovieByDotPath(&sceneClip, path) != child)
                    game::WriteLog("No se graban las propiedades de " + path +
                                   ": el camino no lleva a ese movie");
                else
                    text += path + '@' + written + std::string(LineEnd);
            }
        }
        // The descent is outside the test above, so a clip left out for its name or its DontSave
        // still passes its children on, with its own name in their paths.
        if (const rt::Container* inner = child->asContainer())
            DumpDynVars(text, *inner, path, sceneClip);
    }
}

std::string SceneDynVarsText(const objScene& scene) {
    std::string text;
    rt::Clip* sceneClip = scene.Movie.get();
    if (!sceneClip) return text;
    DumpDynVars(text, *sceneClip, "", *sceneClip);
    const std::string own = entries(*sceneClip, scene.Name);
    if (!own.empty()) text += std::string(kSceneLine) + '@' + own + std::string(LineEnd);
    return text;
}

std::optional<int> LoadSceneDynVarsText(objScene& scene, const std::string& text) {
    auto refuse = [&](const std::string& why, std::string_view line) -> std::optional<int> {
        game::WriteLog("Propiedades grabadas de la escena " + scene.Name + " no válidas (" + why +
                       "): \"" + std::string(line) + "\"");
        return 2;
    };
    rt::Clip* sceneClip = scene.Movie.get();
    if (!sceneClip) return refuse("sin movie", "");
    for (std::string_view line : Lines(text)) {
        if (line.empty()) continue;
        const std::size_t at = line.find('@');
        if (at == std::string_view::npos) return refuse("sin @", line);
        const std::string path(line.substr(0, at));
        rt::DisplayObject* clip =
            path == kSceneLine ? sceneClip : Engine::GetMovieByDotPath(sceneClip, path);
        if (!clip) return refuse("no existe el movie", line);
        for (std::string_view entry : Cut(line.substr(at + 1), "|")) {
            // Written lines end their last entry with "|", which can leave an empty piece after
            // it.
            if (entry.empty()) continue;
            // The first "%" ends the name and the rest belongs to the value: "Task%N%3" gives Task
            // and "N%3". Without one, substr takes the whole entry and the test below refuses it.
            const std::size_t sep = entry.find('%');
            const std::string name(entry.substr(0, sep));
            if (sep == std::string_view::npos || !isIdentifier(name))
                return refuse("propiedad sin nombre", line);
            // The present value serves twice: a function found here stops the load, and the
            // decoder gets the value along with the text. It is null for a property the clip does
            // not have yet, which set then adds.
            const rt::Value* current = clip->fields.find(name);
            if (current && current->isFunction()) return refuse("reemplaza una función", line);
            const SaveUtil::DecodedValue read =
                SaveUtil::DecodeValue(entry.substr(sep + 1), SaveUtil::ValueSeparator, current);
            if (!read.ok) return refuse(read.error, line);
            clip->fields.set(name, read.value);
        }
    }
    return std::nullopt;
}

}  // namespace save

// ---- The record steps ----

namespace {

std::string dynVarRecord(int n) {
    return "scene_" + std::to_string(n) + "_dynvar.txt";
}

}  // namespace

void Engine::SaveScenesDynVars() {
    const WorldState& w = world();
    for (int n = 1; n <= w.nScenes; ++n)
        if (objScene* scene = w.Scenes.at(n)) SaveSceneDynVars(scene, n);
}

void Engine::SaveSceneDynVars(objScene* scene, int n) {
    if (!scene) return;
    // A scene with nothing to keep still gets its record, an empty text, because loading treats an
    // absent record as a failure and an empty one as nothing to set.
    if (!WriteSaveRecord(dynVarRecord(n), save::SceneDynVarsText(*scene)))
        game::WriteLog("No se pudo escribir el registro " + dynVarRecord(n));
}

std::optional<int> Engine::LoadScenesDynVars() {
    const WorldState& w = world();
    for (int n = 1; n <= w.nScenes; ++n)
        if (LoadSceneDynVars(w.Scenes.at(n), n)) return 2;
    return std::nullopt;
}

std::optional<int> Engine::LoadSceneDynVars(objScene* scene, int n) {
    if (!scene) return 2;
    const std::optional<std::string> text = ReadSaveRecord(dynVarRecord(n));
    if (!text) {
        game::WriteLog("Falta el registro " + dynVarRecord(n) + " en el juego grabado");
        return 2;
    }
    return save::LoadSceneDynVarsText(*scene, *text);
}
