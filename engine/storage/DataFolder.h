#pragma once
// The folder where the game keeps what it writes (preferences, analytics, screenshots): the
// --data-dir override, else $XDG_DATA_HOME/NAME, else ~/.local/share/NAME, where NAME is the one
// the game gives at start-up (the program's file name until then). It is created on first use.
// Both settings belong to the running engine.
#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder final {
  public:
    // Set from --data-dir; an empty path goes back to the default location.
    static void SetOverride(const std::filesystem::path& path);
    // The game's folder name ("strakka"); refused with an error unless it is one plain name.
    static bool SetName(std::string_view name);

    // The folder, created when missing. A folder that cannot be created is logged as an error
    // and still returned: whatever then writes into it reports its own failure.
    static std::filesystem::path Path();

    // A folder inside the data folder, created when missing.
    static std::filesystem::path Subfolder(std::string_view name);

    // Where the folder is, without creating anything.
    static std::filesystem::path Resolve();
};

}  // namespace engine
