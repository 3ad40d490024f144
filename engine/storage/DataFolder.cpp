/*
 * Works out where the game's files go and creates that folder on request. Resolve picks the
 * location from the settings and the environment at each call, so a changed override or name
 * applies from the next call on. Path and Subfolder build on it and create what they return.
 */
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

// --data-dir and the game's folder name, for this engine's run.
struct DataFolderSettings {
    // Empty means no override.
    std::filesystem::path path;
    std::string name;
};
DataFolderSettings& Settings() {
    return Engine::Current().services().Get<DataFolderSettings>();
}
std::filesystem::path& Override() {
    return Settings().path;
}

// Until the game names its folder: the running program's file name.
std::string ProgramName() {
    // Passing an error code keeps read_symlink from throwing; where /proc cannot be read the name
    // is "engine".
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    return error || binary.filename().empty() ? std::string("engine") : binary.filename().string();
}

std::string FolderName() {
    const std::string& name = Settings().name;
    return name.empty() ? ProgramName() : name;
}

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset, and the user database is asked next. The current directory is
    // the last resort.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::current_path();
}

void EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // Makes missing parents as well, and a folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("Cannot create the data folder " + folder.string() + ": " + error.message());
    }
}

}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& path) {
    Override() = path;
}

bool DataFolder::SetName(std::string_view name) {
    // The name is appended to a base path: ".." would climb out of it, and a leading '/' would
    // replace it. A refused name leaves the previous one in force.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) {
        Log::Error("Data folder name \"" + std::string(name) +
                   "\" refused: it must be one folder name, without '/'");
        return false;
    }
    Settings().name = std::string(name);
    return true;
}

std::filesystem::path DataFolder::Resolve() {
    // The override is used exactly as given, without the game's name. Otherwise
    // XDG_DATA_HOME=/data and the name "demo" give /data/demo.
    if (!Override().empty()) return Override();
    // Relative values of XDG_DATA_HOME are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / FolderName();
    }
    return HomeFolder() / ".local" / "share" / FolderName();
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path folder = Resolve();
    EnsureFolder(folder);
    return folder;
}

std::filesystem::path DataFolder::Subfolder(std::string_view name) {
    // Starts from Resolve, not Path, since creating the subfolder creates the data folder above it
    // too.
    std::filesystem::path folder = Resolve() / std::string(name);
    EnsureFolder(folder);
    return folder;
}

}  // namespace engine
