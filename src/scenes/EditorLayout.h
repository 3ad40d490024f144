#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class CanvasScaler;
class RectTransform;
}  // namespace engine

namespace Korvo::Strakka::LevelEditor {

// Places the editor's board and controls for the window's shape: in a tall window the board
// fills a square at the top and the controls sit below it; in a wide one the board fills a
// square on the left and the controls sit to its right. The editor asks for the whole window
// (no letterbox) while it is open.
class EditorLayout final : public engine::Component {
  public:
    // World units the board's square shows from edge to edge (the grid and a margin).
    static constexpr float BOARD_VIEW = 7.2f;

    // Canvas units across the controls at the least in a wide window: the text grows with it.
    static constexpr float WIDE_CONTROLS_UNITS = 1000.f;

    void Wire(engine::Camera* camera, engine::RectTransform* controls,
              engine::CanvasScaler* scaler);
    // True when the board sits on the left of the controls.
    bool Wide() const { return _wide; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Apply();

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RectTransform> _controls;
    engine::Ref<engine::CanvasScaler> _scaler;
    bool _wide = false;
};

}  // namespace Korvo::Strakka::LevelEditor
