#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
// The device the backend installed for this engine, or silence.
struct InstalledAudio {
    AudioDevice* installed = nullptr;
    NullAudioDevice silent;
};
}  // namespace

AudioDevice& AudioDevice::Current() {
    InstalledAudio& audio = Engine::Current().services().Get<InstalledAudio>();
    return audio.installed ? *audio.installed : audio.silent;
}

void AudioDevice::SetCurrent(AudioDevice* device) {
    Engine::Current().services().Get<InstalledAudio>().installed = device;
}

}  // namespace engine
