// Two engines one after the other in one process, as every test run makes them: the second one
// starts from nothing the first one registered, stored, cached or subscribed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Level.h"
#include "engine/core/GameObject.h"
#include "engine/platform/NetworkProbe.h"
#include "engine/platform/Toast.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "monetization/FirebaseManager.h"
#include "progress/GameManager.h"
#include "progress/LevelManager.h"
#include "tests/support/TestHarness.h"

namespace {

namespace fs = std::filesystem;
using Korvo::Strakka::Game::LevelManager;
using Korvo::Strakka::MyGame::GameManager;

// An asset type that only this test knows, so a loader for it exists only if the test has
// registered one.
struct Note {
    std::string text;
};

// Builds a Note from its parsed file; a missing "text" makes at() throw. The reader goes unused
// because a Note refers to no other asset.
std::unique_ptr<Note> LoadNote(const nlohmann::json& json, engine::AssetReader&) {
    return std::make_unique<Note>(Note{json.at("text").get<std::string>()});
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on disk before the next load reads it.
void WriteNote(const fs::path& folder, const std::string& text) {
    std::ofstream(folder / "Note.json") << nlohmann::json{{"text", text}}.dump();
}

// What the first engine leaves behind, and how the second engine shows it sees none of it.
struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> first;
    std::function<void(const fs::path& folder)> second;
};

// The first halves of the cases run together in one engine, then the second halves together in
// another. Steps in the same half therefore share state and run in table order: the data folder
// set by the preference case, for example, is still in force in the cases after it.
TEST(TwoEnginesTest, TheSecondEngineSeesNothingOfTheFirst) {
    // The process id keeps test runs at the same time out of each other's folder; what an earlier
    // process with the same id left there is removed first.
    const fs::path folder =
        fs::temp_directory_path() / ("strakka-two-engines-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "one");
    fs::create_directories(folder / "two");
    // Declared outside both engines, because the handler subscribed in the first one holds a
    // reference to it.
    int raised = 0;

    const std::vector<Case> cases = {
        {"a registered canvas",
         [](const fs::path&) {
             engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
             engine::GameObject::Create("Events")->AddComponent<engine::EventSystem>();
             // The asserts in the first halves prove that there was something to leave behind;
             // without them an empty result later would prove little. A failed ASSERT returns from
             // its lambda only, so the other cases still run.
             ASSERT_EQ(engine::Canvas::DrawingOrder().size(), 1u);
             ASSERT_NE(engine::EventSystem::current(), nullptr);
         },
         [](const fs::path&) {
             EXPECT_TRUE(engine::Canvas::DrawingOrder().empty());
             EXPECT_EQ(engine::EventSystem::current(), nullptr);
         }},
        {"a stored preference and the open store",
         [](const fs::path& f) {
             engine::PlayerPrefs::Open(f / "one");
             engine::PlayerPrefs::SetInt("Hints", 7);
         },
         [](const fs::path& f) {
             // Open is not called here. The store must be found through the data folder, in "two",
             // where the 7 written in "one" does not exist.
             engine::DataFolder::SetOverride(f / "two");
             EXPECT_FALSE(engine::PlayerPrefs::HasKey("Hints"));
             EXPECT_EQ(engine::PlayerPrefs::Store().File(), f / "two" / "prefs.sqlite3");
         }},
        {"the data folder and network settings",
         [](const fs::path& f) {
             engine::DataFolder::SetOverride(f / "one");
             engine::NetworkProbe::SetOverride(engine::NetworkProbe::Parse("offline"));
         },
         [](const fs::path& f) {
             EXPECT_NE(engine::DataFolder::Resolve(), f / "one");
             EXPECT_FALSE(engine::NetworkProbe::Override().has_value());
         }},
        {"a cached asset and its loader",
         [](const fs::path& f) {
             WriteNote(f / "one", "first");
             engine::Resources::SetSearchPath({f / "one"});
             engine::Resources::RegisterLoader<Note>("Note", LoadNote);
             ASSERT_NE(engine::Resources::Load<Note>("Note"), nullptr);
             // Changed after the load, so the first engine's cached copy and the file now differ
             // and the second engine's read shows which one it got.
             WriteNote(f / "one", "changed on disk");
         },
         [](const fs::path& f) {
             EXPECT_NE(engine::Resources::SearchPath().front(), f / "one");
             engine::Resources::SetSearchPath({f / "one"});
             EXPECT_EQ(engine::Resources::Load<Note>("Note"), nullptr) << "no loader registered";
             // The same name is loaded again after the failed attempt, so a miss must not be
             // remembered as the answer.
             engine::Resources::RegisterLoader<Note>("Note", LoadNote);
             const Note* note = engine::Resources::Load<Note>("Note");
             ASSERT_NE(note, nullptr);
             EXPECT_EQ(note->text, "changed on disk") << "read again, not the first run's copy";
         }},
        {"a subscribed event",
         [&raised](const fs::path&) {
             LevelManager::LevelLoaded() += [&raised](const ILevel&) { ++raised; };
         },
         [&raised](const fs::path&) {
             EXPECT_FALSE(LevelManager::LevelLoaded().HasSubscribers());
             // The handler is left subscribed on purpose; had it survived the first engine, this
             // call would raise the counter to 1.
             LevelManager::LevelLoaded().Invoke(Level{});
             EXPECT_EQ(raised, 0);
         }},
        {"the launch request and a manager's instance",
         [](const fs::path&) {
             LoadGameDetails request;
             request.SetLevelId("Special");
             request.SetLevel(12);
             GameManager::SetLoadGameDetails(request);
             engine::GameObject::Create("FirebaseManager")->AddComponent<Korvo::FirebaseManager>();
             ASSERT_NE(Korvo::FirebaseManager::Instance(), nullptr);
         },
         [](const fs::path&) {
             EXPECT_NE(GameManager::LoadGameDetails().Level(), 12);
             EXPECT_NE(GameManager::LoadGameDetails().LevelId(), "Special");
             EXPECT_EQ(engine::FindObjectOfType<Korvo::FirebaseManager>(), nullptr);
         }},
        {"the toast and opened addresses",
         [](const fs::path&) {
             engine::Toast::Show("first run");
             engine::UrlOpener::Open("https://example.org/");
         },
         [](const fs::path&) {
             EXPECT_EQ(engine::Toast::Current(), "");
             EXPECT_TRUE(engine::UrlOpener::Opened().empty());
         }},
    };

    {
        // The block ends this harness before the second is made, so the two engines are never
        // alive together.
        testing_support::TestHarness first;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            c.first(folder);
        }
        // One frame runs with all of the first halves in place before the engine goes.
        first.Step();
    }
    {
        testing_support::TestHarness second;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            c.second(folder);
        }
        // Closes the preference file in "two" before the folder is deleted.
        engine::PlayerPrefs::Close();
    }
    fs::remove_all(folder);
}

}  // namespace
