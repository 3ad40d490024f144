// Fuzz entry: the command line. The input is split into arguments at newlines; any arguments
// either give options within their documented ranges, or end in --help or a usage error.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/CommandLine.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::vector<std::string> args{"strakka"};
    std::size_t at = 0;
    while (at <= text.size() && args.size() < 40) {
        const std::size_t nl = text.find('\n', at);
        args.push_back(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // CLI11 prints help and errors; keep them out of the fuzzer's output.
    std::FILE* out = std::freopen("/dev/null", "w", stdout);
    (void)out;
    const auto result = strakka_app::CommandLine::Parse(static_cast<int>(args.size()), argv.data());
    if (!result.options) {
        if (result.exitCode != 0 && result.exitCode != 2) std::abort();
        return 0;
    }
    const auto& o = *result.options;
    if (o.windowWidth < 90 || o.windowWidth > 8192 || o.windowHeight < 160 || o.windowHeight > 8192)
        std::abort();
    if (o.fixedDt && (!std::isfinite(*o.fixedDt) || *o.fixedDt < 0.0001 || *o.fixedDt > 1.0))
        std::abort();
    if (o.frames == 0 || o.frames < -1 || o.level < 0) std::abort();
    return 0;
}
