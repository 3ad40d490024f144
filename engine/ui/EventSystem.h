#pragma once
// Routes the primary pointer (the first touch, or the left mouse, which is a touch) to the UI
// each frame: raycasts the raycast-target graphics of the enabled canvases front to back (the
// reverse of drawing order), delivers down, up, click (down and up on the same handler), drag
// and wheel events, and tracks the selected (focused) object. One per scene; current() is the
// most recently enabled one.
//
// Whether the primary pointer is over the UI is decided once per frame, at the first question
// of the frame, and every reader (presses here, the game's drawing and tap routing) gets that
// same answer: one raycast a frame for the question, not one per reader.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class PointerHandler;

class EventSystem final : public Component {
  public:
    ~EventSystem() override;
    static EventSystem* current();

    // Every raycast-target graphic under a screen point, front to back.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    // The same into a caller's vector (no allocation once it has grown): the per-frame path.
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& hits);
    // True when the primary pointer is over a raycast-target graphic: this frame's decision.
    bool IsPointerOverGameObject() const;
    // The same for the touch with this finger id (cast on every call).
    bool IsPointerOverGameObject(int pointerId) const;
    // The layers (as a mask) of the UI objects under the primary pointer this frame.
    std::uint32_t PointerOverLayers() const;
    // The topmost UI object under the primary pointer this frame (null if none or gone since).
    GameObject* PointerTarget() const;
    // The screen position of the primary pointer: the first touch while one is down, else the
    // mouse.
    static Vector2 PointerPosition();
    // The screen position of the touch with this finger id, else the mouse.
    static Vector2 PointerPosition(int pointerId);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);
    // How far (screen pixels) a press moves before it becomes a drag.
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float px) { dragThreshold_ = px; }
    bool isPressing() const { return pressing_; }
    bool isDragging() const { return data_.dragging; }

    enum class Capability { Press, Drag, Scroll };
    // The first handler from `object` upwards that takes the capability (null if none).
    static PointerHandler* FindHandler(GameObject* object, Capability capability,
                                       Component** owner = nullptr);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position, bool canceled);
    void Scroll(Vector2 position, Vector2 delta);
    void Reset();
    template <class F>
    void Deliver(const Ref<Component>& owner, const char* hook, F&& f);
    PointerHandler* Live(const Ref<Component>& owner, PointerHandler* handler) const;

    PointerEventData data_;
    Ref<Component> pressOwner_;
    PointerHandler* press_ = nullptr;
    Ref<Component> dragOwner_;
    PointerHandler* drag_ = nullptr;
    Ref<GameObject> selected_;
    float dragThreshold_ = 10.f;
    bool pressing_ = false;
    // This frame's decision for the primary pointer, made at the first question of the frame.
    struct PointerDecision {
        std::int64_t frame = -1;
        bool over = false;
        std::uint32_t layers = 0;
        Ref<GameObject> target;
    };
    const PointerDecision& Decision() const;
    mutable PointerDecision decision_;
    mutable std::vector<RaycastResult> hits_;  // raycast scratch, kept from frame to frame
};

}  // namespace engine
