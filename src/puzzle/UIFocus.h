#pragma once

namespace Korvo {

// Whether the pointer is over a user-interface element, so that drawing ignores touches on
// buttons and panels.
class UIFocus final {
public:
    UIFocus() = delete;
    static bool CheckFocus();
};

}  // namespace Korvo
