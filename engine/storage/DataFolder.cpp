#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// --data-dir, for this engine's run.
struct DataFolderOverride {
    std::filesystem::path path;
};
std::filesystem::path& Override() {
    return Engine::Current().services().Get<DataFolderOverride>().path;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::current_path();
}

void EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("Cannot create the data folder " + folder.string() + ": " + error.message());
    }
}

}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& path) {
    Override() = path;
}

std::filesystem::path DataFolder::Resolve() {
    if (!Override().empty()) return Override();
    // Relative values of XDG_DATA_HOME are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "strakka";
    }
    return HomeFolder() / ".local" / "share" / "strakka";
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path folder = Resolve();
    EnsureFolder(folder);
    return folder;
}

std::filesystem::path DataFolder::Subfolder(std::string_view name) {
    std::filesystem::path folder = Resolve() / std::string(name);
    EnsureFolder(folder);
    return folder;
}

}  // namespace engine
