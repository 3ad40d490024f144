// Layout of rectangles against the canvas: anchors, pivots, offsets and the canvas scale at the
// reference size and at the default window size.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "tests/ui/UiTestScene.h"

using engine::Rect;
using engine::RectLayout;
using engine::UiBuilder;
using engine::Vector2;
using ui_test::UiScene;

namespace {

// Checks where laid-out rectangles end up on screen, comparing them field by field with a
// tolerance of 0.01. The parameterised test runs one table of layouts at two window sizes,
// multiplying the expected pixels by the canvas scale, then nests and scales a panel. The other
// two cover the scale formula with a resize, and edits to offsets and size. Each scene is read
// with no frame stepped in between, so the layout has to be current at the moment of the query. y
// grows upwards throughout.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

struct WindowSize {
    int width, height;
};

class RectLayoutTest : public ::testing::TestWithParam<WindowSize> {};

TEST_P(RectLayoutTest, AnchorsPivotsAndOffsetsLandWhereTheReferenceLayoutPutsThem) {
    const WindowSize size = GetParam();
    UiScene s(size.width, size.height);
    const float W = static_cast<float>(size.width), H = static_cast<float>(size.height);
    const float k = W / 1080.f;  // portrait 9:16: width and height agree
    EXPECT_NEAR(s.canvas->scaleFactor(), k, 1e-5f);
    ExpectRect(s.canvas->rectTransform()->rect(), {-540.f, -960.f, 1080.f, 1920.f},
               "the canvas is the reference size in its own units");

    struct Case {
        const char* name;
        RectLayout layout;
        Rect screen;  // at the reference size; scaled by k below
    };
    // Written out in full, a layout is anchor min, anchor max, position, size, pivot. In the
    // top-right case the pivot sits 20 in from the canvas corner, so x = 1080 - 20 - 200 = 860 and
    // y = 1920 - 20 - 100 = 1800. Where the anchors are apart the size is added to their span: the
    // bottom strip asks for width 0 and comes out 1080 wide.
    const Case cases[] = {
        {"centred", RectLayout::At({0, 0}, {300, 150}), {390, 885, 300, 150}},
        {"offset from centre", RectLayout::At({100, -200}, {300, 150}), {490, 685, 300, 150}},
        {"top-right corner",
         {{1, 1}, {1, 1}, {-20, -20}, {200, 100}, {1, 1}},
         {860, 1800, 200, 100}},
        {"bottom strip", {{0, 0}, {1, 0}, {0, 0}, {0, 200}, {0.5f, 0}}, {0, 0, 1080, 200}},
        {"filled with inset", RectLayout::Fill(50), {50, 50, 980, 1820}},
        {"upper half", RectLayout::Anchored({0, 0.5f}, {1, 1}), {0, 960, 1080, 960}},
    };
    for (const Case& c : cases) {
        engine::Image* img = UiBuilder::MakeImage(s.root(), c.name, c.layout);
        const Rect want{c.screen.x * k, c.screen.y * k, c.screen.width * k, c.screen.height * k};
        ExpectRect(img->rectTransform()->ScreenBounds(), want, c.name);
    }

    // A child laid out inside a panel follows the panel.
    engine::RectTransform* panel =
        UiBuilder::MakeRect(s.root(), "Panel", RectLayout::At({0, 0}, {600, 400}));
    // The anchors span the left half of the 600x400 panel, 300x400, and the negative size takes
    // off 20 and 40, leaving 280x360. The panel's corner is at (240, 760) and the pivot lies 10 to
    // its right, hence x = 250.
    engine::RectTransform* child = UiBuilder::MakeRect(
        &panel->transform(), "Child", {{0, 0}, {0.5f, 1}, {10, 0}, {-20, -40}, {0, 0}});
    ExpectRect(child->ScreenBounds(), {250 * k, 760 * k, 280 * k, 360 * k}, "child");
    EXPECT_NEAR(child->rect().width, 280.f, 0.01f) << "rect() is in canvas units";

    // The object's scale shrinks it about its pivot (the popups open from zero scale).
    panel->transform().SetLocalScale({0.5f, 0.5f, 1.f});
    ExpectRect(panel->ScreenBounds(), {390 * k, 860 * k, 300 * k, 200 * k}, "scaled panel");
    // The halved panel reaches 150 units either side of the centre, so 140 is inside and 160
    // outside.
    EXPECT_TRUE(panel->ContainsScreenPoint({W / 2 + 140 * k, H / 2}));
    EXPECT_FALSE(panel->ContainsScreenPoint({W / 2 + 160 * k, H / 2}));
    panel->transform().SetLocalScale({0.f, 0.f, 1.f});
    EXPECT_FALSE(panel->ContainsScreenPoint({W / 2, H / 2})) << "nothing is hit at zero scale";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, RectLayoutTest,
                         ::testing::Values(WindowSize{1080, 1920}, WindowSize{450, 800}));

TEST(CanvasScalerTest, MatchBlendsWidthAndHeightForOtherAspects) {
    struct Case {
        Vector2 screen;
        float match, scale;
    };
    // At 1080x1080 the width ratio is 1 and the height ratio 0.5625. A match of 0.5 gives 0.75,
    // their geometric mean, where a plain average would give 0.78125.
    const Case cases[] = {
        {{450, 800}, 0.f, 450.f / 1080.f},
        {{450, 800}, 1.f, 800.f / 1920.f},
        {{1080, 1080}, 0.f, 1.f},
        {{1080, 1080}, 1.f, 0.5625f},
        {{1080, 1080}, 0.5f, 0.75f},
        {{2160, 3840}, 0.5f, 2.f},
        {{0, 800}, 0.5f, 1.f},  // a minimised window has no size: no scale
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::CanvasScaler::ScaleFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;

    // A square window matched on height: the canvas is wider than the reference.
    UiScene s(1080, 1080);
    // Matched on height the scale is 1080 / 1920 = 0.5625, so 1080 pixels of width make 1920
    // canvas units and the bar's 100 units make 56.25 pixels.
    s.canvas->GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1.f);
    ExpectRect(s.canvas->rectTransform()->rect(), {-960.f, -960.f, 1920.f, 1920.f}, "canvas");
    engine::Image* bar =
        UiBuilder::MakeImage(s.root(), "Bar", {{0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1}});
    ExpectRect(bar->rectTransform()->ScreenBounds(), {0, 1080 - 56.25f, 1080, 56.25f}, "top bar");

    // Resizing the window re-lays the UI out on the next query.
    s.h.engine().SetScreenSize(450, 800);
    ExpectRect(bar->rectTransform()->ScreenBounds(),
               {0, 800 - 100 * 800.f / 1920.f, 450, 100 * 800.f / 1920.f}, "after resize");
}

TEST(RectTransformTest, OffsetsAndSizeKeepTheOtherEdgesWhereTheyWere) {
    UiScene s;
    engine::RectTransform* rt =
        UiBuilder::MakeRect(s.root(), "R", RectLayout::At({0, 0}, {200, 100}));
    // The offsets count from the canvas corners: the width is 1080 - 10 - 30 = 1040 and the height
    // 1920 - 20 - 40 = 1860.
    rt->Stretch({10, 20}, {-30, -40});
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    ExpectRect(rt->ScreenBounds(), {10, 20, 1040, 1860}, "stretched");

    // The right edge stays at 1080 - 30 = 1050, so the width drops from 1040 to 950.
    rt->SetOffsetMin({100, 20});  // move the left edge only
    ExpectRect(rt->ScreenBounds(), {100, 20, 950, 1860}, "left edge moved");
    // Axis 1 is the vertical one.
    rt->SetSizeWithCurrentAnchors(1, 500);
    EXPECT_NEAR(rt->rect().height, 500.f, 0.01f);

    Vector2 world[4];
    rt->GetWorldCorners(world);  // bottom-left, top-left, top-right, bottom-right
    const Rect b = rt->ScreenBounds();
    EXPECT_EQ(world[0], b.Min());
    EXPECT_EQ(world[2], b.Max());
    EXPECT_EQ(world[1], Vector2(b.x, b.y + b.height));
}

}  // namespace
