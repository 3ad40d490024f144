#include "engine/sdl/SdlAudioDevice.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

// A clip in the device's format, kept in AudioClip::deviceHandle.
struct PcmHandle {
    std::shared_ptr<const std::vector<std::int16_t>> pcm;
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

// Holds the device's lock for a scope: the callback reads the voices on SDL's audio thread.
class AudioLock {
  public:
    explicit AudioLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~AudioLock() { SDL_UnlockAudioDevice(device_); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(VoiceId firstVoice) {
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(0));
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = device.get();
    // No allowed changes: SDL converts to the hardware for us, so clips need one format only.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
        // The audio subsystem stays up, unused: shutting it down now waits for ALSA's device
        // watcher (up to 100 ms) before the first frame. SDL_Quit at exit does it once the
        // window is gone.
        return nullptr;
    }
    device->device_ = id;
    device->next_ = std::max<VoiceId>(1, firstVoice);
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(SDL_AudioDeviceID device) : device_(device) {}

SdlAudioDevice::~SdlAudioDevice() {
    // A device that never opened leaves the subsystem to SDL_Quit (see Open).
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioDevice*>(self)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                            bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

void SdlAudioDevice::Mix(std::int16_t* out, int frames) {
    // Runs on SDL's audio thread with the device locked; allocates only when a larger buffer
    // than ever before is asked for.
    const std::size_t samples = static_cast<std::size_t>(frames) * 2;
    if (accumulator_.size() < samples) accumulator_.resize(samples);
    std::fill(accumulator_.begin(), accumulator_.begin() + samples, 0);
    for (Voice& v : voices_) {
        if (v.id == 0 || !v.pcm) continue;
        const std::vector<std::int16_t>& pcm = *v.pcm;
        const std::size_t length = pcm.size() / 2;
        const std::int32_t gain = static_cast<std::int32_t>(std::lround(v.volume * 256.f));
        for (int f = 0; f < frames && v.id != 0; ++f) {
            if (v.frame >= length) {
                if (!v.loop || length == 0) {
                    v = Voice{};
                    break;
                }
                v.frame = 0;
            }
            accumulator_[f * 2] += pcm[v.frame * 2] * gain / 256;
            accumulator_[f * 2 + 1] += pcm[v.frame * 2 + 1] * gain / 256;
            ++v.frame;
        }
    }
    for (std::size_t i = 0; i < samples; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(accumulator_[i], -32768, 32767));
}

VoiceId SdlAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->samples().empty()) return 0;
    auto* handle = static_cast<PcmHandle*>(clip->deviceHandle.get());
    if (!handle) {
        auto h = std::make_shared<PcmHandle>();
        h->pcm = std::make_shared<const std::vector<std::int16_t>>(ToStereo(*clip));
        clip->deviceHandle = h;
        handle = h.get();
    }
    AudioLock lock(device_);
    for (Voice& v : voices_) {
        if (v.id != 0) continue;
        v.id = next_++;
        v.pcm = handle->pcm;
        v.frame = 0;
        v.volume = std::clamp(volume, 0.f, 1.f);
        v.loop = loop;
        return v.id;
    }
    return 0;  // every voice busy: the sound is dropped
}

int SdlAudioDevice::SlotOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (int i = 0; i < kVoices; ++i)
        if (voices_[i].id == voice) return i;
    return -1;
}

void SdlAudioDevice::Stop(VoiceId voice) {
    AudioLock lock(device_);
    if (const int i = SlotOf(voice); i >= 0) voices_[i] = Voice{};
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    AudioLock lock(device_);
    if (const int i = SlotOf(voice); i >= 0) voices_[i].volume = std::clamp(volume, 0.f, 1.f);
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    AudioLock lock(device_);
    return SlotOf(voice) >= 0;
}

void SdlAudioDevice::StopAll() {
    AudioLock lock(device_);
    voices_.fill(Voice{});
}

}  // namespace engine
