#pragma once

#include <string>
#include <vector>

#include "core/Level.h"

// Draws levels as a grid of cards, the way a level select shows them, each figure's name under
// it, and writes a PNG.
class ContactSheet final {
  public:
    static constexpr int COLUMNS = 8;
    static constexpr int CARD = 168;    // card width, and the height of its figure part
    static constexpr int CAPTION = 36;  // the band under the figure that shows its name

    // False with `error` set when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<Level>& levels, int rows,
                      std::string& error);
};
