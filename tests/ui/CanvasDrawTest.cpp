// What the canvases put on screen, through the headless backend's recording device.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestScene.h"

using engine::Color;
using engine::RectLayout;
using engine::UiBuilder;
using engine::Vector2;
using ui_test::CenterOf;
using ui_test::UiScene;

namespace {

// Renders small UI scenes through the headless device and checks the quads and texts it records:
// draw order, tints, clip rectangles, fill shares and text styles. Images are told apart by
// colour, and this helper turns the recorded quads into a list of tints in draw order, so one
// comparison covers both what was drawn and when. A change to the UI shows in the recording after
// the next Step, so the tests step before they read again. Expected pixels assume a 1080 by 1920
// screen with its centre at 540, 960, except where a test asks for another size.
std::vector<Color> Tints(const engine::NullRenderDevice& device) {
    std::vector<Color> out;
    for (const auto& q : device.quads()) out.push_back(q.tint);
    return out;
}

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1},
    kBlack{0, 0, 0, 1};

TEST(CanvasDrawTest, CanvasesBySortingOrderAndHierarchyOrderInside) {
    UiScene s;
    // Made before the other images but sorted at 5, so its red has to come last; drawing in
    // creation order would put it first.
    engine::Canvas* top = UiBuilder::MakeCanvas("Top", 5);
    UiBuilder::MakeImage(&top->transform(), "Red", RectLayout::At({0, 0}, {10, 10}), kRed);
    engine::Image* green =
        UiBuilder::MakeImage(s.root(), "Green", RectLayout::At({0, 0}, {10, 10}), kGreen);
    UiBuilder::MakeImage(&green->transform(), "Blue", RectLayout::At({0, 0}, {10, 10}), kBlue);
    UiBuilder::MakeImage(s.root(), "Grey", RectLayout::At({0, 0}, {10, 10}), kGrey);
    // This image and the disabled one below are red too, so drawing either by mistake would add a
    // second red to the list.
    UiBuilder::MakeImage(s.root(), "Hidden", RectLayout::At({0, 0}, {10, 10}), kRed)
        ->gameObject()
        .SetActive(false);
    UiBuilder::MakeImage(s.root(), "Off", RectLayout::At({0, 0}, {10, 10}), kRed)
        ->SetEnabled(false);
    engine::Canvas* back = UiBuilder::MakeCanvas("Back", -1);
    UiBuilder::MakeImage(&back->transform(), "Black", RectLayout::At({0, 0}, {10, 10}), kBlack);
    s.h.Step();
    // Canvases go by order: -1, the main one, then 5. Inside the main canvas a parent comes before
    // its children and they come before its next sibling, hence green, blue, grey.
    EXPECT_EQ(Tints(s.device()), (std::vector<Color>{kBlack, kGreen, kBlue, kGrey, kRed}));

    // A nested canvas with its own sorting draws after the top canvas once its order is higher.
    auto* own = green->gameObject().AddComponent<engine::Canvas>();
    own->SetOverrideSorting(true);
    // Order 6 beats the top canvas's 5. Blue is green's child, so it leaves the main canvas with
    // it and both move behind red in the list.
    own->SetSortingOrder(6);
    s.h.Step();
    EXPECT_EQ(Tints(s.device()), (std::vector<Color>{kBlack, kGrey, kRed, kGreen, kBlue}));
}

TEST(CanvasDrawTest, GroupAlphaMultipliesDownTheSubtreeAndButtonsShowTheirState) {
    UiScene s;
    engine::RectTransform* outer = UiBuilder::MakeRect(s.root(), "Outer", RectLayout::Fill());
    outer->gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    engine::RectTransform* inner =
        UiBuilder::MakeRect(&outer->transform(), "Inner", RectLayout::Fill());
    auto* innerGroup = inner->gameObject().AddComponent<engine::CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    // The label is empty and one quad is expected, so quads()[0] stands for the button's
    // background in the checks below.
    engine::Button* button =
        UiBuilder::MakeButton(&inner->transform(), "Button", RectLayout::At({0, 0}, {300, 100}), "",
                              Color{1, 1, 1, 0.8f});
    s.h.Step();
    ASSERT_EQ(s.device().quads().size(), 1u);
    // The button's own alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(s.device().quads()[0].tint.a, 0.8f * 0.25f);

    s.h.TouchDown(CenterOf(*button));
    s.h.Step();
    // The button's own red is 1 and group alpha leaves red alone, so this channel shows the
    // state's tint by itself.
    EXPECT_FLOAT_EQ(s.device().quads()[0].tint.r, button->pressedColor().r) << "pressed tint";
    s.h.TouchUp(CenterOf(*button));
    s.h.Step();
    EXPECT_FLOAT_EQ(s.device().quads()[0].tint.r, 1.f);

    button->SetInteractable(false);
    s.h.Step();
    // The disabled colour's alpha is one more factor on top of the groups; it does not replace
    // them.
    EXPECT_FLOAT_EQ(s.device().quads()[0].tint.a, 0.8f * 0.25f * button->disabledColor().a);

    // One zero in the chain is enough, though the outer group stays at 0.5. The quad is left out
    // of the recording, not recorded with alpha 0.
    innerGroup->SetAlpha(0.f);
    s.h.Step();
    EXPECT_TRUE(s.device().quads().empty()) << "a faded-out subtree draws nothing";
}

TEST(CanvasDrawTest, FilledImagesDrawTheirShareAndMasksClip) {
    UiScene s;
    engine::RectTransform* window =
        UiBuilder::MakeRect(s.root(), "Window", RectLayout::At({0, 0}, {400, 200}));
    window->gameObject().AddComponent<engine::RectMask2D>();
    engine::Image* bar = UiBuilder::MakeImage(&window->transform(), "Bar",
                                              RectLayout::At({0, 0}, {400, 50}), kGreen);
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillAmount(0.25f);
    // A sibling of the masked window, drawn after it, which shows whether the mask's clip leaks
    // into later graphics.
    UiBuilder::MakeImage(s.root(), "Outside", RectLayout::At({0, 500}, {50, 50}), kRed);
    s.h.Step();
    ASSERT_EQ(s.device().quads().size(), 2u);
    const auto& q = s.device().quads()[0];
    // The bar is 400 wide around x = 540, so it runs from 340 to 740; a quarter is 100 pixels,
    // ending at 440.
    EXPECT_FLOAT_EQ(q.corners[0].x, 340.f);
    EXPECT_FLOAT_EQ(q.corners[1].x, 440.f) << "a quarter of the bar, from the left";
    // The texture is cut by the same share as the shape, so a filled image is cropped, not
    // squeezed.
    EXPECT_FLOAT_EQ(q.uv.width, 0.25f);
    // The clip is the window's rectangle, not the bar's: 540 - 200 = 340 and 960 - 100 = 860.
    EXPECT_EQ(q.clip, (engine::Rect{340, 860, 400, 200}));
    EXPECT_EQ(s.device().quads()[1].clip, engine::Rect{}) << "the clip ends with the mask";

    bar->SetFillOrigin(engine::Image::FillOrigin::Right);
    bar->SetFillAmount(0.5f);
    s.h.Step();
    // Filled from the right, half of the bar covers 540 to 740, and its texture starts at the
    // middle.
    EXPECT_FLOAT_EQ(s.device().quads()[0].corners[0].x, 540.f);
    EXPECT_FLOAT_EQ(s.device().quads()[0].uv.x, 0.5f);
    bar->SetFillAmount(0.f);
    s.h.Step();
    // An empty fill adds no quad at all; the one left is the image outside the window.
    EXPECT_EQ(s.device().quads().size(), 1u);
}

// A long masked list draws only what reaches into its mask: graphics wholly outside are skipped
// (as the content moves they come and go), one that reaches in is drawn and clipped.
TEST(CanvasDrawTest, GraphicsWhollyOutsideTheirMaskAreNotDrawn) {
    UiScene s;
    engine::RectTransform* window =
        UiBuilder::MakeRect(s.root(), "Window", RectLayout::At({0, 0}, {400, 200}));
    window->gameObject().AddComponent<engine::RectMask2D>();
    engine::RectTransform* content =
        UiBuilder::MakeRect(&window->transform(), "Content", RectLayout::At({0, 0}, {400, 200}));
    UiBuilder::MakeImage(&content->transform(), "In", RectLayout::At({0, 0}, {100, 50}), kGreen);
    // The mask spans y 860 to 1060. This image spans 1045 to 1095, so 15 pixels reach in and it
    // has to be drawn; the next one spans 635 to 685 and misses the mask.
    UiBuilder::MakeImage(&content->transform(), "Edge", RectLayout::At({0, 110}, {100, 50}), kBlue);
    UiBuilder::MakeImage(&content->transform(), "Below", RectLayout::At({0, -300}, {100, 50}),
                         kRed);
    // A box of zero size has no area to overlap the mask with, so the skipping must go by its
    // position, or such labels would vanish.
    UiBuilder::MakeText(&content->transform(), "Label", RectLayout::At({0, 0}, {0, 0}), "1", 20,
                        kGrey);
    s.h.Step();
    EXPECT_EQ(Tints(s.device()), (std::vector<Color>{kGreen, kBlue})) << "the red one is off";
    EXPECT_EQ(s.device().texts().size(), 1u) << "a label of no size inside the mask is drawn";

    content->SetAnchoredPosition({0.f, 300.f});  // scrolled: the red one comes in, the rest go
    s.h.Step();
    // Moving up by 300 puts the red image at y 960, the middle of the mask, while the green, the
    // blue and the label land at 1260 or above.
    EXPECT_EQ(Tints(s.device()), (std::vector<Color>{kRed}));
    EXPECT_EQ(s.device().quads()[0].clip, (engine::Rect{340, 860, 400, 200}));
    EXPECT_TRUE(s.device().texts().empty());

    // A row that promises to keep its children near it is skipped whole once its area is out
    // of view, even a child that strays further out (and would show); without the promise that
    // child is drawn.
    content->SetAnchoredPosition({0.f, 0.f});
    // The row spans y 735 to 785, below the mask, but its child sits 200 higher at 960, in plain
    // view.
    engine::RectTransform* row =
        UiBuilder::MakeRect(&content->transform(), "Row", RectLayout::At({0, -200}, {100, 50}));
    UiBuilder::MakeImage(&row->transform(), "Stray", RectLayout::At({0, 200}, {20, 20}), kGrey);
    s.h.Step();
    EXPECT_EQ(Tints(s.device()), (std::vector<Color>{kGreen, kBlue, kGrey}));
    // Nothing moves here; the promise alone lets the row's area decide for the child, so the grey
    // image goes although it lies in view.
    row->SetChildrenWithin(0.25f);
    s.h.Step();
    EXPECT_EQ(Tints(s.device()), (std::vector<Color>{kGreen, kBlue}));
    content->SetAnchoredPosition({0.f, 100.f});  // the row reaches into view: all of it is seen
    s.h.Step();
    // Moved up by 100, the row spans 835 to 885 and crosses the mask's lower edge at 860. Green
    // still reaches in from 1035, while blue now starts at 1145 and is out.
    EXPECT_EQ(Tints(s.device()), (std::vector<Color>{kGreen, kGrey}));
}

TEST(CanvasDrawTest, TextIsLaidOutInItsBoxAtTheCanvasScale) {
    UiScene s(450, 800);
    // The box is anchored to the top edge across the full width: its centre is 100 units down and
    // it is 200 high, so it covers the top 200 units.
    engine::Text* title =
        UiBuilder::MakeText(s.root(), "Title", {{0, 1}, {1, 1}, {0, -100}, {0, 200}, {0.5f, 0.5f}},
                            "level 12", 96, kBlack, engine::TextAnchor::UpperLeft);
    title->SetFont(engine::FontFace::TextBold);
    s.h.Step();
    const auto texts = s.device().FindTexts("level 12");
    ASSERT_EQ(texts.size(), 1u);
    // The canvas is laid out 1080 units wide, so 450 pixels give a scale of about 0.417: the 96
    // unit font becomes 40 pixels and the box's lower edge lies at 800 - 83.3 = 716.7.
    const float k = 450.f / 1080.f;
    EXPECT_NEAR(texts[0]->style.pixelSize, 96 * k, 1e-3f);
    EXPECT_EQ(texts[0]->style.align, engine::TextAlign::Left);
    EXPECT_EQ(texts[0]->style.valign, engine::TextVAlign::Top);
    EXPECT_EQ(texts[0]->style.face, engine::FontFace::TextBold);
    EXPECT_NEAR(texts[0]->box.y, 800 - 200 * k, 1e-3f);
    EXPECT_NEAR(texts[0]->box.width, 450.f, 1e-3f);
}

}  // namespace
