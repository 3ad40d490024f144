#include "app/DemoScene.h"

#include <cmath>

#include "app/DemoTapTarget.h"
#include "core/LevelValidator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "puzzle/PiecesLayer.h"

namespace strakka_app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr int kPieceLayer = Korvo::Strakka::kPiecesLayer;
constexpr float kWorldWidth = 7.f;  // world units across the screen

engine::SpriteRenderer* AddSprite(const char* name, Vector2 at, const char* sprite, Color color,
                                  int order, Vector2 size, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition({at.x, at.y, 0});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::SpriteLibrary::Get(sprite));
    r->SetColor(color);
    r->SetSortingOrder(order);
    r->SetDrawSize(size);
    return r;
}

engine::TextMesh* AddText(const char* name, Vector2 at, const char* text, float size, Color color,
                          engine::FontFace face = engine::FontFace::Text) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    auto* t = go->AddComponent<engine::TextMesh>();
    t->SetText(text);
    t->SetCharacterSize(size);
    t->SetColor(color);
    t->SetFace(face);
    t->SetSortingOrder(20);
    return t;
}

// A round-capped line: one stretched segment and two discs.
void AddLine(engine::Transform* parent, Vector2 a, Vector2 b, float width, Color color) {
    // For a = (0, 0) and b = (3, 4) the segment is centred on (1.5, 2), is 5 long and turns by
    // atan2(4, 3), about 53 degrees; 180 / pi converts from radians. The discs are as wide as the
    // line, which rounds its ends.
    const Vector2 d = b - a;
    auto* seg =
        AddSprite("Segment", (a + b) * 0.5f, "white", color, 1, {d.Magnitude(), width}, parent);
    seg->transform().SetLocalRotation(std::atan2(d.y, d.x) * 180.f / 3.14159265f);
    AddSprite("Cap", a, "disc", color, 1, {width, width}, parent);
    AddSprite("Cap", b, "disc", color, 1, {width, width}, parent);
}

}  // namespace

void DemoScene::Build() {
    const float aspect = 9.f / 16.f;
    // 7 / 0.5625 gives 12.44 units of height, so half is about 6.22. The title and subtitle are
    // placed down from this top edge, the title at about 4.62.
    const float halfHeight = kWorldWidth / aspect * 0.5f;

    auto* cam = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(halfHeight);
    cam->SetBackgroundColor({0.16f, 0.18f, 0.27f, 1.f});

    // The theme gradient behind everything.
    auto gradient = engine::TextureFactory::LinearGradient({0.27f, 0.30f, 0.52f, 1.f},
                                                           {0.12f, 0.13f, 0.22f, 1.f},
                                                           engine::GradientDirection::Vertical);
    gradient->name = "DemoGradient";
    auto* bg = GameObject::Create("Background")->AddComponent<engine::SpriteRenderer>();
    bg->SetSprite(engine::Sprite::Create(gradient, 1.f));
    // Twice the width of a 9:16 view, so a wider window still has gradient at its sides, up to 14
    // units across.
    bg->SetDrawSize(Vector2{kWorldWidth * 2.f, halfHeight * 2.f});
    bg->SetSortingOrder(-100);

    AddText("Title", {0, halfHeight - 1.6f}, "Strakka", 0.9f, Color::White(),
            engine::FontFace::TextBold);
    AddText("Subtitle", {0, halfHeight - 2.5f}, "One stroke, every line once", 0.32f,
            {0.85f, 0.87f, 0.95f, 0.9f});

    // The piece icons on a ring, joined by lines like a figure to draw.
    GameObject* figure = GameObject::Create("Figure");
    const auto& icons = LevelValidator::KnownIcons();  // the game registered their sprites
    const float radius = 2.4f;
    const Color lineColor{1.f, 1.f, 1.f, 0.22f};
    const int n = static_cast<int>(icons.size());
    std::vector<Vector2> at(n);
    for (int i = 0; i < n; ++i) {
        // Angles start at 90 degrees and decrease, so the icons run clockwise from the top. With
        // ten of them the step is 36 degrees: icon 0 is at (0, 2.7) and icon 5 at (0, -2.1). The
        // added 0.3 puts the ring's centre on the tap disc.
        const float a = 3.14159265f * 0.5f - i * 2.f * 3.14159265f / n;
        at[i] = {radius * std::cos(a), radius * std::sin(a) + 0.3f};
    }
    // The remainder joins the last point back to the first, which closes the ring.
    for (int i = 0; i < n; ++i)
        AddLine(&figure->transform(), at[i], at[(i + 1) % n], 0.12f, lineColor);
    for (int i = 0; i < n; ++i) {
        // i / (n - 1) runs from 0 for the first icon to 1 for the last, so both end colours appear
        // in full. The division needs a list of at least two names.
        const Color tint =
            Color::Lerp({0.98f, 0.75f, 0.45f, 1.f}, {0.55f, 0.85f, 0.98f, 1.f}, i / float(n - 1));
        AddSprite("PieceBack", at[i], "disc", {1, 1, 1, 0.95f}, 2, {0.78f, 0.78f},
                  &figure->transform());
        auto* icon = AddSprite(icons[i].c_str(), at[i], icons[i].c_str(), tint, 3, {0.5f, 0.5f},
                               &figure->transform());
        icon->gameObject().SetLayer(kPieceLayer);
    }

    // The tap target in the middle, with a glow, a particle burst and a label.
    AddSprite("Glow", {0, 0.3f}, "glow", {1, 1, 1, 0.35f}, 4, {2.6f, 2.6f});
    auto* disc = AddSprite("Target", {0, 0.3f}, "disc", Color::White(), 5, {1.5f, 1.5f});
    disc->gameObject().SetLayer(kPieceLayer);
    // Half the disc's drawn size of 1.5, so the touch area matches what is seen. The icons share
    // its layer but are given no collider here.
    disc->gameObject().AddComponent<engine::CircleCollider2D>()->SetRadius(0.75f);
    auto* burst = GameObject::Create("Burst")->AddComponent<engine::ParticleSystem>();
    burst->transform().SetPosition({0, 0.3f, 0});
    burst->SetBurstCount(24);
    burst->SetSpeed(6.f);
    burst->SetLifetime(0.7f);
    burst->SetStartSize(0.18f);
    burst->SetSortingOrder(10);
    auto* label = AddText("TapLabel", {0, -3.6f}, "Taps: 0", 0.45f, Color::White());
    AddText("Hint", {0, -4.3f}, "Tap the disc", 0.3f, {0.85f, 0.87f, 0.95f, 0.8f});

    GameObject* audio = GameObject::Create("Audio");
    // Effects get a source of their own; the second one holds the looping music at its own volume.
    auto* sfx = audio->AddComponent<engine::AudioSource>();
    auto* music = audio->AddComponent<engine::AudioSource>();
    music->SetClip(engine::AudioLibrary::Get("MainTheme"));
    music->SetLoop(true);
    music->SetVolume(0.35f);
    music->SetPlayOnAwake(true);

    // Sits on the disc's own object, because a tap counts only if the collider hit belongs to the
    // object carrying this component. Wire() also recolours the disc, replacing the white given
    // above.
    auto* target = disc->gameObject().AddComponent<DemoTapTarget>();
    target->Wire(disc, burst, label, sfx);

    // A UI button over the world: resets the count.
    auto* canvas = engine::UiBuilder::MakeCanvas("Canvas");
    engine::UiBuilder::MakeEventSystem();
    auto* reset =
        engine::UiBuilder::MakeButton(&canvas->transform(), "ResetButton",
                                      engine::RectLayout::At({0, 110}, {320, 110}, {0.5f, 0.f}),
                                      "Reset", {0.95f, 0.95f, 1.f, 0.9f});
    reset->onClick += engine::Bind(target, &DemoTapTarget::Reset);
}

}  // namespace strakka_app
