// The module the tests and the art preview load (vantor_test.js): the player's module and, on
// top of it, the art preview's calls, the checks the browser tests make of the game and the host
// services, the scheduler's measured load and the runtime's demonstration. The player's page
// never loads it (the site ships the other module alone).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "engine/engine.h"
#include "game/script_probe.h"
#include "game/state_summary.h"
#include "game/test_hooks.h"
#include "host/web/web_host.h"
#include "rooms/room_kit.h"
#include "runtime/clip_path.h"
#include "runtime/text_field.h"
#include "scheduler_flows.h"
#include "shell/game_entry.h"
#include "shell/log.h"
#include "tasks/flow.h"
#include "tasks/scheduler.h"
#include "tasks/task.h"
#include "ui/dialog_blocks.h"
#include "ui/dialog_window.h"
#include "ui/inventory.h"
#include "world/item.h"

using namespace web;

namespace {

const char* kindName(rt::Kind k) {
    switch (k) {
        case rt::Kind::Shape:
            return "shape";
        case rt::Kind::MorphShape:
            return "morph shape";
        case rt::Kind::Clip:
            return "clip";
        case rt::Kind::Bitmap:
            return "bitmap";
        case rt::Kind::Button:
            return "button";
        case rt::Kind::Text:
            return "text";
        case rt::Kind::Container:
            return "container";
        case rt::Kind::StaticText:
            return "static text";
        case rt::Kind::TextLine:
            return "text line";
    }
    return "?";
}

bool autoNamed(const std::string& name) {
    return name.empty() || name.rfind("instance", 0) == 0;
}

void listChildren(const rt::DisplayObject& o, const std::string& prefix, nlohmann::json& out,
                  int depth) {
    const auto* c = dynamic_cast<const rt::Container*>(&o);
    if (!c || depth > 12 || out.size() > 500) return;
    for (const auto& child : c->children()) {
        const bool named = !autoNamed(child->name());
        const std::string path = named ? prefix + child->name() : prefix;
        if (named) {
            std::string kind = kindName(child->kind());
            if (!child->className().empty()) kind += " " + child->className();
            out.push_back({{"path", path}, {"kind", kind}});
        }
        listChildren(*child, named ? path + "." : prefix, out, depth + 1);
    }
}

rt::Clip* previewClip() {
    return host && host->previewItem ? dynamic_cast<rt::Clip*>(host->previewItem.get()) : nullptr;
}

}  // namespace

namespace web {

std::optional<bool> startDemo(const rt::HostServices& services) {
    if (!host->page.parameter("demo")) return std::nullopt;
    return demo::startDemo(services) != nullptr;
}

void chooseStartScene() {
    if (auto scene = host->page.parameter("StartScene"))
        if (!scene->empty() && !game::StartInSceneForTest(*scene))
            game::WriteLog("WARNING!!! StartScene: no hay una escena llamada: " + *scene);
}

}  // namespace web

extern "C" {

// ---- Art preview: one instance of a chosen symbol on the stage.

EMSCRIPTEN_KEEPALIVE const char* vantor_preview_symbols() {
    nlohmann::json j = nlohmann::json::array();
    if (host && host->library)
        for (const std::string& name : host->library->symbolNames()) {
            const rt::SymbolDef* def = host->library->findSymbol(name);
            j.push_back({{"name", name},
                         {"frames", def ? def->totalFrames : 1},
                         {"file", def ? def->file : std::string()}});
        }
    return keep(j.dump());
}

// {"ok", "frames", "labels": [{"name", "frame"}], "children": [{"path", "kind"}], "bounds"}.
EMSCRIPTEN_KEEPALIVE const char* vantor_preview_show(const char* name) {
    if (!host || !host->preview || !host->previewHolder || !name) return keep("{\"ok\":false}");
    WebHost& h = *host;
    if (h.previewItem) h.previewHolder->removeChild(h.previewItem.get());
    h.previewItem = h.library->create(name);
    if (!h.previewItem) return keep("{\"ok\":false}");
    h.previewHolder->addChild(h.previewItem);
    if (auto* c = previewClip()) c->stop();

    nlohmann::json j = {{"ok", true}};
    const rt::SymbolDef* def = h.library->findSymbol(name);
    j["frames"] = def ? def->totalFrames : 1;
    nlohmann::json labels = nlohmann::json::array();
    if (def)
        for (const rt::FrameLabel& l : def->labels)
            labels.push_back({{"name", l.name}, {"frame", l.frame}});
    j["labels"] = labels;
    nlohmann::json children = nlohmann::json::array();
    listChildren(*h.previewItem, "", children, 0);
    j["children"] = children;
    const rt::Rect b = h.previewItem->getBounds(h.previewItem.get());
    j["bounds"] = {{"x", b.x}, {"y", b.y}, {"width", b.width}, {"height", b.height}};
    h.stage->requestRender();
    return keep(j.dump());
}

EMSCRIPTEN_KEEPALIVE void vantor_preview_view(double scale, double x, double y) {
    if (!host || !host->previewHolder) return;
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    if (!std::isfinite(x)) x = 0;
    if (!std::isfinite(y)) y = 0;
    host->previewHolder->setScaleX(scale);
    host->previewHolder->setScaleY(scale);
    host->previewHolder->setX(x);
    host->previewHolder->setY(y);
    host->stage->requestRender();
}

// Label "" keeps the frame; how is "play" or "stop".
EMSCRIPTEN_KEEPALIVE const char* vantor_preview_goto(const char* label, const char* how) {
    rt::Clip* c = previewClip();
    if (!c || !label || !how) return keep("{\"ok\":false}");
    const bool play = std::string(how) == "play";
    bool ok = true;
    if (*label)
        ok = play ? c->gotoAndPlay(label) : c->gotoAndStop(label);
    else if (play)
        c->play();
    else
        c->stop();
    host->stage->requestRender();
    return keep(nlohmann::json{{"ok", ok}}.dump());
}

EMSCRIPTEN_KEEPALIVE const char* vantor_preview_step(const char* delta) {
    rt::Clip* c = previewClip();
    if (!c || !delta) return keep("{\"ok\":false}");
    const int total = std::max(1, c->totalFrames());
    int f = c->currentFrame() + (std::atoi(delta) < 0 ? -1 : 1);
    if (f < 1) f = total;
    if (f > total) f = 1;
    c->gotoAndStop(f);
    host->stage->requestRender();
    return keep(nlohmann::json{{"ok", true}}.dump());
}

EMSCRIPTEN_KEEPALIVE const char* vantor_preview_state() {
    rt::Clip* c = previewClip();
    if (!c) return keep("null");
    return keep(nlohmann::json{{"frame", c->currentFrame()},
                               {"frames", c->totalFrames()},
                               {"label", c->currentLabel()},
                               {"playing", c->isPlaying()}}
                    .dump());
}

// ---- Checks for the browser tests and the console: the host services as the game sees them.

EMSCRIPTEN_KEEPALIVE int vantor_debug_storage_write(const char* name, const char* text) {
    if (!host || !name || !text) return -1;
    switch (host->storage.write(name, text, 0, nullptr)) {
        case rt::WriteResult::Stored:
            return 0;
        case rt::WriteResult::Failed:
            return -1;
        case rt::WriteResult::Pending:
            return -2;
    }
    return -1;
}

// The record, or nothing (null) when missing.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_storage_read(const char* name) {
    if (!host || !name) return nullptr;
    auto text = host->storage.read(name);
    return text ? keep(std::move(*text)) : nullptr;
}

// A page function's answer as JSON: a string, or null for no answer.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_page_call(const char* function) {
    if (!host || !function) return nullptr;
    auto answer = host->page.call(function, {"browser"});
    return keep(answer ? nlohmann::json(*answer).dump() : "null");
}

// The root clip's state: {"label": ..., "frame": ...} of the first clip on the stage.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_root() {
    nlohmann::json j = nlohmann::json::object();
    if (host && host->stage)
        for (const auto& child : host->stage->children())
            if (auto* c = dynamic_cast<rt::Clip*>(child.get())) {
                j["name"] = c->name();
                j["label"] = c->currentLabel();
                j["frame"] = c->currentFrame();
                if (auto* title = dynamic_cast<rt::Clip*>(c->getChildByName("mcPresentation")))
                    j["titlePage"] = title->currentLabel();
                break;
            }
    return keep(j.dump());
}

// Where the game stands (the fields of the headless driver's --state file), for the page's tests.
// Milliseconds per frame of the scheduler's measured load (busy: flows that start and end all
// the time), in a session of its own; for a page that does not run the game (?demo).
EMSCRIPTEN_KEEPALIVE double vantor_debug_measure_scheduler(int busy, int frames) {
    if (frames <= 0) return 0;
    return bench::MeasureScheduler(busy ? bench::FlowLoad::Busy : bench::FlowLoad::Steady, frames,
                                   [] { return emscripten_get_now(); });
}

// Opens a task screen at a label as a room's task would; 1 when it shows.
EMSCRIPTEN_KEEPALIVE int vantor_debug_open_screen(const char* clip, const char* label) {
    return clip && label && game::OpenScreenForTest(clip, label) ? 1 : 0;
}

// Opens the inventory menu over a carried item's box; 1 when it shows.
EMSCRIPTEN_KEEPALIVE int vantor_debug_open_inventory_menu(const char* item) {
    return item && game::OpenInventoryMenuForTest(item) ? 1 : 0;
}

// Shows (1) or hides (0) the skip-intro text as the rooms' function tasks do, for the page's
// tests; nothing before play.
EMSCRIPTEN_KEEPALIVE void vantor_debug_skip_intro(int show) {
    if (Engine::state().GameState != Engine::STATE_PLAYING) return;
    if (show)
        Engine::ShowSkipIntro();
    else
        Engine::HideSkipIntro();
}

// Changes the scene as a room's exit would; 1 when the scene entered is current.
EMSCRIPTEN_KEEPALIVE int vantor_debug_change_scene(const char* scene, const char* entry,
                                                   const char* position, int carry) {
    return scene && entry && position &&
                   game::ChangeSceneForTest(scene, entry, position, carry != 0)
               ? 1
               : 0;
}

// A test's start kit: an item given, a flag added, as another room would have; 1 when done.
EMSCRIPTEN_KEEPALIVE int vantor_debug_give(const char* item) {
    return item && game::GiveForTest(item) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int vantor_debug_take(const char* item) {
    return item && game::TakeForTest(item) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int vantor_debug_add_action(const char* flag) {
    return flag && game::AddActionForTest(flag) ? 1 : 0;
}

// What the page's walkthrough waits on and checks, as JSON (the headless driver's script asks
// the game the same): "idle", "walking" (null before the world is loaded), "playing", "scene",
// "tick", "answer" ARG (the stage point of answer row ARG, 1 to 3, or null), "action" ARG,
// "inventory" ARG (null before the world is loaded), "log" ARG, "reaches" "ID X Y" (a press at the
// stage point X Y reaches the item), "logtext" (every line of the log), "text" ARG, "pose" ARG (the
// character item's clip), "score", "clip" ARG (the centre of the visible part of the clip at the
// dotted path ARG from the root, or null). An unknown question answers null.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_probe(const char* what, const char* arg) {
    if (!host || !host->stage || !what) return keep("null");
    const std::string q = what;
    const std::string a = arg ? arg : "";
    const bool playing = Engine::state().GameState == Engine::STATE_PLAYING;
    nlohmann::json j;
    if (q == "idle")
        j = game::PlayIsIdle();
    else if (q == "walking")
        j = game::WorldLoaded() ? nlohmann::json(game::SomeoneWalks()) : nlohmann::json();
    else if (q == "playing")
        j = game::PlayRuns();
    else if (q == "scene")
        j = game::CurrentSceneId();
    else if (q == "tick")
        j = host->stage->tickCount();
    else if (q == "answer") {
        const int n = std::atoi(a.c_str());
        if (const auto p = playing && n >= 1 && n <= 3 ? ui::AnswerRowPoint(n) : std::nullopt)
            j = {{"x", p->x}, {"y", p->y}};
    } else if (q == "action")
        j = Engine::HaveAction(a);
    else if (q == "inventory") {
        if (game::WorldLoaded()) j = ui::Carries(Engine::FindItem(a));
    } else if (q == "log")
        j = game::LogHolds(a);
    else if (q == "text")
        j = game::ShowsText(a);
    else if (q == "reaches") {
        // ARG is "ID X Y": a press at that stage point reaches the item (no streams here: they
        // would bring the iostreams into the module).
        const std::size_t a1 = a.find(' '), a2 = a.find(' ', a1 == std::string::npos ? a1 : a1 + 1);
        char* end = nullptr;
        const double x = a2 == std::string::npos ? NAN : std::strtod(a.c_str() + a1 + 1, &end);
        const double y = a2 == std::string::npos ? NAN : std::strtod(a.c_str() + a2 + 1, &end);
        j = std::isfinite(x) && std::isfinite(y) && game::PressReaches(a.substr(0, a1), x, y);
    } else if (q == "logtext")
        j = host->wholeLog;
    else if (q == "pose") {
        const game::Pose p = game::PoseOf(a);
        j = {{"found", p.found},
             {"walking", p.walking},
             {"label", p.label},
             {"x", p.at.x},
             {"y", p.at.y}};
    } else if (q == "score") {
        const game::Score s = game::ScoreShown();
        j = {{"shown", s.shown}, {"scoreFrames", s.scoreFrames}, {"playFrames", s.playFrames}};
    } else if (q == "clip") {
        rt::DisplayObject* root = host->stage->numChildren() ? host->stage->getChildAt(0) : nullptr;
        if (rt::DisplayObject* o = root ? rt::resolvePath(root, a) : nullptr) {
            const rt::Rect b = o->getBounds(host->stage.get());
            const double x0 = std::max(0.0, b.x), y0 = std::max(0.0, b.y);
            const double x1 = std::min(host->stage->stageWidth(), b.right());
            const double y1 = std::min(host->stage->stageHeight(), b.bottom());
            if (x1 > x0 && y1 > y0) j = {{"x", (x0 + x1) / 2}, {"y", (y0 + y1) / 2}};
        }
    }
    return keep(j.dump());
}

EMSCRIPTEN_KEEPALIVE const char* vantor_debug_state() {
    return keep(game::StateSummary().dump());
}

// Plays a library sound through the game's SoundSystem; its index for the calls below, -1 when
// no channel was given.
EMSCRIPTEN_KEEPALIVE int vantor_debug_sound_play(const char* name, double startMs, int loops) {
    if (!host || !name) return -1;
    auto ch = host->sound.play(name, startMs, loops, 1);
    if (!ch) return -1;
    auto count = std::make_shared<int>(0);
    ch->onComplete = [count] { ++*count; };
    host->debugChannels.push_back({ch, count});
    return static_cast<int>(host->debugChannels.size()) - 1;
}

EMSCRIPTEN_KEEPALIVE void vantor_debug_sound_stop(int index) {
    if (host && index >= 0 && index < static_cast<int>(host->debugChannels.size()))
        host->debugChannels[index].channel->stop();
}

// [{"playing", "position", "completions"}] of every channel started above.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_sound_state() {
    nlohmann::json j = nlohmann::json::array();
    if (host)
        for (const auto& d : host->debugChannels)
            j.push_back({{"playing", d.channel->playing()},
                         {"position", d.channel->position()},
                         {"completions", *d.completions}});
    return keep(j.dump());
}

// Stage::setFrameRate as the game would call it.
EMSCRIPTEN_KEEPALIVE int vantor_debug_set_frame_rate(double fps) {
    return host && host->stage && host->stage->setFrameRate(fps) ? 1 : 0;
}

// Stage box {"x","y","width","height"} of the first object of that name below the stage; a
// dotted name ("mcBox1.mcDragBox") goes on from there through named children.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_bounds(const char* path) {
    if (!host || !host->stage || !path) return nullptr;
    const std::string full = path;
    const std::string name = full.substr(0, full.find('.'));
    const rt::DisplayObject* found = nullptr;
    std::vector<const rt::Container*> todo{host->stage.get()};
    while (!found && !todo.empty()) {
        const rt::Container* c = todo.front();
        todo.erase(todo.begin());
        for (const auto& child : c->children()) {
            if (child->name() == name) {
                found = child.get();
                break;
            }
            if (auto* cc = dynamic_cast<const rt::Container*>(child.get())) todo.push_back(cc);
        }
    }
    for (std::size_t at = full.find('.'); found && at != std::string::npos;) {
        const std::size_t next = full.find('.', at + 1);
        const std::string part =
            full.substr(at + 1, next == std::string::npos ? next : next - at - 1);
        const auto* c = dynamic_cast<const rt::Container*>(found);
        found = c ? c->getChildByName(part) : nullptr;
        at = next;
    }
    if (!found) return nullptr;
    const rt::Rect r = found->getBounds(host->stage.get());
    // "shown": it and every parent visible.
    bool shown = true;
    for (const rt::DisplayObject* o = found; o; o = o->parent()) shown = shown && o->visible();
    return keep(nlohmann::json{
        {"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}, {"shown", shown}}
                    .dump());
}

// The button the keyboard focused: its name and its box on the stage, as JSON; null when none.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_key_focus() {
    rt::DisplayObject* f = host && host->stage ? host->stage->keyFocus() : nullptr;
    const auto ring = host && host->stage ? host->stage->keyFocusRing() : std::nullopt;
    if (!f || !ring) return keep("null");
    return keep(nlohmann::json{{"name", f->name()},
                               {"x", ring->x},
                               {"y", ring->y},
                               {"width", ring->width},
                               {"height", ring->height}}
                    .dump());
}

// Where a press reaches an item, by the item's id, as {"x","y"} on the stage (its box while
// carried, else a point of its picture that the stage gives to its clip; game/test_hooks.h),
// null where there is none: the browser tests click items by id.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_item_point(const char* id) {
    if (!host || !host->stage || !id) return nullptr;
    const std::optional<rt::Point> p = game::ItemPressPoint(id);
    if (!p) return nullptr;
    return keep(nlohmann::json{{"x", p->x}, {"y", p->y}}.dump());
}

// The texts the player can see: every text field shown on the stage (it and all its parents
// visible), in drawing order, as a JSON list of strings.
// The last frame's damage as JSON: full, the rectangles, whether drawn in place, the still layers
// used (slot, command range, drawn or put back, the base), commands kept of all.
EMSCRIPTEN_KEEPALIVE const char* vantor_debug_damage() {
    if (!host) return keep("{}");
    const rt::Damage& d = host->damage;
    std::string out = std::string("{\"full\":") + (d.full ? "true" : "false") + ",\"rects\":[";
    for (size_t i = 0; i < d.rects.size(); ++i) {
        const rt::Rect& r = d.rects[i];
        out += (i ? "," : "") + std::string("[") + std::to_string(r.x) + "," + std::to_string(r.y) +
               "," + std::to_string(r.width) + "," + std::to_string(r.height) + "]";
    }
    size_t kept = 0;
    for (uint8_t k : d.keep) kept += k;
    out += "],\"inPlace\":" + std::string(d.inPlace ? "true" : "false") + ",\"layers\":[";
    for (size_t i = 0; i < d.layers.size(); ++i) {
        const rt::LayerUse& l = d.layers[i];
        out += std::string(i ? "," : "") + "{\"slot\":" + std::to_string(l.slot) +
               ",\"first\":" + std::to_string(l.first) + ",\"last\":" + std::to_string(l.last) +
               ",\"draw\":" + (l.draw ? "true" : "false") +
               ",\"base\":" + (l.base ? "true" : "false") + "}";
    }
    out += "],\"kept\":" + std::to_string(kept) + ",\"commands\":" + std::to_string(d.keep.size()) +
           "}";
    return keep(out);
}

// The frame in full as a fresh replayer takes it (every path defined), for comparing a frame
// drawn in part with the same frame drawn whole; the page's own drawing is left as it is.
EMSCRIPTEN_KEEPALIVE const uint8_t* vantor_debug_draw_full() {
    if (!host || !host->stage) return nullptr;
    rt::DrawList list;
    rt::buildDrawList(*host->stage, list);
    host->fullEncoder.reset();
    return host->fullEncoder.encode(list).data();
}

EMSCRIPTEN_KEEPALIVE int vantor_debug_draw_full_size() {
    return host ? static_cast<int>(host->fullEncoder.buffer().size()) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* vantor_debug_texts() {
    nlohmann::json j = nlohmann::json::array();
    struct Walk {
        static void run(const rt::DisplayObject& o, nlohmann::json& out) {
            if (!o.visible()) return;
            if (auto* t = dynamic_cast<const rt::TextField*>(&o)) out.push_back(t->text());
            if (auto* c = o.asContainer())
                for (const auto& child : c->children()) run(*child, out);
        }
    };
    if (host && host->stage) Walk::run(*host->stage, j);
    return keep(j.dump());
}

// A short dialog on the pier for the browser tests, built on first call through the rooms'
// builder: the bucket asks, three answers, the hero says the one chosen and the dialog ends,
// recording RESPUESTA_WEB_<n>. 1 when it started, 0 when play cannot run it now.
EMSCRIPTEN_KEEPALIVE int vantor_debug_dialog() {
    objItem* delay = Engine::FindItem("DELAY_CUARTO_MUELLE");
    if (!delay || Engine::state().GameState != Engine::STATE_PLAYING ||
        Engine::tasks().curFlowFriend || Engine::ui().DialogTask)
        return 0;
    objFriend* flow = delay->FindFriend("DIALOGO_WEB");
    if (!flow) {
        rooms::AddLine(
            "WEB_PREGUNTA", "BALDE_GUSANOS_INV", "WEB_OPCIONES", "Asombrado", nullptr,
            {"¿Vienes a pescar o a charlar?", "Are you here to fish or to chat?",
             "Veio pescar ou bater papo?", "Tu viens pêcher ou bavarder ?",
             "Willst du angeln oder plaudern?", "Sei qui per pescare o per chiacchierare?",
             "Ты рыбачить пришёл или поболтать?"});
        objBlock* options = rooms::AddOptions("WEB_OPCIONES");
        const rooms::Texts answers[] = {
            {"Vengo a pescar, claro.", "To fish, of course.", "Pescar, é claro.",
             "Pêcher, bien sûr.", "Angeln, natürlich.", "A pescare, ovvio.", "Рыбачить, конечно."},
            {"¿Desde cuándo hablan los baldes?", "Since when do buckets talk?",
             "Desde quando baldes falam?", "Depuis quand les seaux parlent ?",
             "Seit wann reden Eimer?", "Da quando i secchi parlano?",
             "С каких пор вёдра разговаривают?"},
            {"Mejor me voy.", "I'd better go.", "É melhor eu ir.", "Je ferais mieux de partir.",
             "Ich geh dann mal.", "Meglio che vada.", "Пожалуй, я пойду."},
        };
        for (int n = 1; n <= 3; ++n) {
            const std::string echo = "WEB_ECO_" + std::to_string(n);
            if (objOption* answer = rooms::AddAnswer(options, answers[n - 1], echo.c_str()))
                answer->Action = "RESPUESTA_WEB_" + std::to_string(n);
            if (objBlock* said = rooms::AddEcho(echo.c_str(), "PLAYER", "", "Alegre", nullptr))
                said->EndsDialog = true;
        }
        flow = delay->AddFriend("DIALOGO_WEB", "", "");
        flow->AddTask("BEGIN", "BEGIN", "", "", "START");
        flow->AddTask("DIALOGO_WEB", "TALK", "", "WEB_PREGUNTA", "BEGIN");
        // A flow made after loading links its tasks to their parents as loading would.
        flow->PrepareTasks();
    }
    tasks::InitTasks(flow, nullptr, nullptr);
    return Engine::tasks().curFlowFriend == flow ? 1 : 0;
}

}  // extern "C"
