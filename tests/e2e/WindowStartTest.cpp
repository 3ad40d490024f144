// A window start with the machine's own audio: whatever the sound card, the player's terminal
// shows no lines of the sound library's own, and at most the game's one audio warning.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/E2eSupport.h"

namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(WindowStartTest, NoSoundLibraryChatterAndAtMostOneAudioWarning) {
    e2e::TempFolder dir;
    const auto r = e2e::Shell("env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=offscreen " + e2e::Binary() +
                              " --frames 3 --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(Count(r.output, "ALSA lib"), 0) << r.output;
    EXPECT_LE(Count(r.output, "No audio device"), 1) << r.output;
    EXPECT_EQ(Count(r.output, "First frame shown"), 1) << r.output;
}

}  // namespace
