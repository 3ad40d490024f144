#pragma once
// The words of --help and of the man page, kept in one place: the options come from the command
// line's own table (CommandLine), the sections below from here, so the two never disagree.
#include <string>
#include <vector>

namespace strakka_app {

struct HelpSection {
    std::string title;  // "SCENES"
    // Each entry: a term ("Splash") and what it means; a term may be empty for plain text.
    std::vector<std::pair<std::string, std::string>> entries;
};

class HelpText final {
  public:
    static const std::vector<HelpSection>& Sections();
    // The sections as --help prints them after the options.
    static std::string PlainFooter();
    // "strakka 1.0.0 (commit 1a2b3c4)": the version line, also the man page's footer.
    static std::string VersionLine();
};

}  // namespace strakka_app
