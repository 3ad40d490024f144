#pragma once
// Touches, mouse and keys. A device (SDL, a replay, a test) pushes raw events; at the start of
// each frame the engine applies them, at most one press or release per pointer or key per frame,
// so that every press is seen for at least one frame. Screen positions are pixels with the origin
// at the bottom-left of the view, y up.
//
// On desktop the left mouse button is touch 0, as on a phone the first finger is the primary
// pointer; a real touch also drives mouse button 0. One press is one touch, never two.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// The primary pointer: the first touch while one is down (on desktop the left mouse is a touch),
// else the mouse. Every reader of "the pointer" (the UI, the board, tap routing) means this one.
struct PrimaryPointer {
    Vector2 position;
    bool down = false;             // pressed this frame
    bool held = false;             // pressed, and not released this frame
    bool up = false;               // released (or cancelled) this frame
    const Touch* touch = nullptr;  // the first touch, while there is one
};

struct RawInputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseDown,
        MouseUp,
        MouseMove,
        Wheel,
        KeyDown,
        KeyUp,
        Text
    };
    Type type = Type::MouseMove;
    int id = 0;  // finger id or mouse button (0 left, 1 right, 2 middle)
    Vector2 position;
    KeyCode key = KeyCode::None;
    std::string text;
};

class InputState final {
  public:
    static constexpr int kMouseButtons = 3;

    void Push(RawInputEvent event) { queue_.push_back(std::move(event)); }
    void BeginFrame();
    void Clear();
    std::size_t Queued() const { return queue_.size(); }

    // Left mouse acts as touch 0 (desktop); a real touch drives mouse button 0.
    bool mouseAsTouch = true;
    bool touchAsMouse = true;

    const std::vector<Touch>& touches() const { return touches_; }
    PrimaryPointer primaryPointer() const;
    bool MouseButton(int b) const { return Valid(b) && mouseHeld_[b]; }
    bool MouseButtonDown(int b) const { return Valid(b) && mouseDown_[b]; }
    bool MouseButtonUp(int b) const { return Valid(b) && mouseUp_[b]; }
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 scrollDelta() const { return scroll_; }
    bool Key(KeyCode k) const { return keyHeld_[Index(k)]; }
    bool KeyDown(KeyCode k) const { return keyDown_[Index(k)]; }
    bool KeyUp(KeyCode k) const { return keyUp_[Index(k)]; }
    bool AnyKeyDown() const { return anyKeyDown_; }
    const std::string& text() const { return text_; }
    bool Shift() const { return Key(KeyCode::LeftShift) || Key(KeyCode::RightShift); }
    bool Control() const { return Key(KeyCode::LeftControl) || Key(KeyCode::RightControl); }
    bool Alt() const { return Key(KeyCode::LeftAlt) || Key(KeyCode::RightAlt); }

  private:
    static bool Valid(int b) { return b >= 0 && b < kMouseButtons; }
    static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const RawInputEvent& e);
    // With dryRun the event is only checked: false when it must wait for the next frame.
    bool TouchEvent(int id, RawInputEvent::Type type, Vector2 position, bool dryRun);
    bool MouseButtonEvent(int button, bool down, Vector2 position, bool dryRun);
    Touch* FindTouch(int id);

    std::deque<RawInputEvent> queue_;
    std::vector<Touch> touches_;
    std::vector<int> touchedThisFrame_;  // ids with a phase change this frame
    std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{}, mouseChanged_{};
    Vector2 mousePosition_;
    Vector2 scroll_;
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    std::array<bool, kKeys> keyHeld_{}, keyDown_{}, keyUp_{}, keyChanged_{};
    bool anyKeyDown_ = false;
    std::string text_;
};

// The running engine's input, in the usual static spelling.
class Input final {
  public:
    static int touchCount();
    static Touch GetTouch(int index);
    static PrimaryPointer primaryPointer();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static const std::string& inputString();
};

}  // namespace engine
