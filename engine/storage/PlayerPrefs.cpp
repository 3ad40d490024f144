#include "engine/storage/PlayerPrefs.h"

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"

namespace engine {
namespace {

// The open store of this engine's run; closed with the engine.
struct OpenStore {
    std::unique_ptr<PreferenceStore> store;
    std::function<void()> written;
};
std::unique_ptr<PreferenceStore>& Current() {
    return Engine::Current().services().Get<OpenStore>().store;
}
void Written() {
    if (auto& listener = Engine::Current().services().Get<OpenStore>().written) listener();
}

const char* TypeName(const PreferenceStore::Value& value) {
    static constexpr const char* kNames[] = {"an int", "a float", "a string"};
    return kNames[value.index()];
}

// The keys already reported as read with the wrong type this run: said once, not every frame.
struct MistypedKeys {
    std::set<std::string, std::less<>> said;
};

// The stored value of `key` when it has type T; none when absent or of another type (a warning
// naming the key, once per key: the read gives the caller's default, and the row is kept).
template <typename T>
const T* Stored(std::string_view key, const char* wanted) {
    const PreferenceStore::Value* value = PlayerPrefs::Store().Find(key);
    if (value == nullptr) return nullptr;
    if (const T* typed = std::get_if<T>(value)) return typed;
    auto& said = Engine::Current().services().Get<MistypedKeys>().said;
    if (said.find(key) == said.end()) {
        said.emplace(key);
        std::string stored;
        if (const auto* text = std::get_if<std::string>(value)) {
            stored = Log::Excerpt(*text);
        } else if (const auto* number = std::get_if<int>(value)) {
            stored = std::to_string(*number);
        } else {
            char text[32];
            std::snprintf(text, sizeof text, "%g", static_cast<double>(std::get<float>(*value)));
            stored = text;
        }
        Log::Warning("Preference \"" + std::string(key) + "\" is stored as " + TypeName(*value) +
                     " (" + stored + "), not " + wanted + "; it reads as the default");
    }
    return nullptr;
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& folder) {
    Current().reset();  // one connection per file: close before reopening the same file
    Current() = std::make_unique<PreferenceStore>(folder / PreferenceStore::kFileName);
}

void PlayerPrefs::Close() {
    Current().reset();
}

PreferenceStore& PlayerPrefs::Store() {
    std::unique_ptr<PreferenceStore>& store = Current();
    if (!store) Open(DataFolder::Path());
    return *store;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().Set(key, value);
    Written();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = Stored<int>(key, "an int");
    return value != nullptr ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().Set(key, value);
    Written();
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Stored<float>(key, "a float");
    return value != nullptr ? *value : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().Set(key, std::string(value));
    Written();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Stored<std::string>(key, "a string");
    return value != nullptr ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().Has(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().Delete(key);
    Written();
}

void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
    Written();
}

void PlayerPrefs::Save() {
    if (Current()) {
        Current()->Flush();
        Written();
    }
}

void PlayerPrefs::SetWrittenListener(std::function<void()> listener) {
    Engine::Current().services().Get<OpenStore>().written = std::move(listener);
}

}  // namespace engine
