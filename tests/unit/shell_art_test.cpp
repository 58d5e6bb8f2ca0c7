// The shell's art: the named parts the start-up code relies on, the language captions, text that
// fits its boxes at the bundled font's metrics, and the generated sounds the art declares.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "host/native/png_renderer.h"
#include "runtime/art_library.h"
#include "runtime/draw_list.h"
#include "runtime/font.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "shell/game_entry.h"
#include "shell/main.h"

namespace {

const std::vector<std::string> kLanguages = {
    "Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso", "Chino", "Japones"};

bool isShellSymbol(const rt::SymbolDef& def) {
    return def.file.find("shell/") != std::string::npos;
}

// A child by a dotted path ("mcPreloader.mcLoader.txtPorcentaje").
rt::DisplayObject* find(rt::DisplayObject* from, const std::string& path) {
    std::size_t start = 0;
    rt::DisplayObject* at = from;
    while (at && start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::string part = path.substr(start, dot == std::string::npos ? dot : dot - start);
        auto* c = at->asContainer();
        at = c ? c->getChildByName(part) : nullptr;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return at;
}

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

class ShellArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::ResetGame();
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

TEST_F(ShellArtTest, MainTimelineHasItsFramesScenesAndLabels) {
    const rt::SymbolDef* def = library_.findSymbol("Main");
    ASSERT_TRUE(def);
    EXPECT_EQ(def->totalFrames, 15);
    auto root = make("Main");
    ASSERT_TRUE(root);
    struct Label {
        const char *label, *scene;
        int frame;
    };
    for (const Label& l : {Label{"BeginGame2", "Scene1", 5}, Label{"BeginGame", "Scene1", 7},
                           Label{"Ganaste", "Scene2", 15}}) {
        ASSERT_TRUE(root->gotoAndStop(l.label, l.scene)) << l.label;
        EXPECT_EQ(root->currentFrame(), l.frame) << l.label;
        EXPECT_EQ(root->currentSceneName(), l.scene) << l.label;
    }
    root->gotoAndStop(14);
    EXPECT_EQ(root->currentSceneName(), "Scene1");
}

TEST_F(ShellArtTest, RootChildrenStandOnTheirFrames) {
    struct Part {
        const char* path;
        int first, last;
        const char* cls;  // nullptr: any
    };
    const std::vector<Part> parts = {
        {"txtVersion", 1, 15, nullptr},
        {"mcPreloader", 1, 1, "mcPreloader_1"},
        {"mcPreloader.mcLoader.txtPorcentaje", 1, 1, nullptr},
        {"mcPreloaderTitles", 1, 1, nullptr},
        {"mcTarvoGamesLink", 1, 1, "mcTarvoGamesLink_5"},
        {"mcTarvoGamesLink.mcTarvoLink", 1, 1, nullptr},
        {"mcLoaderText", 1, 1, "mcLoaderTextQuenna_3"},
        {"mcMain2", 2, 7, nullptr},
        {"mcPresentation", 5, 5, "mcPresentation_29"},
        {"mcExit", 5, 15, nullptr},
        {"mcExit.mcFondoNegro2", 5, 15, nullptr},
        {"mcSetupGame", 5, 7, nullptr},
        {"mcMain", 7, 7, nullptr},
        {"mcComenzar", 7, 7, nullptr},
        {"mcStageLoader.mcBar", 7, 7, nullptr},
        {"mcTimer.txtTimer", 7, 7, nullptr},
        {"mcTimer2.txtTimer", 7, 7, nullptr},
        {"btnTimerAlcanzar", 7, 7, nullptr},
        {"btnTimerPausar", 7, 7, nullptr},
        {"btnTimerContinuar", 7, 7, nullptr},
        {"mcSkipIntroText", 7, 7, nullptr},
        {"mcXFiles.txtTexto1", 7, 7, nullptr},
        {"mcFondoNegro", 7, 7, nullptr},
        {"mcCortina", 7, 7, nullptr},
        {"mcGooglePlay", 15, 15, nullptr},
    };
    auto root = make("Main");
    ASSERT_TRUE(root);
    // Walking the frames in order: a part that continues must stay the same instance.
    std::vector<rt::DisplayObject*> seen(parts.size(), nullptr);
    for (int frame = 1; frame <= 15; ++frame) {
        root->gotoAndStop(frame);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Part& p = parts[i];
            if (frame < p.first || frame > p.last) continue;
            rt::DisplayObject* o = find(root.get(), p.path);
            ASSERT_TRUE(o) << p.path << " missing on frame " << frame;
            if (p.cls) {
                EXPECT_EQ(o->className(), p.cls) << p.path;
            }
            if (seen[i]) {
                EXPECT_EQ(o, seen[i]) << p.path << " is a new instance on frame " << frame;
            }
            seen[i] = o;
        }
    }
    root->gotoAndStop(7);
    EXPECT_TRUE(dynamic_cast<rt::TextField*>(find(root.get(), "mcXFiles.txtTexto1")));
    EXPECT_TRUE(dynamic_cast<rt::TextField*>(find(root.get(), "mcTimer.txtTimer")));
    const rt::SymbolDef* preloader = library_.findSymbol("mcPreloader_1");
    ASSERT_TRUE(preloader);
    EXPECT_EQ(preloader->totalFrames, 2);
}

TEST_F(ShellArtTest, TitlePagesCarryTheirNamedParts) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> pages = {
        {"Intro",
         {"btnMainJugar", "mcTextoBotonJugar", "mcTextoBotonContinuarJuego", "btnMainNuevoJuego",
          "mcTextoNuevoJuego", "mcIdiomas"}},
        {"Confirmacion", {"mcConfirmacionSI", "mcConfirmacionNO"}},
        {"Instructions", {"btnMainContinuar"}},
        {"Language", {"mcLanguages"}},
        {"Storage", {"mcInstrucciones", "mcBotonEnableStorage", "mcBotonDisableStorage"}},
        {"Incompatible", {"btnMainContinuar"}},
    };
    auto title = make("mcPresentation_29");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->totalFrames(), 6);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        ASSERT_TRUE(title->gotoAndStop(pages[i].first)) << pages[i].first;
        EXPECT_EQ(title->currentFrame(), static_cast<int>(i) + 1) << pages[i].first;
        for (const auto& name : pages[i].second)
            EXPECT_TRUE(title->getChildByName(name)) << pages[i].first << ": " << name;
    }
    // The language page: nine buttons on the page, nine name captions in mcLanguages on each of
    // its nine frames (one per language number).
    title->gotoAndStop("Language");
    auto* languages = dynamic_cast<rt::Clip*>(title->getChildByName("mcLanguages"));
    ASSERT_TRUE(languages);
    EXPECT_EQ(languages->totalFrames(), 9);
    for (int n = 1; n <= 9; ++n) {
        languages->gotoAndStop(n);
        for (const auto& l : kLanguages) {
            EXPECT_TRUE(languages->getChildByName("mcLangText" + l)) << "frame " << n << ": " << l;
            if (n == 1) {
                EXPECT_TRUE(title->getChildByName("btn" + l)) << "btn" << l;
            }
        }
    }
}

TEST_F(ShellArtTest, LanguageCaptionsHaveNineLabelsAndEnglishStandsInForChineseAndJapanese) {
    // Parts the code sends to a language label, by path from the title page or the root.
    struct Named {
        const char *symbol, *page, *path;
    };
    for (const Named& n :
         {Named{"mcPresentation_29", "Intro", "mcTextoBotonJugar"},
          Named{"mcPresentation_29", "Intro", "mcTextoBotonContinuarJuego"},
          Named{"mcPresentation_29", "Intro", "mcTextoNuevoJuego"},
          Named{"mcPresentation_29", "Storage", "mcInstrucciones"},
          Named{"Main", "BeginGame", "mcSkipIntroText"}, Named{"Main", "BeginGame", "mcComenzar"},
          Named{"Main", "BeginGame", "mcExit.mcTextoJuegoPausa"}}) {
        auto clip = make(n.symbol);
        ASSERT_TRUE(clip && clip->gotoAndStop(n.page, ""));
        auto* part = dynamic_cast<rt::Clip*>(find(clip.get(), n.path));
        ASSERT_TRUE(part) << n.path;
        EXPECT_TRUE(part->hasLabel("English")) << n.path << " is not a language caption";
    }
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

TEST_F(ShellArtTest, EveryShellTextFitsItsBoxWithGlyphsOfTheFont) {
    int checked = 0;
    for (const auto& cls : library_.symbolNames()) {
        const rt::SymbolDef* def = library_.findSymbol(cls);
        if (!isShellSymbol(*def)) continue;
        auto clip = make(cls);
        ASSERT_TRUE(clip);
        for (int frame = 1; frame <= def->totalFrames; ++frame) {
            clip->gotoAndStop(frame);
            std::vector<rt::TextField*> texts;
            collectTexts(clip.get(), texts);
            for (rt::TextField* t : texts) {
                const std::string where =
                    cls + " frame " + std::to_string(frame) + " '" + t->text().substr(0, 40) + "'";
                for (char32_t cp : rt::decodeUtf8(t->text())) {
                    if (cp == '\n' || cp == '\r') continue;
                    EXPECT_TRUE(font_->hasGlyph(cp))
                        << where << ": no glyph U+" << std::hex << static_cast<uint32_t>(cp);
                }
                if (t->wordWrap()) {
                    EXPECT_LE(t->textHeight(), t->boxHeight() - 4 + 0.01) << where;
                } else {
                    EXPECT_LE(t->textWidth(), t->boxWidth() - 4 + 0.01) << where;
                }
                EXPECT_LE(t->textHeight(), t->boxHeight() + 0.01) << where;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// The generated files: 22050 Hz mono 16-bit WAV of exactly the declared length, small enough
// for the page to fetch at start-up.
TEST_F(ShellArtTest, DeclaredSoundsMatchTheGeneratedFiles) {
    long total = 0;
    for (const char* name : {"fondo_suspenso", "detect_audio", "gana2"}) {
        const rt::SoundDef* s = library_.findSound(name);
        ASSERT_TRUE(s) << name;
        std::ifstream in(std::string(VANTOR_ASSET_DIR) + "/" + s->file, std::ios::binary);
        ASSERT_TRUE(in) << s->file;
        std::vector<unsigned char> h(44);
        in.read(reinterpret_cast<char*>(h.data()), 44);
        ASSERT_EQ(in.gcount(), 44) << s->file;
        auto u32 = [&](int at) {
            return static_cast<uint32_t>(h[at] | h[at + 1] << 8 | h[at + 2] << 16 |
                                         static_cast<uint32_t>(h[at + 3]) << 24);
        };
        auto u16 = [&](int at) { return static_cast<unsigned>(h[at] | h[at + 1] << 8); };
        ASSERT_EQ(std::string(h.begin(), h.begin() + 4), "RIFF");
        ASSERT_EQ(std::string(h.begin() + 36, h.begin() + 40), "data") << s->file;
        EXPECT_EQ(u16(22), 1u) << "mono";
        EXPECT_EQ(u32(24), 22050u);
        EXPECT_EQ(u16(34), 16u);
        const double ms = (u32(40) / 2) * 1000.0 / 22050.0;
        EXPECT_DOUBLE_EQ(s->ms, ms) << name;
        total += 44 + static_cast<long>(u32(40));
    }
    EXPECT_LT(total, 1200L * 1024);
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
    auto shoot = [&](const std::string& cls, int frame, const std::string& language,
                     const std::string& file) {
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
    }
}

}  // namespace
