#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <future>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/WorkerThreads.h"

namespace engine {
namespace {
// Synthesis is a pure function of the name, so it may run on a worker; only the finished clip
// enters the library, on the main thread. A pending synthesis still running when the engine goes
// is waited for by the future's destructor. Without worker threads the synthesis is deferred to
// the first Get, on the main thread.
struct ClipLibrary {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, std::future<std::shared_ptr<AudioClip>>, std::less<>> pending;
};
ClipLibrary& Library() {
    return Engine::Current().services().Get<ClipLibrary>();
}
}  // namespace

std::shared_ptr<AudioClip> AudioLibrary::Get(std::string_view name) {
    ClipLibrary& lib = Library();
    if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (auto it = lib.pending.find(name); it != lib.pending.end()) {
        clip = it->second.get();
        lib.pending.erase(it);
    } else {
        clip = SoundSynth::Make(name);
    }
    if (clip) lib.clips.emplace(std::string(name), clip);
    return clip;
}

void AudioLibrary::Register(const std::string& name, std::shared_ptr<AudioClip> clip) {
    ClipLibrary& lib = Library();
    lib.pending.erase(name);
    lib.clips[name] = std::move(clip);
}

void AudioLibrary::Prepare(std::string_view name) {
    ClipLibrary& lib = Library();
    if (lib.clips.contains(name) || lib.pending.contains(name)) return;
    const auto& known = SoundSynth::Names();
    if (std::find(known.begin(), known.end(), name) == known.end()) return;
    lib.pending.emplace(std::string(name), std::async(kBackgroundLaunch, [n = std::string(name)] {
                            return SoundSynth::Make(n);
                        }));
}

}  // namespace engine
