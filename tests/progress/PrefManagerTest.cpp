/*
 * Checks PrefManager's typed calls against the PlayerPrefs store beneath them. The fixture opens a
 * store in a new temporary folder before a test and deletes it afterwards. The tests write through
 * one class and read through the other, or open the folder again, so that the stored form is
 * checked as well as the round trip: ints and strings as they are, bools as 1 or 0, longs as
 * decimal text.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/PrefManager.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

class PrefManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "strakka-prefs-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and the pattern holds
        // the real folder name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        PlayerPrefs::Open(folder_);
    }
    void TearDown() override {
        // The store is closed before its folder goes, so no open file is deleted under it.
        PlayerPrefs::Close();
        fs::remove_all(folder_);
    }
    void Reopen() { PlayerPrefs::Open(folder_); }

  private:
    engine::Engine engine_;  // the store belongs to the running engine
    fs::path folder_;
};

TEST_F(PrefManagerTest, IntsAndStringsGoStraightToTheStore) {
    EXPECT_EQ(PrefManager::GetInt("Hints", 3), 3);
    EXPECT_EQ(PrefManager::GetString("LastRewardTime", "0"), "0");
    EXPECT_FALSE(PrefManager::HasKey("Hints"));
    PrefManager::SetInt("Hints", 2);
    PrefManager::SetString("LastRewardTime", "638000000000000000");
    Reopen();
    EXPECT_TRUE(PrefManager::HasKey("Hints"));
    EXPECT_EQ(PrefManager::GetInt("Hints", 3), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Hints"), 2);
    EXPECT_EQ(PrefManager::GetString("LastRewardTime", "0"), "638000000000000000");
}

TEST_F(PrefManagerTest, BoolsAreStoredAsOneOrZeroAndOnlyOneIsTrue) {
    EXPECT_TRUE(PrefManager::GetBool("EnableAds", true));
    EXPECT_FALSE(PrefManager::GetBool("Vibration", false));
    PrefManager::SetBool("EnableAds", false);
    PrefManager::SetBool("Vibration", true);
    EXPECT_EQ(PlayerPrefs::GetInt("EnableAds", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Vibration", -1), 1);
    EXPECT_FALSE(PrefManager::GetBool("EnableAds", true));
    EXPECT_TRUE(PrefManager::GetBool("Vibration", false));

    // A present key beats the default: 2 and -1 read as false although the default is true and
    // both are nonzero.
    PlayerPrefs::SetInt("Odd", 2);
    EXPECT_FALSE(PrefManager::GetBool("Odd", true));
    PlayerPrefs::SetInt("Negative", -1);
    EXPECT_FALSE(PrefManager::GetBool("Negative", true));
}

TEST_F(PrefManagerTest, LongsAreDecimalTextAndReadAsZeroWhenTheTextIsNotANumber) {
    PrefManager::SetLong("LastId", std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(PlayerPrefs::GetString("LastId"), "-9223372036854775808");
    EXPECT_EQ(PrefManager::GetLong("LastId", 5), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(PrefManager::GetLong("Absent", 77), 77);

    const std::pair<const char*, std::int64_t> cases[] = {
        {"123", 123},
        {"-42", -42},
        {"+7", 7},
        {"  9 ", 9},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", 0},  // out of range
        {"abc", 0},
        {"12abc", 0},
        {"1.5", 0},
        {"", 0},
        {"+-3", 0},
        {"0x10", 0},
    };
    for (const auto& [text, expected] : cases) {
        PlayerPrefs::SetString("LastId", text);
        // The default 99 is not among the expected values, so a 0 shows that unreadable text gives
        // zero and not the default; the default is for an absent key, as with 77 above.
        EXPECT_EQ(PrefManager::GetLong("LastId", 99), expected) << '"' << text << '"';
    }
}

TEST_F(PrefManagerTest, ClearDeletesEveryKeyOnDisk) {
    PrefManager::SetInt("Hints", 1);
    PrefManager::SetBool("FirstOpen", false);
    PrefManager::Clear();
    EXPECT_FALSE(PrefManager::HasKey("Hints"));
    Reopen();
    EXPECT_FALSE(PrefManager::HasKey("FirstOpen"));
    EXPECT_EQ(PrefManager::GetInt("Hints", 3), 3);
}

}  // namespace
