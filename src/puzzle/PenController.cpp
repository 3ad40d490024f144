/*
 * Moves the pen picture and asks the icon source again on each move, so a newly selected pen shows
 * from the next SetPosition.
 */
#include "puzzle/PenController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvo::Strakka {

engine::Vector3 PenController::position() const {
    return transform().position();
}

void PenController::SetPosition(engine::Vector3 point) {
    transform().SetPosition({point.x, point.y, 0.f});
    auto* image = GetComponent<engine::SpriteRenderer>();
    if (!image) return;
    image->SetSprite(_iconSource ? _iconSource() : engine::SpritePtr{});
    // Without a sprite the renderer is made fully transparent; white shows the icon untinted.
    image->SetColor(image->sprite() ? engine::Color{1.f, 1.f, 1.f, 1.f}
                                    : engine::Color{0.f, 0.f, 0.f, 0.f});
}

}  // namespace Korvo::Strakka
