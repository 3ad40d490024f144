#pragma once
// Data assets: authored JSON files, assets/<name>.json, loaded by name into typed objects.
//
// Each asset type registers a loader under a type name. Load<T>(name) finds the file on the
// search path, parses it and hands it to T's loader; the object it makes is owned here and shared
// by every caller until UnloadAll(). A file that is not valid JSON, whose top-level "asset"
// string names another type, or that the loader finds malformed, is logged as an error naming
// the file and the field, and Load returns null; the failure is remembered until UnloadAll(), so
// later requests give null at once without reading the file again. The first folder of the
// search path holding an entry of that name wins, even one that is not a readable file (a folder,
// a link to nothing, a loop of links): that is an error naming it, not a reason to read a later
// folder's file. A missing file gives null without a word; none of this throws.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/storage/AssetReader.h"

namespace engine {

class Resources final {
  public:
    template <typename T>
    using Loader = std::function<std::unique_ptr<T>(const nlohmann::json&, AssetReader&)>;

    Resources() = delete;

    // Registers (or replaces) the loader of T; `typeName` is what the "asset" field of its files
    // holds.
    template <typename T>
    static void RegisterLoader(std::string typeName, Loader<T> loader) {
        RegisterErased(typeid(T), std::move(typeName),
                       [loader = std::move(loader)](const nlohmann::json& json,
                                                    AssetReader& reader) -> Holder {
                           return Holder(loader(json, reader).release(),
                                         [](void* asset) { delete static_cast<T*>(asset); });
                       });
    }

    // The asset, loaded on first use; null when missing, of another type, or malformed.
    template <typename T>
    static T* Load(std::string_view name) {
        return static_cast<T*>(LoadErased(typeid(T), name));
    }

    // The line logged when the asset failed to load as a T this run; empty when it did not fail
    // (it loaded, was never asked for, or is missing).
    template <typename T>
    static std::string Failure(std::string_view name) {
        return FailureErased(typeid(T), name);
    }

    // The parsed file, uncached; nullopt when missing or not valid JSON (the latter logged).
    static std::optional<nlohmann::json> LoadJson(std::string_view name);

    // Where assets/<name>.json is looked for, in order; the first folder holding it wins.
    static void SetSearchPath(std::vector<std::filesystem::path> folders);
    static const std::vector<std::filesystem::path>& SearchPath();
    // `assetsDir` (from --assets-dir, when given), the assets folder next to the binary, then the
    // folders the game added. Used until SetSearchPath is called.
    static std::vector<std::filesystem::path> DefaultSearchPath(
        const std::filesystem::path& assetsDir = {});
    // A folder of the game's (its source tree's assets), tried after the ones above; for this
    // engine's run.
    static void AddDefaultFolder(std::filesystem::path folder);
    // The entry that Load would read, if any (it may turn out not to be a readable file).
    static std::optional<std::filesystem::path> Locate(std::string_view name);

    // Drops every loaded asset; pointers handed out before are invalid afterwards.
    static void UnloadAll();

  private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    using ErasedLoader = std::function<Holder(const nlohmann::json&, AssetReader&)>;

    static void RegisterErased(std::type_index type, std::string typeName, ErasedLoader loader);
    static void* LoadErased(std::type_index type, std::string_view name);
    static std::string FailureErased(std::type_index type, std::string_view name);
};

}  // namespace engine
