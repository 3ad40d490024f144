// The colliders and the point queries over them.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::Add(Collider2D* collider) {
    colliders_.push_back(collider);
}

void PhysicsWorld::Remove(Collider2D* collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), collider);
    if (it != colliders_.end()) colliders_.erase(it);
}

void PhysicsWorld::OverlapPointAll(Vector2 point, int layerMask,
                                   std::vector<Collider2D*>& out) const {
    out.clear();
    for (Collider2D* c : colliders_) {
        if (!c->isActiveAndEnabled()) continue;
        if ((layerMask & (1 << c->gameObject().layer())) == 0) continue;
        if (c->OverlapPoint(point)) out.push_back(c);
    }
    // Hits are few: an insertion sort keeps equal distances in creation order and, unlike
    // std::stable_sort, needs no buffer, so a query every frame allocates nothing.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Collider2D* c = out[i];
        const float d = (c->WorldCenter() - point).SqrMagnitude();
        std::size_t j = i;
        while (j > 0 && (out[j - 1]->WorldCenter() - point).SqrMagnitude() > d) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = c;
    }
}

Vector2 Collider2D::WorldCenter() const {
    return transform().TransformPoint(Vector3(offset_));
}

void Collider2D::Awake() {
    Engine::Current().physics().Add(this);
}
void Collider2D::OnDestroy() {
    Engine::Current().physics().Remove(this);
}

namespace {

// The world centre and scale of a local point, in one walk up the hierarchy: point queries test
// every collider, and separate walks for the centre and the scale doubled their cost.
struct Placement {
    float x, y, scaleX, scaleY;
};

Placement Place(const Transform& transform, Vector2 local) {
    Placement out{local.x, local.y, 1.f, 1.f};
    for (const Transform* t = &transform; t; t = t->parent()) {
        const Vector3 ls = t->localScale();
        float x = out.x * ls.x, y = out.y * ls.y;
        if (const float deg = t->localRotation(); deg != 0.f) {
            const float a = deg * Mathf::Deg2Rad;
            const float c = std::cos(a), sn = std::sin(a);
            const float rx = x * c - y * sn;
            y = x * sn + y * c;
            x = rx;
        }
        const Vector3 lp = t->localPosition();
        out.x = x + lp.x;
        out.y = y + lp.y;
        out.scaleX *= ls.x;
        out.scaleY *= ls.y;
    }
    return out;
}

}  // namespace

bool CircleCollider2D::OverlapPoint(Vector2 p) const {
    const Placement at = Place(transform(), offset());
    const float r = radius() * std::max(std::fabs(at.scaleX), std::fabs(at.scaleY));
    const float dx = p.x - at.x, dy = p.y - at.y;
    return dx * dx + dy * dy <= r * r;
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
    // Into the box's own frame: undo rotation and scale about its centre.
    const Vector2 c = WorldCenter();
    const float a = -transform().rotation() * Mathf::Deg2Rad;
    const Vector2 d = p - c;
    const Vector2 local{d.x * std::cos(a) - d.y * std::sin(a),
                        d.x * std::sin(a) + d.y * std::cos(a)};
    const Vector3 s = transform().lossyScale();
    const float hw = std::fabs(size().x * s.x) * 0.5f;
    const float hh = std::fabs(size().y * s.y) * 0.5f;
    return std::fabs(local.x) <= hw && std::fabs(local.y) <= hh;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    Engine::Current().physics().OverlapPointAll(point, layerMask, out);
    return out;
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::vector<Collider2D*>& results,
                                    int layerMask) {
    Engine::Current().physics().OverlapPointAll(point, layerMask, results);
    return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    thread_local std::vector<Collider2D*> scratch;
    Engine::Current().physics().OverlapPointAll(point, layerMask, scratch);
    return scratch.empty() ? nullptr : scratch.front();
}

}  // namespace engine
