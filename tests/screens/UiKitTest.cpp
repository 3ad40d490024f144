// The UI kit as a screen uses it: a button tapped on a bare canvas plays "Click" once, before
// the screen's own handler runs; a silent one plays nothing; icons are the font's glyphs in UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "framework/AudioManager.h"
#include "tests/ui/UiTestScene.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Palette.h"

namespace screens_test {
namespace {

namespace Ui = Korvo::Strakka::Ui;
using engine::RectLayout;

// Builds a bare 450 by 800 canvas with an audio object on it, so a button's click can be counted
// without loading a real scene.
class UiKitTest : public ::testing::Test {
  protected:
    // The scene member is built before this body runs, so the audio object is created in a scene
    // that already exists.
    UiKitTest() {
        engine::GameObject::Create("AudioManager")->AddComponent<Korvo::AudioManager>()->_sounds =
            Korvo::AudioManager::DefaultSounds();
        s.h.Step();
    }
    int Clicks() const { return testing_support::TestHarness::Plays("Click"); }

    ui_test::UiScene s{450, 800};
};

TEST_F(UiKitTest, AButtonClicksOncePerTapBeforeTheScreensHandlerAndASilentOneNot) {
    engine::Button* round =
        Ui::Buttons::Round(s.root(), "Round", RectLayout::At({-200.f, 0.f}, {200.f, 200.f}),
                           Ui::Icons::Play, 120.f, Ui::Palette::Gold, Ui::Palette::Ink);
    engine::Button* silent =
        Ui::Buttons::Pill(s.root(), "Silent", RectLayout::At({200.f, 0.f}, {300.f, 120.f}),
                          Ui::Palette::Blue, Ui::Sound::Silent);
    // -1 is no possible count, so a handler that never ran is told apart from one that ran before
    // the click, which would leave 0.
    int heardByHandler = -1;
    int handled = 0;
    round->onClick += [&] {
        heardByHandler = Clicks();
        ++handled;
    };
    silent->onClick += [&] { ++handled; };
    s.h.Step();

    s.Tap(ui_test::CenterOf(*round));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(heardByHandler, 1) << "the click sounds before the screen's handler runs";
    s.Tap(ui_test::CenterOf(*silent));
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(Clicks(), 1);

    round->SetInteractable(false);
    s.Tap(ui_test::CenterOf(*round));
    EXPECT_EQ(Clicks(), 1) << "a button that is not interactable is not pressed";
}

// A three-byte sequence holds 4, 6 and 6 bits behind the prefixes E0, 80 and 80. For 0xE838 those
// are 0xE, 0x20 and 0x38, which give EE A0 B8.
TEST(UiGlyphTest, ACodePointIsWrittenAsItsThreeUtf8Bytes) {
    struct Case {
        char32_t codePoint;
        const char* utf8;
    };
    // The first and last rows are the ends of the range whose lead byte is EE: both following
    // bytes go from 80 to BF.
    const Case cases[] = {
        {0xE000, "\xee\x80\x80"},
        {0xE838, "\xee\xa0\xb8"},  // star
        {0xE5CA, "\xee\x97\x8a"},  // check
        {0xEFFF, "\xee\xbf\xbf"},
    };
    for (const Case& c : cases) {
        const Ui::Glyph glyph(c.codePoint);
        EXPECT_EQ(glyph.str(), c.utf8);
        EXPECT_TRUE(std::string(c.utf8) == glyph);
    }
    // EE A0 BA is code point 0xE83A, two above the star in the table.
    EXPECT_EQ(std::string(Ui::Icons::StarBorder), "\xee\xa0\xba");
}

}  // namespace
}  // namespace screens_test
