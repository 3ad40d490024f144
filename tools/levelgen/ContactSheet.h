#pragma once

#include <string>
#include <vector>

#include "puzzle/Level.h"

// Draws levels as a grid of cards, the way a level select shows them, and writes a PNG.
class ContactSheet final {
  public:
    static constexpr int COLUMNS = 8;
    static constexpr int CARD = 168;  // card side in pixels

    // False with `error` set when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<Level>& levels, int rows,
                      std::string& error);
};
