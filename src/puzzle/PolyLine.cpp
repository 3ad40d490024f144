/*
 * Draws a path as stretched sprites, segment k running from point k to point k + 1. _lines and
 * _caps grow and shrink together, so one index serves both. SetPoints matches the number of
 * segments to a non-empty path, then lays out those whose end points changed, judged against the
 * previous path in _points.
 */
#include "puzzle/PolyLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {
engine::SpriteRenderer* ChildRenderer(engine::GameObject& segment, std::string_view name) {
    engine::Transform* t = segment.transform().Find(name);
    return t ? t->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}
}  // namespace

void PolyLine::SetSegmentTemplate(engine::Prefab segment, float height) {
    _line = std::move(segment);
    _segmentHeight = height;
}

void PolyLine::SetWidth(float width) {
    _segmentHeight = width;
    _capSize = width;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        for (engine::SpriteRenderer* cap : {_caps[i].start.get(), _caps[i].end.get()}) {
            if (cap) cap->transform().SetLocalScale({width, width, 1.f});
        }
    }
    if (_points.size() >= 2) {
        // The points are moved to a local first, because SetPoints reads its argument while
        // comparing with _points and then overwrites _points; a span over the member itself would
        // not survive the clear.
        const std::vector<engine::Vector2> points = std::move(_points);
        _points.clear();  // every segment is laid out anew at the new width
        SetPoints(points);
    }
}

void PolyLine::Repaint() {
    for (std::size_t i = 0; i < _lines.size(); ++i) Paint(i, _color, _sortingOrder);
}

void PolyLine::SetSortingOrder(int value) {
    _sortingOrder = value;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        if (_lines[i]) _lines[i]->SetSortingOrder(value);
        if (_caps[i].start) _caps[i].start->SetSortingOrder(value);
        if (_caps[i].end) _caps[i].end->SetSortingOrder(value);
    }
}

// Works on the segment and both of its discs, so the caps entry must exist before this is called
// for a new segment.
void PolyLine::Paint(std::size_t i, engine::Color color, int order) {
    for (engine::SpriteRenderer* r : {_lines[i].get(), _caps[i].start.get(), _caps[i].end.get()}) {
        if (!r) continue;
        r->SetColor(color);
        r->SetSortingOrder(order);
    }
}

void PolyLine::AddSegment() {
    engine::GameObject* go = _line ? engine::Instantiate(_line, &transform()) : nullptr;
    engine::SpriteRenderer* renderer = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    // A slot is added even when there is no template or renderer, which keeps the indices in step
    // with the points; the loops skip the null entries.
    _lines.emplace_back(renderer);
    _caps.push_back(go ? Caps{ChildRenderer(*go, "CapStart"), ChildRenderer(*go, "CapEnd")}
                       : Caps{});
    ++_created;
    if (_capSize > 0.f) {
        for (engine::SpriteRenderer* cap : {_caps.back().start.get(), _caps.back().end.get()}) {
            if (cap) cap->transform().SetLocalScale({_capSize, _capSize, 1.f});
        }
    }
    Paint(_lines.size() - 1, _color, _sortingOrder);
}

void PolyLine::RemoveLastSegment() {
    if (engine::SpriteRenderer* r = _lines.back().get()) {
        // Hiding the object first takes it off the screen without depending on when Destroy takes
        // effect.
        r->gameObject().SetActive(false);
        engine::Object::Destroy(&r->gameObject());
    }
    _lines.pop_back();
    _caps.pop_back();
}

void PolyLine::SetPoints(std::span<const engine::Vector2> points) {
    const std::size_t n = points.size();
    // Four points need three segments; a single point needs none, and the test for zero keeps the
    // unsigned subtraction from wrapping.
    const std::size_t wanted = n > 0 ? n - 1 : 0;
    // The segments laid out before between the same two points stay as they are: a stroke
    // drawn on changes only at its end.
    const std::size_t laid = std::min(_lines.size(), _points.empty() ? 0 : _points.size() - 1);
    while (_lines.size() < wanted) AddSegment();
    while (n >= 1 && _lines.size() > wanted) RemoveLastSegment();

    for (std::size_t k = 0; k + 1 < n; ++k) {
        engine::SpriteRenderer* segment = _lines[k].get();
        if (!segment) continue;
        const engine::Vector2 a = points[k];
        const engine::Vector2 b = points[k + 1];
        // When A, B, C grows to A, B, C, D, laid is 2: segments 0 and 1 are skipped and only
        // segment 2 is placed. Segments just added have k >= laid, so they are always laid out.
        if (k < laid && a == _points[k] && b == _points[k + 1]) continue;
        const engine::Vector2 d = b - a;
        const float length = d.Magnitude();
        engine::Transform& t = segment->transform();
        t.SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0.f});
        // The sprite reaches past both points by the cap distance: a length of 2 with a cap
        // distance of 0.1 draws 2.2 long.
        segment->SetDrawSize(engine::Vector2{2.f * _capDistance + length, _segmentHeight});
        // Closer than this the direction is meaningless: the segment keeps the zero direction.
        const float degrees =
            length < 0.00001f ? 0.f : std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float>;
        t.SetRotation(degrees);
        // The discs sit on the points themselves, not on the extended ends. Local x runs from a to
        // b, so for a length of 2 they go to -1 and 1.
        if (_caps[k].start)
            _caps[k].start->transform().SetLocalPosition({-length * 0.5f, 0.f, 0.f});
        if (_caps[k].end) _caps[k].end->transform().SetLocalPosition({length * 0.5f, 0.f, 0.f});
    }
    // Stored last, since the loop above still compares with the previous path.
    _points.assign(points.begin(), points.end());
}
