// The sprite library of an engine run draws each built-in shape, and each sprite registered to
// be drawn later, when it is first asked for, once; the names it lists are all of them, drawn or
// not, each once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/RoundedTextureCache.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureFactory.h"
#include "tests/support/TestHarness.h"

namespace {

TEST(SpriteLibraryTest, SpritesAreDrawnWhenFirstAskedForAndOnce) {
    testing_support::TestHarness h;
    int drawn = 0;
    engine::SpriteLibrary::RegisterLazy("badge", [&drawn] {
        ++drawn;
        return engine::SpriteLibrary::FromTexture(engine::TextureFactory::Icon("heart", 16),
                                                  "badge");
    });
    EXPECT_EQ(drawn, 0) << "registered, not drawn";
    EXPECT_TRUE(engine::SpriteLibrary::Has("badge"));
    EXPECT_EQ(drawn, 0) << "asking whether it exists draws nothing";
    const auto badge = engine::SpriteLibrary::Get("badge");
    ASSERT_TRUE(badge);
    EXPECT_EQ(engine::SpriteLibrary::Get("badge"), badge);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(badge->name, "badge");

    const auto disc = engine::SpriteLibrary::Get("disc");
    ASSERT_TRUE(disc);
    EXPECT_EQ(engine::SpriteLibrary::Get("disc"), disc) << "kept, not drawn again";
    EXPECT_EQ(disc->texture()->name, "disc");
    EXPECT_FALSE(engine::SpriteLibrary::Has("comet"));
    EXPECT_EQ(engine::SpriteLibrary::Get("comet"), nullptr);

    // A sprite registered at once replaces one that would be drawn later.
    engine::SpriteLibrary::Register(
        "glow", engine::SpriteLibrary::FromTexture(
                    engine::TextureFactory::Solid(engine::Color::White(), 2, 2), "glow"));
    EXPECT_EQ(engine::SpriteLibrary::Get("glow")->texture()->width(), 2);

    const auto names = engine::SpriteLibrary::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "each name once";
    for (const char* name :
         {"disc", "softdisc", "glow", "ring", "square", "rounded", "white", "badge"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// Rounded rectangles are painted once a run for each size, radius and softness.
TEST(SpriteLibraryTest, RoundedRectanglesArePaintedOncePerSize) {
    testing_support::TestHarness h;
    const auto card = engine::RoundedTextureCache::Get(470, 600, 28.f);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->texture()->width(), 470);
    EXPECT_EQ(card->texture()->height(), 600);
    EXPECT_EQ(card->name, "rounded-470x600-28");
    EXPECT_EQ(engine::RoundedTextureCache::Get(470, 600, 28.f), card);
    EXPECT_EQ(engine::RoundedTextureCache::Painted(), 1);
    for (const auto& other : {engine::RoundedTextureCache::Get(470, 601, 28.f),
                              engine::RoundedTextureCache::Get(470, 600, 20.f),
                              engine::RoundedTextureCache::Get(470, 600, 28.f, 3.f)})
        EXPECT_NE(other, card);
    EXPECT_EQ(engine::RoundedTextureCache::Painted(), 4);
    const auto corner = card->texture()->GetPixel(0, 0);
    const auto middle = card->texture()->GetPixel(235, 300);
    EXPECT_FLOAT_EQ(corner.a, 0.f) << "the corner is cut";
    EXPECT_FLOAT_EQ(middle.a, 1.f);
}

// A deferred texture has its size at once and its pixels when they are first needed; a painter
// that makes another size is an error that leaves the pixels clear.
TEST(SpriteLibraryTest, ADeferredTextureIsPaintedWhenItsPixelsAreFirstNeeded) {
    testing_support::TestHarness h;
    int paints = 0;
    const auto red = engine::Texture::Deferred(4, 2, [&paints] {
        ++paints;
        return engine::TextureFactory::Solid(engine::Color{1, 0, 0, 1}, 4, 2);
    });
    EXPECT_EQ(red->width(), 4);
    EXPECT_EQ(red->height(), 2);
    EXPECT_FALSE(red->painted());
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(red->pixels().size(), 4u * 2u * 4u);
    EXPECT_EQ(red->GetPixel(3, 1), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(paints, 1) << "painted once";
    EXPECT_TRUE(red->painted());

    const auto written = engine::Texture::Deferred(
        2, 2, [] { return engine::TextureFactory::Solid(engine::Color::White(), 2, 2); });
    written->SetPixel(0, 0, engine::Color::Black());
    EXPECT_EQ(written->GetPixel(0, 0), engine::Color::Black());
    EXPECT_EQ(written->GetPixel(1, 1), engine::Color::White()) << "painted before the write";

    const auto wrong = engine::Texture::Deferred(
        3, 3, [] { return engine::TextureFactory::Solid(engine::Color::White(), 2, 2); });
    wrong->name = "badge";
    EXPECT_EQ(wrong->GetPixel(1, 1), engine::Color::Clear());
    EXPECT_TRUE(
        h.log().Contains(engine::LogLevel::Error, "texture \"badge\": painted 2x2, expected 3x3"));
}

}  // namespace
