#pragma once
// Keeps a picture or a text in the colours of the theme in use, the way ThemeBackground keeps
// the background: every frame it copies the theme's colour for its role to the sprite, UI
// graphic or world text on its object, keeping the alpha it was given. A theme picked in the
// shop shows on the next frame.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Graphic;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace Korvo::Strakka {

class ThemeTint final : public engine::Component {
  public:
    enum class Role {
        Ink,        // text and icons laid straight on the background
        Point,      // the disc of a figure's point
        PointIcon,  // the icon on that disc: dark on a light disc, light on a dark one
    };

    // Adds the component (ink) to a text's or a picture's object and returns the object's.
    static ThemeTint* Ink(engine::Component& target);
    void SetRole(Role role);
    Role role() const { return _role; }
    // The copy itself.
    void Apply();

  protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

  private:
    // The sprite, world text and UI graphic on the object, looked up again only when the
    // scenes' shape changed (a component added or removed), not on every frame's copy.
    void FindTargets();

    Role _role = Role::Ink;
    engine::SpriteRenderer* sprite_ = nullptr;
    engine::TextMesh* text_ = nullptr;
    engine::Graphic* graphic_ = nullptr;
    std::uint64_t targetsAt_ = 0;
    bool targetsFound_ = false;
};

}  // namespace Korvo::Strakka
