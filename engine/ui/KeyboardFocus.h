#pragma once
// Keyboard (and gamepad) focus over the UI, for a player without a pointer. Tab and Shift+Tab
// move a visible focus ring through the buttons and switches in reading order, the arrow keys
// move it to the nearest one in that direction, Enter or Space presses the focused one, and
// Escape presses the reachable button marked FocusCancel (a dialog's close, a screen's back);
// where the arrows belong elsewhere, Escape with the ring up first hands them back.
//
// Only what the pointer could press is offered: a control whose centre is covered by another
// UI element (a popup's dimming layer over the screen below) is skipped, so the ring stays in
// the topmost dialog. When a dialog covers the chosen control, the ring goes to the reachable
// control nearest to it, and comes back to it when the dialog closes. A control scrolled out of
// its scroll view is offered too, and scrolled into view when it takes the focus. A pointer
// press hides the ring until the next key.
//
// With no control focused, the arrows and Enter are left to `SetArrowsElsewhere` when it
// answers true (the game's board cursor): the ring then appears only with Tab, or when the
// board cannot be reached.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class Image;
class Selectable;

class KeyboardFocus final : public Component {
  public:
    enum class Direction { Up, Down, Left, Right };

    // The focused control (null when none or gone).
    Selectable* focused() const;
    bool ringVisible() const { return ringVisible_ && focused() != nullptr; }
    // Focuses a control and shows the ring on it.
    void Focus(Selectable* control);
    void ClearFocus();

    // The controls the player could press now, in reading order (top to bottom, left to right).
    std::vector<Selectable*> Reachable() const;
    void MoveNext(bool backwards);
    void Move(Direction direction);
    // Presses the focused control; false when none.
    bool PressFocused();
    // Presses the reachable FocusCancel button; false when none.
    bool PressCancel();

    // Answers whether the arrows and Enter belong to something else while nothing is focused.
    void SetArrowsElsewhere(std::function<bool()> elsewhere) { elsewhere_ = std::move(elsewhere); }
    bool ArrowsElsewhere() const { return elsewhere_ && elsewhere_(); }

  protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void BuildRing();
    void PlaceRing();
    void ScrollIntoView(Selectable* control);
    Selectable* Nearest(Vector2 point) const;

    // How many covered controls are remembered (dialogs over dialogs).
    static constexpr std::size_t kRemembered = 8;
    Ref<Selectable> focused_;               // where the ring is
    Ref<Selectable> chosen_;                // what the player chose, perhaps covered for now
    Vector2 chosenCentre_;                  // where it was last seen
    std::vector<Ref<Selectable>> covered_;  // chosen before a dialog covered them, newest last
    bool ringVisible_ = false;
    std::vector<Ref<Image>> ring_;
    std::function<bool()> elsewhere_;
};

}  // namespace engine
