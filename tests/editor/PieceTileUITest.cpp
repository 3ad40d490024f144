// The editor's clickable piece tile: a click raises Clicked with the tile, and Selected shows or
// hides its selection mark.
#include <gtest/gtest.h>

#include "editor/PieceTileUI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/TestHarness.h"

namespace {

TEST(PieceTileUITest, AClickRaisesClickedWithTheTileAndSelectedTogglesItsMark) {
    testing_support::TestHarness h(450, 800);
    engine::UiBuilder::MakeEventSystem();
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas();
    engine::Image* face = engine::UiBuilder::MakeImage(&canvas->transform(), "Tile",
                                                       engine::RectLayout::At({}, {300.f, 300.f}));
    engine::Image* mark =
        engine::UiBuilder::MakeImage(&face->transform(), "Selected", engine::RectLayout::Fill());
    // The mark fills the whole face and lies over it. Taking it out of hit tests lets the tap land
    // on the tile beneath.
    mark->SetRaycastTarget(false);
    auto* tile = face->gameObject().AddComponent<Korvo::Strakka::LevelEditor::PieceTileUI>();
    tile->SetSelectedEffect(&mark->gameObject());
    // Starts as null, so the comparison after the tap proves both that the handler ran and that it
    // was given this very tile.
    Korvo::Strakka::LevelEditor::PieceTileUI* clicked = nullptr;
    tile->Clicked += [&clicked](Korvo::Strakka::LevelEditor::PieceTileUI* t) { clicked = t; };
    h.Step();

    h.Tap(face->GetComponent<engine::RectTransform>()->ScreenBounds().Center());
    EXPECT_EQ(clicked, tile);
    // The mark's own active flag is checked in both directions, because SetSelected works through
    // the object handed to SetSelectedEffect. Going on and then off also shows that the second
    // call undoes the first.
    tile->SetSelected(true);
    EXPECT_TRUE(mark->gameObject().activeSelf());
    tile->SetSelected(false);
    EXPECT_FALSE(mark->gameObject().activeSelf());
    EXPECT_FALSE(tile->Selected());
}

}  // namespace
