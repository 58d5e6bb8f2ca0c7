// The task screens' art beyond the names the code needs (those are rows of the art checker's
// table): the keypad's pictures sit on the keys whose digit they show, and every way of losing
// has a snapshot and a message of its own.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/art_library.h"
#include "runtime/clip.h"
#include "runtime/font.h"
#include "runtime/text_field.h"

namespace {

class ScreensArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font_ = rt::Font::loadFile(VANTOR_ASSET_DIR "/GameFont.ttf", &error);
        ASSERT_TRUE(font_) << error;
        savedFont_ = rt::Font::bundled();
        rt::Font::setBundled(font_);
        ASSERT_TRUE(library_.loadDirectory(VANTOR_ASSET_DIR "/art", &error)) << error;
    }
    void TearDown() override { rt::Font::setBundled(savedFont_); }

    std::shared_ptr<rt::Clip> make(const std::string& cls) {
        auto clip = library_.createClip(cls);
        if (clip) clip->stop();
        return clip;
    }

    static std::string textIn(rt::DisplayObject* o) {
        if (auto* t = dynamic_cast<rt::TextField*>(o)) return t->text();
        std::string all;
        if (auto* c = o->asContainer())
            for (int i = 0; i < c->numChildren(); ++i) all += textIn(c->getChildAt(i));
        return all;
    }

    rt::Library library_;
    std::shared_ptr<rt::Font> font_, savedFont_;
};

// The code takes a key's digit from its name: the picture over each key must show that digit.
TEST_F(ScreensArtTest, EachDigitPictureShowsItsKeysDigitAndLiesOnIt) {
    auto keypad = make("mcIngresoCodigo_1695");
    ASSERT_TRUE(keypad);
    for (int d = 0; d <= 9; ++d) {
        const std::string digit = std::to_string(d);
        auto* key = keypad->getChildByName("btnNum" + digit);
        auto* picture = keypad->getChildByName("mcNum" + digit);
        ASSERT_TRUE(key && picture) << digit;
        EXPECT_EQ(textIn(picture), digit);
        const rt::Rect k = key->getBounds(keypad.get());
        const rt::Rect p = picture->getBounds(keypad.get());
        const double cx = p.x + p.width / 2, cy = p.y + p.height / 2;
        EXPECT_TRUE(cx > k.x && cx < k.x + k.width && cy > k.y && cy < k.y + k.height)
            << "mcNum" << digit << " is not on its key";
    }
}

// Frame 1 stays empty; each labelled frame shows its own snapshot and message, and the heading
// and the try-again clip stay one instance from label to label.
TEST_F(ScreensArtTest, EveryWayOfLosingHasItsOwnSnapshotAndMessage) {
    auto screen = make("mcPerdiste_1727");
    ASSERT_TRUE(screen);
    const rt::SymbolDef* def = library_.findSymbol("mcPerdiste_1727");
    ASSERT_TRUE(def);
    screen->gotoAndStop(1);
    EXPECT_EQ(screen->numChildren(), 0);

    std::map<std::string, std::string> pictureOf, messageOf;
    const rt::DisplayObject* button = nullptr;
    for (const auto& label : def->labels) {
        ASSERT_TRUE(screen->gotoAndStop(label.name));
        auto* picture = screen->getChildByName("mcFoto");
        auto* message = screen->getChildByName("mcTexto");
        auto* back = screen->getChildByName("mcVolverJuego");
        ASSERT_TRUE(picture && message && back) << label.name;
        pictureOf[picture->className()] = label.name;
        messageOf[message->className()] = label.name;
        if (button) {
            EXPECT_EQ(back, button) << label.name;
        }
        button = back;
    }
    EXPECT_EQ(def->labels.size(), 32u);
    EXPECT_EQ(pictureOf.size(), def->labels.size()) << "two ways of losing share a snapshot";
    EXPECT_EQ(messageOf.size(), def->labels.size()) << "two ways of losing share a message";
}

}  // namespace
