#pragma once
// Makes the game's sounds in code, so nothing is downloaded: "Click" (a short soft tick), "Point"
// (a bell-like ping), "Complete" (a rising major arpeggio), "Hint" (two soft rising notes),
// "Unlock" (a bright sparkle), "Reward" (a coin), "RankUp" (a short fanfare), "Refused" (a low
// muted knock) and "MainTheme" (a calm looping piece of about 23 seconds whose end joins its
// start without a click). Mono, 44.1 kHz.
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

class SoundSynth final {
  public:
    static constexpr int kSampleRate = 44100;

    // The named sound, or null for a name it does not make.
    static std::shared_ptr<AudioClip> Make(std::string_view name);
    static const std::vector<std::string_view>& Names();

    static std::shared_ptr<AudioClip> Click();
    static std::shared_ptr<AudioClip> Point();
    static std::shared_ptr<AudioClip> Complete();
    static std::shared_ptr<AudioClip> Hint();
    static std::shared_ptr<AudioClip> Unlock();
    static std::shared_ptr<AudioClip> Reward();
    static std::shared_ptr<AudioClip> RankUp();
    static std::shared_ptr<AudioClip> Refused();
    static std::shared_ptr<AudioClip> MainTheme();
};

}  // namespace engine
