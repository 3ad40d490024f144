#include "engine/storage/PlayerPrefs.h"

#include <memory>
#include <variant>

#include "engine/core/Engine.h"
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

template <typename T>
const T* Stored(std::string_view key) {
    const PreferenceStore::Value* value = PlayerPrefs::Store().Find(key);
    return value != nullptr ? std::get_if<T>(value) : nullptr;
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
    const int* value = Stored<int>(key);
    return value != nullptr ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().Set(key, value);
    Written();
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Stored<float>(key);
    return value != nullptr ? *value : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().Set(key, std::string(value));
    Written();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Stored<std::string>(key);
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
