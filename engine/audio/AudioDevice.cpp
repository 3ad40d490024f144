#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"

namespace engine {
namespace {
AudioDevice* installed = nullptr;
}  // namespace

AudioDevice& AudioDevice::Current() {
    static NullAudioDevice silent;
    return installed ? *installed : silent;
}

void AudioDevice::SetCurrent(AudioDevice* device) { installed = device; }

}  // namespace engine
