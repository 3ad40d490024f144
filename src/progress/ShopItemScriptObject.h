#pragma once
// The shop's catalogue: pens, lines and themes, and the item of each that is in use. The
// selection is read from the preference store, again only after a preference changed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "progress/Line.h"
#include "progress/Pen.h"
#include "progress/Theme.h"

namespace Korvo::Strakka {

// The item last found in use in one list, and what it was found from.
struct SelectionCache {
    std::uint64_t revision = 0;  // the preference store's (0: never found)
    const void* items = nullptr;
    std::size_t size = 0;
    const void* item = nullptr;
};

class ShopItemScriptObject final {
  public:
    std::vector<Korvo::Strakka::Pen> Pens;
    std::vector<Korvo::Strakka::Line> Lines;
    std::vector<Korvo::Strakka::Theme> Themes;

    // The items in use, by the ids stored under "Pen", "Line" and "Theme". A stored id that is
    // not an index of its list (a catalogue that shrank) reads as item 0; null for an empty list.
    const Korvo::Strakka::Pen* Pen() const;
    const Korvo::Strakka::Line* Line() const;
    const Korvo::Strakka::Theme* Theme() const;

  private:
    mutable SelectionCache _penCache, _lineCache, _themeCache;
};

}  // namespace Korvo::Strakka
