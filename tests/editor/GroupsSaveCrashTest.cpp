// Saving the level groups survives a crash: a process that keeps saving is killed right after a
// save, at points further and further into the next one, and the file is then either the old or
// the new version, whole, as is its backup.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/LevelGroups.h"
#include "core/LevelSerializer.h"

namespace {

namespace fs = std::filesystem;

// Two versions of one group, large enough that a write takes a while.
LevelGroups Version(int which) {
    LevelGroup group{"g", which == 0 ? "Old" : "New", {}};
    for (int n = 1; n <= 4000; ++n) {
        const int x = (n + which) % 2 == 0 ? -1 : -2;
        group.levels.emplace_back(n, "dot", std::vector<Vector2Int>{{0, 2}, {x, -1}, {2, -1}},
                                  std::vector<std::int32_t>{0, 1, 2, 0});
    }
    return LevelGroups({group});
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(GroupsSaveCrashTest, AProcessKilledRightAfterASaveLeavesTheOldOrTheNewFileWhole) {
    const fs::path dir = fs::temp_directory_path() / ("strakka-save-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "LevelGroups.json";
    const std::string texts[] = {LevelSerializer::WriteGroups(Version(0)),
                                 LevelSerializer::WriteGroups(Version(1))};

    // How far into the next save the kill lands: that many looks at the file after it began.
    for (int spins = 0; spins < 100000; spins = spins * 3 / 2 + 200) {
        std::ofstream(file, std::ios::binary) << texts[0];
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            LevelGroups versions[] = {Version(0), Version(1)};
            for (LevelGroups& v : versions) v.SetSourcePath(file.string());
            for (int i = 1;; ++i) {
                const char begun = 'b', saved = 's';
                if (::write(pipeFds[1], &begun, 1) != 1) ::_exit(4);
                if (versions[i % 2].Save()) ::_exit(3);
                if (::write(pipeFds[1], &saved, 1) != 1) ::_exit(4);
            }
        }
        ::close(pipeFds[1]);
        // One whole save, then the kill during the next one.
        char c = 0;
        for (const char expected : {'b', 's', 'b'}) {
            ASSERT_EQ(::read(pipeFds[0], &c, 1), 1);
            ASSERT_EQ(c, expected);
        }
        std::error_code ec;
        for (int i = 0; i < spins; ++i) (void)fs::file_size(file, ec);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself: " << status;

        const std::string now = Read(file);
        EXPECT_TRUE(now == texts[0] || now == texts[1])
            << "killed after " << spins << " looks: the file is neither version (" << now.size()
            << " bytes)";
        EXPECT_TRUE(LevelSerializer().ParseGroupsText(now, "LevelGroups.json").errors.empty());
        const std::string backup = Read(dir / "LevelGroups.json.bak");
        EXPECT_TRUE(backup == texts[0] || backup == texts[1])
            << "the backup is neither version (" << backup.size() << " bytes)";
    }
    fs::remove_all(dir);
}

TEST(GroupsSaveCrashTest, ASaveReplacesTheFileByARenameAndNeverWritesIntoIt) {
    // Writing into the file in place would leave it cut short by a crash mid-write; the new
    // version is a new file renamed over the old one, so the path names another file after.
    const fs::path dir = fs::temp_directory_path() / ("strakka-save-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "LevelGroups.json";
    std::ofstream(file, std::ios::binary) << LevelSerializer::WriteGroups(Version(0));
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    LevelGroups groups = Version(1);
    groups.SetSourcePath(file.string());
    ASSERT_EQ(groups.Save(), std::nullopt);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(Read(file), LevelSerializer::WriteGroups(Version(1)));
    EXPECT_EQ(Read(dir / "LevelGroups.json.bak"), LevelSerializer::WriteGroups(Version(0)));
    EXPECT_FALSE(fs::exists(dir / "LevelGroups.json.tmp"));
    fs::remove_all(dir);
}

TEST(GroupsSaveCrashTest, SaveNeedsTheFileTheGroupsCameFrom) {
    const std::optional<std::string> refused = Version(0).Save();
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("not read from a file"), std::string::npos) << *refused;
}

}  // namespace
