#include "scenes/MenuTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "screens/LevelTileUI.h"
#include "screens/TilePulse.h"
#include "ui/Buttons.h"
#include "ui/Icons.h"
#include "ui/Labels.h"
#include "ui/Palette.h"

namespace Korvo::Strakka {
namespace {

using engine::Color;
using engine::RectLayout;
using Ui::Icons;
using Ui::Labels;
using Ui::Palette;

engine::Image* Fill(engine::Transform* parent, const char* name, const RectLayout& layout,
                    Color color, const char* sprite) {
    engine::Image* image = engine::UiBuilder::MakeImage(parent, name, layout, color,
                                                        engine::SpriteLibrary::Get(sprite));
    image->SetRaycastTarget(false);
    return image;
}

// A small white disc in the top-right corner with a check in `tint`.
void CheckBadge(engine::Transform* parent, Color tint) {
    engine::Image* badge =
        Fill(parent, "Check", RectLayout::At({52.f, 52.f}, {58.f, 58.f}), Color::White(), "disc");
    Labels::Icon(&badge->transform(), "Icon", RectLayout::Fill(), Icons::Check, 44.f, tint);
}

struct Parts {
    engine::Button* button = nullptr;
    LevelTileUI* tile = nullptr;
};

// The tile's button and component; `shape` is its face sprite.
Parts Tile(engine::Transform* parent, const char* name, const char* shape, Color face) {
    Parts p;
    p.button = Ui::Buttons::Make(
        parent, name, RectLayout::At({}, {MenuTemplates::kTileSize, MenuTemplates::kTileSize}),
        face, engine::SpriteLibrary::Get(shape));
    p.tile = p.button->gameObject().AddComponent<LevelTileUI>();
    // Its marks and labels (and the next tile's breathing face) stay near its square: a tile
    // scrolled out of the list's view is skipped whole.
    p.button->GetComponent<engine::RectTransform>()->SetChildrenWithin(0.25f);
    return p;
}

engine::Text* Number(Parts& p, float size) {
    engine::Text* shadow = engine::UiBuilder::MakeText(&p.button->transform(), "NumberShadow",
                                                       RectLayout::At({3.f, -4.f}, {150.f, 100.f}),
                                                       "", size, {0.f, 0.f, 0.f, 0.3f});
    engine::Text* number =
        engine::UiBuilder::MakeText(&p.button->transform(), "Number",
                                    RectLayout::At({}, {150.f, 100.f}), "", size, Color::White());
    for (engine::Text* t : {shadow, number}) {
        t->SetFont(engine::FontFace::TextBold);
        t->SetWrap(false);
        t->SetRaycastTarget(false);
    }
    p.tile->_lvlTxts = {engine::Ref<engine::Text>(shadow), engine::Ref<engine::Text>(number)};
    return number;
}

// The solved figure's picture, in the solved look over its face and under its check badge,
// above the row of stars at the tile's foot.
void Thumbnail(Parts& p, engine::GameObject* done) {
    engine::Image* picture = engine::UiBuilder::MakeImage(&done->transform(), "Thumbnail",
                                                          RectLayout::At({0.f, 14.f}, {98.f, 98.f}),
                                                          Color::White(), nullptr);
    picture->SetRaycastTarget(false);
    picture->transform().SetSiblingIndex(1);
    picture->gameObject().SetActive(false);
    p.tile->_thumbnail = picture;
}

// A dark veil over the number with a small lock in the lower-right corner, below the digits
// so that it never covers the last one.
engine::GameObject* Lock(Parts& p, const char* shape) {
    engine::Image* veil = Fill(&p.button->transform(), "Lock", RectLayout::Fill(),
                               {0.05f, 0.06f, 0.12f, 0.5f}, shape);
    Labels::Icon(&veil->transform(), "Icon", RectLayout::At({52.f, -54.f}, {40.f, 40.f}),
                 Icons::Lock, 32.f, {1.f, 1.f, 1.f, 0.85f});
    return &veil->gameObject();
}

// Three small stars under the number: the best result of a solved level.
void Stars(Parts& p) {
    for (int i = 0; i < 3; ++i) {
        engine::Text* star = Labels::Icon(
            &p.button->transform(), "Star" + std::to_string(i + 1),
            RectLayout::At({(static_cast<float>(i) - 1.f) * 34.f, -50.f}, {36.f, 36.f}),
            Icons::Star, 32.f, Palette::Gold);
        star->gameObject().SetActive(false);
        p.tile->_starTxts.emplace_back(star);
    }
}

}  // namespace

engine::Prefab MenuTemplates::LevelTile() {
    return engine::Prefab([](engine::Transform* parent) {
        Parts p = Tile(parent, "LevelTile", "rounded", {1.f, 1.f, 1.f, 0.14f});
        engine::Transform* t = &p.button->transform();
        // The next level: a coral face that breathes, with a soft halo.
        engine::RectTransform* next =
            engine::UiBuilder::MakeRect(t, "Continue", RectLayout::Fill());
        Fill(&next->transform(), "Halo", RectLayout::Fill(-34.f), {1.f, 0.55f, 0.6f, 0.55f},
             "glow");
        Fill(&next->transform(), "Face", RectLayout::Fill(), {0.84f, 0.25f, 0.35f, 1.f}, "rounded");
        next->gameObject().AddComponent<Menu::TilePulse>();
        // Solved: a deep teal face with a check badge and the stars earned.
        engine::RectTransform* done =
            engine::UiBuilder::MakeRect(t, "Complete", RectLayout::Fill());
        Fill(&done->transform(), "Face", RectLayout::Fill(), {0.05f, 0.42f, 0.38f, 1.f}, "rounded");
        CheckBadge(&done->transform(), {0.05f, 0.42f, 0.38f, 1.f});
        Number(p, 64.f);
        Thumbnail(p, &done->gameObject());
        Stars(p);
        engine::GameObject* lock = Lock(p, "rounded");
        p.tile->_continueEffect = &next->gameObject();
        p.tile->_completeEffect = &done->gameObject();
        p.tile->_lockEffect = lock;
        return &p.button->gameObject();
    });
}

engine::Prefab MenuTemplates::SpecialTile() {
    return engine::Prefab([](engine::Transform* parent) {
        Parts p = Tile(parent, "SpecialTile", "disc", {0.42f, 0.24f, 0.78f, 1.f});
        engine::Transform* t = &p.button->transform();
        Fill(t, "Ring", RectLayout::Fill(-4.f), {1.f, 0.82f, 0.3f, 1.f}, "ring");
        // A faint star behind the number: faint enough that the white number reads on it.
        Labels::Icon(t, "Star", RectLayout::Fill(), Icons::Star, 130.f,
                     Palette::Gold.WithAlpha(0.2f));
        engine::RectTransform* next =
            engine::UiBuilder::MakeRect(t, "Continue", RectLayout::Fill());
        Fill(&next->transform(), "Halo", RectLayout::Fill(-40.f), {1.f, 0.8f, 0.35f, 0.6f}, "glow");
        // The disc again over the halo's middle: the glow stays around the tile, not under
        // its number.
        Fill(&next->transform(), "Face", RectLayout::Fill(), {0.42f, 0.24f, 0.78f, 1.f}, "disc");
        next->gameObject().AddComponent<Menu::TilePulse>();
        next->transform().SetSiblingIndex(0);
        engine::RectTransform* done =
            engine::UiBuilder::MakeRect(t, "Complete", RectLayout::Fill());
        // Solved: a deep amber disc, dark enough for the white number.
        Fill(&done->transform(), "Gold", RectLayout::Fill(), {0.6f, 0.36f, 0.02f, 1.f}, "disc");
        Number(p, 56.f);
        Thumbnail(p, &done->gameObject());
        engine::GameObject* lock = Lock(p, "disc");
        CheckBadge(&done->transform(), {0.85f, 0.55f, 0.1f, 1.f});
        p.tile->_continueEffect = &next->gameObject();
        p.tile->_completeEffect = &done->gameObject();
        p.tile->_lockEffect = lock;
        return &p.button->gameObject();
    });
}

}  // namespace Korvo::Strakka
