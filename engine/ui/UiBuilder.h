#pragma once
// Helpers for building UI in code: each makes a named object on layer "UI" under `parent`,
// places it by a RectLayout and wires the usual children (a button's label, a slider's fill and
// handle, a scroll view's viewport and content).
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Button;
class Canvas;
class Dropdown;
class EventSystem;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class Transform;

class UiBuilder final {
  public:
    // A root canvas with a CanvasScaler for the 1080x1920 portrait reference.
    static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0,
                              float matchWidthOrHeight = 0.5f);
    static EventSystem* MakeEventSystem();

    static RectTransform* MakeRect(Transform* parent, const std::string& name,
                                   const RectLayout& layout = RectLayout::Fill());
    static Image* MakeImage(Transform* parent, const std::string& name, const RectLayout& layout,
                            Color color = Color::White(), SpritePtr sprite = nullptr);
    static Text* MakeText(Transform* parent, const std::string& name, const RectLayout& layout,
                          const std::string& text, float fontSize = 40.f,
                          Color color = Color::Black(),
                          TextAnchor alignment = TextAnchor::MiddleCenter);
    // A button with an image background and, unless `label` is empty, a centred label "Text".
    static Button* MakeButton(Transform* parent, const std::string& name, const RectLayout& layout,
                              const std::string& label = "", Color color = Color::White());
    // A check box: background "Background", check mark "Checkmark", label "Label".
    static Toggle* MakeToggle(Transform* parent, const std::string& name, const RectLayout& layout,
                              const std::string& label = "", bool isOn = false);
    // A horizontal slider: "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
    static Slider* MakeSlider(Transform* parent, const std::string& name, const RectLayout& layout,
                              float minValue = 0.f, float maxValue = 1.f, float value = 0.f);
    // A text box with "Placeholder" and "Text" children.
    static InputField* MakeInputField(Transform* parent, const std::string& name,
                                      const RectLayout& layout,
                                      const std::string& placeholder = "");
    // A drop-down with a caption "Label" and the given options.
    static Dropdown* MakeDropdown(Transform* parent, const std::string& name,
                                  const RectLayout& layout,
                                  const std::vector<std::string>& options);
    // A vertical scroll view: "Viewport" (clipping) holding "Content", which grows with its
    // children laid out by a vertical layout group (or a grid when `gridCell` is given).
    static ScrollRect* MakeScrollView(Transform* parent, const std::string& name,
                                      const RectLayout& place, float spacing = 0.f,
                                      Vector2 gridCell = {});

    static void Apply(RectTransform& rt, const RectLayout& layout);
};

}  // namespace engine
