#pragma once
// Clips by name, as the game asks for its sounds ("Click", "Point", "Complete", "MainTheme").
// The synthesised ones are made on first request and kept.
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
};

}  // namespace engine
