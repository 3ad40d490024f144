// Fuzz entry: the replay parser. Any text either parses into commands within the documented
// limits or is refused with FILE:LINE; nothing else may happen.
#include <cmath>
#include <cstdlib>

#include "app/ReplayScript.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using strakka_app::ReplayScript;
    try {
        const ReplayScript script = ReplayScript::Parse(fuzz::Text(data, size), "fuzz.replay");
        for (const auto& c : script.commands()) {
            const bool inRange = std::isfinite(c.point.x) && std::isfinite(c.point.y) &&
                                 std::abs(c.point.x) <= ReplayScript::kMaxCoordinate &&
                                 std::abs(c.point.y) <= ReplayScript::kMaxCoordinate &&
                                 c.seconds >= 0 && c.seconds <= ReplayScript::kMaxSeconds &&
                                 c.line >= 1;
            if (!inRange) std::abort();
        }
    } catch (const strakka_app::ReplayError& e) {
        if (std::string(e.what()).rfind("fuzz.replay:", 0) != 0) std::abort();
    }
    return 0;
}
