/*
 * Turns a font face into a file path by trying sources in order of preference: a folder named in
 * the environment, fixed Debian paths, fontconfig, and last DejaVu Sans. Find remembers the answer
 * for a face, so Locate does its searching and its warning on the first request only. A source
 * that has nothing falls through to the next one, and an empty path means that all of them failed.
 * Fonts are not opened here; a file counts as found when it exists.
 */
#include "engine/sdl/FontLocator.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct FaceInfo {
    const char* family;
    bool bold;
    // Locate tries these names only inside STRAKKA_FONT_DIR and takes the first that exists, so
    // Roboto-Bold.ttf wins over Roboto-Medium.ttf there.
    std::vector<const char*> files;  // file names, searched in the known folders
    std::vector<const char*> paths;  // full Debian paths
};

FaceInfo Info(FontFace face) {
    switch (face) {
        case FontFace::Text:
            return {"Roboto",
                    false,
                    {"Roboto-Regular.ttf"},
                    {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
                     "/usr/share/fonts/truetype/roboto/hinted/Roboto-Regular.ttf",
                     "/usr/share/fonts/truetype/roboto/Roboto-Regular.ttf"}};
        case FontFace::TextBold:
            return {"Roboto",
                    true,
                    {"Roboto-Bold.ttf", "Roboto-Medium.ttf"},
                    {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
                     "/usr/share/fonts/truetype/roboto/hinted/Roboto-Bold.ttf",
                     "/usr/share/fonts/truetype/roboto/Roboto-Bold.ttf"}};
        case FontFace::Icons:
            return {"Material Icons",
                    false,
                    {"MaterialIcons-Regular.ttf"},
                    {"/usr/share/fonts/truetype/material-design-icons-iconfont/"
                     "MaterialIcons-Regular.ttf"}};
    }
    return {"", false, {}, {}};
}

fs::path Fallback(bool bold) {
    const char* path = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                            : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // With an error_code, a path that cannot be examined counts as not found instead of throwing.
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
    return FontLocator::FontConfigMatch("DejaVu Sans", bold);
}

const char* FaceName(FontFace face) {
    switch (face) {
        case FontFace::Text:
            return "text";
        case FontFace::TextBold:
            return "bold text";
        case FontFace::Icons:
            return "icons";
    }
    return "?";
}

fs::path Locate(FontFace face) {
    const FaceInfo info = Info(face);
    std::error_code ec;
    if (const char* dir = std::getenv("STRAKKA_FONT_DIR")) {
        for (const char* f : info.files)
            if (fs::exists(fs::path(dir) / f, ec)) return fs::path(dir) / f;
    }
    for (const char* p : info.paths)
        if (fs::exists(p, ec)) return p;
    // A font found here is still the wanted family, so nothing is logged; the warnings start with
    // the fallback below.
    if (auto m = FontLocator::FontConfigMatch(info.family, info.bold); !m.empty()) return m;
    fs::path fallback = Fallback(info.bold);
    if (fallback.empty()) {
        Log::Warning(std::string("No font found for ") + FaceName(face) + " (" + info.family +
                     ", nor DejaVu Sans): text is not drawn");
    } else {
        Log::Warning(std::string("Font ") + info.family + " not found for " + FaceName(face) +
                     "; using " + fallback.string());
    }
    return fallback;
}

}  // namespace

fs::path FontLocator::Find(FontFace face) {
    // Looked up once per face and run: the warning is given once.
    static std::map<FontFace, fs::path> found;
    // An empty result is stored too, so a face without a font is not searched for again.
    auto it = found.find(face);
    if (it != found.end()) return it->second;
    return found[face] = Locate(face);
}

fs::path FontLocator::FontConfigMatch(const std::string& family, bool bold) {
    const std::string pattern = family + (bold ? ":bold" : "");
    const std::string cmd = "fc-match -f '%{family}\\n%{file}' '" + pattern + "' 2>/dev/null";
    // With pclose as the deleter the pipe is closed on every return path; unique_ptr does not call
    // it when popen gave null.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string out;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), pipe.get())) out += buf.data();
    // The format string prints the family on the first line and the file on the second, so the
    // first newline separates them.
    const auto nl = out.find('\n');
    if (nl == std::string::npos) return {};
    // fc-match always answers with something; accept it only when the family is the one asked.
    const std::string families = out.substr(0, nl);
    // fontconfig can list several names separated by commas, so the family is looked for anywhere
    // in the line, not compared with the whole of it.
    if (families.find(family) == std::string::npos) return {};
    fs::path file = out.substr(nl + 1);
    std::error_code ec;
    const std::string ext = file.extension().string();
    // The extension test is case-sensitive; a match in another format, such as .ttc, counts as no
    // match.
    if (!fs::exists(file, ec) || (ext != ".ttf" && ext != ".otf")) return {};
    return file;
}

}  // namespace engine
