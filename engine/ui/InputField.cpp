/*
 * Edits a line of UTF-8 text while focused. Each frame Update filters the typed input through
 * Accept, applies Backspace and hands the result to Set, which refreshes the display and raises
 * onValueChanged. Focus follows the event system's selection, and losing it in any way ends in
 * DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
bool IsContinuation(unsigned char c) {
    // UTF-8 bytes after a character's first have the form 10xxxxxx, so counting the other bytes
    // counts characters.
    return (c & 0xC0) == 0x80;
}

std::size_t CountCharacters(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

// Removes the trailing continuation bytes and then the lead byte, so no partial character remains.
void PopCharacter(std::string& s) {
    while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}
}  // namespace

void InputField::SetText(std::string t) {
    Set(std::move(t), true);
}
void InputField::SetTextWithoutNotify(std::string t) {
    Set(std::move(t), false);
}

void InputField::Set(std::string t, bool notify) {
    // Update calls this every focused frame; unchanged text stops here and raises no event.
    if (t == text_) {
        Refresh();
        return;
    }
    text_ = std::move(t);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent_.get()) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

std::string InputField::Accept(const std::string& current, const std::string& typed) const {
    std::string out = current;
    std::size_t count = CountCharacters(out);
    std::size_t i = 0;
    while (i < typed.size()) {
        // One UTF-8 character at a time.
        std::size_t len = 1;
        while (i + len < typed.size() && IsContinuation(static_cast<unsigned char>(typed[i + len])))
            ++len;
        const std::string ch = typed.substr(i, len);
        i += len;
        const unsigned char first = static_cast<unsigned char>(ch[0]);
        if (first < 0x20 || first == 0x7F) continue;  // control characters are keys, not text
        if (contentType_ == ContentType::IntegerNumber) {
            const bool digit = first >= '0' && first <= '9';
            // A minus counts only as the first character: typing "5-3" into an empty field gives
            // "53".
            const bool sign = first == '-' && out.empty();
            if (!digit && !sign) continue;
        }
        // A limit of 0 or less means none. Text already over the limit is kept, not trimmed.
        if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) break;
        out += ch;
        ++count;
    }
    return out;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::current();
        es && es->currentSelectedGameObject() != &gameObject())
        es->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a nested call returns early and onEndEdit is raised once per
    // edit.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData& /*data*/) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string next = Accept(text_, Input::inputString());
    // Runs after Accept, so with both in one frame it removes the character just typed.
    if (Input::GetKeyDown(KeyCode::Backspace)) PopCharacter(next);
    Set(std::move(next), true);
    if (Input::GetKeyDown(KeyCode::Return)) {
        // Focus ends first, so the OnDeselect caused below finds nothing left to end. The
        // selection is cleared only if an onEndEdit listener has not moved it elsewhere.
        DeactivateInputField();
        if (EventSystem* es = EventSystem::current();
            es && es->currentSelectedGameObject() == &gameObject())
            es->SetSelectedGameObject(nullptr);
    }
}

}  // namespace engine
