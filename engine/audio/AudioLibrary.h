#pragma once
// Clips by name, as the game asks for its sounds ("Click", "Point", "Complete", "MainTheme").
// The synthesised ones are made on first request and kept; Prepare() makes one on a worker thread
// ahead of time, so a long clip (the music loop) costs the frames nothing.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

class AudioLibrary final {
  public:
    // The clip of that name (registered or synthesised), or null.
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    static void Register(const std::string& name, std::shared_ptr<AudioClip> clip);
    // Starts synthesising that clip on a worker thread; a later Get() takes the result (and
    // waits for it only if it is asked for before it is done). Names it cannot make are ignored.
    static void Prepare(std::string_view name);
};

}  // namespace engine
