#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 32;

// A clip in the mixer's format, kept in AudioClip::deviceHandle.
struct ChunkHandle {
    std::vector<std::int16_t> pcm;  // stereo, interleaved
    Mix_Chunk* chunk = nullptr;
    std::shared_ptr<bool> deviceAlive;
    ~ChunkHandle() {
        if (chunk && *deviceAlive) Mix_FreeChunk(chunk);
    }
};

std::vector<std::int16_t> ToStereo(const AudioClip& clip) {
    const auto& in = clip.samples();
    const std::size_t frames = clip.frames();
    const double step = static_cast<double>(clip.sampleRate()) / kRate;
    const std::size_t outFrames = static_cast<std::size_t>(frames / step);
    std::vector<std::int16_t> out(outFrames * 2);
    const int ch = clip.channels();
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = i * step;
        const std::size_t a = std::min(frames - 1, static_cast<std::size_t>(pos));
        const std::size_t b = std::min(frames - 1, a + 1);
        const double t = pos - a;
        for (int c = 0; c < 2; ++c) {
            const int src = std::min(c, ch - 1);
            const double v = in[a * ch + src] * (1 - t) + in[b * ch + src] * t;
            out[i * 2 + c] = static_cast<std::int16_t>(std::lround(v));
        }
    }
    return out;
}

// ALSA prints its own lines to stderr while SDL looks for a device ("cannot find card '0'" and
// half a dozen more) before the game says once that it runs silent. ALSA is the library SDL
// loads itself; its error handler is replaced with one that says nothing.
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaMessages() {
#if defined(__EMSCRIPTEN__)
    // The browser has no ALSA, and its build loads no libraries at run time.
#else
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);  // kept for the run
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(QuietAlsaError);
#endif
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
        return nullptr;
    }
    // No allowed changes: SDL converts to the device for us, so clips need one format only.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Warning(std::string("No audio device (") + Mix_GetError() + "): the game runs silent");
        // The audio subsystem stays up, unused: shutting it down now waits for ALSA's device
        // watcher (up to 100 ms) before the first frame. SDL_Quit at exit does it once the
        // window is gone.
        return nullptr;
    }
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::SdlAudioDevice() : channelVoice_(kChannels, 0) {
    Mix_AllocateChannels(kChannels);
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    // Chunks still held by clips must not be freed after the mixer has closed.
    *alive_ = false;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->samples().empty()) return 0;
    auto* handle = static_cast<ChunkHandle*>(clip->deviceHandle.get());
    if (!handle || handle->deviceAlive != alive_) {
        auto h = std::make_shared<ChunkHandle>();
        h->pcm = ToStereo(*clip);
        h->deviceAlive = alive_;
        h->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(h->pcm.data()),
                                     static_cast<Uint32>(h->pcm.size() * sizeof(std::int16_t)));
        if (!h->chunk) return 0;
        clip->deviceHandle = h;
        handle = h.get();
    }
    const int channel = Mix_PlayChannel(-1, handle->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: the sound is dropped
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    const VoiceId id = next_++;
    channelVoice_[channel] = id;
    return id;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (int c = 0; c < kChannels; ++c)
        if (channelVoice_[c] == voice) return c;
    return -1;
}

void SdlAudioDevice::Stop(VoiceId voice) {
    const int c = ChannelOf(voice);
    if (c >= 0) {
        Mix_HaltChannel(c);
        channelVoice_[c] = 0;
    }
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    const int c = ChannelOf(voice);
    if (c >= 0)
        Mix_Volume(c, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    const int c = ChannelOf(voice);
    return c >= 0 && Mix_Playing(c) != 0;
}

void SdlAudioDevice::StopAll() {
    Mix_HaltChannel(-1);
    std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
}

}  // namespace engine
