#pragma once
// A one-line text box. A click focuses it; while focused it takes the typed text of each frame,
// Backspace removes the last character and Return ends the edit (as does a press elsewhere).
// onValueChanged follows every change, onEndEdit the end of an edit. The text shows in its
// text component; the placeholder shows while the text is empty.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField final : public Selectable {
  public:
    enum class ContentType { Standard, IntegerNumber };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    // In characters; 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n) { characterLimit_ = n < 0 ? 0 : n; }
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t) { contentType_ = t; }

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& data) override;
    void OnDeselect() override;

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    // The text with `typed` appended as far as the content type and the limit allow.
    std::string Accept(const std::string& current, const std::string& typed) const;
    void Refresh();
    void Set(std::string t, bool notify);

    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
};

}  // namespace engine
