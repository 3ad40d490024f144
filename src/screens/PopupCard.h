#pragma once
// The card every popup is drawn on: the popup's root fills the screen with its own canvas and
// the animator that opens it from zero scale ("Open") and shrinks it away ("Close"); on it a
// rounded card with a shadow, an icon badge on its top edge, a title, a body text and the
// buttons of its bottom row.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "ui/Icons.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace Korvo::Strakka {

class PopupCard final {
  public:
    static constexpr float OPEN_SECONDS = 0.3f;
    static constexpr float CLOSE_SECONDS = 0.2f;
    // Card width in canvas units (the canvas is 1080 wide in portrait).
    static constexpr float WIDTH = 860.f;
    // The bottom row's buttons: one wide, or two side by side.
    static constexpr engine::Vector2 WIDE{560.f, 130.f};
    static constexpr engine::Vector2 HALF{340.f, 130.f};

    // The popup `P` named `name` with a card of `height`; `popup` is its component, added to
    // the root before the card is built so the card's handlers can bind to it.
    template <class P>
    static PopupCard Make(engine::Transform* parent, const std::string& name, float height,
                          Ui::Glyph glyph, engine::Color accent, const std::string& title,
                          const std::string& body, P*& popup) {
        PopupCard c = Root(parent, name, height);
        popup = c.root->template AddComponent<P>();
        c.AddFace(glyph, accent, title, body);
        return c;
    }

    // The round close button in the card's top-right corner; Escape presses it.
    engine::Button* CloseButton() const;
    // The middle of the bottom row, in the card's units.
    engine::Vector2 BottomRow() const;

    // The two buttons of a question side by side: the quiet one that dismisses on the left
    // (Escape presses it), the one that acts on the right.
    struct Choice {
        engine::Button* dismiss = nullptr;
        engine::Button* act = nullptr;
    };
    Choice TwoButtons(const char* dismissName, const std::string& dismissText,
                      const Ui::Glyph* dismissGlyph, const char* actName,
                      const std::string& actText, engine::Color actColor,
                      const Ui::Glyph* actGlyph) const;

    engine::GameObject* root = nullptr;
    engine::Transform* card = nullptr;
    float height = 0.f;

  private:
    static PopupCard Root(engine::Transform* parent, const std::string& name, float height);
    void AddFace(Ui::Glyph glyph, engine::Color accent, const std::string& title,
                 const std::string& body);
};

}  // namespace Korvo::Strakka
