#pragma once
// One entry of the audio manager's sound table: the name the game asks for, the clip (made when
// first played), its volume and whether it loops. The source is made when the manager starts.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace Korvo {

struct Sound {
    std::string name;
    std::shared_ptr<engine::AudioClip> audioClip;
    float volume = 1.f;
    bool loop = false;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Korvo
