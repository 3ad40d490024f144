#pragma once
// Hands a file the game wrote to the player to keep: the browser back end offers it as a
// download. Elsewhere there is no handler and nothing to do (the file already sits in a folder
// of the player's); Offer then returns false.
#include <filesystem>
#include <functional>

namespace engine {

class FileOffer final {
  public:
    using Handler = std::function<bool(const std::filesystem::path& file)>;

    static bool Offer(const std::filesystem::path& file);
    static void SetHandler(Handler handler);
};

}  // namespace engine
