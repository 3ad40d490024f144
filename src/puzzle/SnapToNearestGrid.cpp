/*
 * Fits a UI panel to the board once, when the board reports that it is initialized. Start launches
 * the Layout coroutine, which takes one corner of the panel into world space, finds the cell whose
 * centre is closest to it, and takes that cell's facing edge back to screen pixels. The gap
 * between corner and edge then passes through ScreenWidthToCanvas and is added to the panel's
 * height.
 */
#include "puzzle/SnapToNearestGrid.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "puzzle/BoardTile.h"
#include "puzzle/GameBoard.h"

namespace Korvo::Strakka::Game {

engine::RectTransform* SnapToNearestGrid::RectTransform() const {
    return GetComponent<engine::RectTransform>();
}

// Scales by canvas height over screen height: on a canvas 1920 units high and a screen of 960
// pixels, 10 becomes 20. With no canvas or no screen height the value comes back unscaled.
float SnapToNearestGrid::ScreenWidthToCanvas(float width) const {
    engine::RectTransform* rt = RectTransform();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    engine::RectTransform* canvasRect = canvas ? canvas->rectTransform() : nullptr;
    const float screenHeight = static_cast<float>(engine::Screen::height());
    if (!canvasRect || screenHeight <= 0.f) return width;
    return width * canvasRect->rect().height / screenHeight;
}

void SnapToNearestGrid::Start() {
    StartRoutine(Layout());
}

engine::Routine SnapToNearestGrid::Layout() {
    co_await engine::WaitUntil{[this] { return _board && _board->Initialized(); }};
    engine::RectTransform* rt = RectTransform();
    engine::Camera* camera = engine::Camera::main();
    if (!rt || !camera) co_return;

    engine::Vector2 corners[4];
    rt->GetWorldCorners(corners);
    const engine::Vector2 c0 = corners[0];
    if (_edge != Edge::Bottom) {
        engine::Log::Error("Not Implemented");
        co_return;
    }
    const engine::Vector3 p = camera->ScreenToWorldPoint({c0.x, c0.y, 0.f});

    BoardTile* nearest = nullptr;
    float best = 0.f;
    for (const auto& cell : _board->BoardTiles()) {
        if (!cell) continue;
        const engine::Vector3 c = cell->transform().position();
        const float d = (c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y);
        // Squared distances order the cells just as real ones would, and the strict comparison
        // keeps the earlier cell on a tie.
        if (!nearest || d < best) {
            nearest = cell.get();
            best = d;
        }
    }
    if (!nearest) co_return;
    const float cellY = nearest->transform().position().y;
    const float half = _board->TileSize() * 0.5f;
    // Picks the cell edge that faces the corner: with a centre at 2 and a tile size of 1, a corner
    // at 1.2 gives 1.5 and one at 2.7 gives 2.5.
    const float targetY = cellY > p.y ? cellY - half : cellY + half;
    const float e = camera->WorldToScreenPoint({p.x, targetY, p.z}).y;
    const engine::Vector2 size = rt->sizeDelta();
    rt->SetSizeDelta({size.x, rt->rect().height + ScreenWidthToCanvas(c0.y - e)});
}

}  // namespace Korvo::Strakka::Game
