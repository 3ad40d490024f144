#pragma once
// Reads every visible text of the drawn frame the way a player's eye does: how strongly its
// glyphs stand out from what is drawn behind them. Three frames are drawn: as it is, with every
// text hidden (what is behind), and with every text in opaque magenta (where the glyphs are).
// Each text's contrast is the relative-luminance ratio of its colour, laid over the pixels
// behind its glyphs' cores, to those pixels (a low percentile, so a patch of background that
// fails is not hidden by the rest). Texts covered by something opaque draw nothing and are left
// out; so are icon glyphs, a label's shadow (an object named ...Shadow) and the labels of
// disabled buttons.
#include <string>
#include <vector>

#include "tests/monetization/DrawnFrames.h"
#include "tests/support/TestHarness.h"

namespace screens_test {

struct TextReading {
    std::string path;
    std::string text;
    float pixelSize = 0.f;
    float ratio = 0.f;
    // 4.5:1, or 3:1 for text of 24 px and more.
    float needed = 4.5f;
    // Where it was read, in frame pixels (top-left origin).
    int x = 0, y = 0, width = 0, height = 0;
};

std::vector<TextReading> ReadTexts(monetization_test::DrawnFrames& drawn,
                                   testing_support::TestHarness& h, const std::string& tag);

// One line per text under its needed contrast ("" when all read).
std::string Unreadable(const std::vector<TextReading>& readings);

}  // namespace screens_test
