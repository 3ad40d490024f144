#pragma once
// A drop-down choice: shows the chosen option in its caption; a click opens a list of the
// options over everything else (a click outside closes it again); picking one sets value and
// raises onValueChanged.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class Text;

class Dropdown final : public Selectable {
  public:
    // Sorting order of the open list: above every screen and popup.
    static constexpr int kListSortingOrder = 30000;

    Event<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();
    int value() const { return value_; }
    // Clamped to the options (0 with none).
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();

    Text* captionText() const { return caption_.get(); }
    void SetCaptionText(Text* t);
    // Height of one row of the open list, in canvas units; 0: the drop-down's own height.
    float itemHeight() const { return itemHeight_; }
    void SetItemHeight(float h) { itemHeight_ = h; }

    bool isExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // The open list's row for an option (null when closed), so code and tests can find it.
    GameObject* ItemObject(int index) const;

    void OnPointerClick(const PointerEventData& data) override;

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Set(int v, bool notify);
    void Pick(int index);

    std::vector<std::string> options_;
    Ref<Text> caption_;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    std::vector<Ref<GameObject>> items_;
    float itemHeight_ = 0.f;
    int value_ = 0;
};

}  // namespace engine
