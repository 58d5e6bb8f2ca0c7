// vantor-headless: runs the game with no window, driven by a script.
//
//   vantor-headless [--script FILE] [--frames N] [--log] [--storage DIR] [--lang NAME]
//                   [--seed N] [--state FILE] [--png FILE] [--assets DIR] [--demo]
//                   [--test-version] [--start-scene SCENE] [--save-at-entry SCENE]
//                   [--save-points DIR [--further N]]
//   vantor-headless --continue-points DIR [--part I/N]
//   vantor-headless --symbol CLASS [--label L] [--frame N] [--lang NAME] --png FILE
//   vantor-headless --contact-sheet FILE [--lang NAME]
//   vantor-headless --contact-page DIR [--empty-ok FILE] [--lang NAME]
//   vantor-headless --check-art
//
// --test-version starts a test build (its development buttons and test panel). --start-scene
// begins a new game in that room instead of the pier, with the room's start kit, as the page
// parameter StartScene and the script's new-game do (game/test_hooks.h).
// --save-at-entry SCENE stops the script on the first frame that shows SCENE, waits for play and
// saves from the pause menu into --storage: the game at that room's entry, as a walkthrough
// brings a player there.
// --save-points plays the script and saves, in forked copies of the run, at every room's entry
// and at N further frames (100 unless --further says) in mid-walk, mid-line, mid-dialog,
// mid-timer and mid-loss; the run itself plays on unsaved, and the script must still pass.
// --continue-points continues each saved game of DIR (those of the I-th of N stretches, from 0)
// in a fresh game and saves it again on its first frame of play (see save_points.h).
// --demo runs the runtime's demonstration instead of the game. --symbol draws one symbol of the
// art library and --contact-sheet all of them (see symbol_picture.h); --contact-page writes them
// as a page (DIR/index.html), grouped per room, with the art checker's problems flagged; the
// clips and labels empty on purpose are listed in --empty-ok's file (`mcClass[: Label]`, a tab,
// the reason; # comments).
// --check-art holds the art to the game's table of needs (game/art_needs.h) and runs the start-up
// road in every language, printing one line per problem.
//
// Exit codes: 0 done, 1 an expectation failed or the art has problems, 2 a command is not
// available yet or the command line is wrong (an unknown symbol or label too), 3 the game could
// not start.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

#include "demo/demo_game.h"
#include "engine/engine.h"
#include "game/art_needs.h"
#include "game/configuration.h"
#include "game/script_probe.h"
#include "game/state_summary.h"
#include "game/test_hooks.h"
#include "host/native/art_road_check.h"
#include "host/native/headless_host.h"
#include "host/native/png_renderer.h"
#include "host/native/save_points.h"
#include "host/native/script.h"
#include "host/native/symbol_picture.h"
#include "rooms/room_table.h"
#include "runtime/art_check.h"
#include "runtime/diagnostics.h"
#include "runtime/draw_list.h"
#include "runtime/events.h"
#include "runtime/font.h"
#include "runtime/text_field.h"
#include "shell/game_entry.h"
#include "shell/language_names.h"
#include "shell/log.h"
#include "shell/main.h"
#include "shell/pause_menu.h"
#include "tasks/flow.h"
#include "tasks/task.h"
#include "ui/dialog_window.h"
#include "ui/interface_state.h"
#include "ui/inventory.h"

namespace {

struct Args {
    std::string script, storage, lang, state, png;
    std::string assets = VANTOR_ASSET_DIR;
    long frames = -1;
    uint64_t seed = 1;
    bool log = false;
    bool testVersion = false;
    bool demo = false;
    bool checkArt = false;
    std::string symbol, label, contactSheet, contactPage, emptyOk;
    long frame = 0;
    std::string startScene;   // a new game begins in this room (its start kit), not on the pier
    std::string saveAtEntry;  // the script stops where this scene first shows, and saves there
    std::string savePoints, continuePoints;
    long further = 100;
    int part = 0, parts = 1;
    long lateArt = -1;  // frames the other regions' art takes after the game asks for it
};

int usage(const std::string& why) {
    std::cerr << "vantor-headless: " << why << "\n"
              << "usage: vantor-headless [--script FILE] [--frames N] [--log] [--storage DIR]\n"
              << "                       [--lang NAME] [--seed N] [--state FILE] [--png FILE]\n"
              << "                       [--assets DIR] [--demo] [--test-version]\n"
              << "                       [--start-scene SCENE] [--save-at-entry SCENE]\n"
              << "                       [--save-points DIR [--further N]] [--late-art N]\n"
              << "       vantor-headless --continue-points DIR [--part I/N]\n"
              << "       vantor-headless --symbol CLASS [--label L] [--frame N] [--lang NAME]\n"
              << "                       --png FILE\n"
              << "       vantor-headless --contact-sheet FILE [--lang NAME]\n"
              << "       vantor-headless --contact-page DIR [--empty-ok FILE] [--lang NAME]\n"
              << "       vantor-headless --check-art\n";
    return 2;
}

bool parseArgs(int argc, char** argv, Args& a, std::string& why) {
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                why = opt + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (opt == "--log") {
            a.log = true;
        } else if (opt == "--test-version") {
            a.testVersion = true;
        } else if (opt == "--demo") {
            a.demo = true;
        } else if (opt == "--check-art") {
            a.checkArt = true;
        } else if (opt == "--symbol") {
            if (!value(a.symbol)) return false;
        } else if (opt == "--label") {
            if (!value(a.label)) return false;
        } else if (opt == "--contact-sheet") {
            if (!value(a.contactSheet)) return false;
        } else if (opt == "--contact-page") {
            if (!value(a.contactPage)) return false;
        } else if (opt == "--empty-ok") {
            if (!value(a.emptyOk)) return false;
        } else if (opt == "--script") {
            if (!value(a.script)) return false;
        } else if (opt == "--storage") {
            if (!value(a.storage)) return false;
        } else if (opt == "--lang") {
            if (!value(a.lang)) return false;
        } else if (opt == "--save-points") {
            if (!value(a.savePoints)) return false;
        } else if (opt == "--continue-points") {
            if (!value(a.continuePoints)) return false;
        } else if (opt == "--part") {
            if (!value(v)) return false;
            int i = -1, n = 0;
            char slash = 0, extra = 0;
            if (std::sscanf(v.c_str(), "%d%c%d%c", &i, &slash, &n, &extra) != 3 || slash != '/' ||
                n < 1 || i < 0 || i >= n) {
                why = "--part needs I/N with 0 <= I < N, not '" + v + "'";
                return false;
            }
            a.part = i;
            a.parts = n;
        } else if (opt == "--start-scene") {
            if (!value(a.startScene)) return false;
        } else if (opt == "--save-at-entry") {
            if (!value(a.saveAtEntry)) return false;
        } else if (opt == "--state") {
            if (!value(a.state)) return false;
        } else if (opt == "--png") {
            if (!value(a.png)) return false;
        } else if (opt == "--assets") {
            if (!value(a.assets)) return false;
        } else if (opt == "--frames" || opt == "--seed" || opt == "--frame" || opt == "--further" ||
                   opt == "--late-art") {
            if (!value(v)) return false;
            char* end = nullptr;
            const long long n = std::strtoll(v.c_str(), &end, 10);
            if (v.empty() || *end || n < 0) {
                why = opt + " needs a whole number, not '" + v + "'";
                return false;
            }
            if (opt == "--frames")
                a.frames = static_cast<long>(n);
            else if (opt == "--frame")
                a.frame = static_cast<long>(n);
            else if (opt == "--further")
                a.further = static_cast<long>(n);
            else if (opt == "--late-art")
                a.lateArt = static_cast<long>(n);
            else
                a.seed = static_cast<uint64_t>(n);
        } else {
            why = "unknown option '" + opt + "'";
            return false;
        }
    }
    if (!a.saveAtEntry.empty() && (a.script.empty() || a.storage.empty())) {
        why = "--save-at-entry needs --script FILE and --storage DIR";
        return false;
    }
    if (!a.symbol.empty() && a.png.empty()) {
        why = "--symbol needs --png FILE";
        return false;
    }
    if (!a.savePoints.empty() && (a.script.empty() || !a.storage.empty() || a.demo)) {
        why = "--save-points needs a script and keeps its games in memory (no --storage)";
        return false;
    }
    if (!a.continuePoints.empty() &&
        (!a.script.empty() || !a.storage.empty() || a.demo || !a.savePoints.empty())) {
        why = "--continue-points goes alone (no script, no --storage)";
        return false;
    }
    if (!a.emptyOk.empty() && a.contactPage.empty()) {
        why = "--empty-ok goes with --contact-page";
        return false;
    }
    if ((!a.label.empty() || a.frame) && a.symbol.empty()) {
        why = "--label and --frame go with --symbol";
        return false;
    }
    if (int(!a.symbol.empty()) + int(!a.contactSheet.empty()) + int(!a.contactPage.empty()) +
            int(a.checkArt) + int(a.demo) >
        1) {
        why = "--symbol, --contact-sheet, --contact-page, --check-art and --demo go one at a time";
        return false;
    }
    return true;
}

// What the game tells the script driver: the development log, the scene, whether play is idle
// and the done actions.
class GameLogProbe : public headless::GameProbe {
public:
    explicit GameLogProbe(const rt::RecordingMixer& mixer) : mixer_(mixer) {}
    // What the recording mixer has started since the last call (the mixer keeps every event).
    std::optional<std::vector<std::string>> soundsStarted() override {
        std::vector<std::string> names;
        const auto& events = mixer_.events();
        for (std::size_t i = std::min(seen_, events.size()); i < events.size(); ++i)
            if (events[i].kind == "play") names.push_back(events[i].name);
        seen_ = events.size();
        return names;
    }
    std::optional<bool> logContains(const std::string& text) override {
        if (!Main::state().LogEnabled) return std::nullopt;  // nothing is recorded without --log
        // Asked again for the same text (wait-log asks every frame), only what was written
        // since is searched: the start log grows at its end, the game log too, less what was
        // cut from its front. A log that shrank otherwise was replaced and is searched whole.
        const LogState& log = Log::state();
        const bool again = text == searched_.text;
        const std::size_t cut = log.GameLogCutBytes - searched_.gameCut;
        const auto from = [&](const std::string& in, std::size_t seen) -> std::size_t {
            if (!again || seen > in.size()) return 0;
            return seen >= text.size() ? seen - (text.size() - 1) : 0;
        };
        // A game log written outside the log's own writer (a loader's log put in front) is
        // searched whole.
        const bool ownWrites = log.GameLog.size() == log.GameLogCountedBytes;
        const std::size_t gameSeen = again && ownWrites && cut <= searched_.gameBytes
                                         ? searched_.gameBytes - cut
                                         : std::string::npos;
        const bool found = log.StartLog.find(text, from(log.StartLog, searched_.startBytes)) !=
                               std::string::npos ||
                           log.GameLog.find(text, from(log.GameLog, gameSeen)) != std::string::npos;
        searched_ = {text, log.StartLog.size(), log.GameLog.size(), log.GameLogCutBytes};
        return found;
    }
    // Idle once play has begun, no main flow runs or waits to start and the mouse is free.
    std::optional<bool> idle() override { return game::PlayIsIdle(); }
    // Some character of the game walks; nothing to say before the world is loaded.
    std::optional<bool> walking() override {
        if (!game::WorldLoaded()) return std::nullopt;
        return game::SomeoneWalks();
    }
    std::optional<headless::CharacterPose> pose(const std::string& id) override {
        if (!game::WorldLoaded()) return std::nullopt;
        const game::Pose pose = game::PoseOf(id);
        return headless::CharacterPose{pose.found, pose.walking, pose.label, pose.at};
    }
    std::optional<bool> hasAction(const std::string& name) override {
        return Engine::HaveAction(name);
    }
    std::optional<bool> give(const std::string& id) override {
        if (Engine::state().GameState != Engine::STATE_PLAYING) return std::nullopt;
        return game::GiveForTest(id);
    }
    std::optional<bool> take(const std::string& id) override {
        if (Engine::state().GameState != Engine::STATE_PLAYING) return std::nullopt;
        return game::TakeForTest(id);
    }
    std::optional<bool> addAction(const std::string& name) override {
        if (Engine::state().GameState != Engine::STATE_PLAYING) return std::nullopt;
        return game::AddActionForTest(name);
    }
    // Carried and not given away.
    std::optional<bool> hasInventory(const std::string& id) override {
        if (Engine::state().LoadStepIndex <= Engine::state().LoadSteps) return std::nullopt;
        return ui::Carries(Engine::FindItem(id));
    }
    // The centre of box n's background on the stage, while the box shows an item.
    std::optional<rt::Point> boxPoint(int n) override { return game::BoxPressPoint(n); }
    // A point that a press there reaches the item with (game/test_hooks.h).
    std::optional<rt::Point> itemPoint(const std::string& id) override {
        return game::ItemPressPoint(id);
    }
    bool startIn(const std::string& scene) override { return game::StartInSceneForTest(scene); }
    std::optional<bool> showsText(const std::string& text) override {
        return game::ShowsText(text);
    }
    std::optional<std::optional<rt::Point>> answerPoint(int n) override {
        if (Engine::state().GameState != Engine::STATE_PLAYING) return std::nullopt;
        return ui::AnswerRowPoint(n);
    }
    std::optional<bool> skip() override {
        if (Engine::state().GameState != Engine::STATE_PLAYING) return std::nullopt;
        Engine::OnMouseDown(nullptr);
        return true;
    }
    // Paused once the menu shows and the pause has set in (before play: the options form is
    // open at its rate); running with the menu closed and no request waiting.
    std::optional<headless::PauseView> pauseView() override {
        if (!Main::Root()) return std::nullopt;
        const rt::DisplayObject* menu = Main::Root()->getChildByName("mcExit");
        const EngineState& e = Engine::state();
        const bool busy = e.BackPending || e.BackPausing || e.BackResuming || e.SaveRequested;
        const bool shows = menu && menu->visible();
        headless::PauseView v;
        v.paused = shows && !busy && (e.GameState != Engine::STATE_PAUSED || e.PauseStep == 3);
        v.running = !shows && !busy && e.GameState != Engine::STATE_PAUSED;
        return v;
    }
    bool requestBack() override {
        if (!Main::Root()) return false;
        Engine::HandleBackPressed();
        return true;
    }
    std::optional<bool> playing() override { return game::PlayRuns(); }
    // Gear or Escape, then the menu's Save; done once the game plays again.
    std::optional<int> saveStep() override {
        EngineState& e = Engine::state();
        auto* menu = dynamic_cast<mcExitMovie_73*>(Engine::ctx().rootChild("mcExit"));
        if (!menu) return std::nullopt;
        switch (saving_) {
            case Saving::None:
                if (e.GameState != Engine::STATE_PLAYING) return std::nullopt;
                if (!Engine::saves().LocalStorageEnabled) return -1;
                Engine::HandleBackPressed();
                saving_ = Saving::Pausing;
                return 1;
            case Saving::Pausing:
                // The pause form is up once the pause has set in.
                if (e.GameState != Engine::STATE_PAUSED || e.PauseStep < 3) return 1;
                {
                    rt::Event click;
                    click.type = rt::event::CLICK;
                    menu->OnSaveClick(click);
                }
                saving_ = Saving::Saving;
                return 1;
            case Saving::Saving:
                // Done on the frame the game resumes, before a frame of play.
                if (e.GameState != Engine::STATE_PLAYING) return 1;
                saving_ = Saving::None;
                return Engine::saves().LastSaveFailed ? -1 : 0;
        }
        return std::nullopt;
    }
    // The win screen's score while the ending shows, and the frames the game counted.
    std::optional<headless::ScoreView> score() override {
        const game::Score s = game::ScoreShown();
        return headless::ScoreView{s.shown, s.scoreFrames, s.playFrames};
    }
    // What gives the player the game: idle play, a dialog's answers, a task screen with a button
    // that takes clicks (the loss screen's way back among them), the win screen's way to the
    // title. Paused, loading or between those: nothing.
    std::optional<std::string> control() override {
        const EngineState& e = Engine::state();
        rt::Clip* root = Main::Root();
        if (!root) return std::string();
        if (e.GameOver) {
            rt::DisplayObject* screen = root->getChildByName("mcGanaste");
            const rt::Container* shown =
                screen && screen->visible() ? screen->asContainer() : nullptr;
            const rt::DisplayObject* back = shown ? shown->getChildByName("mcVolver") : nullptr;
            return back && back->visible() && back->hasEventListener(rt::event::CLICK)
                       ? std::string("the win screen")
                       : std::string();
        }
        if (e.GameState != Engine::STATE_PLAYING || e.LoadStepIndex <= e.LoadSteps)
            return std::string();
        if (const auto menu = pauseView(); !menu || !menu->running) return std::string();
        if (*idle()) return std::string("play");
        if (ui::AnswerRowPoint(1)) return std::string("the dialog's answers");
        // A verb menu open for a choice: the scene's eye, hand and mouth, an inventory object's
        // entries.
        for (const char* name : {"mcMenuInv", "mcMenuScene"})
            if (const rt::DisplayObject* menu = Engine::ctx().rootChild(name);
                menu && menu->visible() && hasButton(*menu))
                return std::string("the verb menu ") + name;
        rt::Clip* screen = Engine::ui().curMovieScreen;
        if (Engine::tasks().ScreenTask && screen && screen->visible() && screen->isOnStage() &&
            hasButton(*screen))
            return "the screen " + screen->name();
        return std::string();
    }
    std::string busyText() override {
        const EngineState& e = Engine::state();
        std::ostringstream s;
        s << "state " << e.GameState << " pause step " << e.PauseStep;
        if (const auto menu = pauseView())
            s << (menu->paused ? ", paused" : "") << (menu->running ? ", running" : ", menu busy");
        if (objFriend* f = Engine::tasks().curFlowFriend) {
            s << ", main flow " << f->Name << " of " << (f->Item ? f->Item->ID : "?")
              << " running:";
            for (const objTask* t : f->Tasks)
                if (t && t->State == 1)
                    s << " " << t->ID << " (" << t->Type << " " << t->Subtype << ")";
        }
        if (objFriend* f = Engine::world().FriendToLunch) s << ", flow to start " << f->Name;
        if (e.MouseBlocked) s << ", mouse blocked";
        if (Engine::ui().DialogTask) s << ", dialog task " << Engine::ui().DialogTask->ID;
        if (objTask* t = Engine::tasks().ScreenTask) s << ", screen task " << t->ID;
        if (rt::Clip* screen = Engine::ui().curMovieScreen)
            s << ", screen " << screen->name() << (screen->visible() ? " shown" : " hidden");
        return s.str();
    }
    // The room's items where a press reaches them, and the inventory's boxes that show an item.
    std::vector<rt::Point> pressPoints() override {
        std::vector<rt::Point> points;
        if (Engine::state().LoadStepIndex <= Engine::state().LoadSteps) return points;
        if (objScene* scene = Engine::world().curScene)
            for (objItem* item : scene->Items)
                if (item && item->mc && item->mc->visible() && item->mc->isOnStage())
                    if (auto p = game::ItemPressPoint(item->ID)) points.push_back(*p);
        for (int n = 1; n <= 26; ++n)
            if (auto p = game::BoxPressPoint(n)) points.push_back(*p);
        return points;
    }
    // The current scene's id once the world is loaded; "" before.
    std::optional<std::string> currentScene() override { return game::CurrentSceneId(); }

private:
    // A shown button inside that takes clicks.
    static bool hasButton(const rt::DisplayObject& o) {
        if (!o.visible() || !o.mouseEnabled) return false;
        if (o.hasEventListener(rt::event::CLICK) || o.hasEventListener(rt::event::MOUSE_DOWN))
            return true;
        const rt::Container* c = o.asContainer();
        if (!c || !c->mouseChildren) return false;
        for (int i = 0; i < c->numChildren(); ++i)
            if (const rt::DisplayObject* child = c->getChildAt(i); child && hasButton(*child))
                return true;
        return false;
    }
    // What logContains searched last: the text and how far each log was read.
    struct Searched {
        std::string text;
        std::size_t startBytes = 0, gameBytes = 0, gameCut = 0;
    } searched_;
    enum class Saving { None, Pausing, Saving };
    Saving saving_ = Saving::None;
    const rt::RecordingMixer& mixer_;
    std::size_t seen_ = 0;
};

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool writeState(const std::string& path, headless::HeadlessHost& host) {
    nlohmann::json j;
    rt::Stage& stage = host.stage();
    j["ticks"] = stage.tickCount();
    j["frameRate"] = stage.frameRate();
    if (stage.numChildren() > 0)
        if (auto* root = dynamic_cast<rt::Clip*>(stage.getChildAt(0))) {
            j["rootFrame"] = root->currentFrame();
            j["rootLabel"] = root->currentLabel();
            j["rootScene"] = root->currentSceneName();
        }
    j.update(game::StateSummary());
    std::ofstream out(path);
    out << j.dump(2) << "\n";
    return static_cast<bool>(out);
}

// The clips and labels empty on purpose, with their reasons; a line without a reason is named
// and skipped. False when the file cannot be read.
bool readEmptyOk(const std::string& path, std::map<std::string, std::string>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 >= line.size()) {
            std::cerr << path << ":" << number << ": not `mcClass[: Label]<TAB>reason`, skipped\n";
            continue;
        }
        out[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return true;
}

// --symbol and --contact-sheet: the library alone, no game.
int drawArt(const Args& args) {
    headless::HeadlessHost host;
    headless::HeadlessOptions options;
    options.assetDir = args.assets;
    std::string why;
    if (!host.init(options, &why)) {
        std::cerr << "vantor-headless: " << why << "\n";
        return 3;
    }
    const std::string language = args.lang.empty() ? "English" : args.lang;
    if (!args.contactSheet.empty()) {
        std::vector<std::string> pages;
        if (!headless::writeContactSheet(host.library(), language, args.contactSheet, &why,
                                         &pages)) {
            std::cerr << "vantor-headless: contact sheet: " << why << "\n";
            return 3;
        }
        for (const auto& p : pages) std::cout << "wrote " << p << "\n";
        return 0;
    }
    if (!args.contactPage.empty()) {
        headless::ContactPageOptions page;
        page.language = language;
        page.problems = rt::checkArt(host.library(), game::ArtNeeds(), game::ArtCheckOptions());
        // The rooms of a region of the world map side by side, under the region's name.
        page.groupOf = [](const std::string& file) {
            const std::string heading = headless::defaultGroupOf(file);
            const std::string stem = heading.substr(heading.rfind(' ') + 1);
            std::string scene = stem;
            std::transform(scene.begin(), scene.end(), scene.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            const rooms::RoomRow* room = rooms::FindRoom(scene);
            return room && *room->region ? std::string("region ") + room->region + " / " + stem
                                         : heading;
        };
        if (!args.emptyOk.empty() && !readEmptyOk(args.emptyOk, page.meantEmpty)) {
            std::cerr << "vantor-headless: cannot read " << args.emptyOk << "\n";
            return 2;
        }
        headless::ContactPageSummary summary;
        if (!headless::writeContactPage(host.library(), page, args.contactPage, &why, &summary)) {
            std::cerr << "vantor-headless: contact page: " << why << "\n";
            return 3;
        }
        for (const auto& flag : summary.flags) std::cout << "flagged: " << flag << "\n";
        std::cout << "wrote " << args.contactPage << "/index.html: " << summary.clips << " clips, "
                  << summary.entries << " labels and parts in " << summary.groups << " groups, "
                  << summary.flags.size() << " flagged, " << summary.meantEmpty
                  << " empty on purpose\n";
        return 0;
    }
    headless::SymbolView view{args.symbol, args.label, static_cast<int>(args.frame), language};
    bool bad = false;
    if (!headless::drawSymbol(host.library(), view, args.png, &why, &bad)) {
        std::cerr << "vantor-headless: " << why << "\n";
        return bad ? 2 : 3;
    }
    return 0;
}

}  // namespace

// The end of a run: the process ends without taking its objects and its art apart one by one,
// which costs more than a short scenario's play. The sanitizer builds do take them apart, so
// that their leak check sees whatever a run left behind.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_HEADLESS_TEARS_DOWN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_HEADLESS_TEARS_DOWN 1
#endif
static int finish(int code) {
#ifndef VANTOR_HEADLESS_TEARS_DOWN
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
#endif
    return code;
}

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // A short run that builds its world once: freed memory is kept for the next allocations
    // instead of going back to the system and faulting in again (the art files' texts and
    // trees, the rooms' clips).
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
    Args args;
    std::string why;
    if (!parseArgs(argc, argv, args, why)) return usage(why);
    if (args.checkArt) return headless::CheckArt(args.assets);
    if (!args.symbol.empty() || !args.contactSheet.empty() || !args.contactPage.empty())
        return drawArt(args);

    std::vector<headless::ScriptCommand> commands;
    if (!args.script.empty()) {
        std::string text;
        if (!readFile(args.script, text)) return usage("cannot read script '" + args.script + "'");
        if (!headless::parseScript(text, commands, &why)) {
            std::cerr << args.script << ": " << why << "\n";
            return 2;
        }
    }

    rt::setProblemSink([](const std::string& m) { std::cerr << "runtime: " << m << "\n"; });
    headless::HeadlessHost host;
    headless::HeadlessOptions options;
    options.assetDir = args.assets;
    options.storageDir = args.storage;
    options.language = args.lang;
    options.seed = args.seed;
    options.lateArtFrames = static_cast<int>(std::min(args.lateArt, 1000000L));
    if (!host.init(options, &why)) {
        std::cerr << "vantor-headless: " << why << "\n";
        return 3;
    }
    // Starts the game (or the demo) on the stage in a fresh game session, as a page
    // that loads the game anew.
    bool quiet = false;                // a copy of the run that prints nothing of its own
    std::ofstream* copyLog = nullptr;  // ... or prints it here instead
    auto start = [&]() {
        if (args.demo) return demo::startDemo(host.services()) != nullptr;
        game::ResetGame();
        // A test build: the development buttons and the test panel.
        Main::state().TestVersion = args.testVersion;
        if (!args.startScene.empty() && !game::StartInSceneForTest(args.startScene)) {
            std::cerr << "vantor-headless: no room has the scene " << args.startScene << "\n";
            return false;
        }
        if (args.log) {
            // The development log as a test build keeps it, each line printed as written.
            Main::state().LogEnabled = true;
            if (quiet && copyLog)
                Log::state().LineSink = [&copyLog](const std::string& line) {
                    *copyLog << line << "\n";
                };
            else if (quiet)
                Log::state().LineSink = [](const std::string&) {};
            else
                Log::state().LineSink = [](const std::string& line) {
                    std::cout << line << std::endl;
                };
        }
        return game::StartGame(host.services()) != nullptr;
    };
    bool restartFailed = false;
    auto playTick = [&]() {
        host.tick();
        if (!args.demo && host.takeReloadRequest()) {
            host.clearStage();
            if (!start()) restartFailed = true;
        }
    };
    std::function<void(long)> afterFrame;  // the save points' look at each frame of the script
    auto tick = [&]() {
        playTick();
        if (afterFrame) afterFrame(static_cast<long>(host.stage().tickCount()));
    };
    std::ostringstream unheard;  // what a copy's script says
    // The saved games' records as the game names them in storage.
    auto recordName = [](const std::string& record) {
        const std::string prefix =
            Engine::ctx().config ? Engine::ctx().config->SaveName : game::Configuration{}.SaveName;
        return prefix + "_" + record;
    };
    headless::PointHooks hooks;
    hooks.tick = playTick;
    hooks.writeState = [&](const std::string& path) { return writeState(path, host); };
    hooks.readRecord = [&](const std::string& record) {
        return host.storage().read(recordName(record));
    };
    hooks.writeRecord = [&](const std::string& record, const std::string& text) {
        host.storage().write(recordName(record), text, 0, nullptr);
    };

    if (!args.continuePoints.empty()) {
        quiet = true;
        GameLogProbe probe(host.mixer());
        hooks.probe = &probe;
        auto runScript = [&](const std::string& text) {
            std::vector<headless::ScriptCommand> lines;
            std::string bad;
            if (!headless::parseScript(text, lines, &bad)) return false;
            headless::ScriptRunner runner(host.stage(), playTick, &probe, unheard);
            return runner.run(lines) == headless::ExitCode::Ok;
        };
        const bool ok = headless::ContinuePoints(args.continuePoints, args.part, args.parts, start,
                                                 hooks, std::cout, runScript);
        return finish(ok ? 0 : 1);
    }

    std::optional<headless::PointSaver> saver;
    if (!args.savePoints.empty()) {
        std::error_code made;
        std::filesystem::create_directories(args.savePoints, made);
        // A copy plays the script through first and notes what each frame shows. It writes
        // what the run prints to DIR/survey.log: the run, saving as it goes, must print the same.
        auto survey = headless::SurveyInCopy(
            [&](const std::function<void(long)>& observe) {
                std::ofstream printed(args.savePoints + "/survey.log");
                quiet = true;
                copyLog = &printed;
                if (!start()) return false;
                afterFrame = observe;
                tick();
                GameLogProbe probe(host.mixer());
                headless::ScriptRunner runner(host.stage(), tick, &probe, printed);
                const bool passed =
                    runner.run(commands) == headless::ExitCode::Ok && !restartFailed;
                printed.flush();
                return passed;
            },
            &why);
        if (!survey) {
            std::cerr << "vantor-headless: save points: " << why << "\n";
            return 1;
        }
        saver.emplace(args.savePoints,
                      headless::PlanPoints(*survey, static_cast<int>(args.further)), hooks,
                      std::cout);
    }

    if (!start()) {
        std::cerr << "vantor-headless: the game did not start\n";
        return 3;
    }
    // The first tick shows frame 1 and runs its scripts.
    tick();
    GameLogProbe probe(host.mixer());
    if (saver) {
        saver->setProbe(&probe);
        afterFrame = [&](long frame) { saver->afterFrame(frame); };
    }
    headless::ScriptRunner runner(host.stage(), tick, args.demo ? nullptr : &probe, std::cout);
    if (!args.saveAtEntry.empty()) runner.stopAtScene(args.saveAtEntry);
    headless::ExitCode code = runner.run(commands);
    if (code == headless::ExitCode::Ok && !args.saveAtEntry.empty()) {
        // The room as a player entering it finds it, saved from the pause menu once play allows.
        if (!runner.reached()) {
            std::cout << "the script never shows " << args.saveAtEntry << "\n";
            code = headless::ExitCode::ExpectationFailed;
        } else {
            std::vector<headless::ScriptCommand> save;
            std::string error;
            headless::parseScript("wait-play 3000\nsave\nexpect-scene " + args.saveAtEntry + "\n",
                                  save, &error);
            code = runner.run(save);
            if (code == headless::ExitCode::Ok)
                std::cout << "saved at the entry of " << args.saveAtEntry << ", tick "
                          << host.stage().tickCount() << "\n";
        }
    }
    afterFrame = nullptr;
    if (code == headless::ExitCode::Ok && args.frames > 0)
        for (long i = 0; i < args.frames; ++i) tick();
    if (saver && !saver->report(std::cout) && code == headless::ExitCode::Ok)
        code = headless::ExitCode::ExpectationFailed;

    if (restartFailed) {
        std::cerr << "vantor-headless: the game did not start again after a reload\n";
        return 3;
    }
    if (!args.state.empty() && !writeState(args.state, host))
        std::cerr << "vantor-headless: cannot write state to '" << args.state << "'\n";
    if (!args.png.empty()) {
        rt::DrawList list;
        rt::buildDrawList(host.stage(), list);
        if (!rt::renderToPng(list, 800, 600, args.png, &why))
            std::cerr << "vantor-headless: png: " << why << "\n";
    }
    if (code == headless::ExitCode::Ok && !args.script.empty())
        std::cout << "script passed: " << commands.size() << " commands, "
                  << host.stage().tickCount() << " ticks\n";
    return finish(static_cast<int>(code));
}
