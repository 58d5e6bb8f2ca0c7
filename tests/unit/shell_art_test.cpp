// The shell's art beyond the names the code needs (those are the art checker's table): frame
// counts and scenes, the captions' texts per language, and the generated sounds the art declares.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game_fixture.h"
#include "host/native/png_renderer.h"
#include "runtime/art_library.h"
#include "runtime/draw_list.h"
#include "runtime/font.h"
#include "runtime/ogg_vorbis.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "shell/game_entry.h"
#include "shell/main.h"

namespace {

const std::vector<std::string> kLanguages = {
    "Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso", "Chino", "Japones"};

void collectTexts(rt::DisplayObject* o, std::vector<rt::TextField*>& out) {
    if (auto* t = dynamic_cast<rt::TextField*>(o)) out.push_back(t);
    if (auto* c = o->asContainer())
        for (int i = 0; i < c->numChildren(); ++i) collectTexts(c->getChildAt(i), out);
}

std::string textOf(rt::Clip& clip) {
    std::vector<rt::TextField*> texts;
    collectTexts(&clip, texts);
    std::string all;
    for (auto* t : texts) all += t->text() + "|";
    return all;
}

class ShellArtTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        std::string error;
        font_ = rt::Font::loadFile(VANTOR_ASSET_DIR "/GameFont.ttf", &error);
        ASSERT_TRUE(font_) << error;
        savedFont_ = rt::Font::bundled();
        rt::Font::setBundled(font_);
        ASSERT_TRUE(library_.loadDirectory(VANTOR_ASSET_DIR "/art", &error)) << error;
        ASSERT_TRUE(library_.validateReferences(&error)) << error;
    }
    void TearDown() override { rt::Font::setBundled(savedFont_); }

    std::shared_ptr<rt::Clip> make(const std::string& cls) {
        auto clip = library_.createClip(cls);
        EXPECT_TRUE(clip) << "no symbol " << cls;
        if (clip) clip->stop();
        return clip;
    }

    rt::Library library_;
    std::shared_ptr<rt::Font> font_, savedFont_;
};

// The parts, labels and captions the code names are rows of the art checker's table
// (game/art_needs.cpp, run by `vantor-headless --check-art`); here, what the table does not say.
TEST_F(ShellArtTest, ShellTimelinesHaveTheirFrameCountsAndScenes) {
    for (const auto& [cls, frames] :
         std::vector<std::pair<std::string, int>>{{"Main", 15},
                                                  {"mcPreloader_1", 2},
                                                  {"mcPresentation_29", 6},
                                                  {"mcLanguagesPanel", 9}}) {
        const rt::SymbolDef* def = library_.findSymbol(cls);
        ASSERT_TRUE(def) << cls;
        EXPECT_EQ(def->totalFrames, frames) << cls;
    }
    auto root = make("Main");
    ASSERT_TRUE(root);
    root->gotoAndStop(14);
    EXPECT_EQ(root->currentSceneName(), "Scene1");
    root->gotoAndStop(15);
    EXPECT_EQ(root->currentSceneName(), "Scene2");
}

TEST_F(ShellArtTest, LanguageCaptionsShowTextAndEnglishStandsInForChineseAndJapanese) {
    int captions = 0;
    for (const auto& cls : library_.symbolNames()) {
        const rt::SymbolDef* def = library_.findSymbol(cls);
        bool any = false;
        for (const auto& label : def->labels)
            for (const auto& l : kLanguages) any = any || label.name == l;
        if (!any) continue;
        ++captions;
        auto clip = make(cls);
        ASSERT_TRUE(clip);
        std::set<int> frames;
        std::string english;
        for (const auto& l : kLanguages) {
            ASSERT_TRUE(clip->gotoAndStop(l)) << cls << " has no label " << l;
            frames.insert(clip->currentFrame());
            const std::string shown = textOf(*clip);
            EXPECT_NE(shown, "|") << cls << " shows no text on " << l;
            if (l == "English") english = shown;
            if (l == "Chino" || l == "Japones") {
                EXPECT_EQ(shown, english) << cls << " on " << l;
            }
        }
        EXPECT_EQ(frames.size(), kLanguages.size()) << cls << ": two labels on one frame";
    }
    EXPECT_GE(captions, 20);
}

// A caption on one line (no wrapping, no autosize) fits its box in every language: a text
// that runs past the box is cut off where the player reads it.
TEST_F(ShellArtTest, EveryOneLineCaptionFitsItsBoxInEveryLanguage) {
    int fields = 0;
    for (const auto& cls : library_.symbolNames()) {
        const rt::SymbolDef* def = library_.findSymbol(cls);
        bool any = false;
        for (const auto& label : def->labels)
            for (const auto& l : kLanguages) any = any || label.name == l;
        if (!any) continue;
        auto clip = make(cls);
        ASSERT_TRUE(clip);
        for (const auto& l : kLanguages) {
            ASSERT_TRUE(clip->gotoAndStop(l));
            std::vector<rt::TextField*> texts;
            collectTexts(clip.get(), texts);
            for (const rt::TextField* t : texts) {
                if (t->wordWrap() || t->autoSize() != rt::AutoSize::None || t->text().empty())
                    continue;
                ++fields;
                EXPECT_LE(t->textWidth(), t->boxWidth() - 4 + 0.5)
                    << cls << " on " << l << ": \"" << t->text() << "\" is " << t->textWidth()
                    << " wide in a box of " << t->boxWidth();
            }
        }
    }
    EXPECT_GE(fields, 50);
}

// The generated files: 22050 Hz mono Ogg Vorbis of exactly the declared length, every sound the
// art declares (the shell's and the rooms'). The shell's are small enough for the page to fetch
// at start-up; the rooms' music comes with the game frame's files, and all together stay a
// fraction of them.
TEST_F(ShellArtTest, DeclaredSoundsMatchTheGeneratedFiles) {
    const std::set<std::string> shell = {"fondo_suspenso", "detect_audio", "gana2"};
    std::uintmax_t shellBytes = 0, total = 0;
    std::set<std::string> declared;
    for (const rt::SoundDef& s : library_.sounds()) {
        declared.insert(s.name);
        const std::string path = std::string(VANTOR_ASSET_DIR) + "/" + s.file;
        rt::OggVorbisInfo info;
        std::string error;
        ASSERT_TRUE(rt::readOggVorbisFile(path, info, &error)) << s.file << ": " << error;
        EXPECT_EQ(info.channels, 1) << s.name << " is not mono";
        EXPECT_EQ(info.sampleRate, 22050u) << s.name;
        EXPECT_DOUBLE_EQ(s.ms, info.ms()) << s.name;
        const std::uintmax_t bytes = std::filesystem::file_size(path);
        total += bytes;
        if (shell.count(s.name)) shellBytes += bytes;
    }
    for (const char* name : {"fondo_suspenso", "detect_audio", "gana2", "fondo_celda",
                             "murkel_music", "laser_transforma", "laser_transforma_corto",
                             "laser_aviso_listo", "cartoon_sorprende", "Pierde", "psicosis"})
        EXPECT_TRUE(declared.count(name)) << name;
    // The click, the pop and the pier's effects.
    for (const char* name : {"boton_click", "objeto_pop", "lata_clank", "agua_plop", "cana_lanza",
                             "cana_carrete", "cae_silbato", "chapuzon", "burbujas", "escupe"})
        EXPECT_TRUE(declared.count(name)) << name;
    EXPECT_LT(shellBytes, 160u * 1024);
    // Every room's effects and music together (a region's come with its rooms).
    EXPECT_LT(total, 1024u * 1024);
}

// Pictures of the shell for people to look at: --gtest_also_run_disabled_tests, with
// VANTOR_SHELL_PNG_DIR naming the folder (default /tmp).
TEST_F(ShellArtTest, DISABLED_RenderPictures) {
    const char* env = std::getenv("VANTOR_SHELL_PNG_DIR");
    const std::string dir = env ? env : "/tmp";
    // What the start-up code hides on those frames and pages (no saved game).
    const std::set<std::string> hidden = {"mcExit",
                                          "mcTimer",
                                          "mcTimer2",
                                          "btnTimerAlcanzar",
                                          "btnTimerPausar",
                                          "btnTimerContinuar",
                                          "mcSkipIntroText",
                                          "mcXFiles",
                                          "mcComenzar",
                                          "mcGooglePlay",
                                          "mcTextoBotonContinuarJuego",
                                          "btnMainNuevoJuego",
                                          "mcTextoNuevoJuego",
                                          "btnChino",
                                          "btnJapones",
                                          "mcLangTextChino",
                                          "mcLangTextJapones"};
    // Buttons shown in a state other than _up: child name -> label.
    using States = std::map<std::string, std::string>;
    auto shoot = [&](const std::string& cls, int frame, const std::string& language,
                     const std::string& file, const States& states = {}) {
        rt::Stage stage;
        auto clip = make(cls);
        ASSERT_TRUE(clip);
        stage.addChild(clip);
        clip->gotoAndStop(frame);
        // Send every language caption to the language, as the game does.
        std::vector<rt::Clip*> todo = {clip.get()};
        while (!todo.empty()) {
            rt::Clip* c = todo.back();
            todo.pop_back();
            for (int i = 0; i < c->numChildren(); ++i) {
                if (hidden.count(c->getChildAt(i)->name())) c->getChildAt(i)->setVisible(false);
                if (auto* k = c->getChildAt(i)->asClip()) {
                    k->stop();
                    if (k->hasLabel(language)) k->gotoAndStop(language);
                    todo.push_back(k);
                }
            }
        }
        for (const auto& [name, label] : states) {
            auto* button = dynamic_cast<rt::Clip*>(clip->getChildByName(name));
            ASSERT_TRUE(button && button->gotoAndStop(label)) << name << " " << label;
        }
        rt::DrawList list;
        rt::buildDrawList(stage, list);
        std::string error;
        EXPECT_TRUE(rt::renderToPng(list, 800, 600, dir + "/" + file, &error)) << error;
    };
    for (const auto& l : {"English", "Aleman", "Ruso"}) {
        for (int page = 1; page <= 6; ++page)
            shoot("mcPresentation_29", page, l,
                  std::string("title-") + std::to_string(page) + "-" + l + ".png");
        for (int frame : {1, 7, 15})
            shoot("Main", frame, l,
                  std::string("main-") + std::to_string(frame) + "-" + l + ".png");
        // The buttons over (the pointer on them) and down (pressed), beside ones at rest.
        const std::pair<int, States> pressed[] = {
            {1, {{"btnMainJugar", "_over"}, {"mcIdiomas", "_down"}}},
            {2, {{"mcConfirmacionSI", "_over"}, {"mcConfirmacionNO", "_down"}}},
            {3, {{"btnMainContinuar", "_down"}}},
            {4, {{"btnEnglish", "_over"}, {"btnFrances", "_down"}}},
            {5, {{"mcBotonEnableStorage", "_over"}, {"mcBotonDisableStorage", "_down"}}},
            {6, {{"btnMainContinuar", "_over"}}},
        };
        for (const auto& [page, states] : pressed)
            shoot("mcPresentation_29", page, l,
                  std::string("title-") + std::to_string(page) + "-states-" + l + ".png", states);
    }
}

}  // namespace
