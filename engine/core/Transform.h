#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/DrawnState.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

// Position, rotation (degrees about z: the world is 2D) and scale of a game object, relative to
// its parent. World values are computed through the parents on demand.
class Transform final {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { Touch(DrawnState::Set(localPosition_, p)); }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { Touch(DrawnState::Set(localRotation_, degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { Touch(DrawnState::Set(localScale_, s)); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;
    // Whether this transform or one of its parents changed after the DrawnState count stood at
    // `drawnVersion` (its world place may then differ from what was drawn at that count).
    bool ChangedSince(std::uint64_t drawnVersion) const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Transform* parent() const;
    // Moves the object under a new parent (nullptr: a root of its scene). With
    // worldPositionStays the object keeps its place on screen.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const;
    Transform* GetChild(int index) const;
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& other) const;

  private:
    static std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject& go);
    void Touch(bool changed) {
        if (changed) changedAt_ = DrawnState::version();
    }

    GameObject& owner_;
    Vector3 localPosition_{};
    float localRotation_ = 0.f;
    Vector3 localScale_{1.f, 1.f, 1.f};
    std::uint64_t changedAt_ = DrawnState::version();
};

}  // namespace engine
