/*
 * Builds cards that stand in for system dialogs, out of plain UI elements. A caller makes a layer,
 * puts a card on it, adds buttons and texts to the returned card, and in the end hands the layer
 * to Close, which removes the lot. Nothing is kept here between calls, so the caller holds the
 * layer. Where a layout's two anchors differ, its size is added to the parent's: a width of -80 on
 * a 900-unit card gives 820.
 */
#include "sdk/ServiceCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace sdk {

// `dim` has no effect on a layer that is not modal, since only a modal one gets the full-screen
// image.
engine::Canvas* ServiceCard::MakeLayer(const std::string& name, engine::Color dim, bool modal,
                                       int order) {
    engine::Canvas* canvas = engine::UiBuilder::MakeCanvas(name, order);
    engine::Object::DontDestroyOnLoad(&canvas->gameObject());
    // The dimming layer is a raycast target, so the board and buttons below see no touch.
    if (modal)
        engine::UiBuilder::MakeImage(&canvas->transform(), "Dim", engine::RectLayout::Fill(), dim);
    return canvas;
}

engine::RectTransform* ServiceCard::MakeCard(engine::Canvas* layer, engine::Vector2 size,
                                             const std::string& title, const std::string& body,
                                             bool sheet) {
    // A sheet is anchored and pivoted at the bottom centre, so its lower edge sits 30 units above
    // the screen's, whatever its height.
    const engine::RectLayout place =
        sheet ? engine::RectLayout{{0.5f, 0.f}, {0.5f, 0.f}, {0.f, 30.f}, size, {0.5f, 0.f}}
              : engine::RectLayout::At({0.f, 0.f}, size);
    // A clear hit area over the whole card, so touches on it never reach the game below.
    engine::Image* card =
        engine::UiBuilder::MakeImage(&layer->transform(), "Card", place, engine::Color::Clear());
    AddRoundedFill(&card->transform(), {0.97f, 0.97f, 0.98f, 1.f}, 56.f);
    engine::RectTransform* rect = card->rectTransform();
    engine::Text* heading = engine::UiBuilder::MakeText(
        &card->transform(), "Title",
        {{0.f, 1.f}, {1.f, 1.f}, {0.f, -40.f}, {-80.f, 110.f}, {0.5f, 1.f}}, title, 60.f,
        {0.13f, 0.14f, 0.18f, 1.f});
    heading->SetFont(engine::FontFace::TextBold);
    heading->SetRaycastTarget(false);
    if (!body.empty()) {
        // The box runs from 180 units above the card's bottom to 160 below its top. That clears
        // the title, which ends 150 below the top, and the buttons, which reach up to 165.
        engine::Text* text = engine::UiBuilder::MakeText(
            &card->transform(), "Body",
            {{0.f, 0.f}, {1.f, 1.f}, {0.f, 10.f}, {-100.f, -340.f}, {0.5f, 0.5f}}, body, 42.f,
            {0.25f, 0.27f, 0.32f, 1.f});
        text->SetRaycastTarget(false);
    }
    return rect;
}

void ServiceCard::AddRoundedFill(engine::Transform* parent, engine::Color color, float radius) {
    // Two crossing bands and a disc in each corner: corners stay round at any card size.
    auto part = [&](const char* name, const engine::RectLayout& at, engine::SpritePtr sprite) {
        engine::UiBuilder::MakeImage(parent, name, at, color, std::move(sprite))
            ->SetRaycastTarget(false);
    };
    const float d = radius * 2.f;
    // With a radius of 56 the band is full width and 112 shorter than the parent, the column full
    // height and 112 narrower; only the corner squares stay empty.
    part("Band", {{0.f, 0.f}, {1.f, 1.f}, {}, {0.f, -d}, {0.5f, 0.5f}}, nullptr);
    part("Column", {{0.f, 0.f}, {1.f, 1.f}, {}, {-d, 0.f}, {0.5f, 0.5f}}, nullptr);
    const engine::SpritePtr disc = engine::SpriteLibrary::Get("disc");
    const engine::Vector2 corners[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    for (const engine::Vector2& c : corners) {
        // Moves each disc one radius inwards: corner (1, 0) gets (-56, 56), so the disc touches
        // both edges.
        const engine::Vector2 offset{c.x == 0.f ? radius : -radius, c.y == 0.f ? radius : -radius};
        part("Corner", {c, c, offset, {d, d}, {0.5f, 0.5f}}, disc);
    }
}

engine::Button* ServiceCard::AddButton(engine::RectTransform* card, const std::string& name,
                                       const std::string& label, float x, float width,
                                       engine::Color color) {
    engine::Button* button = engine::UiBuilder::MakeButton(
        &card->transform(), name,
        {{0.5f, 0.f}, {0.5f, 0.f}, {x, 100.f}, {width, 130.f}, {0.5f, 0.5f}}, label, color);
    // A button without a child named Text keeps the look the builder gave it.
    if (engine::Transform* child = button->transform().Find("Text")) {
        if (auto* text = child->gameObject().GetComponent<engine::Text>()) {
            text->SetFontSize(44.f);
            text->SetColor(engine::Color::White());
            text->SetFont(engine::FontFace::TextBold);
        }
    }
    return button;
}

engine::Text* ServiceCard::AddText(engine::RectTransform* card, const std::string& name,
                                   const std::string& text, float y, float size,
                                   engine::Color color) {
    // The box is 1.6 times the font size high: 80 units for a size of 50.
    engine::Text* t = engine::UiBuilder::MakeText(
        &card->transform(), name,
        {{0.f, 0.5f}, {1.f, 0.5f}, {0.f, y}, {-80.f, size * 1.6f}, {0.5f, 0.5f}}, text, size,
        color);
    t->SetRaycastTarget(false);
    return t;
}

void ServiceCard::Close(const engine::Ref<engine::GameObject>& layer) {
    if (layer) engine::Object::Destroy(layer.get());
}

}  // namespace sdk
