/*
 * Computes world values on demand by walking from a transform up through its parents; no world
 * value is cached. The tree itself lives in GameObject: a parent's child list, or the scene's root
 * list, owns each object, and Siblings() finds the list that applies. The world setters convert to
 * local values and go through the local setters, which record the change count that ChangedSince()
 * compares.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace engine {
namespace {

// Turns counter-clockwise about z and keeps z: (1, 0, 5) by 90 degrees gives about (0, 1, 5).
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0.f) return v;
    const float a = degrees * Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

std::vector<std::unique_ptr<GameObject>>& Transform::Siblings(GameObject& go) {
    return go.parent_ ? go.parent_->children_ : go.scene_->roots_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scales, rotates, then moves; the parent then does the same to the result. With scale 2,
    // rotation 90 and position (10, 0), the point (1, 0) goes through (2, 0) and (0, 2) to (10,
    // 2).
    Vector3 p = Rotate(Vector3::Scale(local, localScale_), localRotation_) + localPosition_;
    if (const Transform* t = parent()) return t->TransformPoint(p);
    return p;
}

// Undoes TransformPoint in the opposite order: the parents' part first, then this position,
// rotation and scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent() ? parent()->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    // An axis scaled to 0 cannot be undone; it yields 0 instead of infinity or NaN.
    auto safe = [](float v, float s) { return s != 0.f ? v / s : 0.f; };
    return {safe(p.x, localScale_.x), safe(p.y, localScale_.y), safe(p.z, localScale_.z)};
}

Vector3 Transform::position() const {
    const Transform* t = parent();
    return t ? t->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* t = parent();
    SetLocalPosition(t ? t->InverseTransformPoint(world) : world);
}

float Transform::rotation() const {
    float r = localRotation_;
    for (const Transform* t = parent(); t; t = t->parent()) r += t->localRotation_;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(worldDegrees - (parent() ? parent()->rotation() : 0.f));
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent(); t; t = t->parent()) s = Vector3::Scale(s, t->localScale_);
    return s;
}

// Parents are checked too, because moving one leaves its children's own changedAt_ as it was. A
// change at exactly drawnVersion counts as already drawn.
bool Transform::ChangedSince(std::uint64_t drawnVersion) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t->changedAt_ > drawnVersion) return true;
    return false;
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parentObject();
    return p ? &p->transform() : nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent()) t = t->parent();
    return *t;
}

int Transform::childCount() const {
    return static_cast<int>(owner_.children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = owner_.children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[static_cast<size_t>(index)]->transform();
}

// Takes one name per level: "a/b" finds child a, then looks for b below it. If the rest of the
// path fails there, the loop goes on to further siblings with the same name.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : owner_.children()) {
        if (child->IsAlive() && child->name() == head) {
            if (slash == std::string_view::npos) return &child->transform();
            if (Transform* t = child->transform().Find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    auto& sib = Siblings(owner_);
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == &owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& sib = Siblings(owner_);
    const int from = GetSiblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (index == from) return;
    // Reported after the early returns, so a call that moves nothing does not count as a change.
    Engine::Current().StructureChanged();
    auto node = std::move(sib[static_cast<size_t>(from)]);
    sib.erase(sib.begin() + from);
    // The index refers to the list without the node, which makes it the final position: moving A
    // in [A, B, C] to 2 gives [B, C, A].
    sib.insert(sib.begin() + index, std::move(node));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings(owner_).size()) - 1);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world values must be read before the parent changes, since they are computed through it.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    // Its parents change: what it draws may move even where its own values stay.
    DrawnState::Changed();
    changedAt_ = DrawnState::version();

    Engine& engine = Engine::Current();
    // Ownership passes to node, which keeps this object alive until one of the lists below takes
    // it.
    std::unique_ptr<GameObject> node = engine.Detach(owner_);
    if (!node) return;
    if (newParent) {
        GameObject& p = newParent->gameObject();
        owner_.parent_ = &p;
        p.children_.push_back(std::move(node));
        // The subtree joins the parent's scene.
        std::vector<GameObject*> stack{&owner_};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->scene_ = p.scene_;
            for (auto& c : g->children_) stack.push_back(c.get());
        }
    } else {
        owner_.parent_ = nullptr;
        Scene* scene = owner_.scene_ ? owner_.scene_ : &engine.ActiveScene();
        scene->roots_.push_back(std::move(node));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent() ? parent()->lossyScale() : Vector3::One();
        // A world scale of 3 under a parent scale of 2 becomes 1.5. Under a parent scale of 0 the
        // world value is kept, as no local one could restore it.
        auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // The new parent may differ in active state from the old one; a root counts as being under an
    // active parent.
    engine.RefreshActive(owner_, parent() ? parent()->gameObject().activeInHierarchy() : true);
}

}  // namespace engine
