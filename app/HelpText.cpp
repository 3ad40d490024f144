/*
 * Holds the help sections as a table and lays them out as plain text for the end of --help. The
 * man page walks the same table through Sections() with its own markup, so a text changed here
 * changes in both. The version line is put together here too, from the values BuildInfo carries.
 */
#include "app/HelpText.h"

#include "app/BuildInfo.h"

namespace strakka_app {

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// Sections and entries print in the order written. Long texts are split into adjacent literals
// that are joined without a space, so a break between words needs a space inside one of the
// pieces.
const std::vector<HelpSection>& HelpText::Sections() {
    static const std::vector<HelpSection> sections = {
        {"SCENES",
         {{"Splash", "the loading screen, then the menu (the default)"},
          {"Menu", "the menu: Play, the level list, the shop, the hint store and the settings"},
          {"Main", "the game scene, on the first unsolved normal level (or --series/--level)"},
          {"LevelEditor", "the level editor"},
          {"Demo", "the engine's toolkit demo"}}},
        {"KEYS",
         {{"Tab, Shift+Tab", "move the focus ring to the next or previous button"},
          {"arrow keys",
           "move the focus ring in that direction; on the board, move the cursor "
           "to the neighbouring point in that direction"},
          {"Home, PageUp, End, PageDown",
           "on the board, move the cursor along a diagonal (up-left, up-right, down-left, "
           "down-right; also an arrow pressed while a crossing one is held)"},
          {"Shift+arrow",
           "on the board, the next neighbouring point that way (again: the one "
           "after)"},
          {"Enter, Space",
           "press the focused button; on the board, start or continue the stroke "
           "at the cursor"},
          {"Escape", "close the open popup, or go back"},
          {"F11, Alt+Enter", "toggle fullscreen"},
          {"C", "save a screenshot into the data folder"},
          {"gamepad", "D-pad moves, A presses, B goes back, a shoulder button is Shift"}}},
        {"DATE FORMS",
         {{"YYYY-MM-DD", "midnight of that day, local time (--now)"},
          {"YYYY-MM-DDTHH:MM", "that minute"},
          {"YYYY-MM-DDTHH:MM:SS", "that second; no time zone suffix"}}},
        {"ENVIRONMENT",
         {{"STRAKKA_ASSETS_DIR",
           "a folder of data assets, tried after --assets-dir and before the "
           "ones beside the binary (assets/, ../share/strakka)"},
          {"STRAKKA_FONT_DIR", "a folder searched first for the fonts"},
          {"XDG_DATA_HOME",
           "the data folder is $XDG_DATA_HOME/strakka (default "
           "~/.local/share/strakka) unless --data-dir is given"},
          {"HOME", "used for the default data folder when XDG_DATA_HOME is not set"},
          {"DISPLAY, WAYLAND_DISPLAY",
           "the display a window run opens on; without one, use "
           "--headless"},
          {"SDL_VIDEODRIVER",
           "an SDL video driver named on purpose (offscreen included) is used "
           "as it is"},
          {"SDL_RENDER_DRIVER",
           "the SDL renderer a window draws with (opengl, software...); by "
           "default SDL's GLES2 renderer where the machine has one"}}},
        {"FILES",
         {{"DATA/prefs.sqlite3", "the preferences and progress"},
          {"DATA/analytics.jsonl", "the analytics events, one JSON line each"},
          {"DATA/Screenshot_*.png", "screenshots taken with C"}}},
        {"EXIT STATUS",
         {{"0", "the game ended normally (also after SIGTERM or SIGINT, with the store saved)"},
          {"1", "the game could not start: no display for a window, no data assets found"},
          {"2", "a wrong command line value, replay file or level number"}}},
    };
    return sections;
}

std::string HelpText::PlainFooter() {
    std::string out;
    for (const HelpSection& s : Sections()) {
        out += "\n" + s.title + ":\n";
        for (const auto& [term, text] : s.entries) {
            // Descriptions start after 24 characters. "  Splash" is 8 long and gets 16 spaces; "
            // Home, PageUp, End, PageDown" is 29, so its description moves to the next line,
            // indented by 24. A line of exactly 24 also breaks, as no gap would be left, and the
            // size test keeps the unsigned subtraction from wrapping.
            std::string line = "  " + term;
            line += line.size() < 24 ? std::string(24 - line.size(), ' ')
                                     : std::string("\n" + std::string(24, ' '));
            out += line + text + "\n";
        }
    }
    return out;
}

std::string HelpText::VersionLine() {
    // The std::string is needed because two plain C strings cannot be added.
    std::string line = std::string("strakka ") + BuildInfo::Version();
    const std::string commit = BuildInfo::Commit();
    // With no commit the line ends after the version, as in "strakka 1.0.0".
    if (!commit.empty()) line += " (commit " + commit + ")";
    return line;
}

}  // namespace strakka_app
