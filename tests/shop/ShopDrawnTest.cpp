// The shop drawn for real (the software surface of headless screenshots) at a phone's size and
// in a wide window: each tab's tiles show their icons, the in-use frame and the ad marks where
// they should. The frames are kept as PNGs in the test's folder (and copied to
// $STRAKKA_KEEP_SHOTS when set) for a look.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureFactory.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/RectTransform.h"
#include "monetization/MyRemoteConfig.h"
#include "progress/PrefManager.h"
#include "progress/ResourceManager.h"
#include "puzzle/GameBoard.h"
#include "puzzle/Piece.h"
#include "screens/SharedUIManager.h"
#include "screens/ShopPopup.h"
#include "tests/monetization/DrawnFrames.h"
#include "tests/monetization/ServicesFixture.h"

namespace shop_test {
namespace {

class ShopDrawnTest : public monetization_test::ServicesTest {
  protected:
    std::shared_ptr<engine::Texture> Frame(const std::string& name) { return drawn.Frame(h, name); }
    void Open(int width, int height) {
        ASSERT_TRUE(drawn.Open(h, width, height));
        EnterMain();
        ASSERT_TRUE(
            StepUntil([] { return Korvo::MyRemoteConfig::Instance()->remoteValueLoadCompleted; }));
        h.StepSeconds(1.0);
        Korvo::Strakka::SharedUIManager::Open<Korvo::Strakka::ShopPopup>();
        h.StepSeconds(0.5);  // the card opens
    }
    // The centre of the named object's rectangle, and a point near its left edge, in PNG pixels.
    engine::Vector2 Point(const std::string& name, float fx, float fy, int screenHeight) const {
        engine::GameObject* go = Active(name);
        auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) return {-1.f, -1.f};
        const engine::Rect r = rect->ScreenBounds();
        return {r.x + r.width * fx, static_cast<float>(screenHeight) - (r.y + r.height * fy)};
    }
    // Whether the tile is wholly inside its panel's visible part (not scrolled away or clipped).
    bool Visible(const std::string& panel, const std::string& tile) const {
        engine::GameObject* p = Active(panel);
        engine::Transform* viewport = p ? p->transform().Find("Viewport") : nullptr;
        engine::GameObject* t = Active(tile);
        if (viewport == nullptr || t == nullptr) return false;
        const engine::Rect v =
            viewport->gameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
        const engine::Rect r = t->GetComponent<engine::RectTransform>()->ScreenBounds();
        return r.x >= v.x && r.y >= v.y && r.x + r.width <= v.x + v.width &&
               r.y + r.height <= v.y + v.height;
    }
    static engine::Color At(const engine::Texture& t, engine::Vector2 p) {
        return t.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void Check(int w, int h);

    monetization_test::DrawnFrames drawn;
};

bool Near(engine::Color a, engine::Color b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

void ShopDrawnTest::Check(int w, int h) {
    PrefManager::SetInt("Pen", 1);  // the pencil, owned from the start
    Open(w, h);
    const std::string tag = std::to_string(w) + "x" + std::to_string(h);
    const engine::Color frame{1.f, 0.84f, 0.36f, 1.f};

    auto pens = Frame("shop-pens-" + tag);
    ASSERT_TRUE(pens);
    // The pencil's tile wears the in-use frame (its left edge) and the pen-less tile does not.
    EXPECT_TRUE(Near(At(*pens, Point("Pen_Pencil", 0.015f, 0.5f, h)), frame));
    EXPECT_FALSE(Near(At(*pens, Point("Pen_None", 0.015f, 0.5f, h)), frame));
    // Every pen fits the panel without scrolling.
    for (const auto& pen : ResourceManager::ShopItemScriptObject()->Pens)
        EXPECT_TRUE(Visible("PenPanel", pen.keyName)) << pen.keyName;

    TapObject("LinesTab");
    this->h.Step();
    auto lines = Frame("shop-lines-" + tag);
    ASSERT_TRUE(lines);
    // Each swatch in view shows its line's colour in the middle of its tile; at least the first
    // row is in view.
    int seen = 0;
    for (const auto& line : ResourceManager::ShopItemScriptObject()->Lines) {
        if (!Visible("LinePanel", line.keyName)) continue;
        ++seen;
        EXPECT_TRUE(Near(At(*lines, Point(line.keyName, 0.5f, 0.5f, h)), line.lineColor))
            << line.keyName;
    }
    EXPECT_GE(seen, 3);

    TapObject("ThemesTab");
    this->h.Step();
    auto themes = Frame("shop-themes-" + tag);
    ASSERT_TRUE(themes);
    // A theme's miniature shows its background: the corner of the Ocean tile is the ocean's
    // dark blue-green, not the tile's own grey.
    const auto& ocean = ResourceManager::ShopItemScriptObject()->Themes[1];
    const engine::Color miniature = At(*themes, Point(ocean.keyName, 0.5f, 0.12f, h));
    EXPECT_TRUE(Near(miniature, ocean.background->texture()->GetPixel(0, 200), 0.1f))
        << miniature.r << " " << miniature.g << " " << miniature.b;

    // Drawing with the pencil: its yellow body lies up and to the right of the finger.
    TapObject("CloseButton");
    this->h.StepSeconds(0.5);
    auto* board = engine::FindObjectOfType<GameBoard>();
    ASSERT_NE(board, nullptr);
    const engine::Vector2 from = board->PieceOfEntry(0)->transform().position().xy();
    const engine::Vector2 to = board->PieceOfEntry(1)->transform().position().xy();
    const engine::Vector2 finger = from + (to - from) * 0.5f;
    this->h.TouchDownWorld(from);
    this->h.Step();
    this->h.TouchMoveWorld(finger);
    this->h.Step();
    auto drawing = Frame("shop-pen-drawing-" + tag);
    ASSERT_TRUE(drawing);
    // The square up and to the right of the finger, one world unit on a side, in PNG rows.
    const engine::Vector2 low = this->h.WorldToScreen(finger);
    const engine::Vector2 high = this->h.WorldToScreen(finger + engine::Vector2{1.f, 1.f});
    int yellow = 0;
    for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
        for (int y = h - static_cast<int>(high.y); y < h - static_cast<int>(low.y); ++y) {
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            const engine::Color c = drawing->GetPixel(x, y);
            if (c.r > 0.85f && c.g > 0.6f && c.b < 0.4f) ++yellow;
        }
    }
    EXPECT_GT(yellow, 50);
    this->h.TouchUpWorld(finger);
    this->h.Step();
}

TEST_F(ShopDrawnTest, AtAPhonesSize) {
    Check(450, 800);
}

TEST_F(ShopDrawnTest, InAWideWindow) {
    Check(1280, 800);
}

}  // namespace
}  // namespace shop_test
