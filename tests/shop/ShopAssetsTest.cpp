// The shipped shop catalogue and palette, and what a malformed one is told.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/Resources.h"
#include "progress/ProgressAssets.h"
#include "scenes/GameSetup.h"
#include "shop/ColorExtensions.h"
#include "shop/Colors.h"
#include "shop/ThemeColors.h"
#include "tests/support/TestHarness.h"

namespace {

using engine::Resources;
using Korvo::Strakka::ShopItemScriptObject;

// Loads the shop's assets through the real loaders, either from the shipped files or, after
// UseTempFolder(), from files a test writes itself. The harness supplies the temporary folder and
// the log that the error checks search.
class ShopAssetsTest : public ::testing::Test {
  protected:
    // The loaders must be registered before a test asks for an asset. Unloading everything makes
    // each test read its files afresh instead of getting an asset an earlier test loaded.
    ShopAssetsTest() {
        Korvo::Strakka::GameSetup::TellEngine();
        ProgressAssets::RegisterLoaders();
        Resources::UnloadAll();
    }
    // The temporary folder becomes the whole search path, so a shipped file of the same name
    // cannot stand in for the one under test.
    void UseTempFolder() { Resources::SetSearchPath({h.TempDir()}); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next load reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(h.TempDir() / (name + ".json")) << text;
    }
    bool Logged(const std::string& text) { return h.log().Contains(engine::LogLevel::Error, text); }

    testing_support::TestHarness h;
};

// Reading the catalogue names its pictures without painting them (it is read before the first
// frame); each is painted when it is first drawn.
TEST_F(ShopAssetsTest, ReadingTheCataloguePaintsNoPicture) {
    const auto* shop = Resources::Load<ShopItemScriptObject>("ShopItemScriptObject");
    ASSERT_NE(shop, nullptr);
    // A generic lambda, because pens, lines and themes are lists of different item types that
    // share the icon and keyName fields.
    const auto unpainted = [](const auto& items) {
        for (const auto& item : items)
            // The line catalogue shows the engine's built-in disc.
            if (item.icon->name != "disc") {
                EXPECT_FALSE(item.icon->texture()->painted()) << item.keyName;
            }
    };
    unpainted(shop->Pens);
    unpainted(shop->Lines);
    unpainted(shop->Themes);
    const auto& pen = shop->Pens[1].icon->texture();
    EXPECT_EQ(pen->width(), 128);
    // The alphas of three points are added, so the picture need cover only one of them to pass.
    // These reads are also what triggers the painting checked below.
    EXPECT_GT(pen->GetPixel(64, 64).a + pen->GetPixel(40, 40).a + pen->GetPixel(90, 90).a, 0.f)
        << "painted when first read";
    EXPECT_TRUE(pen->painted());
}

TEST_F(ShopAssetsTest, TheShippedCatalogueOffersARealChoice) {
    const auto* shop = Resources::Load<ShopItemScriptObject>("ShopItemScriptObject");
    ASSERT_NE(shop, nullptr);
    // Lower bounds, so the catalogue can grow without touching this test.
    EXPECT_GE(shop->Pens.size(), 8u);
    EXPECT_GE(shop->Lines.size(), 12u);
    EXPECT_GE(shop->Themes.size(), 8u);
    // The price is a number of ads from 0 to 5, and an item priced 0 is owned from the start.
    const auto prices = [](const auto& items) {
        for (const auto& item : items) {
            EXPECT_GE(item.ads, 0) << item.keyName;
            EXPECT_LE(item.ads, 5) << item.keyName;
            EXPECT_NE(item.icon, nullptr) << item.keyName;
        }
    };
    prices(shop->Pens);
    prices(shop->Lines);
    prices(shop->Themes);
    // Pen 0 draws nothing; a new player also owns a pen that draws an image.
    EXPECT_EQ(shop->Pens[0].penIcon(), nullptr);
    bool ownedPenWithImage = false;
    // && binds tighter than |=, so a pen counts only if it is both free and has an image, and one
    // such pen keeps the flag true for the rest of the loop.
    for (const auto& pen : shop->Pens) ownedPenWithImage |= pen.ads == 0 && pen.penIcon();
    EXPECT_TRUE(ownedPenWithImage);
    for (const auto& theme : shop->Themes) {
        EXPECT_NE(theme.background, nullptr) << theme.keyName;
        EXPECT_NE(theme.logoSplash, nullptr) << theme.keyName;
        EXPECT_NE(theme.logoHome, nullptr) << theme.keyName;
    }
}

// The themes a player pays for with ads: told apart at a glance, one light and one warm among
// them, and every colour drawn on them readable there.
TEST_F(ShopAssetsTest, EveryThemeLooksItsOwnAndEverythingDrawnOnItReads) {
    using Korvo::ColorExtensions;
    using Korvo::Strakka::ThemeColors;
    const auto* shop = Resources::Load<ShopItemScriptObject>("ShopItemScriptObject");
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->Themes.size(), 8u);
    // The colour halfway between the two ends of the theme's background stands for the theme as a
    // whole.
    const auto middle = [](const Korvo::Strakka::Theme& t) {
        return ColorExtensions::Mix(ThemeColors::FirstEnd(t), ThemeColors::LastEnd(t), 0.5f);
    };
    bool light = false, warm = false;
    for (std::size_t i = 0; i < shop->Themes.size(); ++i) {
        const auto& theme = shop->Themes[i];
        SCOPED_TRACE(theme.keyName);
        // Starting at i + 1 compares each pair once, 28 pairs for 8 themes. One direction is
        // enough because the colour difference is symmetric.
        for (std::size_t j = i + 1; j < shop->Themes.size(); ++j) {
            const auto& other = shop->Themes[j];
            EXPECT_GE(ColorExtensions::DeltaE2000(middle(theme), middle(other)), 15.f)
                << "against " << other.keyName;
            // Different middles do not rule out equal tops: black to grey and black to white
            // differ in the middle but start alike.
            EXPECT_GE(ColorExtensions::DeltaE2000(ThemeColors::FirstEnd(theme),
                                                  ThemeColors::FirstEnd(other)),
                      15.f)
                << "top against " << other.keyName;
            EXPECT_NE(theme.figureColor, other.figureColor) << other.keyName;
            EXPECT_NE(theme.pointColor, other.pointColor) << other.keyName;
            EXPECT_NE(theme.bannerColor, other.bannerColor) << other.keyName;
        }
        light = light || ThemeColors::IsLight(theme);
        // Warm: red to yellow, clearly coloured.
        const engine::Color m = middle(theme);
        // Red must be over twice blue, above 0.2 and no less than green. (0.8, 0.5, 0.3) passes,
        // as 0.8 is over 0.6; (0.1, 0.05, 0) has the right hue but is too dark to look coloured.
        warm = warm || (m.r > m.b * 2.f && m.r > 0.2f && m.r >= m.g);

        // Shapes need 3:1 and the ink, which is used for text, needs 4.5:1, the usual WCAG limits
        // for graphics and for normal text.
        EXPECT_GE(ThemeColors::ContrastOnBackground(theme, theme.figureColor), 3.f) << "figure";
        EXPECT_GE(ThemeColors::ContrastOnBackground(theme, theme.pointColor), 3.f) << "points";
        EXPECT_GE(ThemeColors::ContrastOnBackground(theme, theme.ink), 4.5f) << "ink";
        for (const auto& line : shop->Lines) {
            // The shaded colour is measured, not the catalogue's, so a pale line may pass on a
            // light theme. Every line is tried on every theme, so a new line or theme has to work
            // with all the others.
            const engine::Color drawn = ThemeColors::ShadeLine(theme, line.lineColor);
            EXPECT_GE(ThemeColors::ContrastOnBackground(theme, drawn), 3.f) << line.keyName;
            // Two colours that both stand out from the background can still match each other, so
            // the line is also held apart from the figure it is drawn over.
            EXPECT_GE(ColorExtensions::ContrastRatio(drawn, theme.figureColor), 1.5f)
                << line.keyName << " against the figure";
        }
    }
    EXPECT_TRUE(light) << "a light theme";
    EXPECT_TRUE(warm) << "a warm theme";
}

// Shading is a correction and not a restyling: a colour that already reads must come back exactly
// equal, and alpha is kept in either case.
TEST_F(ShopAssetsTest, ALineIsShadedOnlyAsFarAsItNeedsAndAwayFromTheBackground) {
    using Korvo::Strakka::ThemeColors;
    const auto* shop = Resources::Load<ShopItemScriptObject>("ShopItemScriptObject");
    ASSERT_NE(shop, nullptr);
    for (const auto& theme : shop->Themes) {
        SCOPED_TRACE(theme.keyName);
        // Snow on a dark theme reads as it is; on the light one it is darkened.
        const engine::Color snow = shop->Lines[0].lineColor;
        const engine::Color drawn = ThemeColors::ShadeLine(theme, snow);
        if (ThemeColors::IsLight(theme)) {
            // The sum of the channels serves as a simple measure of brightness; a lower sum means
            // the line was darkened.
            EXPECT_LT(drawn.r + drawn.g + drawn.b, snow.r + snow.g + snow.b);
        } else {
            EXPECT_EQ(drawn, snow);
        }
        EXPECT_EQ(drawn.a, snow.a);
    }
}

TEST(ColorDifferenceTest, DeltaE2000MatchesKnownValues) {
    using Korvo::ColorExtensions;
    // Black to white is the full lightness range, 0 to 100, with no difference in hue or chroma,
    // so the result is 100.
    EXPECT_NEAR(ColorExtensions::DeltaE2000(engine::Color::Black(), engine::Color::White()), 100.f,
                0.05f);
    EXPECT_NEAR(ColorExtensions::DeltaE2000({0.3f, 0.5f, 0.7f}, {0.3f, 0.5f, 0.7f}), 0.f, 1e-4f);
    // Values from a separate (Python) implementation of the published formula, sRGB and D65.
    EXPECT_NEAR(ColorExtensions::DeltaE2000({0.2f, 0.4f, 0.6f}, {0.25f, 0.38f, 0.55f}), 3.518f,
                0.05f);
    EXPECT_NEAR(ColorExtensions::DeltaE2000({1.f, 0.f, 0.f}, {0.8f, 0.1f, 0.1f}), 10.879f, 0.05f);
    // The previous pair swapped: the order of the arguments must not change the result.
    EXPECT_NEAR(ColorExtensions::DeltaE2000({0.8f, 0.1f, 0.1f}, {1.f, 0.f, 0.f}), 10.879f, 0.05f)
        << "symmetric";
}

TEST_F(ShopAssetsTest, TheShippedPaletteLoads) {
    const Colors* colors = Colors::Default();
    ASSERT_NE(colors, nullptr);
    ASSERT_GT(colors->size(), 0u);
    EXPECT_EQ((*colors)[0], (engine::Color{0.96f, 0.97f, 1.f, 1.f}));
    // The index equal to the size is the first one past the end, and reading it must throw instead
    // of returning a colour.
    EXPECT_THROW((void)(*colors)[colors->size()], std::out_of_range);
}

// A bad file must yield a null asset and an error in the log that gives the file, the field and
// the zero-based index of the faulty entry.
TEST_F(ShopAssetsTest, AMalformedPaletteOrCatalogueIsRefusedNamingTheField) {
    UseTempFolder();
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // The palette rows cover a colour with too few channels, a channel below 0 and a missing list.
    // The catalogue rows cover keys: they are shared between the lists, so a line may not reuse a
    // pen's key, and "Line" is reserved for the line selection.
    const Case cases[] = {
        {"Colors", R"({"asset": "Colors", "_colors": [[1, 0, 0], [0.5, 0.5]]})",
         "Colors.json: _colors[1]: expected [r, g, b] or [r, g, b, a]"},
        {"Colors", R"({"asset": "Colors", "_colors": [[1, 0, -0.5]]})",
         "Colors.json: _colors[0][2]: expected a number from 0 to 1"},
        {"Colors", R"({"asset": "Colors"})", "Colors.json: _colors"},
        {"ShopItemScriptObject", R"({"asset": "ShopItemScriptObject",
            "Pens": [{"keyName": "Snow", "id": 0, "icon": "ring", "ads": 0}],
            "Lines": [{"keyName": "Snow", "id": 0, "icon": "disc", "ads": 0, "lineColor": [1,1,1]}],
            "Themes": [{"keyName": "T0", "id": 0, "icon": "moon", "ads": 0, "background": "disc",
                        "logoSplash": "moon", "logoHome": "moon", "loadingColor": [0,0,0]}]})",
         "ShopItemScriptObject.json: Lines[0].keyName: \"Snow\" is already the key of Pens[0]"},
        {"ShopItemScriptObject", R"({"asset": "ShopItemScriptObject",
            "Pens": [{"keyName": "Line", "id": 0, "icon": "ring", "ads": 0}],
            "Lines": [{"keyName": "L0", "id": 0, "icon": "disc", "ads": 0, "lineColor": [1,1,1]}],
            "Themes": [{"keyName": "T0", "id": 0, "icon": "moon", "ads": 0, "background": "disc",
                        "logoSplash": "moon", "logoHome": "moon", "loadingColor": [0,0,0]}]})",
         "ShopItemScriptObject.json: Pens[0].keyName: \"Line\" is already the key of the line "
         "selection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Without this a later row could be handed an asset kept from an earlier load, and the
        // file written next would not be read.
        Resources::UnloadAll();
        Write(c.file, c.text);
        if (std::string(c.file) == "Colors") {
            EXPECT_EQ(Colors::Default(), nullptr);
        } else {
            EXPECT_EQ(Resources::Load<ShopItemScriptObject>(c.file), nullptr);
        }
        EXPECT_TRUE(Logged(c.message));
    }
}

}  // namespace
