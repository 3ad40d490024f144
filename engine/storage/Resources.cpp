#include "engine/storage/Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "json/JsonReader.h"

namespace engine {
namespace {

struct Registration {
    std::string typeName;
    std::function<std::unique_ptr<void, void (*)(void*)>(const nlohmann::json&, AssetReader&)> load;
};

struct ResourceState {
    std::map<std::type_index, Registration> loaders;
    std::map<std::pair<std::string, std::type_index>, std::unique_ptr<void, void (*)(void*)>> cache;
    // Assets that failed this run, with the line that said why: asked again, they are not read
    // again (a hostile file costs its parse once, and its error is logged once).
    std::map<std::pair<std::string, std::type_index>, std::string> failed;
    std::optional<std::vector<std::filesystem::path>> searchPath;
    std::vector<std::filesystem::path> gameFolders;  // AddDefaultFolder
};

// Loaders, cache and search path belong to one engine run.
ResourceState& State() {
    return Engine::Current().services().Get<ResourceState>();
}

// The JSON library prefixes its messages with "[json.exception.parse_error.101] ".
std::string WithoutLibraryTag(const char* message) {
    std::string text = message;
    if (!text.empty() && text.front() == '[') {
        if (auto end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// Why the entry found under an asset's name is not a file that can be read, or empty. Only a
// regular file (or a link to one) is opened: a folder reads as empty text, and a fifo would
// block the game.
std::string NotAReadableFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status target = std::filesystem::status(file, error);
    if (error) {
        if (error.value() == ENOENT) {
            std::error_code ignored;
            const std::filesystem::path to = std::filesystem::read_symlink(file, ignored);
            return "is a link whose target " + to.string() + " does not exist";
        }
        if (error.value() == ELOOP) return "is a loop of links";
        return "cannot be read (" + error.message() + ")";
    }
    if (std::filesystem::is_directory(target)) return "is a folder, not a file";
    if (!std::filesystem::is_regular_file(target)) return "is not a regular file";
    return {};
}

// Reads and parses the file; on failure returns none with the line that says why in `problem`.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& problem) {
    if (std::string why = NotAReadableFile(file); !why.empty()) {
        problem = file.string() + ": " + why;
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        problem = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(stream)),
                           std::istreambuf_iterator<char>());
    std::string parserProblem, path;
    std::optional<nlohmann::json> document = JsonReader::Parse(text, parserProblem, path);
    if (document) return document;
    problem = path.empty() ? file.string() + ": not valid JSON (" + parserProblem + ")"
                           : file.string() + ": " + path + ": " + parserProblem;
    return std::nullopt;
}

// Why `json` cannot be loaded as an asset of type `typeName` by its "asset" tag, or empty.
std::string WrongTag(const nlohmann::json& json, const std::string& typeName, AssetReader& reader) {
    if (!json.is_object()) return {};
    auto tag = json.find("asset");
    if (tag == json.end()) return {};
    if (!tag->is_string()) {
        reader.Fail("asset",
                    std::string("expected the asset type's name, found ") + tag->type_name());
    } else if (tag->get<std::string>() != typeName) {
        reader.Fail("asset",
                    "names \"" + tag->get<std::string>() + "\", expected \"" + typeName + "\"");
    }
    return reader.Message();
}

}  // namespace

void Resources::RegisterErased(std::type_index type, std::string typeName, ErasedLoader loader) {
    State().loaders.insert_or_assign(type, Registration{std::move(typeName), std::move(loader)});
}

void* Resources::LoadErased(std::type_index type, std::string_view name) {
    ResourceState& state = State();
    auto registration = state.loaders.find(type);
    if (registration == state.loaders.end()) {
        Log::Error("Asset \"" + std::string(name) + "\": no loader is registered for its type");
        return nullptr;
    }
    auto key = std::make_pair(std::string(name), type);
    if (auto cached = state.cache.find(key); cached != state.cache.end()) {
        return cached->second.get();
    }
    if (state.failed.count(key) != 0) return nullptr;

    const std::optional<std::filesystem::path> file = Locate(name);
    if (!file) return nullptr;
    auto fail = [&](std::string problem) -> void* {
        Log::Error(problem);
        state.failed.emplace(std::move(key), std::move(problem));
        return nullptr;
    };
    std::string problem;
    const std::optional<nlohmann::json> json = ReadJson(*file, problem);
    if (!json) return fail(std::move(problem));

    const std::string& typeName = registration->second.typeName;
    AssetReader reader(file->string());
    if (std::string wrong = WrongTag(*json, typeName, reader); !wrong.empty()) {
        return fail(std::move(wrong));
    }

    Holder asset(nullptr, [](void*) {});
    try {
        asset = registration->second.load(*json, reader);
    } catch (const std::exception& error) {
        // A loader that reads fields without the reader's checks lands here on a bad file.
        reader.Fail("", WithoutLibraryTag(error.what()));
    }
    if (reader.Failed()) return fail(reader.Message());
    if (!asset) return fail(file->string() + ": cannot be loaded as " + typeName);
    void* loaded = asset.get();
    state.cache.emplace(std::move(key), std::move(asset));
    return loaded;
}

std::string Resources::FailureErased(std::type_index type, std::string_view name) {
    const ResourceState& state = State();
    auto failed = state.failed.find(std::make_pair(std::string(name), type));
    return failed == state.failed.end() ? std::string() : failed->second;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) {
    const std::optional<std::filesystem::path> file = Locate(name);
    if (!file) return std::nullopt;
    std::string problem;
    std::optional<nlohmann::json> json = ReadJson(*file, problem);
    if (!json) Log::Error(problem);
    return json;
}

void Resources::SetSearchPath(std::vector<std::filesystem::path> folders) {
    State().searchPath = std::move(folders);
}

const std::vector<std::filesystem::path>& Resources::SearchPath() {
    ResourceState& state = State();
    if (!state.searchPath) state.searchPath = DefaultSearchPath();
    return *state.searchPath;
}

std::vector<std::filesystem::path> Resources::DefaultSearchPath(
    const std::filesystem::path& assetsDir) {
    std::vector<std::filesystem::path> folders;
    if (!assetsDir.empty()) folders.push_back(assetsDir);
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) folders.push_back(binary.parent_path() / "assets");
    for (const std::filesystem::path& folder : State().gameFolders) folders.push_back(folder);
    return folders;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view name) {
    const std::string fileName = std::string(name) + ".json";
    for (const std::filesystem::path& folder : SearchPath()) {
        std::filesystem::path candidate = folder / fileName;
        // Anything by that name is the file meant, even a folder or a broken link: it is
        // reported when read rather than quietly passed over for a later folder's file.
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error)))
            return candidate;
    }
    return std::nullopt;
}

void Resources::AddDefaultFolder(std::filesystem::path folder) {
    auto& folders = State().gameFolders;
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
        folders.push_back(std::move(folder));
}

void Resources::UnloadAll() {
    State().cache.clear();
    State().failed.clear();
}

}  // namespace engine
