// The sprite library of an engine run draws each built-in shape, and each sprite registered to
// be drawn later, when it is first asked for, once; the names it lists are all of them, drawn or
// not, each once.
#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
