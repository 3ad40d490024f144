/*
 * Each template wraps a function that creates an object tree under the given parent, adds its
 * sprites, texts, colliders and particles, and then hands those parts to the owning script through
 * setters. Line passes the Segment template on to its PolyLine, so the two have to agree on the
 * line width. What is drawn over what follows from the order constants, with small offsets inside
 * a piece.
 */
#include "scenes/PuzzleTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "puzzle/BoardTile.h"
#include "puzzle/HandController.h"
#include "puzzle/PenController.h"
#include "puzzle/Piece.h"
#include "puzzle/PolyLine.h"
#include "shop/ThemeTint.h"
#include "ui/Icons.h"

namespace {

namespace Ui = Korvo::Strakka::Ui;

// Returns the renderer so that a caller can hand it to a script or, as the icon and the pen do,
// clear the sprite again while keeping colour and order.
engine::SpriteRenderer* AddSprite(engine::GameObject* go, const char* sprite, engine::Color color,
                                  int order) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::SpriteLibrary::Get(sprite));
    r->SetColor(color);
    r->SetSortingOrder(order);
    return r;
}

engine::GameObject* Child(engine::GameObject* parent, const char* name, float scale = 1.f,
                          engine::Vector3 at = {}) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalScale({scale, scale, 1.f});
    return go;
}

// The particle limit is four bursts' worth: a count of 14 allows 56 at once. Bursts in quick
// succession fit within it, while a looping emitter has to keep its lifetime within four
// intervals.
engine::ParticleSystem* AddBurst(engine::GameObject* parent, const char* name, int count,
                                 float speed, float lifetime, float size, int order) {
    engine::GameObject* go = Child(parent, name);
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->SetBurstCount(count);
    p->SetSpeed(speed);
    p->SetLifetime(lifetime);
    p->SetStartSize(size);
    p->SetFade(true);
    p->SetSortingOrder(order);
    p->SetMaxParticles(count * 4);
    return p;
}

}  // namespace

engine::Prefab PuzzleTemplates::Cell() {
    return engine::Prefab([](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Cell", parent);
        auto* face = AddSprite(go, "rounded", {1.f, 1.f, 1.f, 0.05f}, CELL_ORDER);
        engine::GameObject* borderObject = Child(go, "Border");
        auto* border = AddSprite(borderObject, "ring", {1.f, 1.f, 1.f, 0.08f}, CELL_ORDER + 1);
        // At 1.3 times the cell's size the glow reaches 0.15 past each edge, yet the collider
        // below keeps to the cell's own 1 by 1.
        engine::GameObject* highlight = Child(go, "Highlight", 1.3f);
        AddSprite(highlight, "glow", {1.f, 1.f, 1.f, 0.25f}, CELL_ORDER + 1);
        go->AddComponent<engine::BoxCollider2D>()->SetSize({1.f, 1.f});
        auto* cell = go->AddComponent<BoardTile>();
        cell->SetRenderers(face, border);
        cell->SetHighlightEffect(highlight);
        cell->SetOrder(1);
        return go;
    });
}

engine::Prefab PuzzleTemplates::Piece() {
    return engine::Prefab([](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Piece", parent);
        go->SetLayer(Korvo::Strakka::kPiecesLayer);
        // The soft disc the icon sits on, with a faint shadow ring.
        engine::GameObject* shadow = Child(go, "Shadow", 0.86f);
        AddSprite(shadow, "disc", {0.f, 0.f, 0.f, 0.22f}, PIECE_ORDER);
        engine::GameObject* disc = Child(go, "Disc", 0.74f);
        AddSprite(disc, "disc", {0.97f, 0.97f, 1.f, 1.f}, PIECE_ORDER);
        disc->AddComponent<Korvo::Strakka::ThemeTint>()->SetRole(
            Korvo::Strakka::ThemeTint::Role::Point);
        engine::GameObject* icon = Child(go, "Icon", 0.46f);
        auto* iconRenderer = AddSprite(icon, "dot", {0.22f, 0.25f, 0.33f, 1.f}, PIECE_ORDER + 1);
        // Drops the placeholder picture: a new piece has no icon until one is set on this
        // renderer, which keeps its colour and order.
        iconRenderer->SetSprite(nullptr);
        icon->AddComponent<Korvo::Strakka::ThemeTint>()->SetRole(
            Korvo::Strakka::ThemeTint::Role::PointIcon);

        // The stroke's end: a steady ring in the line colour around the disc.
        engine::GameObject* ring = Child(go, "EndRing", 1.04f);
        auto* ringRenderer = AddSprite(ring, "ring", {1.f, 1.f, 1.f, 1.f}, PIECE_ORDER + 1);
        ring->SetActive(false);

        // Hint numbers: light digits on a dark badge at the piece's upper right, above the
        // stroke and the piece, readable on any line colour.
        engine::GameObject* badge = Child(go, "NumberBadge", 0.44f, {0.36f, 0.36f, 0.f});
        AddSprite(badge, "disc", {0.1f, 0.11f, 0.16f, 0.92f}, PIECE_ORDER + 2);
        badge->SetActive(false);
        // A sibling of the badge, not its child: the badge's 0.44 scale would shrink the digits,
        // and switching the badge off would hide them too. Both use the same offset, so move them
        // together.
        engine::GameObject* label = Child(go, "Number", 1.f, {0.36f, 0.36f, 0.f});
        auto* text = label->AddComponent<engine::TextMesh>();
        text->SetCharacterSize(0.28f);
        text->SetColor({1.f, 0.95f, 0.75f, 1.f});
        text->SetSortingOrder(PIECE_ORDER + 3);

        auto* collider = go->AddComponent<engine::CircleCollider2D>();
        // The circle is 0.84 across, so pieces one unit apart leave a gap of 0.16 and no point
        // lies in two of them.
        collider->SetRadius(PIECE_TOUCH_RADIUS);

        // The leading :: is required, because inside this class the plain name Piece means the
        // method being defined.
        auto* piece = go->AddComponent<::Piece>();
        piece->SetRenderer(iconRenderer);
        piece->SetText(text);
        piece->SetNumberBadge(badge);
        piece->SetEndRing(ringRenderer);
        // The root, which carries the touch collider, is left out, and so are the particle
        // children. A new picture has to join this list to be a shake target.
        for (engine::GameObject* picture : {shadow, disc, icon, ring, badge, label}) {
            piece->AddShakeTarget(picture);
        }

        // The glow under the stroke's end: soft particles rising for as long as it lasts.
        engine::ParticleSystem* glow =
            AddBurst(go, "HighlightGlow", 2, 0.05f, 0.8f, 1.6f, PIECE_ORDER - 1);
        // Two particles every 0.2 s, each living 0.8 s, make 4 x 2 = 8 alive at a time, exactly
        // the limit AddBurst derives from a count of 2. A longer lifetime or a shorter interval
        // would run into it.
        glow->SetSprite(engine::SpriteLibrary::Get("glow"));
        glow->SetLooping(true);
        glow->SetBurstInterval(0.2f);
        piece->AddHighlightParticles(glow);
        piece->AddConnectParticles(
            AddBurst(go, "ConnectBurst", 14, 2.2f, 0.45f, 0.12f, PIECE_ORDER - 1));
        piece->AddHintParticles(AddBurst(go, "HintBurst", 8, 1.2f, 0.5f, 0.1f, PIECE_ORDER - 1));
        piece->AddCompleteParticles(
            AddBurst(go, "CompleteBurst", 24, 3.f, 0.8f, 0.16f, PIECE_ORDER - 1));
        return go;
    });
}

engine::Prefab PuzzleTemplates::Segment() {
    return engine::Prefab([](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Segment", parent);
        AddSprite(go, "white", {1.f, 1.f, 1.f, 1.f}, LINE_ORDER);
        for (const char* name : {"CapStart", "CapEnd"}) {
            AddSprite(Child(go, name, LINE_WIDTH), "disc", {1.f, 1.f, 1.f, 1.f}, LINE_ORDER);
        }
        return go;
    });
}

engine::Prefab PuzzleTemplates::Line() {
    return engine::Prefab([](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Line", parent);
        auto* line = go->AddComponent<PolyLine>();
        // Segment sizes its caps with this same constant; a different width here would leave caps
        // that stand out from the line or fall short of its edges.
        line->SetSegmentTemplate(Segment(), LINE_WIDTH);
        // The caps round the joints, so segments end exactly on their points.
        line->SetCapDistance(0.f);
        line->SetSortingOrder(LINE_ORDER);
        return go;
    });
}

engine::Prefab PuzzleTemplates::Pen() {
    return engine::Prefab([](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Pen", parent);
        go->transform().SetLocalScale({0.55f, 0.55f, 1.f});
        // An empty, fully transparent renderer: even an active pen stays unseen until it gets both
        // a sprite and a visible colour.
        AddSprite(go, "white", {0.f, 0.f, 0.f, 0.f}, PEN_ORDER)->SetSprite(nullptr);
        go->AddComponent<Korvo::Strakka::PenController>();
        go->SetActive(false);
        return go;
    });
}

engine::Prefab PuzzleTemplates::Hand() {
    return engine::Prefab([](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("Hand", parent);
        // A pointing hand from the icon font, its fingertip on the hand's position.
        engine::GameObject* glyph = Child(go, "Glyph", 1.f, {0.12f, -0.38f, 0.f});
        auto* text = glyph->AddComponent<engine::TextMesh>();
        text->SetFace(engine::FontFace::Icons);
        text->SetText(Ui::Icons::TouchApp);
        text->SetCharacterSize(0.9f);
        text->SetColor({1.f, 1.f, 1.f, 0.95f});
        text->SetSortingOrder(HAND_ORDER);
        go->AddComponent<Korvo::Strakka::HandController>();
        go->SetActive(false);
        return go;
    });
}
