#pragma once
// Keeps a picture or a text in the colours of the theme in use, the way ThemeBackground keeps
// the background: every frame it copies the theme's colour for its role to the sprite, UI
// graphic or world text on its object, keeping the alpha it was given. A theme picked in the
// shop shows on the next frame. What it tints is looked up once, not every frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"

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
    // Finds what it tints on its object.
    void FindTargets();

    Role _role = Role::Ink;
    engine::Ref<engine::SpriteRenderer> _sprite;
    engine::Ref<engine::TextMesh> _text;
    engine::Ref<engine::Graphic> _graphic;
};

}  // namespace Korvo::Strakka
