// The real binary handed bad options and bad or huge replays: every refusal is exit code 2 with
// the option or FILE:LINE named, nothing crashes, and a long replay costs no more than it plays.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/E2eSupport.h"

namespace {

using e2e::Binary;
using e2e::Shell;

TEST(BadInputTest, WrongOptionValuesAreUsageErrorsNamingTheOption) {
    e2e::TempFolder dir;
    const auto file = dir / "plain.txt";
    std::ofstream(file) << "not a folder\n";
    const std::pair<std::string, const char*> cases[] = {
        {"--fixed-dt nan", "--fixed-dt"},
        {"--fixed-dt inf", "--fixed-dt"},
        {"--window 4294967746x800", "--window"},
        {"--window 450x800x2", "--window"},
        {"--assets-dir " + (dir / "missing").string(), "--assets-dir"},
        {"--assets-dir " + file.string(), "--assets-dir"},
        {"--screenshot ''", "--screenshot"},
        {"--dump-scene ''", "--dump-scene"},
        {"--scene ''", "--scene"},
    };
    for (const auto& [args, option] : cases) {
        const auto r =
            Shell(Binary() + " --headless --data-dir " + (dir / "data").string() + " " + args);
        EXPECT_EQ(r.code, 2) << args << ": " << r.output;
        EXPECT_NE(r.output.find(option), std::string::npos) << args << ": " << r.output;
    }
    const auto help = Shell(Binary() + " --help");
    EXPECT_NE(help.output.find("default: the first unsolved level"), std::string::npos)
        << help.output;
}

TEST(BadInputTest, ReplayLinesOfOddBlanksOrOutOfRangeValues) {
    e2e::TempFolder dir;
    const auto data = " --data-dir " + (dir / "data").string();
    // Lines of only a vertical tab or a form feed are blank lines, not a crash.
    const auto blanks = dir / "blanks.replay";
    std::ofstream(blanks) << "\v\n\f\nwait 0.05\n \v \n";
    const auto ok = Shell(Binary() + " --headless" + data + " --replay " + blanks.string());
    EXPECT_EQ(ok.code, 0) << ok.output;
    const std::pair<const char*, const char*> cases[] = {
        {"down 10 10\nmove 250000 10\n", ":2: 'move': 250000 is out of range"},
        {"world-down 1e309 0\n", ":1: 'world-down': '1e309' is not a number"},
        {"wait 0.5\n\nwait 7200\n", ":3: 'wait': 7200 seconds is longer than an hour"},
    };
    for (const auto& [text, expected] : cases) {
        const auto script = dir / "bad.replay";
        std::ofstream(script) << text;
        const auto r = Shell(Binary() + " --headless" + data + " --replay " + script.string());
        EXPECT_EQ(r.code, 2) << text << r.output;
        EXPECT_NE(r.output.find(script.string() + expected), std::string::npos) << r.output;
    }
}

TEST(BadInputTest, LongReplayCutShortByFramesRunsAndEnds) {
    e2e::TempFolder dir;
    // About 8 MB of drawing; the run stops after ten frames. (scripts/measure-replay-memory
    // measures the peak memory of a 100 MB one.)
    const auto script = dir / "long.replay";
    {
        std::ofstream out(script);
        const std::string block = "down 100 200\nmove 300 400 0.05\nup\nwait 0.01\n";
        for (int i = 0; i < 200000; ++i) out << block;
        out << "move 0 0 soon\n";  // the last line is checked too, before anything plays
    }
    const auto bad = Shell(Binary() + " --headless --frames 10 --data-dir " +
                           (dir / "data").string() + " --replay " + script.string());
    EXPECT_EQ(bad.code, 2) << bad.output;
    EXPECT_NE(bad.output.find(":800001: 'move': 'soon'"), std::string::npos) << bad.output;

    {
        std::ofstream out(script);
        const std::string block = "down 100 200\nmove 300 400 0.05\nup\nwait 0.01\n";
        for (int i = 0; i < 200000; ++i) out << block;
    }
    const auto r =
        Shell(Binary() + " --headless --frames 10 --data-dir " + (dir / "data").string() +
              " --replay " + script.string() + " --dump-scene " + (dir / "dump.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(e2e::ReadJson(dir / "dump.json")["frame"], 10);
}

TEST(BadInputTest, AReplayFromAPipeIsReadOnceAndPlays) {
    e2e::TempFolder dir;
    // A file is checked and then read again as it plays; a pipe can be read only once.
    const auto r = Shell("printf 'wait 0.1\\ndump-scene " + (dir / "piped.json").string() +
                         "\\n' | " + Binary() + " --headless --data-dir " +
                         (dir / "data").string() + " --replay /dev/stdin");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(e2e::ReadJson(dir / "piped.json")["frame"], 7) << r.output;
}

}  // namespace
