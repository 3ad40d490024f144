#pragma once
// Fades and gates a whole subtree: its alpha multiplies every graphic below it, interactable
// false makes every selectable below it ignore the pointer, and blocksRaycasts false lets the
// pointer pass through the subtree to what lies behind.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/DrawnState.h"

namespace engine {

class CanvasGroup final : public Component {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { DrawnState::Set(alpha_, a < 0.f ? 0.f : (a > 1.f ? 1.f : a)); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) {
        if (interactable_ != on) ++settingsVersion_;
        interactable_ = on;
    }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    // Ignore the groups above this one.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) {
        if (ignoreParentGroups_ != on) ++settingsVersion_;
        DrawnState::Set(ignoreParentGroups_, on);
    }

    // Whether the groups on `object` and above it let its selectables be used.
    static bool AllowsInteraction(const class GameObject& object);
    // Changes whenever any group's interactable or ignoreParentGroups changes (groups added,
    // removed, enabled or moved change the engine's structure version instead).
    static std::uint64_t SettingsVersion() { return settingsVersion_; }

  private:
    static inline std::uint64_t settingsVersion_ = 0;
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
