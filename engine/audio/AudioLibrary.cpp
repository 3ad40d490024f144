#include "engine/audio/AudioLibrary.h"

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
struct ClipLibrary {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Clips() {
    return Engine::Current().services().Get<ClipLibrary>().clips;
}
}  // namespace

std::shared_ptr<AudioClip> AudioLibrary::Get(std::string_view name) {
    auto& clips = Clips();
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    auto clip = SoundSynth::Make(name);
    if (clip) clips.emplace(std::string(name), clip);
    return clip;
}

void AudioLibrary::Register(const std::string& name, std::shared_ptr<AudioClip> clip) {
    Clips()[name] = std::move(clip);
}

}  // namespace engine
