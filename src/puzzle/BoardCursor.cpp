#include "puzzle/BoardCursor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyboardFocus.h"
#include "puzzle/GameBoard.h"

namespace Korvo::Strakka {
namespace {

constexpr engine::Color kRingColor{1.f, 0.82f, 0.25f, 1.f};
// The ring's size against the piece it sits on.
constexpr float kRingScale = 1.45f;

}  // namespace

void BoardCursor::Wire(GameBoard* board, engine::KeyboardFocus* focus) {
    board_ = board;
    focus_ = focus;
    if (focus) focus->SetArrowsElsewhere([this] { return Reachable(); });
}

void BoardCursor::Awake() {
    auto* ring = gameObject().AddComponent<engine::SpriteRenderer>();
    ring->SetSprite(engine::SpriteLibrary::Get("ring"));
    ring->SetColor(kRingColor);
    ring->SetSortingOrder(CURSOR_ORDER);
    ring->SetEnabled(false);
    ring_ = ring;
}

engine::Vector2 BoardCursor::WorldOf(int point) const {
    const Piece* piece = board_ ? board_->PieceOfPoint(point) : nullptr;
    if (!piece) return {};
    const engine::Vector3 p = piece->transform().position();
    return {p.x, p.y};
}

bool BoardCursor::Active() const {
    return Reachable() && !(focus_ && focus_->ringVisible());
}

bool BoardCursor::Reachable() const {
    GameBoard* board = board_.get();
    if (!board || board->Completed() || board->Level().Points().empty()) return false;
    // Covered by UI (a popup's layer, a panel): what a finger there would press instead.
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const int probe = point_ >= 0 ? point_ : 0;
    const engine::Vector2 w = WorldOf(probe);
    const engine::Vector3 screen = camera->WorldToScreenPoint({w.x, w.y, 0.f});
    return engine::EventSystem::RaycastAll({screen.x, screen.y}).empty();
}

std::vector<int> BoardCursor::Neighbours(int point, engine::Vector2 direction) const {
    const auto& line = board_->Level().Line();
    const engine::Vector2 from = WorldOf(point);
    std::vector<std::pair<float, int>> found;
    for (std::size_t i = 1; i < line.size(); ++i) {
        int other = -1;
        if (line[i - 1] == point) other = line[i];
        if (line[i] == point) other = line[i - 1];
        if (other < 0) continue;
        engine::Vector2 d = WorldOf(other) - from;
        const float length = std::sqrt(engine::Vector2::Dot(d, d));
        if (length <= 0.f) continue;
        d = {d.x / length, d.y / length};
        // The segment's direction against the key's: up to about 67 degrees off counts.
        const float alignment = engine::Vector2::Dot(d, direction);
        if (alignment < 0.38f) continue;
        bool known = false;
        for (const auto& f : found) known = known || f.second == other;
        if (!known) found.emplace_back(alignment, other);
    }
    // Best aligned first; a tie keeps the order of the path.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

void BoardCursor::Step(engine::Vector2 direction, bool next) {
    // Shift asks for the next neighbour that way instead of the best: pressed again, it goes on
    // through the neighbours of the same point, so every segment can be reached even where a
    // straighter one lies close beside it.
    const bool again = next && lastNext_ && point_ == lastTarget_ && direction.x == lastWay_.x &&
                       direction.y == lastWay_.y;
    if (!again) {
        origin_ = point_;
        rank_ = next ? 1 : 0;
    } else {
        ++rank_;
    }
    const std::vector<int> candidates = Neighbours(origin_, direction);
    if (candidates.empty()) return;
    point_ = candidates[static_cast<std::size_t>(rank_) % candidates.size()];
    lastTarget_ = point_;
    lastWay_ = direction;
    lastNext_ = next;
}

engine::Vector2 BoardCursor::KeyDirection() {
    using engine::Input;
    using engine::KeyCode;
    // An arrow pressed while a crossing one is held, or a corner key (the keypad's 7 9 1 3:
    // Home, PageUp, End, PageDown), points between them: the way to a diagonal segment that
    // an arrow alone would leave for the straight neighbour next to it.
    const struct {
        KeyCode key;
        engine::Vector2 way;
    } keys[] = {{KeyCode::UpArrow, {0.f, 1.f}},    {KeyCode::DownArrow, {0.f, -1.f}},
                {KeyCode::LeftArrow, {-1.f, 0.f}}, {KeyCode::RightArrow, {1.f, 0.f}},
                {KeyCode::Home, {-1.f, 1.f}},      {KeyCode::PageUp, {1.f, 1.f}},
                {KeyCode::End, {-1.f, -1.f}},      {KeyCode::PageDown, {1.f, -1.f}}};
    engine::Vector2 pressed{};
    for (const auto& k : keys)
        if (Input::GetKeyDown(k.key)) pressed = k.way;
    if (pressed.x == 0.f && pressed.y == 0.f) return {};
    engine::Vector2 way = pressed;
    for (int i = 0; i < 4; ++i) {
        const engine::Vector2 other = keys[i].way;
        const bool crossing = other.x * pressed.x + other.y * pressed.y == 0.f;
        if (crossing && Input::GetKey(keys[i].key)) way = way + other;
    }
    const float length = std::sqrt(engine::Vector2::Dot(way, way));
    return {way.x / length, way.y / length};
}

void BoardCursor::Update() {
    GameBoard* board = board_.get();
    if (!board) return;
    // A finger drew: the ring waits on the stroke's end.
    const ::Stroke& stroke = board->CurrentStroke();
    if (point_ >= 0 && board->Dragging() && !stroke.Empty()) point_ = stroke.Last();
    using engine::Input;
    using engine::KeyCode;
    const bool enter = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    const engine::Vector2 direction = KeyDirection();
    const bool move = direction.x != 0.f || direction.y != 0.f;
    // The keys first: asking whether the board is covered casts a ray.
    if ((!enter && !move) || !Active()) return;
    if (point_ < 0) {
        // The first key shows the ring: on the stroke's end, else on the first point.
        point_ = stroke.Empty() ? 0 : stroke.Last();
        if (!enter) return;
    }
    if (move) {
        Step(direction, Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift));
        return;
    }
    board->TryPoint(point_);
}

void BoardCursor::LateUpdate() {
    engine::SpriteRenderer* ring = ring_.get();
    if (!ring) return;
    const bool shown = point_ >= 0 && Active();
    ring->SetEnabled(shown);
    if (!shown) return;
    const Piece* piece = board_->PieceOfPoint(point_);
    if (!piece) return;
    transform().SetPosition(piece->transform().position());
    const engine::Vector3 s = piece->transform().lossyScale();
    transform().SetLocalScale({s.x * kRingScale, s.y * kRingScale, 1.f});
}

}  // namespace Korvo::Strakka
