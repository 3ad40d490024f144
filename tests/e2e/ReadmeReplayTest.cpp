// The README's example replay, run as it stands against a fresh start on level 1 (past the menu),
// does what it says: it writes its three screenshots and solves level 1 (the stored progress says
// so).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/E2eSupport.h"

namespace {

// The first fenced block after the replay format's heading.
std::string ExampleReplay() {
    const std::string readme = e2e::ReadText(e2e::SourceDir() / "README.md");
    const auto section = readme.find("### Replay format");
    const auto open = readme.find("\n```\n", readme.find("This one solves level 1", section));
    const auto close = readme.find("\n```\n", open + 5);
    if (section == std::string::npos || open == std::string::npos || close == std::string::npos)
        return {};
    return readme.substr(open + 5, close - open - 4);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(ReadmeReplayTest, TheExampleSolvesLevelOne) {
    const std::string example = ExampleReplay();
    ASSERT_NE(example.find("screenshot /tmp/solved.png"), std::string::npos) << example;
    e2e::TempFolder dir;
    const auto script = dir / "example.replay";
    std::ofstream(script) << Replace(example, "/tmp/", dir.path().string() + "/");
    const auto data = dir / "data";
    const auto r = e2e::Shell(e2e::Binary() + " --headless --level 1 --data-dir " + data.string() +
                              " --replay " + script.string());
    ASSERT_EQ(r.code, 0) << r.output;
    for (const char* shot : {"two-sides.png", "two-sides-later.png", "solved.png"})
        EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot << "\n" << r.output;
    const auto stored =
        e2e::Shell("sqlite3 " + (data / "prefs.sqlite3").string() +
                   " \"SELECT value FROM prefs WHERE key = 'Normal_Level_Complete'\"");
    EXPECT_EQ(stored.output, "1\n") << r.output;
}

}  // namespace
