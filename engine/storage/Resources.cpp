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

namespace engine {
namespace {

struct Registration {
    std::string typeName;
    std::function<std::unique_ptr<void, void (*)(void*)>(const nlohmann::json&, AssetReader&)> load;
};

struct ResourceState {
    std::map<std::type_index, Registration> loaders;
    std::map<std::pair<std::string, std::type_index>, std::unique_ptr<void, void (*)(void*)>> cache;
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

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Log::Error(file.string() + ": cannot be read (" + std::strerror(errno) + ")");
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(stream)),
                           std::istreambuf_iterator<char>());
    std::string problem, path;
    std::optional<nlohmann::json> document = AssetReader::ParseText(text, problem, path);
    if (document) return document;
    if (path.empty()) {
        Log::Error(file.string() + ": not valid JSON (" + problem + ")");
    } else {
        Log::Error(file.string() + ": " + path + ": " + problem);
    }
    return std::nullopt;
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

    const std::optional<std::filesystem::path> file = Locate(name);
    if (!file) return nullptr;
    const std::optional<nlohmann::json> json = ReadJson(*file);
    if (!json) return nullptr;

    const std::string& typeName = registration->second.typeName;
    AssetReader reader(file->string());
    if (json->is_object()) {
        if (auto tag = json->find("asset"); tag != json->end()) {
            if (!tag->is_string()) {
                reader.Fail("asset", std::string("expected the asset type's name, found ") +
                                         tag->type_name());
                Log::Error(reader.Message());
                return nullptr;
            }
            if (tag->get<std::string>() != typeName) return nullptr;
        }
    }

    Holder asset(nullptr, [](void*) {});
    try {
        asset = registration->second.load(*json, reader);
    } catch (const std::exception& error) {
        // A loader that reads fields without the reader's checks lands here on a bad file.
        reader.Fail("", WithoutLibraryTag(error.what()));
    }
    if (reader.Failed()) {
        Log::Error(reader.Message());
        return nullptr;
    }
    if (!asset) {
        Log::Error(file->string() + ": cannot be loaded as " + typeName);
        return nullptr;
    }
    void* loaded = asset.get();
    state.cache.emplace(std::move(key), std::move(asset));
    return loaded;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view name) {
    const std::optional<std::filesystem::path> file = Locate(name);
    if (!file) return std::nullopt;
    return ReadJson(*file);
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
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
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
}

}  // namespace engine
