/*
 * Checks the art in two passes and gathers what it finds in one list: first the loaded library
 * against the table of needs, then the game itself, started on headless hosts and clicked through
 * its title. Each Road owns a host and points the log's and the runtime's sinks at the shared list
 * for as long as it lives. A road's first problem clears ok_, after which its clicks and
 * expectations do nothing, so one broken page does not bring a row of follow-up errors. Roads have
 * to run one after another, since the game state and the sinks are global. The list decides the
 * exit code once every language has been walked.
 */
#include "host/native/art_road_check.h"

#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "game/art_needs.h"
#include "host/native/headless_host.h"
#include "host/native/script.h"
#include "runtime/art_check.h"
#include "runtime/diagnostics.h"
#include "runtime/font.h"
#include "shell/game_entry.h"
#include "shell/language_names.h"
#include "shell/log.h"
#include "shell/main.h"

namespace headless {

namespace {

// The development log's lines that tell of a part, label or sound missing from the art.
bool isArtProblem(const std::string& line) {
    // Matched anywhere in the line, so text before or after does not matter. The endings "mc" and
    // "btn" are the start of a part's name: "no existe mcIdiomas" is caught.
    for (const char* missing : {"No se pudo encontrar la etiqueta: ", "no existe mc",
                                "no existe btn", "No se ha definido el sonido"})
        if (line.find(missing) != std::string::npos) return true;
    return false;
}

// One start of the game on a fresh host, walked through the title's pages by clicks. Whatever
// the runtime reports and the log's lines of missing art are problems.
class Road {
public:
    Road(const std::string& assets, const std::string& language, std::string what,
         std::vector<std::string>& problems)
        : language_(language), what_(language + ", " + what), problems_(problems) {
        // The game's state is global, so what the last road left has to go before this one sets
        // its log sink and host.
        game::ResetGame();
        Main::state().LogEnabled = true;
        Log::state().LineSink = [this](const std::string& line) {
            if (isArtProblem(line)) problem("log: " + line);
        };
        // The sinks are set before the host is made, so problems during init are listed under this
        // road too. This one holds `this`, which is why the destructor takes it away.
        rt::setProblemSink([this](const std::string& m) { problem("runtime: " + m); });
        headless::HeadlessOptions options;
        options.assetDir = assets;
        options.language = language;
        std::string why;
        // A failed init clears ok_, and start() then returns at once.
        if (!host_.init(options, &why)) problem(why);
    }
    ~Road() {
        // The stage is emptied and the game reset while the host still exists, as members are
        // destroyed only after this body. The runtime's sink goes last, so a problem reported
        // during the teardown is still counted.
        host_.clearStage();
        game::ResetGame();
        rt::setProblemSink(nullptr);
    }

    headless::HeadlessHost& host() { return host_; }
    bool ok() const { return ok_; }

    bool start() {
        if (!ok_) return false;
        if (!game::StartGame(host_.services())) problem("the game did not start");
        // A few frames let the title come up before its page is read.
        ticks(5);
        // An English page shows the language page first.
        if (ok_ && page() == "Language") click("btn" + language_, "Intro");
        return expect("Intro");
    }
    // Clicks a part of the title; `then` is the page it leads to, or "BeginGame" for the game
    // frame.
    bool click(const std::string& part, const std::string& then) {
        if (!ok_) return false;
        rt::DisplayObject* o = headless::findByPath(host_.stage(), "mcPresentation." + part);
        // A hidden part is a failure as much as a missing one, because a player could not click it
        // either.
        if (!o || !o->visible()) {
            problem("on page " + page() + ": no visible " + part);
            return false;
        }
        const auto p = headless::visibleCentre(host_.stage(), *o);
        if (!p) {
            problem("on page " + page() + ": " + part + " is off the stage");
            return false;
        }
        // The click goes through the stage's mouse input, not straight to the part's handler, so a
        // part that is covered or does not react shows up below as a wrong page.
        host_.stage().mouseMove(p->x, p->y);
        host_.stage().mouseDown(p->x, p->y);
        host_.stage().mouseUp(p->x, p->y);
        ticks(1);
        return expect(then);
    }
    bool expect(const std::string& where) {
        if (!ok_) return false;
        // "BeginGame" is a label of the root's timeline, while the other names are labels of
        // mcPresentation, so the two are read from different clips.
        const std::string at = where == "BeginGame" ? rootLabel() : page();
        if (at != where) problem("expected " + where + ", at " + at);
        return ok_;
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            host_.tick();
            // Asked after every frame; none of these roads should make the game reload its page,
            // so a request is a problem here.
            if (host_.takeReloadRequest()) problem("the game asked to load its page anew");
        }
    }

private:
    std::string rootLabel() { return Main::Root() ? Main::Root()->currentLabel() : "(no root)"; }
    std::string page() {
        auto* title = Main::Root()
                          ? dynamic_cast<rt::Clip*>(Main::Root()->getChildByName("mcPresentation"))
                          : nullptr;
        return title ? title->currentLabel() : "(no title)";
    }
    void problem(const std::string& line) {
        // Clearing ok_ is what stops the road: if btnMainJugar is missing, the click on
        // btnMainContinuar returns false without adding a line.
        ok_ = false;
        problems_.push_back("start-up road (" + what_ + "): " + line);
    }

    std::string language_, what_;
    std::vector<std::string>& problems_;
    headless::HeadlessHost host_;
    bool ok_ = true;
};

void walkStartupRoads(const std::string& assets, std::vector<std::string>& problems) {
    // Counts the languages in table order, so kLanguageNames has to keep the seven offered ones in
    // front: the seventh gives true, the eighth false.
    int offered = 0;
    for (const char* language : shell::kLanguageNames) {
        // The language page offers the first seven; the last two only come from the page.
        const bool onLanguagePage = ++offered <= 7;
        {
            // The braces end this road's life before the next one is built, so its destructor
            // cannot reset the game under its successor.
            Road r(assets, language, "play", problems);
            if (r.start() && onLanguagePage) {
                r.click("mcIdiomas", "Language");
                r.click(std::string("btn") + language, "Intro");
            }
            r.click("btnMainJugar", "Instructions");
            r.click("btnMainContinuar", "BeginGame");
            // Some more frames show that the game stays on its frame and reports nothing once it
            // runs.
            r.ticks(3);
            r.expect("BeginGame");
        }
        {
            Road r(assets, language, "a saved game of another version", problems);
            // A host that did not start has no storage; its problem is listed already.
            if (r.ok()) {
                // The records are written before start(), so that the game finds them when it
                // first looks at its storage.
                r.host().storage().write("vantor_murkel_slot1.txt", "_$#|_Engine.txt_$|#_x_$#|_",
                                         524288, nullptr);
                r.host().storage().write("vantor_murkel_game_version.txt", "6", 524288, nullptr);
            }
            r.start();
            r.click("btnMainNuevoJuego", "Confirmacion");
            // Declining the new game has to lead back to the title with the saved game still
            // there; the next click then meets the "Incompatible" page because of it.
            r.click("mcConfirmacionNO", "Intro");
            r.click("btnMainJugar", "Incompatible");
            r.click("btnMainContinuar", "Instructions");
            r.click("btnMainContinuar", "BeginGame");
        }
        {
            Road r(assets, language, "no storage", problems);
            // With each write failing, the road expects the "Storage" page between the
            // instructions and the game, and leaves it by playing without storage.
            if (r.ok()) r.host().storage().setWriteMode(rt::WriteMode::Fail);
            r.start();
            r.click("btnMainJugar", "Instructions");
            r.click("btnMainContinuar", "Storage");
            r.click("mcBotonDisableStorage", "BeginGame");
        }
    }
}

}  // namespace

int CheckArt(const std::string& assets) {
    std::string why;
    auto font = rt::Font::loadFile(assets + "/GameFont.ttf", &why);
    if (!font) {
        std::cerr << "vantor-headless: font: " << why << "\n";
        return 3;
    }
    rt::Font::setBundled(font);
    rt::Library library;
    std::vector<std::string> problems;
    // A library that does not load in full is only listed, so the checks below still run and one
    // call shows as much as it can.
    if (!library.loadDirectory(assets + "/art", &why)) problems.push_back(why);
    for (auto& p : rt::checkArt(library, game::ArtNeeds(), game::ArtCheckOptions(assets)))
        problems.push_back(std::move(p));
    walkStartupRoads(assets, problems);
    for (const auto& p : problems) std::cout << p << "\n";
    // Problems go to standard output and give 1; the missing font above is the only case that ends
    // early, with 3 and a line on standard error.
    if (!problems.empty()) {
        std::cout << "art check: " << problems.size() << " problem(s)\n";
        return 1;
    }
    std::cout << "art check: " << game::ArtNeeds().size() << " needs met, "
              << library.symbolNames().size() << " symbols, start-up road in "
              << std::size(shell::kLanguageNames) << " languages\n";
    return 0;
}

}  // namespace headless
