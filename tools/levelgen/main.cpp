// levelgen: makes, checks, reports on and pictures the game's level files.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "ContentGenerator.h"
#include "ContentReport.h"
#include "MadeLevels.h"
#include "core/EndlessSeries.h"
#include "core/FigureLibrary.h"
#include "core/LevelSerializer.h"
#include "core/LevelSolver.h"
#include "core/Levels.h"

namespace {
// Exit status for a bad command line, kept apart from 1, which the modes return for problems or
// failed work.
constexpr int kUsageError = 2;

std::string BaseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Binary mode keeps the line ends exactly as they are in the text. A stream that could not open
// the path ignores the text and converts to false.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Generation finishes before the disk is touched, so when it throws, existing files stay as they
// were. The elapsed time is taken before writing and covers generation alone.
int Write(const std::string& dir, std::uint64_t seed, int rows, bool quiet) {
    const auto started = std::chrono::steady_clock::now();
    ContentGenerator::Content content;
    try {
        content = ContentGenerator(seed, rows).Generate();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    Levels normal(EnumLevelType::Normal);
    Levels special(EnumLevelType::Special);
    for (const auto& made : content.normal) {
        normal.levels().push_back(made.level);
        if (!quiet) {
            std::printf("Normal %3d: %s\n", made.level.LevelNo(),
                        LevelGrader::Describe(made.grade).c_str());
        }
    }
    for (const auto& made : content.special) {
        special.levels().push_back(made.level);
        if (!quiet) {
            std::printf("Special %2d: %s\n", made.level.LevelNo(),
                        LevelGrader::Describe(made.grade).c_str());
        }
    }
    // The error code overload reports a failure without throwing a filesystem exception, and an
    // existing folder is no error. A folder that could not be made shows up as the first WriteText
    // failing, which is reported below.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path root(dir);
    // The || chain stops at the first failure, so files already written stay behind with new
    // content while later ones are not touched.
    if (!WriteText(root / "Normal.json", LevelSerializer::WriteSeries(normal)) ||
        !WriteText(root / "Special.json", LevelSerializer::WriteSeries(special)) ||
        !WriteText(root / "LevelGroups.json", LevelSerializer::WriteGroups(content.groups))) {
        std::fprintf(stderr, "levelgen: cannot write the level files in %s\n", dir.c_str());
        return 1;
    }
    std::printf("levelgen: wrote %zu normal and %zu special levels to %s (seed %llu, %.2f s)\n",
                content.normal.size(), content.special.size(), dir.c_str(),
                static_cast<unsigned long long>(seed), seconds);
    return 0;
}

// Reads one file of either kind; returns its problems (layout warnings count as problems here)
// and, for a series, its sound levels.
std::vector<std::string> Load(const std::string& path, int rows, std::optional<Levels>* series,
                              std::size_t* levelCount) {
    std::string text;
    std::string error;
    // An unreadable file yields one error and leaves series and levelCount as the caller set them.
    if (!LevelSerializer::ReadFile(path, text, error)) return {error};
    const LevelSerializer serializer(rows);
    const std::string name = BaseName(path);
    // The false argument turns off exceptions: malformed text gives a discarded value, which is no
    // object, so it goes down the series branch and is left to ParseSeriesText.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> errors;
    std::vector<Level> levels;
    if (document.is_object() && document.contains("groups")) {
        auto result = serializer.ParseGroups(document, name);
        errors = std::move(result.errors);
        errors.insert(errors.end(), result.warnings.begin(), result.warnings.end());
        for (const LevelGroup& g : result.groups) levels.insert(levels.end(), g.begin(), g.end());
    } else {
        auto result = serializer.ParseSeriesText(text, name);
        errors = std::move(result.errors);
        errors.insert(errors.end(), result.warnings.begin(), result.warnings.end());
        // The levels are copied before result.levels is moved from; with these two steps swapped,
        // there might be nothing left to solve below.
        levels = result.levels.levels();
        // A groups file never gets here, so its caller's optional stays empty, and callers use
        // that to tell the two kinds apart. A series is handed over even when there are errors.
        if (series) *series = std::move(result.levels);
    }
    // The stored path is one stroke by construction; the solver confirms the figure it draws.
    for (const Level& level : levels) {
        const LevelSolver::Result solved = LevelSolver::FromLevel(level).Solve();
        if (!solved.solvable) {
            errors.push_back(name + ": level " + std::to_string(level.LevelNo()) +
                             ": no one-stroke path: " + solved.reason);
        }
    }
    if (levelCount) *levelCount = levels.size();
    return errors;
}

int Check(const std::vector<std::string>& files, int rows) {
    int problems = 0;
    // Every level of the game is a figure of its own, across all the series given; the editor's
    // groups hold copies of series levels and are only checked within each group.
    std::vector<Levels> series;
    std::vector<std::string> seriesNames;
    for (const std::string& file : files) {
        std::size_t count = 0;
        // Stays empty for a groups file or an unreadable one, which keeps those out of the
        // comparison across files.
        std::optional<Levels> loaded;
        const std::vector<std::string> errors = Load(file, rows, &loaded, &count);
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        problems += static_cast<int>(errors.size());
        if (errors.empty()) std::printf("%s: %zu levels ok\n", file.c_str(), count);
        if (loaded) {
            series.push_back(std::move(*loaded));
            seriesNames.push_back(BaseName(file));
        }
    }
    // Repeats inside one file were reported with that file; here only those across files.
    std::map<std::string, std::pair<std::size_t, std::string>> firstOfShape;
    for (std::size_t s = 0; s < series.size(); ++s) {
        for (const Level& l : series[s].levels()) {
            const std::string label = seriesNames[s] + ": level " + std::to_string(l.LevelNo());
            // emplace leaves an existing entry alone, so the holder is the first series with that
            // shape. If file A has a figure once and file B twice, both levels of B are reported
            // against A; a repeat within A alone is skipped here. Naming the same file twice makes
            // it two series, and every level of the second then counts as a repeat.
            const auto [it, inserted] =
                firstOfShape.emplace(LevelValidator::ShapeKey(l), std::make_pair(s, label));
            if (inserted || it->second.first == s) continue;
            std::fprintf(stderr, "%s: the same figure as %s (moved, mirrored or turned)\n",
                         label.c_str(), it->second.second.c_str());
            ++problems;
        }
    }
    if (problems) {
        std::fprintf(stderr, "levelgen: %d problem%s found\n", problems, problems == 1 ? "" : "s");
        return 1;
    }
    return 0;
}

// The shipped series, found where the game finds its assets (next to the binary, then the
// source tree), so the tool works from any folder. The tool stands on the puzzle core alone, so it
// has its own two folders rather than the engine's search path.
std::vector<std::filesystem::path> AssetFolders() {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    // Where this link cannot be read, error is set and only the source tree folder is offered.
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) folders.push_back(binary.parent_path() / "assets");
    folders.push_back(std::filesystem::path(STRAKKA_SOURCE_DIR) / "assets");
    return folders;
}

// The first folder holding the file wins. When none does, the relative path returned is not known
// to exist, and it is left to Load to report that it cannot be read.
std::string DefaultAsset(const std::string& name) {
    for (const auto& folder : AssetFolders()) {
        const std::filesystem::path path = folder / (name + ".json");
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path.string();
    }
    return "assets/" + name + ".json";
}

// Stricter than Load: one warning is enough to refuse the file, and a groups file is refused even
// without problems since it leaves series empty. A result that holds a value has therefore passed
// every check in Load.
std::optional<Levels> LoadSeries(const std::string& file, int rows) {
    std::optional<Levels> series;
    const std::vector<std::string> errors = Load(file, rows, &series, nullptr);
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty() || !series) {
        std::fprintf(stderr, "levelgen: %s is not a sound level series\n", file.c_str());
        return std::nullopt;
    }
    return series;
}

// Files are reported as they are read, so a bad one ends the run after the tables of those before
// it have been printed.
int Report(const std::vector<std::string>& files, int rows) {
    std::vector<ContentReport::Series> all;
    for (const std::string& file : files) {
        std::optional<Levels> series = LoadSeries(file, rows);
        if (!series) return 1;
        all.push_back(ContentReport::Grade(series->LevelId(), series->Enumerate()));
        std::printf("%s%s\n", ContentReport::Render(all.back()).c_str(),
                    ContentReport::Summary(all.back()).c_str());
    }
    // These pointers into all are taken only after its last push_back, since growth could move the
    // elements and leave them dangling. The match is on the LevelId of the series, not the file
    // name, and the last match wins.
    const ContentReport::Series* normal = nullptr;
    const ContentReport::Series* special = nullptr;
    for (const auto& s : all) {
        if (s.name == "Normal") normal = &s;
        if (s.name == "Special") special = &s;
    }
    if (normal && special) {
        std::printf(
            "%s", ContentReport::CompareSpecials(*normal, *special, ContentGenerator::SPECIAL_EVERY)
                      .c_str());
    }
    return 0;
}

// The figure library: each figure's grade, or what is wrong with it.
int Figures(int rows) {
    // Every entry is built even after one has failed, so one run lists all problems; only a figure
    // free of them is measured and graded.
    int problems = 0;
    for (const FigureLibrary::Entry& entry : FigureLibrary::Entries()) {
        const FigureLibrary::Built built = FigureLibrary::Build(entry, rows);
        for (const std::string& p : built.problems) std::fprintf(stderr, "%s\n", p.c_str());
        problems += static_cast<int>(built.problems.size());
        if (built.problems.empty()) {
            const LevelValidator::Layout layout = LevelValidator::MeasureLayout(built.level);
            std::printf("%-28s %s%s\n", entry.name.c_str(),
                        LevelGrader::Describe(LevelGrader::Of(built.level)).c_str(),
                        layout.symmetric ? ", symmetric" : "");
        }
    }
    std::printf("levelgen: %zu figures, %d problem%s\n", FigureLibrary::Entries().size(), problems,
                problems == 1 ? "" : "s");
    return problems ? 1 : 0;
}

int Sheet(const std::string& out, const std::string& file, int from, int to, int rows) {
    std::optional<Levels> series = LoadSeries(file, rows);
    if (!series) return 1;
    std::vector<Level> chosen;
    // The range is inclusive and goes by level number, not position. Numbers past the end are
    // simply absent: asking for 1 to 40 of a series numbered 1 to 30 draws 30 levels, and the
    // closing message says 1 to 30.
    for (const Level& l : series->Enumerate()) {
        if (l.LevelNo() >= from && l.LevelNo() <= to) chosen.push_back(l);
    }
    if (chosen.empty()) {
        std::fprintf(stderr, "levelgen: %s has no levels numbered %d to %d\n", file.c_str(), from,
                     to);
        return 1;
    }
    std::string error;
    if (!ContactSheet::Write(out, chosen, rows, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("levelgen: drew levels %d to %d of %s in %s\n", chosen.front().LevelNo(),
                chosen.back().LevelNo(), file.c_str(), out.c_str());
    return 0;
}

// The levels made on the device for the ranges asked for, each with its label.
struct MadeSet {
    std::string label;  // "Endless" or "Daily"
    std::vector<MadeLevels::Made> levels;
    int window = 0;  // how many levels before each one it may not repeat
    int block = 10;  // levels per row of the report
};

// The shipped normal and special series (for the base grade and the figures not to repeat).
bool LoadShipped(int rows, std::vector<Level>& normal, std::vector<Level>& special) {
    // Both files are loaded before either is judged, so one run shows the problems of both. The
    // output vectors are written only on success.
    std::optional<Levels> n = LoadSeries(DefaultAsset("Normal"), rows);
    std::optional<Levels> s = LoadSeries(DefaultAsset("Special"), rows);
    if (!n || !s) return false;
    normal = n->Enumerate();
    special = s->Enumerate();
    return true;
}

// Makes the ranges; `widen` also makes the WINDOW endless levels before the range, so that a
// check sees everything each level must not repeat.
std::optional<std::vector<MadeSet>> MakeSets(const std::optional<MadeLevels::Range>& endless,
                                             const std::optional<MadeLevels::Range>& daily,
                                             int rows, bool widen) {
    std::vector<Level> normal, special;
    if (!LoadShipped(rows, normal, special)) return std::nullopt;
    std::vector<MadeSet> sets;
    // Both makers throw on the first level that cannot be made, and a set finished before that is
    // dropped too, so callers get all the sets or none.
    try {
        if (endless) {
            MadeLevels::Range range = *endless;
            // The extra levels become part of the set: they are checked and counted like the rest.
            // Near the start the range is clamped to level 1, and range is a copy, so the request
            // itself is unchanged.
            if (widen) range.from = std::max(1, range.from - EndlessSeries::WINDOW);
            sets.push_back({"Endless", MadeLevels::Endless(normal, special, range, rows),
                            EndlessSeries::WINDOW, 10});
        }
        // A window of 0 lets daily puzzles repeat each other, though not a shipped figure. Seven
        // to a row puts seven days on each full report line, starting from whatever weekday the
        // range starts on.
        if (daily)
            sets.push_back({"Daily", MadeLevels::Daily(normal, special, *daily, rows), 0, 7});
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return std::nullopt;
    }
    return sets;
}

// Prints each made level with its grade; with `out`, writes each set as a level file too.
int PrintMade(const std::vector<MadeSet>& sets, const std::string& out) {
    for (const MadeSet& set : sets) {
        // The label doubles as the level type's name, so a new kind of set needs a label that
        // EnumLevelTypeFromName knows.
        Levels series(*EnumLevelTypeFromName(set.label));
        for (const MadeLevels::Made& m : set.levels) {
            std::printf("%s %d: %s (%s)\n", set.label.c_str(), m.level.LevelNo(),
                        LevelGrader::Describe(m.grade).c_str(), m.caption.c_str());
            series.levels().push_back(m.level);
        }
        if (out.empty()) continue;
        // A single set goes to the name given; two sets would overwrite each other, so made.json
        // becomes Endless-made.json and Daily-made.json.
        const std::string file = sets.size() == 1 ? out : set.label + "-" + BaseName(out);
        if (!WriteText(file, LevelSerializer::WriteSeries(series))) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("levelgen: wrote %zu %s levels to %s\n", set.levels.size(), set.label.c_str(),
                    file.c_str());
    }
    return 0;
}

int CheckMade(const std::vector<MadeSet>& sets, int rows) {
    std::vector<Level> normal, special;
    if (!LoadShipped(rows, normal, special)) return 1;
    int problems = 0;
    // Sets are checked one by one, so an endless level and a daily puzzle with the same figure are
    // not compared with each other.
    for (const MadeSet& set : sets) {
        const std::vector<std::string> found =
            MadeLevels::Check(set.label, set.levels, normal, special, set.window, rows);
        for (const std::string& p : found) std::fprintf(stderr, "%s\n", p.c_str());
        problems += static_cast<int>(found.size());
        if (found.empty()) std::printf("%s: %zu levels ok\n", set.label.c_str(), set.levels.size());
    }
    if (problems) {
        std::fprintf(stderr, "levelgen: %d problem%s found\n", problems, problems == 1 ? "" : "s");
        return 1;
    }
    return 0;
}

int ReportMade(const std::vector<MadeSet>& sets) {
    for (const MadeSet& set : sets) {
        std::vector<Level> levels;
        for (const MadeLevels::Made& m : set.levels) levels.push_back(m.level);
        // Grade runs afresh instead of reusing m.grade, because Render also needs the layout
        // measures, which a Made does not carry.
        std::printf(
            "%s\n",
            ContentReport::Render(ContentReport::Grade(set.label, levels), set.block).c_str());
    }
    return 0;
}

int SheetMade(const std::vector<MadeSet>& sets, const std::string& out, int rows) {
    std::vector<Level> levels;
    for (const MadeSet& set : sets) {
        for (const MadeLevels::Made& m : set.levels) {
            // The caption travels to ContactSheet as the level's name. It is set on a copy, since
            // sets is const and the made level keeps its own name.
            Level captioned = m.level;
            captioned.SetName(m.caption);
            levels.push_back(std::move(captioned));
        }
    }
    std::string error;
    if (!ContactSheet::Write(out, levels, rows, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("levelgen: drew %zu made levels in %s\n", levels.size(), out.c_str());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"levelgen: makes, checks and reports on Strakka's level files"};
    app.set_help_flag("-h,--help", "Show this help and exit");
    std::string writeDir;
    std::string sheetFile;
    bool check = false;
    bool report = false;
    bool quiet = false;
    bool figures = false;
    std::uint64_t seed = ContentGenerator::DEFAULT_SEED;
    int rows = LevelValidator::DEFAULT_ROWS;
    int from = 1;
    int to = 40;
    std::vector<std::string> files;
    std::string endlessText;
    std::string dailyText;
    std::string outFile;
    app.add_option("--endless", endlessText,
                   "The endless levels N..M as the game makes them: printed with their grades, "
                   "or with --out, --check, --report or --sheet")
        ->type_name("N..M");
    app.add_option("--daily", dailyText,
                   "The daily puzzles of the days yyyy-mm-dd..yyyy-mm-dd, as --endless")
        ->type_name("DATE..DATE");
    app.add_option("--out", outFile, "With --endless or --daily: also write them to FILE.json")
        ->type_name("FILE.json");
    app.add_option("--write", writeDir, "Generate the level files into DIR")->type_name("DIR");
    app.add_flag("--check", check, "Validate the given level files; exit 1 on any problem");
    app.add_flag("--report", report,
                 "Print the difficulty climb and layout measures of the given series (default: "
                 "the shipped Normal.json and Special.json, found as the game finds its assets)");
    app.add_flag("--figures", figures,
                 "List the figure library with each figure's grade; exit 1 on any problem");
    app.add_option(
           "--sheet", sheetFile,
           "Draw a contact sheet of a series (default: the shipped Normal.json) into FILE.png")
        ->type_name("FILE.png");
    app.add_option("--seed", seed, "Seed of the generated levels (with --write)");
    // Range only bounds the value; an even number still passes here and is refused after parsing.
    app.add_option("--rows", rows, "Cells per side of the board (odd)")->check(CLI::Range(1, 99));
    app.add_option("--from", from, "First level number on the sheet")->check(CLI::PositiveNumber);
    app.add_option("--to", to, "Last level number on the sheet")->check(CLI::PositiveNumber);
    app.add_flag("-q,--quiet", quiet, "Do not print the grade of each generated level");
    app.add_option("files", files, "Level files (.json)");

    // Prints the message with the full help to stderr and returns the exit status, so each check
    // below can be a single return.
    const auto usage = [&](const std::string& message) {
        std::fprintf(stderr, "levelgen: %s\n%s", message.c_str(), app.help().c_str());
        return kUsageError;
    };
    // CallForHelp derives from ParseError in CLI11, so it has to be caught first; the other way
    // round, asking for help would end as a usage error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        return usage(e.what());
    }
    const bool made = !endlessText.empty() || !dailyText.empty();
    // Each flag or nonempty path adds 1, so the sum is the number of modes asked for. Made levels
    // may come with none, which means plain printing: --endless 1..5 passes alone or with --check,
    // but adding --report as well makes 2 and is refused. No arguments at all gives 0 and is
    // refused too.
    const int modes = !writeDir.empty() + check + report + !sheetFile.empty() + figures;
    if (modes != 1 && !(made && modes == 0))
        return usage("choose exactly one of --write, --check, --report, --sheet, --figures");
    if (rows % 2 == 0) return usage("--rows must be odd");
    if (from > to) return usage("--from must not be greater than --to");

    std::optional<MadeLevels::Range> endless, daily;
    // The inner assignment both stores the range and tests it, so past these two checks an
    // optional is filled exactly when its option had text.
    if (!endlessText.empty() && !(endless = MadeLevels::ParseLevels(endlessText)))
        return usage("--endless \"" + endlessText + "\": expected N..M with 1 <= N <= M <= 100000");
    if (!dailyText.empty() && !(daily = MadeLevels::ParseDays(dailyText)))
        return usage("--daily \"" + dailyText +
                     "\": expected yyyy-mm-dd..yyyy-mm-dd, real dates from 2000 to 2199, the "
                     "first not after the second, at most 3660 days");
    if (!outFile.empty() && (!made || modes != 0))
        return usage("--out writes the levels of --endless or --daily, with no other mode");
    if (made) {
        if (!writeDir.empty() || figures)
            return usage("--endless and --daily go with --check, --report or --sheet");
        if (!files.empty()) return usage("--endless and --daily take no level files");
        // Only a check widens the endless range; printed, reported or drawn levels must be just
        // those asked for.
        const auto sets = MakeSets(endless, daily, rows, check);
        if (!sets) return 1;
        if (check) return CheckMade(*sets, rows);
        if (report) return ReportMade(*sets);
        if (!sheetFile.empty()) return SheetMade(*sets, sheetFile, rows);
        return PrintMade(*sets, outFile);
    }
    if (!writeDir.empty()) {
        if (!files.empty()) return usage("--write takes no level files");
        return Write(writeDir, seed, rows, quiet);
    }
    if (check) {
        if (files.empty()) return usage("--check needs at least one level file");
        return Check(files, rows);
    }
    if (figures) {
        if (!files.empty()) return usage("--figures takes no level files");
        return Figures(rows);
    }
    if (report) {
        if (!files.empty()) return Report(files, rows);
        // The shipped series, then the first hundred levels the game makes after them.
        if (const int failed = Report({DefaultAsset("Normal"), DefaultAsset("Special")}, rows))
            return failed;
        // A hundred levels at ten to a row give ten lines, and widening stays off as nothing is
        // checked.
        const auto sets = MakeSets(MadeLevels::Range{1, 100}, std::nullopt, rows, false);
        if (!sets) return 1;
        std::printf("\n");
        return ReportMade(*sets);
    }
    // The mode count leaves --sheet as the only case here, since every other mode has returned by
    // now.
    if (files.size() > 1) return usage("--sheet draws one series at a time");
    return Sheet(sheetFile, files.empty() ? DefaultAsset("Normal") : files.front(), from, to, rows);
}
