#pragma once
// A screen-space overlay canvas: draws the graphics below it in hierarchy order (parent before
// children, siblings in order). Root canvases are drawn by ascending sortingOrder; a nested
// canvas is drawn with its parent unless it overrides sorting, then it is drawn on its own at
// its own sortingOrder. Raycasts visit the same graphics in the reverse order.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DrawnState.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/GraphicEntry.h"

namespace engine {

class GameObject;
class RectTransform;

class Canvas final : public Component, public ScreenOverlay {
  public:
    ~Canvas() override;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { DrawnState::Set(sortingOrder_, order); }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { DrawnState::Set(overrideSorting_, on); }
    // Kept for authored data; every canvas draws in the single UI layer.
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

    // No canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Root canvases and nested ones that override sorting are drawn on their own.
    bool drawsItself() const { return isRootCanvas() || overrideSorting_; }
    // Screen pixels per canvas unit, from the root canvas's CanvasScaler (1 without one).
    float scaleFactor() const;
    RectTransform* rectTransform() const;

    int overlayOrder() const override;
    void DrawOverlay(RenderDevice& device, float screenWidth, float screenHeight) override;
    // Its graphics draw only what their setters, rectangles, groups and the hierarchy hold.
    bool changesCounted() const override { return true; }

    // The graphics this canvas draws, in drawing order.
    void CollectGraphics(std::vector<GraphicEntry>& out) const;
    // Enabled canvases that draw themselves, back to front (the order they are drawn in).
    static std::vector<Canvas*> DrawingOrder();
    // The same into a caller's vector (no allocation once it has grown).
    static void DrawingOrder(std::vector<Canvas*>& out);
    // Lays out every enabled layout group now (they also lay out each frame on their own).
    static void ForceUpdateCanvases();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct WalkState {
        float alpha = 1.f;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;
        Rect parentRect;  // the parent's rectangle and its map to the screen
        Affine2D parentToScreen;
    };
    void Walk(const GameObject& object, WalkState state, bool top,
              std::vector<GraphicEntry>& out) const;
    WalkState InheritedState() const;

    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "UI";
    std::vector<GraphicEntry> scratch_;
};

}  // namespace engine
