/*
 * Turns argv into Options, or into an exit code once help, the version, the man page or an error
 * has been printed. One Table declares each option with its target variable, its help words and
 * its check, and CLI11 runs the checks while it parses, so Parse() reads only values that have
 * passed. The Check functions share one contract: an empty string accepts the value, and other
 * text is the error shown to the user. The man page is produced from the same Table and from
 * HelpText, so a new option reaches it as well.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/HelpText.h"
#include "app/StartClock.h"
#include "engine/core/NumberText.h"
#include "sdk/AdNetworkSettings.h"

namespace strakka_app {
namespace {

// "WxH" into its two sides; false unless it is exactly two decimal numbers that fit an int.
bool SplitWindow(const std::string& value, int& w, int& h) {
    // "450x800" stops first at the x with w = 450, then reads h = 800 up to the end. "450x800px"
    // fails because characters remain, and "x800" because the first number is missing. A minus
    // sign is accepted here, so callers have to check the range.
    const char* end = value.data() + value.size();
    auto [afterW, ew] = std::from_chars(value.data(), end, w);
    if (ew != std::errc() || afterW == value.data() || afterW == end ||
        (*afterW != 'x' && *afterW != 'X'))
        return false;
    auto [afterH, eh] = std::from_chars(afterW + 1, end, h);
    return eh == std::errc() && afterH != afterW + 1 && afterH == end;
}

// "WxH" with both sides in a sane window range.
std::string CheckWindow(const std::string& value) {
    int w = 0, h = 0;
    if (!SplitWindow(value, w, h)) {
        // Digits too many for a number are a size out of range, not a malformed value.
        const auto x = value.find_first_of("xX");
        // "99999999999x800" fails in SplitWindow because the width overflows an int, yet its first
        // non-digit is the x and only digits follow, so the user gets the range message. "450x"
        // has nothing after the x and gets the format message.
        const bool digits = x != std::string::npos && x > 0 && x + 1 < value.size() &&
                            value.find_first_not_of("0123456789") == x &&
                            value.find_first_not_of("0123456789", x + 1) == std::string::npos;
        return digits ? "width must be 90..8192 and height 160..8192"
                      : "must be WIDTHxHEIGHT, for example 450x800";
    }
    if (w < 90 || h < 160 || w > 8192 || h > 8192)
        return "width must be 90..8192 and height 160..8192";
    return {};
}

std::string CheckNow(const std::string& value) {
    std::string error;
    if (!ParseLocalTime(value, error)) return "'" + value + "': " + error;
    return {};
}

std::string CheckNotEmpty(const std::string& value) {
    return value.empty() ? "must not be empty" : std::string();
}

// A range check alone lets "nan" through: every comparison with it is false.
std::string CheckFrameTime(const std::string& value) {
    double v = 0;
    if (!engine::ParseDouble(value, v) || !std::isfinite(v)) return "must be a number of seconds";
    if (v < 0.0001 || v > 1.0) return "must be 0.0001..1 seconds";
    return {};
}

std::string CheckFolder(const std::string& value) {
    if (value.empty()) return "must not be empty";
    // The error_code overloads report a failed lookup as false instead of throwing, so a path that
    // cannot be examined ends as an error message and not as an exception inside the parser.
    std::error_code ec;
    if (!std::filesystem::exists(value, ec)) return "no such folder: " + value;
    if (!std::filesystem::is_directory(value, ec)) return "not a folder: " + value;
    return {};
}

// ---- Outside services ----
std::string CheckAds(const std::string& value) {
    // This settings object is thrown away: filling it only shows whether the text is valid.
    // Options keeps the raw string, so whoever uses it has to apply it again.
    sdk::AdNetworkSettings settings;
    auto error = settings.ApplyOption(value);
    return error ? *error : std::string();
}

std::string CheckRemoteConfig(const std::string& value) {
    for (const char* scheme : {"http://", "https://", "file://"})
        if (value.rfind(scheme, 0) == 0 && value.size() > std::string(scheme).size()) return {};
    return "must be an http://, https:// or file:// address";
}

void AddServiceOptions(CLI::App& app, Options& o) {
    app.add_option("--ads", o.ads,
                   std::string("The simulated ad network: auto and/or NAME=VALUE,... (") +
                       sdk::AdNetworkSettings::Help() + ")")
        ->check(CheckAds);
    app.add_option("--remote-config", o.remoteConfig,
                   "Fetch the remote configuration from URL (http, https or file)")
        ->check(CheckRemoteConfig);
}
// --------------------------------------------------------------------------------------------

// The options' table, shared by the parser, --help and the man page.
struct Table {
    // The options registered on app write into the members below through references, so a Table
    // has to stay where it was built until parsing is over.
    CLI::App app{"Strakka: a one-stroke drawing puzzle game", "strakka"};
    Options o;
    std::string window;
    double fixedDt = 0;
    // Lets Parse() ask whether --fixed-dt was given; fixedDt itself is plain 0 when it was not.
    CLI::Option* dt = nullptr;
    bool version = false;
    bool man = false;
    Table();
};

Table::Table() {
    app.add_flag("-V,--version", version, "Print the name, version and commit, and exit");
    app.add_flag("--headless", o.headless,
                 "No window and no sound: null devices (screenshots still work)");
    app.add_option("--frames", o.frames, "Quit after N frames")->check(CLI::Range(1, 100000000));
    dt =
        app.add_option("--fixed-dt", fixedDt, "Every frame advances S seconds (deterministic runs)")
            ->check(CLI::Validator(CheckFrameTime, "SECONDS"));
    app.add_option("--scene", o.scene,
                   "The first scene to load: Splash (the default), Menu, Main, LevelEditor or "
                   "Demo (see SCENES)")
        ->check(CLI::Validator(CheckNotEmpty, "NAME"));
    app.add_option("--data-dir", o.dataDir,
                   "Where the game keeps its preferences and files (default "
                   "$XDG_DATA_HOME/strakka)");
    app.add_option("--assets-dir", o.assetsDir,
                   "Where the data assets are read from first (then $STRAKKA_ASSETS_DIR, then "
                   "beside the binary)")
        ->check(CLI::Validator(CheckFolder, "DIR"));
    app.add_option("--window", window, "Window size WxH (default 450x800)")
        ->check(CLI::Validator(CheckWindow, "WxH"));
    app.add_option("--network", o.network, "Pretend the network is in this state")
        ->check(CLI::IsMember({"online", "wifi", "mobile", "offline"}));
    app.add_option("--replay", o.replay, "Play scripted touches and keys from FILE")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", o.screenshot, "Write the last frame to FILE (PNG)")
        ->check(CLI::Validator(CheckNotEmpty, "FILE"));
    app.add_option("--dump-scene", o.dumpScene, "Write the loaded scenes to FILE (JSON) at exit")
        ->check(CLI::Validator(CheckNotEmpty, "FILE"));
    app.add_option("--series", o.series,
                   "Start the game scene on this level series (Endless and Daily are made on "
                   "the device)")
        ->check(CLI::IsMember({"Normal", "Special", "Endless", "Daily"}));
    app.add_option("--level", o.level,
                   "Start the game scene on level N (default: the first unsolved level); for "
                   "Daily, the day as yyyymmdd")
        ->check(CLI::Range(1, 99991231));
    app.add_option("--now", o.now,
                   "Start the local clock at this local date-time (see DATE FORMS); it then moves "
                   "on with the frames")
        ->check(CheckNow);
    AddServiceOptions(app, o);
    // The man page is written by the build from this same table; not a player's option.
    app.add_flag("--man-page", man)->group("");
    app.footer(HelpText::PlainFooter());
}

// Text as roff reads it: a backslash as \e, a minus as \-, a leading dot or quote guarded.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // A dot or quote at the start of a line would make roff read the text as a request. The \&
    // guard prints nothing: ".5" becomes "\&.5".
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string ManPage(const CLI::App& app) {
    std::ostringstream m;
    m << ".TH STRAKKA 6 \"\" \"" << Roff(HelpText::VersionLine()) << "\" \"Games\"\n"
      << ".SH NAME\nstrakka \\- a one-stroke drawing puzzle game\n"
      << ".SH SYNOPSIS\n.B strakka\n[\\fIOPTIONS\\fR]\n"
      << ".SH DESCRIPTION\nEach level shows a figure of points and the segments between them. "
         "Drag from point to point, or move the keyboard cursor, to cover every segment exactly "
         "once without lifting the pen.\n"
      << ".SH OPTIONS\n";
    for (const CLI::Option* opt : app.get_options()) {
        // An empty group hides an option from --help in CLI11; the same test keeps --man-page out
        // of the man page.
        if (opt->get_group().empty()) continue;
        // Asks for all of the option's names, so the version flag is listed as "-V,--version".
        m << ".TP\n\\fB" << Roff(opt->get_name(false, true)) << "\\fR";
        if (opt->get_type_size() != 0 && !opt->get_type_name().empty())
            m << " \\fI" << Roff(opt->get_type_name()) << "\\fR";
        m << "\n" << Roff(opt->get_description()) << "\n";
    }
    for (const HelpSection& section : HelpText::Sections()) {
        m << ".SH " << section.title << "\n";
        for (const auto& [term, text] : section.entries)
            m << ".TP\n\\fB" << Roff(term) << "\\fR\n" << Roff(text) << "\n";
    }
    return m.str();
}

}  // namespace

CommandLine::Result CommandLine::Parse(int argc, char** argv) {
    Table t;
    try {
        t.app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help through the same exception type as a wrong value. exit() prints the
        // matching text and returns 0 for help; other codes are folded into 2, the one status for
        // usage errors.
        const int rc = t.app.exit(e);
        return {std::nullopt, rc == 0 ? 0 : 2};
    }
    // Both print-and-exit flags are looked at after parsing, so a wrong value elsewhere on the
    // line still wins and exits 2.
    if (t.version) {
        std::cout << HelpText::VersionLine() << '\n';
        return {std::nullopt, 0};
    }
    if (t.man) {
        std::cout << ManPage(t.app);
        return {std::nullopt, 0};
    }
    Options o = t.o;
    if (t.dt->count() > 0) o.fixedDt = t.fixedDt;
    // The result can be ignored because CheckWindow has already accepted the text. Without
    // --window the string is empty and the 450x800 defaults of Options stand.
    if (!t.window.empty()) SplitWindow(t.window, o.windowWidth, o.windowHeight);
    return {o, 0};
}

}  // namespace strakka_app
