#pragma once
// Finds the font files: Roboto for text, Material Icons for button icons, DejaVu Sans when one of
// them is missing (with one warning naming what is missing). Looks at the Debian paths first, then
// asks fontconfig (`fc-match`). STRAKKA_FONT_DIR, when set, is searched before both.
#include <filesystem>
#include <string>

#include "engine/render/RenderDevice.h"

namespace engine {

class FontLocator final {
  public:
    // The file for a face; empty when no font at all can be found.
    static std::filesystem::path Find(FontFace face);
    // Asks fontconfig for a family; empty unless the match really is that family.
    static std::filesystem::path FontConfigMatch(const std::string& family, bool bold = false);
};

}  // namespace engine
