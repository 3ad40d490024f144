#pragma once
// The game's persistent key-value settings: int, float and string values by key.
//
// Works on the store opened by Open(folder); when nothing was opened, the first call opens
// prefs.sqlite3 in the DataFolder. Every set is committed when it returns (safe against a killed
// process); Save() also syncs it to the disk and retries what could not be written, and the
// engine calls it when the application pauses and quits. A get of a key stored with another type
// returns the default, with a warning naming the key (once per key and run).
// Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/PreferenceStore.h"

namespace engine {

class PlayerPrefs final {
  public:
    PlayerPrefs() = delete;

    // Opens <folder>/prefs.sqlite3 (closing any store opened before).
    static void Open(const std::filesystem::path& folder);
    static void Close();
    // The open store, opening the default one when none is.
    static PreferenceStore& Store();

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    // The open store's revision (PreferenceStore::Revision): while it reads the same, every
    // value reads as it did.
    static std::uint64_t Revision() { return Store().Revision(); }
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes what is still unwritten and syncs the file to the disk.
    static void Save();
    // Called after every set, delete and save of this engine's store, once the store has
    // written it (the browser back end copies the folder to lasting storage then). Null: none.
    static void SetWrittenListener(std::function<void()> listener);

    // The sets made while it lives (one player action's) are committed together when it ends,
    // not each as it returns: they reach the file together or not at all (on the open store;
    // see PreferenceStore::Transaction). Nested ones join the outermost.
    class Transaction final {
      public:
        Transaction() : inner_(Store()) {}
        bool Commit() { return inner_.Commit(); }
        void Abandon() { inner_.Abandon(); }

      private:
        PreferenceStore::Transaction inner_;
    };
};

}  // namespace engine
