// The sprite library draws each built-in sprite when it is first asked for and keeps it; the
// names it lists are the built-in ones, drawn or not, and the registered ones, each once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureFactory.h"

namespace {

TEST(SpriteLibraryTest, BuiltInsAreMadeOnceAndListedOnceWithTheRegisteredOnes) {
    const auto first = engine::SpriteLibrary::Get("heart");
    ASSERT_TRUE(first);
    EXPECT_EQ(engine::SpriteLibrary::Get("heart"), first) << "kept, not drawn again";
    EXPECT_EQ(first->name, "heart");
    EXPECT_EQ(first->texture()->name, "heart");
    EXPECT_TRUE(engine::SpriteLibrary::Has("bolt"));
    EXPECT_FALSE(engine::SpriteLibrary::Has("comet"));
    EXPECT_EQ(engine::SpriteLibrary::Get("comet"), nullptr);

    engine::SpriteLibrary::Register(
        "library-test-badge",
        engine::Sprite::Create(engine::TextureFactory::Solid(engine::Color::White(), 4, 4), 4.f));
    const auto names = engine::SpriteLibrary::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "each name once";
    for (const char* name :
         {"dot", "star", "heart", "diamond", "flower", "moon", "sun", "leaf", "drop", "bolt",
          "disc", "softdisc", "glow", "ring", "square", "rounded", "white", "library-test-badge"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

}  // namespace
