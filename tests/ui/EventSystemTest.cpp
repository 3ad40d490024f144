// Pointer delivery: what a tap reaches, in which order elements are hit, what blocks the pointer.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestScene.h"

using engine::Button;
using engine::RectLayout;
using engine::UiBuilder;
using engine::Vector2;
using ui_test::CenterOf;
using ui_test::UiScene;

namespace {

struct Clicks {
    int count = 0;
    void Watch(Button* b) {
        b->onClick += [this] { ++count; };
    }
};

TEST(EventSystemTest, ATapClicksOnceAndOnlyTheButtonUnderIt) {
    UiScene s;
    Button* a = UiBuilder::MakeButton(s.root(), "A", RectLayout::At({-200, 0}, {300, 150}), "A");
    Button* b = UiBuilder::MakeButton(s.root(), "B", RectLayout::At({200, 0}, {300, 150}), "B");
    Clicks ca, cb;
    ca.Watch(a);
    cb.Watch(b);
    s.h.Step();

    s.h.TouchDown(CenterOf(*a));
    s.h.Step();
    EXPECT_EQ(ca.count, 0) << "a click needs the release";
    EXPECT_TRUE(a->isPressed());
    s.h.TouchUp(CenterOf(*a));
    s.h.Step();
    EXPECT_EQ(ca.count, 1);
    EXPECT_EQ(cb.count, 0);
    EXPECT_FALSE(a->isPressed());

    s.Tap({540, 1700});  // empty canvas
    EXPECT_EQ(ca.count + cb.count, 1);
    // The label over the button does not take the tap from it.
    s.Tap(CenterOf(
        *b->gameObject().transform().Find("Text")->gameObject().GetComponent<engine::Text>()));
    EXPECT_EQ(cb.count, 1);
}

TEST(EventSystemTest, OverlappingElementsTheFrontOneTakesTheTap) {
    UiScene s;
    // Later siblings are drawn later, so they are in front.
    Button* back = UiBuilder::MakeButton(s.root(), "Back", RectLayout::At({0, 0}, {400, 400}));
    Button* front = UiBuilder::MakeButton(s.root(), "Front", RectLayout::At({100, 0}, {400, 400}));
    // A canvas with a higher sorting order lies in front of the main one.
    engine::Canvas* popup = UiBuilder::MakeCanvas("Popup", 10);
    Button* top =
        UiBuilder::MakeButton(&popup->transform(), "Top", RectLayout::At({-300, 0}, {400, 400}));
    // A canvas with a lower order lies behind the main one even though it was made last.
    engine::Canvas* under = UiBuilder::MakeCanvas("Under", -5);
    Button* below =
        UiBuilder::MakeButton(&under->transform(), "Below", RectLayout::At({0, 0}, {1080, 1920}));
    Clicks cBack, cFront, cTop, cBelow;
    cBack.Watch(back);
    cFront.Watch(front);
    cTop.Watch(top);
    cBelow.Watch(below);
    s.h.Step();

    const Vector2 centre{540, 960};
    s.Tap(centre + Vector2{50, 0});  // inside both siblings
    EXPECT_EQ(cFront.count, 1);
    EXPECT_EQ(cBack.count, 0);
    s.Tap(centre + Vector2{-150, 0});  // only the back sibling and the popup canvas
    EXPECT_EQ(cTop.count, 1);
    EXPECT_EQ(cBack.count, 0);
    s.Tap({30, 30});
    EXPECT_EQ(cBelow.count, 1) << "nothing above it there";

    const auto hits = engine::EventSystem::RaycastAll(centre + Vector2{50, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, &front->gameObject());
    EXPECT_EQ(hits[1].gameObject, &back->gameObject());
    EXPECT_EQ(hits[2].gameObject, &below->gameObject());

    // Moving the back one to the end of its siblings brings it to the front.
    back->transform().SetAsLastSibling();
    s.Tap(centre + Vector2{50, 0});
    EXPECT_EQ(cBack.count, 1);
    EXPECT_EQ(cFront.count, 1);
}

TEST(EventSystemTest, NestedCanvasOverridingSortingComesToTheFrontOfItsParentsSiblings) {
    UiScene s;
    Button* dimmed = UiBuilder::MakeButton(s.root(), "Layer", RectLayout::Fill(), "");
    Button* cover = UiBuilder::MakeButton(s.root(), "Cover", RectLayout::Fill(), "");
    Clicks cDimmed, cCover;
    cDimmed.Watch(dimmed);
    cCover.Watch(cover);
    s.h.Step();
    s.Tap({540, 960});
    EXPECT_EQ(cCover.count, 1);

    auto* own = dimmed->gameObject().AddComponent<engine::Canvas>();
    own->SetOverrideSorting(true);
    own->SetSortingOrder(100);
    s.h.Step();
    s.Tap({540, 960});
    EXPECT_EQ(cDimmed.count, 1) << "its own canvas at order 100 lies over the parent canvas";
    // Without override it is drawn with its parent again, in hierarchy order.
    own->SetOverrideSorting(false);
    s.Tap({540, 960});
    EXPECT_EQ(cCover.count, 2);
}

TEST(EventSystemTest, ADragThatLeavesTheButtonDoesNotClickNorDoesAPressThatStartsElsewhere) {
    UiScene s;
    Button* b = UiBuilder::MakeButton(s.root(), "B", RectLayout::At({0, 0}, {300, 150}));
    Clicks c;
    c.Watch(b);
    s.h.Step();
    const Vector2 at = CenterOf(*b);

    s.Drag(at, at + Vector2{0, 400});
    EXPECT_EQ(c.count, 0) << "released outside the button";
    EXPECT_FALSE(b->isPressed());

    s.Drag(at + Vector2{0, 400}, at);
    EXPECT_EQ(c.count, 0) << "pressed outside the button";

    s.Drag(at, at + Vector2{0, 400}, 2);
    s.Drag(at, at + Vector2{100, 20});  // a wobble that stays inside still clicks
    EXPECT_EQ(c.count, 1);
}

TEST(EventSystemTest, CanvasGroupsGateTheirSubtree) {
    UiScene s;
    Button* behind = UiBuilder::MakeButton(s.root(), "Behind", RectLayout::Fill());
    engine::RectTransform* panel = UiBuilder::MakeRect(s.root(), "Panel", RectLayout::Fill());
    auto* group = panel->gameObject().AddComponent<engine::CanvasGroup>();
    Button* inner =
        UiBuilder::MakeButton(&panel->transform(), "Inner", RectLayout::At({0, 0}, {400, 200}));
    Clicks cBehind, cInner;
    cBehind.Watch(behind);
    cInner.Watch(inner);
    s.h.Step();
    const Vector2 at = CenterOf(*inner);

    s.Tap(at);
    EXPECT_EQ(cInner.count, 1);

    group->SetInteractable(false);
    s.Tap(at);
    EXPECT_EQ(cInner.count, 1) << "not interactable";
    EXPECT_EQ(cBehind.count, 0) << "but it still covers what lies behind";
    EXPECT_FALSE(inner->IsInteractable());
    s.h.Step();
    EXPECT_EQ(inner->targetGraphic()->tint(), inner->disabledColor());

    group->SetBlocksRaycasts(false);
    s.Tap(at);
    EXPECT_EQ(cBehind.count, 1) << "the pointer passes through the group";
    EXPECT_EQ(cInner.count, 1);

    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    inner->SetInteractable(false);
    s.Tap(at);
    EXPECT_EQ(cInner.count + cBehind.count, 2) << "a disabled button swallows the tap";
}

TEST(EventSystemTest, PointerOverUiAnswersForRaycastTargetsOfActiveCanvasesOnly) {
    UiScene s;
    engine::Image* panel =
        UiBuilder::MakeImage(s.root(), "Panel", RectLayout::At({0, 700}, {1080, 300}));
    engine::Image* deco =
        UiBuilder::MakeImage(s.root(), "Deco", RectLayout::At({0, -700}, {1080, 300}));
    deco->SetRaycastTarget(false);
    s.h.Step();
    EXPECT_EQ(panel->gameObject().layer(), engine::LayerMask::NameToLayer("UI"));
    EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), engine::Layers::UI);
    EXPECT_EQ(engine::LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(engine::LayerMask::GetMask(9), 512);

    struct Case {
        Vector2 at;
        bool over;
    };
    for (const Case& c :
         {Case{{540, 1660}, true}, Case{{540, 260}, false}, Case{{540, 960}, false}}) {
        s.h.TouchDown(c.at);
        s.h.Step();
        EXPECT_EQ(engine::EventSystem::current()->IsPointerOverGameObject(), c.over)
            << c.at.x << "," << c.at.y;
        s.h.TouchUp(c.at);
        s.h.Step(2);
    }
    s.canvas->SetEnabled(false);
    s.h.TouchDown({540, 1660});
    s.h.Step();
    EXPECT_FALSE(s.events->IsPointerOverGameObject()) << "a disabled canvas is not there";
}

// What the game reads to tell its own touch targets from the UI: the layers under the pointer.
// An element built on a canvas is on the UI layer; one the game moves to a layer it named reports
// that layer instead, and where the two overlap the front one is the target and both are listed.
TEST(EventSystemTest, TheLayersUnderThePointerTellTheUiFromTheGamesOwnLayer) {
    UiScene s;
    ASSERT_TRUE(engine::LayerMask::SetLayerName(9, "Pieces"));
    const std::uint32_t ui = 1u << engine::LayerMask::NameToLayer("UI");
    const std::uint32_t pieces = 1u << 9;
    engine::Image* piece =
        UiBuilder::MakeImage(s.root(), "Piece", RectLayout::At({0, 0}, {600, 600}));
    piece->gameObject().SetLayer(9);
    engine::Image* panel =
        UiBuilder::MakeImage(s.root(), "Panel", RectLayout::At({300, 0}, {600, 300}));
    struct Case {
        Vector2 at;
        std::uint32_t layers;
        engine::GameObject* target;
    };
    for (const Case& c :
         {Case{{340, 960}, pieces, &piece->gameObject()},
          Case{{1000, 960}, ui, &panel->gameObject()},
          Case{{740, 960}, ui | pieces, &panel->gameObject()}, Case{{540, 200}, 0u, nullptr}}) {
        s.h.TouchDown(c.at);
        s.h.Step();
        EXPECT_EQ(s.events->PointerOverLayers(), c.layers) << c.at.x << "," << c.at.y;
        EXPECT_EQ(s.events->PointerTarget(), c.target) << c.at.x << "," << c.at.y;
        s.h.TouchUp(c.at);
        s.h.Step(2);
    }
}

TEST(EventSystemTest, OneFrameGivesOneAnswerWhateverChangesInIt) {
    UiScene s;
    engine::Image* panel =
        UiBuilder::MakeImage(s.root(), "Panel", RectLayout::At({0, 700}, {1080, 300}));
    panel->gameObject().SetActive(false);
    s.h.TouchDown({540, 1660});
    s.h.Step();
    EXPECT_FALSE(s.events->IsPointerOverGameObject());
    // The panel opens under the finger in the middle of the frame: every later question of
    // this frame still gets the frame's answer, so the board, the tap router and the UI agree.
    panel->gameObject().SetActive(true);
    EXPECT_FALSE(s.events->IsPointerOverGameObject());
    EXPECT_EQ(s.events->PointerTarget(), nullptr);
    s.h.Step();
    EXPECT_TRUE(s.events->IsPointerOverGameObject());
    EXPECT_EQ(s.events->PointerTarget(), &panel->gameObject());
    EXPECT_NE(s.events->PointerOverLayers() & (1u << engine::Layers::UI), 0u);
    // A target destroyed during the frame reads as gone, not as a dangling object.
    engine::Object::DestroyImmediate(&panel->gameObject());
    EXPECT_EQ(s.events->PointerTarget(), nullptr);
}

TEST(EventSystemTest, ButtonsDestroyedOrDisabledMidPressAreLeftAlone) {
    UiScene s;
    Button* b = UiBuilder::MakeButton(s.root(), "B", RectLayout::At({0, 0}, {300, 150}));
    Clicks c;
    c.Watch(b);
    s.h.Step();
    const Vector2 at = CenterOf(*b);
    s.h.TouchDown(at);
    s.h.Step();
    b->gameObject().SetActive(false);
    s.h.TouchUp(at);
    s.h.Step();
    EXPECT_EQ(c.count, 0);

    b->gameObject().SetActive(true);
    s.h.TouchDown(at);
    s.h.Step();
    engine::Object::Destroy(&b->gameObject());
    s.h.Step();
    s.h.TouchUp(at);
    s.h.Step();
    EXPECT_EQ(c.count, 0);
    EXPECT_FALSE(s.h.log().Contains(engine::LogLevel::Error, ""));
}

TEST(EventSystemTest, AFailingClickListenerIsLoggedAndTheNextTapStillWorks) {
    UiScene s;
    Button* b = UiBuilder::MakeButton(s.root(), "B", RectLayout::At({0, 0}, {300, 150}));
    int calls = 0;
    b->onClick += [&calls] {
        if (++calls == 1) throw std::runtime_error("listener failed");
    };
    s.h.Step();
    s.Tap(CenterOf(*b));
    EXPECT_TRUE(s.h.log().Contains(engine::LogLevel::Error,
                                   "'B' failed in OnPointerClick: listener failed"));
    s.Tap(CenterOf(*b));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(b->isPressed());
}

TEST(EventSystemTest, RowsClippedByAMaskCannotBeTapped) {
    UiScene s;
    engine::RectTransform* window =
        UiBuilder::MakeRect(s.root(), "Window", RectLayout::At({0, 0}, {400, 400}));
    window->gameObject().AddComponent<engine::RectMask2D>();
    Button* row =
        UiBuilder::MakeButton(&window->transform(), "Row", RectLayout::At({0, 300}, {400, 400}));
    Clicks c;
    c.Watch(row);
    s.h.Step();
    s.Tap({540, 960 + 250});  // inside the row, above the window
    EXPECT_EQ(c.count, 0);
    s.Tap({540, 960 + 150});  // inside both
    EXPECT_EQ(c.count, 1);
}

}  // namespace
