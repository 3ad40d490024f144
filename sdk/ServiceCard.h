#pragma once
// The in-window stand-ins for the phone's own sheets and dialogs (the ad overlay, the permission
// dialog, the review card, the share card) are built from these pieces: a canvas layer above the
// game that survives scene loads and catches the pointer, a rounded card with a title and a body
// text, and buttons along the card's bottom edge. Sizes are in the 1080x1920 reference units.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace sdk {

class ServiceCard final {
  public:
    // Above every game canvas and the toast.
    static constexpr int kLayerOrder = 31000;

    ServiceCard() = delete;

    // A canvas layer. A modal one is dimmed by `dim` and takes every touch (nothing below sees
    // it); a sheet leaves the screen around its card to the game.
    static engine::Canvas* MakeLayer(const std::string& name, engine::Color dim, bool modal = true,
                                     int order = kLayerOrder);
    // A card `size` units with a title and (unless empty) a body text: centred on the layer, or
    // docked at the bottom of the screen as a sheet.
    static engine::RectTransform* MakeCard(engine::Canvas* layer, engine::Vector2 size,
                                           const std::string& title, const std::string& body,
                                           bool sheet = false);
    // A button on the card's bottom edge, its centre `x` units from the card's centre.
    static engine::Button* AddButton(engine::RectTransform* card, const std::string& name,
                                     const std::string& label, float x, float width,
                                     engine::Color color);
    // A line of text at `y` units above the card's centre.
    static engine::Text* AddText(engine::RectTransform* card, const std::string& name,
                                 const std::string& text, float y, float size, engine::Color color);
    // A filled rectangle with round corners of `radius` units over the whole of `parent`.
    static void AddRoundedFill(engine::Transform* parent, engine::Color color, float radius);
    // Removes a layer made by MakeLayer (nothing when it is already gone).
    static void Close(const engine::Ref<engine::GameObject>& layer);
};

}  // namespace sdk
