// The colour utilities: the gradient texture and sprite, the palette asset, the contrast helper
// and the named-background table.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureFactory.h"
#include "shop/BackgroundChange.h"
#include "shop/ColorExtensions.h"
#include "shop/GradientSpriteRenderer.h"
#include "shop/Utils.h"
#include "tests/support/TestHarness.h"

namespace {

using engine::Color;
using Korvo::ColorExtensions;

// Allows one 8-bit step, 1/255 or about 0.0039, on each channel, so a stored value may be rounded
// either way.
void ExpectNear(Color a, Color b) {
    // The texture keeps 8 bits a channel.
    EXPECT_NEAR(a.r, b.r, 1.f / 255.f);
    EXPECT_NEAR(a.g, b.g, 1.f / 255.f);
    EXPECT_NEAR(a.b, b.b, 1.f / 255.f);
    EXPECT_NEAR(a.a, b.a, 1.f / 255.f);
}

// Three stops rather than two, so that a plain blend from the first colour to the last would fail:
// a third of the way up it would give grey, not dark red.
TEST(GradientTextureTest, RowsRunFromTheStartAtTheBottomToTheEndAtTheTop) {
    const Gradient gradient(
        {{Color::Black(), 0.f}, {{1.f, 0.f, 0.f, 1.f}, 0.5f}, {Color::White(), 1.f}});
    auto texture = Korvo::Strakka::MyGame::Utils::CreateTexture(gradient);
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->width(), 1);
    // Ten rows leave nine gaps, which is why the loop divides by 9: y = 0 samples the gradient at
    // 0 and y = 9 samples it at exactly 1.
    ASSERT_EQ(texture->height(), 10);
    // Texture rows count from the top: the bottom row is row 9.
    for (int y = 0; y < 10; ++y)
        ExpectNear(texture->GetPixel(0, 9 - y), gradient.Evaluate(static_cast<float>(y) / 9.f));
    ExpectNear(texture->GetPixel(0, 9), Color::Black());
    ExpectNear(texture->GetPixel(0, 0), Color::White());
    // Row 3 sits at 3/9 = 0.33, two thirds of the way to the red stop.
    ExpectNear(texture->GetPixel(0, 6), {2.f / 3.f, 0.f, 0.f, 1.f});
    // A gradient without stops yields a null texture, not a blank one.
    EXPECT_FALSE(Korvo::Strakka::MyGame::Utils::CreateTexture(Gradient()));
}

// No h.Step() appears in this test on purpose: each check reads the sprite straight after
// SetGradient, so a remake put off to the next frame would fail.
TEST(GradientTextureTest, SettingTheGradientRemakesTheSpriteAtOnceAndAnEmptyOneKeepsIt) {
    testing_support::TestHarness h;
    engine::GameObject* go = engine::GameObject::Create("Backdrop");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* gradient = go->AddComponent<GradientSpriteRenderer>();
    // The pivot is set first because SetGradient makes the sprite, and the check below expects
    // that sprite to carry it.
    gradient->SetPivot({0.5f, 0.f});
    gradient->SetGradient(Gradient::TwoStop(Color::Black(), Color::White()));
    // No frame has run: the sprite is there already.
    ASSERT_TRUE(renderer->sprite());
    EXPECT_EQ(renderer->sprite()->pivot().y, 0.f);
    ExpectNear(renderer->sprite()->texture()->GetPixel(0, 9), Color::Black());

    gradient->SetGradient(Gradient::TwoStop({0.f, 0.f, 1.f, 1.f}, {0.f, 1.f, 0.f, 1.f}));
    ExpectNear(renderer->sprite()->texture()->GetPixel(0, 9), {0.f, 0.f, 1.f, 1.f});
    // Held to compare by identity: after the empty gradient the renderer must still have this very
    // sprite, not a new one that looks the same.
    const engine::SpritePtr before = renderer->sprite();
    gradient->SetGradient(Gradient());
    EXPECT_EQ(renderer->sprite(), before);
}

TEST(ColorExtensionsTest, AlphaAndContrast) {
    EXPECT_EQ(ColorExtensions::WithAlpha({0.2f, 0.4f, 0.6f, 1.f}, 0.25f),
              (Color{0.2f, 0.4f, 0.6f, 0.25f}));
    // The ratio is (lighter + 0.05) / (darker + 0.05), so black and white give 1.05 / 0.05 = 21.
    // The swapped call must give the same, since the lighter colour goes on top whatever the
    // argument order.
    EXPECT_NEAR(ColorExtensions::ContrastRatio(Color::Black(), Color::White()), 21.f, 1e-3f);
    EXPECT_NEAR(ColorExtensions::ContrastRatio(Color::White(), Color::Black()), 21.f, 1e-3f);
    // Equal colours give 1, the lowest ratio there is.
    EXPECT_NEAR(ColorExtensions::ContrastRatio({0.3f, 0.5f, 0.7f}, {0.3f, 0.5f, 0.7f}), 1.f, 1e-5f);
    // Mid grey (#777777) against white is the well-known 4.48.
    EXPECT_NEAR(ColorExtensions::ContrastRatio(Color::FromRgba32(0x77, 0x77, 0x77), Color::White()),
                4.48f, 0.01f);
}

TEST(BackgroundChangeTest, TheTableHoldsEveryNameAndStopsAtADuplicateSayingSo) {
    testing_support::TestHarness h;
    auto disc = engine::SpritePtr(engine::Sprite::Create(engine::TextureFactory::Disc(8)));
    auto ring = engine::SpritePtr(engine::Sprite::Create(engine::TextureFactory::Ring(8, 2.f)));
    auto* change =
        engine::GameObject::Create("Backgrounds")->AddComponent<Korvo::BackgroundChange>();
    // The third entry repeats "day" with the other sprite and "dawn" comes after it. A size of 2
    // then shows that filling stopped there, and "day" still mapping to disc shows that the first
    // entry wins.
    change->backgrounds = {{"day", disc}, {"night", ring}, {"day", ring}, {"dawn", disc}};
    h.Step();
    ASSERT_EQ(change->backgroundDic.size(), 2u);
    EXPECT_EQ(change->backgroundDic.at("day"), disc);
    EXPECT_EQ(change->backgroundDic.at("night"), ring);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "\"day\" is listed twice"));
}

}  // namespace
