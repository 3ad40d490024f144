/*
 * Builds a popup's card in two stages, with the popup's component added in between by Make. Root
 * creates the full-screen object with its canvas and animator; AddFace then puts the shadow, card,
 * badge and texts on it and sets `card`. CloseButton and TwoButtons attach to `card`, so they need
 * AddFace to have run. Positions are measured from the card's centre with y up, so they follow
 * `height`.
 */
#include "screens/PopupCard.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "screens/CardFit.h"
#include "screens/Popup.h"
#include "ui/Buttons.h"
#include "ui/Labels.h"
#include "ui/Palette.h"
#include "ui/Rounded.h"

namespace Korvo::Strakka {
namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vector2;
using Ui::Palette;

constexpr float kBadge = 200.f;

}  // namespace

PopupCard PopupCard::Root(engine::Transform* parent, const std::string& name, float height) {
    PopupCard c;
    c.height = height;
    engine::RectTransform* root = engine::UiBuilder::MakeRect(parent, name, RectLayout::Fill());
    c.root = &root->gameObject();
    auto* canvas = c.root->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI");
    // The dimming layer has this same order; Popup enables this canvas again after adding the
    // layer, which is what draws the popup on top.
    canvas->SetSortingOrder(Korvo::Popup::BACKGROUND_ORDER);
    auto* animator = c.root->AddComponent<engine::Animator>();
    // Popup::Close looks for the state name "Open" and plays "Close", so both names must match
    // there. The closing clip's 0.2 seconds also have to fit within Popup::destroyTime, 0.3 by
    // default.
    animator->AddState("Open", engine::AnimationClip::Scale("Open", OPEN_SECONDS, {0, 0, 0},
                                                            {1, 1, 1}, engine::Ease::OutBack));
    animator->AddState("Close", engine::AnimationClip::Scale("Close", CLOSE_SECONDS, {1, 1, 1},
                                                             {0, 0, 0}, engine::Ease::InQuad));
    animator->SetDefaultState("Open");
    return c;
}

void PopupCard::AddFace(Ui::Glyph glyph, Color accent, const std::string& title,
                        const std::string& body) {
    engine::Transform* rootT = &root->transform();
    const Vector2 size{WIDTH, height};
    // Made before the card so that it lies behind it. Being 16 units larger and 14 lower, it shows
    // 8 units at each side and 22 below, and its top edge stays hidden 6 units under the card's.
    engine::Image* shadow = engine::UiBuilder::MakeImage(
        rootT, "Shadow", RectLayout::At({0.f, -14.f}, size + Vector2{16.f, 16.f}),
        {0.f, 0.f, 0.f, 0.22f}, Ui::Rounded::Rect(size + Vector2{16.f, 16.f}, 64.f));
    shadow->SetRaycastTarget(false);
    engine::Image* face =
        engine::UiBuilder::MakeImage(rootT, "Card", RectLayout::At({0.f, 0.f}, size), Palette::Card,
                                     Ui::Rounded::Rect(size, 56.f));
    card = &face->transform();
    root->AddComponent<CardFit>()->Wire({shadow->rectTransform(), face->rectTransform()}, size);

    const float top = height * 0.5f;
    // Centred on the card's top edge, so half of its 200 units stands out above the card.
    engine::Image* badge =
        engine::UiBuilder::MakeImage(card, "Badge", RectLayout::At({0.f, top}, {kBadge, kBadge}),
                                     accent, engine::SpriteLibrary::Get("disc"));
    badge->SetRaycastTarget(false);
    Ui::Labels::Icon(&badge->transform(), "Icon", RectLayout::Fill(), glyph, 118.f, Color::White());
    Ui::Labels::Text(card, "Title", RectLayout::At({0.f, top - 170.f}, {WIDTH - 120.f, 90.f}),
                     title, {66.f, Palette::Title, engine::FontFace::TextBold});
    // The body's box ends 380 units below the card's top and the bottom row's buttons begin 195
    // above its bottom, so a card with both needs a height of at least 575 to keep them apart.
    if (!body.empty()) {
        Ui::Labels::Text(card, "Body", RectLayout::At({0.f, top - 300.f}, {WIDTH - 140.f, 160.f}),
                         body, {44.f, Palette::Body});
    }
}

engine::Button* PopupCard::CloseButton() const {
    // The button's centre is 80 units in from both edges and its half size is 50, which leaves a
    // margin of 30.
    const Vector2 at{WIDTH * 0.5f - 80.f, height * 0.5f - 80.f};
    return Ui::Buttons::Dismissing(
        Ui::Buttons::Round(card, "CloseButton", RectLayout::At(at, {100.f, 100.f}),
                           Ui::Icons::Close, 60.f, Palette::Quiet, Palette::Body));
}

Vector2 PopupCard::BottomRow() const {
    // Measured up from the bottom edge: a card 680 high gives y = -340 + 130 = -210.
    return {0.f, -height * 0.5f + 130.f};
}

PopupCard::Choice PopupCard::TwoButtons(const char* dismissName, const std::string& dismissText,
                                        const Ui::Glyph* dismissGlyph, const char* actName,
                                        const std::string& actText, Color actColor,
                                        const Ui::Glyph* actGlyph) const {
    // Centres at -185 and 185 with buttons 340 wide leave a gap of 30 between them and 75 to each
    // side of the card. The buttons come back without the popup's handlers, which the caller adds
    // to onClick.
    const Vector2 row = BottomRow();
    Choice choice;
    choice.dismiss = Ui::Buttons::Dismissing(
        Ui::Buttons::Labelled(card, dismissName, row + Vector2{-185.f, 0.f}, HALF, dismissText,
                              Palette::Quiet, Palette::Body, dismissGlyph));
    choice.act = Ui::Buttons::Labelled(card, actName, row + Vector2{185.f, 0.f}, HALF, actText,
                                       actColor, Color::White(), actGlyph);
    return choice;
}

}  // namespace Korvo::Strakka
