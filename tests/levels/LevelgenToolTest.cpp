// Runs the real levelgen binary the way `make levels` and `make check-levels` do.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// exitCode keeps its -1 when no process could be started or the shell did not exit normally, so it
// can never be mistaken for the tool's own codes 0, 1 and 2 that the tests expect.
struct ToolRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Each test gets an empty working folder and runs the tool there as a separate process. The tests
// see only what a user would see: the exit code, the printed text and the files left behind.
class LevelgenToolTest : public ::testing::Test {
  protected:
    // The order matters. The tool is looked for first, and a failed ASSERT returns from here at
    // once, leaving _dir empty and no folder made; TearDown relies on that.
    void SetUp() override {
        // The test program lives in BUILD/tests/, the tool in BUILD/tools/.
        const char* binaryDir = std::getenv("STRAKKA_BINARY_DIR");
        // Without the variable, the folder comes from the running program itself: /proc/self/exe
        // links to BUILD/tests/<program>, and going up two parents gives BUILD. This way works
        // only where /proc exists, as on Linux.
        const fs::path build = binaryDir
                                   ? fs::path(binaryDir)
                                   : fs::read_symlink("/proc/self/exe").parent_path().parent_path();
        _tool = build / "tools" / "levelgen";
        ASSERT_TRUE(fs::exists(_tool)) << _tool;
        // The process id keeps test programs that run at the same time out of each other's
        // folders. Tests within one process share the name, one after the other, which works
        // because TearDown removes the folder in between.
        _dir = fs::temp_directory_path() / ("levelgen-test-" + std::to_string(::getpid()));
        fs::create_directories(_dir);
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failure instead of throwing, so a folder that
        // cannot be removed does not fail a test that has passed.
        std::error_code ec;
        // _dir is empty when SetUp stopped before choosing it, and then there is nothing to
        // remove.
        if (!_dir.empty()) fs::remove_all(_dir, ec);
    }

    // Runs the tool in `dir` (the test's own folder unless given), so that nothing depends on
    // being started from the repository root.
    ToolRun Levelgen(const std::string& args, const fs::path& dir = {}) const {
        ToolRun run;
        // The shell changes folder first, and && keeps the tool from running in the wrong place if
        // that fails. The arguments go in unquoted so that the shell splits them: "--write x
        // --seed 11" reaches the tool as four words. 2>&1 puts error messages into the same pipe,
        // in the order they were written.
        const std::string command = "cd '" + (dir.empty() ? _dir : dir).string() + "' && " +
                                    _tool.string() + " " + args + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return run;
        // fgets takes at most 4095 characters at a time, so a longer line arrives in pieces that
        // += joins again. The loop reads to the end of the output before pclose, so the tool is
        // never left writing to a closed pipe.
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
        const int status = ::pclose(pipe);
        // pclose returns a wait status, not an exit code: an exit code of 2 comes back as 512 on
        // Linux and has to be unpacked. The status is the shell's, which passes on the code of the
        // last command it ran.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // Binary mode keeps the bytes as they are, which the PNG checks and the comparison of whole
    // files need. A file that cannot be opened reads as an empty text, not as an error, so the
    // tests assert the exit code of the run that writes a file before they read it.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path _tool;
    // Empty until SetUp has found the tool; TearDown takes that as a sign that no folder was made.
    fs::path _dir;
};
}  // namespace

TEST_F(LevelgenToolTest, TheSameSeedWritesTheSameFilesAndTheyPassTheCheck) {
    const fs::path a = _dir / "a";
    const fs::path b = _dir / "b";
    const fs::path c = _dir / "c";
    // These are ASSERTs because everything below reads the files that the three runs write. Runs a
    // and b share a seed and must agree; c has another one and must differ.
    ASSERT_EQ(Levelgen("--write " + a.string() + " --seed 11 -q").exitCode, 0);
    ASSERT_EQ(Levelgen("--write " + b.string() + " --seed 11 -q").exitCode, 0);
    ASSERT_EQ(Levelgen("--write " + c.string() + " --seed 12 -q").exitCode, 0);
    for (const char* file : {"Normal.json", "Special.json", "LevelGroups.json"}) {
        EXPECT_EQ(Read(a / file), Read(b / file)) << file;
    }
    const std::string normalA = Read(a / "Normal.json");
    const std::string normalC = Read(c / "Normal.json");
    // Without this, a tool that ignored its seed would pass the comparison above.
    EXPECT_NE(normalA, normalC);
    // The opening (the header line and 25 figures of the library) does not depend on the seed.
    auto opening = [](const std::string& text) {
        std::size_t at = 0;
        // Each round moves to the start of the next line, so 26 rounds end just after the header
        // and the 25 figures. The text needs at least 26 line ends: for a missing one, npos + 1
        // wraps to 0 and the search begins again at the top.
        for (int line = 0; line < 26; ++line) at = text.find('\n', at) + 1;
        return text.substr(0, at);
    };
    EXPECT_EQ(opening(normalA), opening(normalC));

    const ToolRun check =
        Levelgen("--check " + (a / "Normal.json").string() + " " + (a / "Special.json").string() +
                 " " + (a / "LevelGroups.json").string());
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST_F(LevelgenToolTest, CheckNamesTheFileLevelAndProblem) {
    const fs::path broken = _dir / "Broken.json";
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the tool starts. Level 2 walks 0-1, 1-2, 2-0 and then 0-1 again, which is the segment
    // drawn twice.
    std::ofstream(broken) << R"({"levelType": "Normal", "levels": [
  {"levelNo": 1, "pieceIcon": "dot", "points": [[0,2],[-2,-1],[2,-1]], "line": [0,1,2,0]},
  {"levelNo": 2, "pieceIcon": "dot", "points": [[0,2],[-2,-1],[2,-1]], "line": [0,1,2,0,1]}
]})";
    const ToolRun run = Levelgen("--check " + broken.string());
    // Code 1 means that the check ran and found problems; a command line that makes no sense gives
    // 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Broken.json: level 2: segment 0-1 is drawn twice"),
              std::string::npos)
        << run.output;

    // What is not a file says what it is, in one line naming it.
    fs::create_directory(_dir / "Folder.json");
    // A relative target is looked up from the link's own folder, so this points to a gone.json
    // that is never created. Following the link fails as if the file itself were missing.
    fs::create_symlink("gone.json", _dir / "Dangling.json");
    // The link names itself, so following it never reaches a file and the system gives up with its
    // own error.
    fs::create_symlink("Loop.json", _dir / "Loop.json");
    struct Case {
        const char* name;
        const char* says;
    };
    for (const Case& c :
         {Case{"Nope.json", "cannot be read (No such file or directory)"},
          Case{"Folder.json", "is a folder, not a level file"},
          Case{"Dangling.json", "cannot be read (No such file or directory)"},
          Case{"Loop.json", "cannot be read (Too many levels of symbolic links)"}}) {
        const ToolRun run = Levelgen("--check " + (_dir / c.name).string());
        EXPECT_EQ(run.exitCode, 1) << c.name;
        // The path has to appear just as it was given, followed by a colon and the reason.
        EXPECT_NE(run.output.find((_dir / c.name).string() + ": " + c.says), std::string::npos)
            << run.output;
        // The failure to read must be the complaint, not a parser's remark about a text that
        // stopped too early.
        EXPECT_EQ(run.output.find("unexpected end"), std::string::npos) << run.output;
    }
}

TEST_F(LevelgenToolTest, CheckRefusesUntidyLevelsAndRepeatsAcrossSeries) {
    const fs::path normal = _dir / "Normal.json";
    const fs::path special = _dir / "Special.json";
    // Level 1 spans y from -2 to 2 and is centred at (0,0). Level 2 spans y from -1 to 2, so its
    // centre is at (-1 + 2) / 2 = 0.5; it is also less tall, so it does not count as a repeat of
    // level 1.
    std::ofstream(normal) << R"({"levelType": "Normal", "levels": [
  {"levelNo": 1, "name": "triangle", "points": [[0,2],[-2,-2],[2,-2]], "line": [0,1,2,0]},
  {"levelNo": 2, "points": [[0,2],[-2,-1],[2,-1]], "line": [0,1,2,0]}
]})";
    // The normal triangle upside down.
    std::ofstream(special) << R"({"levelType": "Special", "levels": [
  {"levelNo": 1, "points": [[0,-2],[-2,2],[2,2]], "line": [0,1,2,0]}
]})";
    // The order of the files matters to the expected text: the special level comes second and is
    // the one reported as the repeat.
    const ToolRun run = Levelgen("--check " + normal.string() + " " + special.string());
    EXPECT_EQ(run.exitCode, 1);
    // The total of 2 also shows that nothing else in these files was found at fault.
    for (const char* expected :
         {"Normal.json: level 2: the figure's box is centred at (0,0.5), not on the board's centre",
          "Special.json: level 1: the same figure as Normal.json: level 1 (moved, mirrored or "
          "turned)",
          "levelgen: 2 problems found"}) {
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
    }
    // Each file alone is only refused for its own problems.
    EXPECT_EQ(Levelgen("--check " + special.string()).exitCode, 0);
}

TEST_F(LevelgenToolTest, TheFigureLibraryIsSound) {
    const ToolRun run = Levelgen("--figures");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The comma is part of the search, so that "10 problems" cannot pass for "0 problems".
    EXPECT_NE(run.output.find(", 0 problems"), std::string::npos) << run.output;
    // A name from the library must be listed too, so a run that looked at no figures does not
    // pass.
    EXPECT_NE(run.output.find("house with a chimney"), std::string::npos);
}

// The cases cover no mode at all, a mode without its file, two modes at once, an unknown option, a
// range that runs backwards, an option that does not go with the mode, and a word in place of a
// number.
TEST_F(LevelgenToolTest, ABadCommandLineGetsTheUsageAndExitCodeTwo) {
    for (const char* args :
         {"", "--check", "--write x --check a.json", "--bogus", "--sheet s.png --from 9 --to 3",
          "--report --rows 6", "--sheet s.png --from zero"}) {
        const ToolRun run = Levelgen(args);
        EXPECT_EQ(run.exitCode, 2) << "levelgen " << args << "\n" << run.output;
        EXPECT_NE(run.output.find("Usage"), std::string::npos) << "levelgen " << args;
    }
}

TEST_F(LevelgenToolTest, ReportAndSheetFindTheShippedLevelsFromAnyFolder) {
    // Started in a folder with no assets, the tool reads the series where the game finds them.
    const ToolRun report = Levelgen("--report", _dir);
    ASSERT_EQ(report.exitCode, 0) << report.output;
    // These figures describe the shipped series, so a change in the number of levels has to be
    // made here and in ReportAndSheetOfTheShippedLevels.
    for (const char* expected :
         {"Normal: 300 levels", "Special: 60 levels", "blocks of five without a figure: 0",
          "off centre 0 sideways, 0 up/down; 0 crowded; 0 with segments crossing",
          "graded at least as the normal level before their tile: 60 of 60"}) {
        EXPECT_NE(report.output.find(expected), std::string::npos) << expected << "\n"
                                                                   << report.output;
    }
    const ToolRun drawn = Levelgen("--sheet here.png --from 1 --to 8", _dir);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    // A PNG file begins with a byte outside ASCII and then the letters PNG, hence the start at 1.
    EXPECT_EQ(Read(_dir / "here.png").substr(1, 3), "PNG");
}

TEST_F(LevelgenToolTest, MadeLevelsComeOutTheSameInEveryRunAndAreReportedAndDrawn) {
    // Two runs of the tool are two runs of the maker: the same numbers and days, the same figures.
    const std::string args = "--endless 1..12 --daily 2027-03-01..2027-03-07";
    // Only the first run names an output file. The name is split by kind, giving Endless-made.json
    // and Daily-made.json.
    const ToolRun first = Levelgen(args + " --out made.json");
    const ToolRun second = Levelgen(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::string endless = Read(_dir / "Endless-made.json");
    EXPECT_NE(endless.find("\"levelType\": \"Endless\""), std::string::npos) << endless;
    // A daily level is numbered by its date: 2027 * 10000 + 3 * 100 + 7 = 20270307.
    EXPECT_NE(Read(_dir / "Daily-made.json").find("\"levelNo\": 20270307"), std::string::npos);
    // The printout (without the lines saying what was written) is the same both times.
    std::string printed;
    std::istringstream lines(first.output);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 tries only the start of the line, so this drops lines that begin
        // with the prefix. getline removed the line end, and it is put back to match the second
        // printout exactly.
        if (line.rfind("levelgen: wrote", 0) != 0) printed += line + "\n";
    }
    EXPECT_EQ(printed, second.output);
    for (const char* expected : {"Endless 1: ", "Endless 12: ", "(base)",
                                 "Daily 20270301: ", "(monday)", "Daily 20270307: ", "(sunday)"}) {
        EXPECT_NE(second.output.find(expected), std::string::npos) << expected << second.output;
    }
    // The report's grade table per block of ten; a month on one sheet.
    const ToolRun report = Levelgen("--report");
    ASSERT_EQ(report.exitCode, 0) << report.output;
    EXPECT_NE(report.output.find("Endless: 100 levels"), std::string::npos) << report.output;
    EXPECT_NE(report.output.find(" 91-100 "), std::string::npos) << report.output;
    const ToolRun sheet = Levelgen("--sheet month.png --daily 2027-02-01..2027-02-28");
    ASSERT_EQ(sheet.exitCode, 0) << sheet.output;
    EXPECT_EQ(Read(_dir / "month.png").substr(1, 3), "PNG");
}

// The cases include a number below 1, ranges that run backwards, a single dash, 29 February in a
// year that is not a leap year, a year before 2000, a month and day without leading zeros, and a
// range combined with another mode.
TEST_F(LevelgenToolTest, MadeLevelRangesThatAreNotRealAreRefusedWithTheUsage) {
    for (const char* args : {"--endless 0..5", "--endless 9..3", "--endless 1-5", "--endless 1..x",
                             "--daily 2027-02-29..2027-03-01", "--daily 2027-03-02..2027-03-01",
                             "--daily 1999-12-31..2000-01-02", "--daily 2027-1-1..2027-01-02",
                             "--endless 1..3 --figures", "--out x.json --check --endless 1..2"}) {
        const ToolRun run = Levelgen(args);
        EXPECT_EQ(run.exitCode, 2) << "levelgen " << args << "\n" << run.output;
        EXPECT_NE(run.output.find("Usage"), std::string::npos) << "levelgen " << args;
    }
}

TEST_F(LevelgenToolTest, ReportAndSheetOfTheShippedLevels) {
    // Without the environment, the sources are the tree this file sits in.
    const char* sourceDir = std::getenv("STRAKKA_SOURCE_DIR");
    // This file is at tests/levels/ under the source root, so three parents lead from it to the
    // root. The tool starts in _dir, so the root must be an absolute path for the assets to be
    // found.
    const fs::path source = sourceDir
                                ? fs::path(sourceDir)
                                : fs::path(__FILE__).parent_path().parent_path().parent_path();
    const fs::path assets = source / "assets";
    const ToolRun report = Levelgen("--report " + (assets / "Normal.json").string() + " " +
                                    (assets / "Special.json").string());
    ASSERT_EQ(report.exitCode, 0) << report.output;
    EXPECT_NE(report.output.find("Normal: 300 levels"), std::string::npos);
    EXPECT_NE(report.output.find("276-300"), std::string::npos);
    EXPECT_NE(report.output.find("60 of 60"), std::string::npos) << report.output;

    const fs::path sheet = _dir / "sheet.png";
    const ToolRun drawn = Levelgen("--sheet " + sheet.string() + " --from 1 --to 40 " +
                                   (assets / "Normal.json").string());
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    const std::string png = Read(sheet);
    // The size is asserted first because substr(1, 3) throws on an empty text. The PNG signature
    // alone takes 8 bytes, so more than that means something follows it.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}
