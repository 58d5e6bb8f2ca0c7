/*
 * Builds a JSON snapshot of the running game from the engine's state, the display tree and the
 * sound system, from loading progress through characters, flows and inventory to dialog, pause and
 * sound. Scenes, flows and items are written by name or ID, not as nested records, and an absent
 * one becomes an empty string. The keys titlePage and dialog are left out when there is nothing to
 * tell, so a reader must test for them.
 */
#include "game/state_summary.h"

#include "game/lookup.h"
#include "runtime/text_field.h"
#include "ui/dialog_blocks.h"

#include <tuple>

#include "engine/engine.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "shell/main.h"
#include "tasks/flow.h"
#include "ui/interface_state.h"
#include "world/item.h"
#include "world/movie_character.h"
#include "world/scene.h"

namespace game {

nlohmann::json StateSummary() {
    nlohmann::json j = nlohmann::json::object();
    // Without a main timeline the answer is an empty object. The code below relies on this test
    // and uses Root() unchecked.
    if (!Main::Root()) return j;
    j["GameState"] = Engine::state().GameState;
    j["NewVersion"] = Engine::state().NewVersion;
    j["NewVersion2"] = Engine::state().NewVersion2;
    j["Language"] = Main::Root()->Language;
    j["LanguageIndex"] = Engine::state().LanguageIndex;
    j["LocalStorageEnabled"] = Engine::saves().LocalStorageEnabled;
    j["ContinueSavedGame"] = Engine::state().ContinueSavedGame;
    j["nSavedGames"] = Engine::saves().nSavedGames;
    if (auto* title = dynamic_cast<rt::Clip*>(Main::Root()->getChildByName("mcPresentation")))
        j["titlePage"] = title->currentLabel();
    const WorldState& w = Engine::world();
    j["nScenes"] = w.nScenes;
    j["pendingRooms"] = w.nPendingScenes;  // built before their art came
    j["nItems"] = w.Items.count();
    j["LoadStepIndex"] = Engine::state().LoadStepIndex;
    j["scene"] = w.curScene ? w.curScene->Name : "";
    j["activeCharacter"] = w.curScene ? w.curScene->CurCharacter : "";
    nlohmann::json characters = nlohmann::json::object();
    for (const auto& m : w.MovieCharacters) {
        nlohmann::json c;
        c["scene"] = m->CurrentScene ? m->CurrentScene->Name : "";
        // A character without a clip has no x, y, label or scale keys, while scene, walking and
        // path are written for every character.
        if (m->CurMovie) {
            c["x"] = m->CurMovie->x();
            c["y"] = m->CurMovie->y();
            c["label"] = m->CurMovie->currentLabel();
            c["scaleX"] = m->CurMovie->scaleX();
            c["scaleY"] = m->CurMovie->scaleY();
        }
        c["walking"] = m->swWalking;
        nlohmann::json path = nlohmann::json::array();
        if (m->swWalking && m->fPath)
            for (int i = m->curWalking; i >= 0; --i)
                path.push_back({(*m->fPath)[static_cast<std::size_t>(i)].x,
                                (*m->fPath)[static_cast<std::size_t>(i)].y});
        c["path"] = path;
        // Keyed by MovieName, so if two characters shared one, only the later would remain.
        characters[m->MovieName] = c;
    }
    j["characters"] = characters;
    const TasksState& t = Engine::tasks();
    // mainFlow and pendingFlow are the two flows that PlayIsIdle waits on; the free flows listed
    // between them do not hold it up.
    j["mainFlow"] = t.curFlowFriend ? t.curFlowFriend->Name : "";
    j["skipIntro"] = Engine::ui().SkipIntroVisible;
    nlohmann::json free = nlohmann::json::array();
    for (const objFriend* f : t.FreeFlows) free.push_back(f->Name);
    j["freeFlows"] = free;
    j["pendingFlow"] = w.FriendToLunch ? w.FriendToLunch->Name : "";
    j["actions"] = Engine::state().Actions;
    j["MouseBlocked"] = Engine::state().MouseBlocked;
    // The carried items newest first (given-away ones marked used) and what each box shows.
    const InventoryState& inv = Engine::ui().Inventario;
    nlohmann::json items = nlohmann::json::array();
    for (const objItem* item : inv.Items)
        items.push_back({{"id", item->ID},
                         {"used", item->Used},
                         {"count", item->InvMultipleCount},
                         {"owner", item->Owner}});
    nlohmann::json boxes = nlohmann::json::array();
    // An empty box still adds an empty string, so a position in this array is the index of the
    // box.
    for (const InventoryBox& box : Engine::ui().Boxes)
        boxes.push_back(box.Item ? box.Item->ID : "");
    // The picked item needs the Dragging flag as well as the pointer, so an item left in
    // ItemDragged after a drag would not be reported.
    j["inventory"] = {{"visible", inv.Visible},
                      {"items", items},
                      {"boxes", boxes},
                      {"picked", inv.Dragging && inv.ItemDragged ? inv.ItemDragged->ID : ""}};
    // The open balloons: the text each shows and where it came from (TEXT, TALK, INV, DRAGGED).
    nlohmann::json balloons = nlohmann::json::array();
    const InterfaceState& ui = Engine::ui();
    // Each row ties a balloon's clip to its text record and its source field. The clip's own
    // visibility decides here, whereas ShowsText goes by the record's visible flag.
    for (const auto& [name, record, source] :
         {std::tuple{"mcPopUp", &ui.mcPopUp, &ui.LastPopUpSource},
          std::tuple{"mcPopUp2", &ui.mcPopUp2, &ui.LastPopUpSourceFreeFlow}}) {
        const rt::DisplayObject* clip = Main::Root()->getChildByName(name);
        if (clip && clip->visible())
            balloons.push_back({{"balloon", name}, {"text", record->texto}, {"source", *source}});
    }
    j["balloons"] = balloons;
    // The task screen shown, at its label, and the keypad's last accepted code.
    const rt::Clip* screen = ui.curMovieScreen;
    // With no visible screen the value is null, not an object with empty fields.
    j["screen"] = screen && screen->visible()
                      ? nlohmann::json{{"name", screen->name()}, {"label", screen->currentLabel()}}
                      : nlohmann::json();
    j["code"] = ui.CodigoIngresado;
    // The verb menus open now.
    nlohmann::json menus = nlohmann::json::array();
    // A menu missing from the main timeline counts as closed.
    for (const char* name : {"mcMenuScene", "mcMenuInv"})
        if (const rt::DisplayObject* menu = Main::Root()->getChildByName(name);
            menu && menu->visible())
            menus.push_back(name);
    j["menus"] = menus;
    // The running dialog: its block and the answers its window shows, row by row.
    if (ui.DialogTask && ui.BlockAdmin) {
        const objBlockAdmin& admin = *ui.BlockAdmin;
        nlohmann::json answers = nlohmann::json::array();
        // With the window missing or hidden the answers stay an empty array, but the dialog entry
        // itself is still written.
        if (ui.DialogWindow && ui.DialogWindow->visible())
            for (int n = 1; n <= 3; ++n) {
                // Rows are numbered from 1 and the number is used directly as the index, so
                // element 0 of Options is not read here.
                const rt::DisplayObject* row = admin.Options[static_cast<std::size_t>(n)];
                // The cast is needed because find takes a non-const parent; the row is only read.
                const auto* field = row && row->visible()
                                        ? game::find<rt::TextField>(
                                              const_cast<rt::DisplayObject*>(row), "txtOpcion")
                                        : nullptr;
                // A hidden row is skipped but the numbering goes on: with row 2 hidden, the
                // entries carry the rows 1 and 3.
                if (!field) continue;
                const rt::Clip* clip = row->asClip();
                // An answer counts as used when its row's clip stands on frame 5; a row that is
                // not a clip is reported as unused.
                answers.push_back({{"row", n},
                                   {"text", field->text()},
                                   {"used", clip && clip->currentFrame() == 5}});
            }
        j["dialog"] = {{"task", ui.DialogTask->ID},
                       {"block", admin.BlockName},
                       {"locked", ui.DialogsLocked},
                       {"answers", answers}};
    }
    // The pause: whether the game is paused, which form of the menu shows (options before play,
    // pause, saving, or none) and the stage's rate against the rate of play.
    const rt::DisplayObject* exit = Main::Root()->getChildByName("mcExit");
    std::string form;
    if (exit && exit->visible()) {
        auto shown = [exit](const char* part) {
            const rt::DisplayObject* p =
                game::findChild(const_cast<rt::DisplayObject*>(exit), part);
            return p && p->visible();
        };
        // The order matters: mcSaving wins when both parts are visible, and options is what
        // remains when neither is. With mcExit hidden or absent, form stays empty.
        form = shown("mcSaving") ? "saving" : shown("mcTextoJuegoPausa") ? "pause" : "options";
    }
    const EngineState& e = Engine::state();
    // A frameRate of 0 means that there is no stage to ask. The two rates are given side by side
    // so that a reader can see whether the stage runs at the rate of play.
    j["pause"] = {{"paused", e.GameState == Engine::STATE_PAUSED},
                  {"step", e.PauseStep},
                  {"menu", form},
                  {"frameRate", Engine::ctx().stage ? Engine::ctx().stage->frameRate() : 0.0},
                  {"playRate", e.GameFrameRate}};
    // The global volume and whether music plays (the title's or a room's).
    const rt::SoundSystem* mixer = Engine::ctx().host.sound;
    // A channel that was never set counts as silent.
    auto plays = [](const std::shared_ptr<rt::SoundChannel>& c) { return c && c->playing(); };
    // Without a sound system the volume is reported as 1.0, so that value alone does not show that
    // a mixer exists.
    j["sound"] = {{"volume", mixer ? mixer->globalVolume() : 1.0},
                  {"music", plays(e.AmbientChannel) || plays(e.IntroMusicChannel)}};
    return j;
}

}  // namespace game
