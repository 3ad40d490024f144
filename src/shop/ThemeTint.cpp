#include "shop/ThemeTint.h"

#include "engine/core/GameObject.h"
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
        case ThemeTint::Role::PointIcon: {
            // Asked every frame by each point's icon: the last disc colour's answer is kept.
            static engine::Color disc{-1.f, -1.f, -1.f, -1.f};
            static bool light = false;
            if (theme.pointColor != disc) {
                disc = theme.pointColor;
                light = ColorExtensions::RelativeLuminance(disc) > 0.3f;
            }
            return light ? engine::Color{0.22f, 0.25f, 0.33f, 1.f}
                         : engine::Color{0.97f, 0.97f, 1.f, 1.f};
        }
    }
    return theme.ink;
}

template <class T>
void Copy(T* target, engine::Color c) {
    if (target == nullptr) return;
    const engine::Color wanted{c.r, c.g, c.b, target->color().a};
    if (target->color() != wanted) target->SetColor(wanted);
}

}  // namespace

ThemeTint* ThemeTint::Ink(engine::Component& target) {
    auto* tint = target.gameObject().GetComponent<ThemeTint>();
    if (tint == nullptr) tint = target.gameObject().AddComponent<ThemeTint>();
    tint->SetRole(Role::Ink);
    return tint;
}

void ThemeTint::SetRole(Role role) {
    _role = role;
    Apply();
}

void ThemeTint::FindTargets() {
    _sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    _text = gameObject().GetComponent<engine::TextMesh>();
    _graphic = gameObject().GetComponent<engine::Graphic>();
}

void ThemeTint::Apply() {
    const Theme* theme = ThemeColors::Current();
    if (theme == nullptr) return;
    // Until its object holds something to tint (again, if what it tinted was destroyed), it
    // looks at every call.
    if (!_sprite && !_text && !_graphic) FindTargets();
    const engine::Color c = RoleColor(*theme, _role);
    Copy(_sprite.get(), c);
    Copy(_text.get(), c);
    Copy(_graphic.get(), c);
}

}  // namespace Korvo::Strakka
