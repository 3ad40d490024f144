/*
 * Paints whatever sprite, world text or UI graphic sits on the object in the theme's colour for
 * its role. Awake, Update and SetRole all go through Apply, which picks the colour, refreshes the
 * cached targets and copies to those that exist. With no theme loaded Apply changes nothing, and
 * the next frame's call tries again.
 */
#include "shop/ThemeTint.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "progress/Theme.h"
#include "shop/ColorExtensions.h"
#include "shop/ThemeColors.h"

namespace Korvo::Strakka {
namespace {

engine::Color RoleColor(const Theme& theme, ThemeTint::Role role) {
    switch (role) {
        case ThemeTint::Role::Ink:
            return theme.ink;
        case ThemeTint::Role::Point:
            return theme.pointColor;
        case ThemeTint::Role::PointIcon:
            return ColorExtensions::RelativeLuminance(theme.pointColor) > 0.3f
                       ? engine::Color{0.22f, 0.25f, 0.33f, 1.f}
                       : engine::Color{0.97f, 0.97f, 1.f, 1.f};
    }
    return theme.ink;
}

template <class T>
void Copy(T* target, engine::Color c) {
    if (target == nullptr) return;
    // Alpha comes from the target itself, so a fade set elsewhere survives; the comparison spares
    // the setter on frames where nothing differs.
    const engine::Color wanted{c.r, c.g, c.b, target->color().a};
    if (target->color() != wanted) target->SetColor(wanted);
}

}  // namespace

ThemeTint* ThemeTint::Ink(engine::Component& target) {
    auto* tint = target.gameObject().GetComponent<ThemeTint>();
    // A second call reuses the component already there and puts its role back to Ink.
    if (tint == nullptr) tint = target.gameObject().AddComponent<ThemeTint>();
    tint->SetRole(Role::Ink);
    return tint;
}

void ThemeTint::SetRole(Role role) {
    _role = role;
    Apply();
}

void ThemeTint::Apply() {
    const Theme* theme = ThemeColors::Current();
    if (theme == nullptr) return;
    const engine::Color c = RoleColor(*theme, _role);
    FindTargets();
    Copy(sprite_, c);
    Copy(text_, c);
    Copy(graphic_, c);
}

void ThemeTint::FindTargets() {
    const std::uint64_t shape = engine::Engine::Current().structureVersion();
    // The cached pointers are raw, so they are used only while the structure version they were
    // found at still stands. The flag covers the first call, when the initial 0 could equal a real
    // version.
    if (targetsFound_ && targetsAt_ == shape) return;
    sprite_ = gameObject().GetComponent<engine::SpriteRenderer>();
    text_ = gameObject().GetComponent<engine::TextMesh>();
    graphic_ = gameObject().GetComponent<engine::Graphic>();
    targetsAt_ = shape;
    targetsFound_ = true;
}

}  // namespace Korvo::Strakka
