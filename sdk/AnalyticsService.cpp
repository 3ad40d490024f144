#include "sdk/AnalyticsService.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace sdk {
namespace {

// UTC with milliseconds: "2026-12-22T21:41:59.120Z".
std::string Timestamp() {
    const engine::DateTime now = engine::DateTime::UtcNow();
    const long long millis = (now.Ticks() / 10'000) % 1000;
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, ".%03lldZ", millis);
    return now.ToIso8601() + suffix;
}

}  // namespace

std::filesystem::path AnalyticsService::FilePath() {
    return engine::DataFolder::Path() / "analytics.jsonl";
}

void AnalyticsService::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const Parameter& p : parameters) {
        if (const auto* text = std::get_if<std::string>(&p.value)) {
            params[p.name] = *text;
        } else {
            const double number = std::get<double>(p.value);
            // JSON has no NaN or infinity; such a value is kept as null rather than lost.
            params[p.name] = std::isfinite(number) ? nlohmann::json(number) : nlohmann::json();
        }
    }
    nlohmann::json line = {{"time", Timestamp()}, {"name", std::string(name)}, {"params", params}};

    const std::filesystem::path file = FilePath();
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) {
        engine::Log::Error(file.string() + ": cannot be opened to log \"" + std::string(name) +
                           "\" (" + std::strerror(errno) + ")");
        return;
    }
    out << line.dump() << '\n';
    out.flush();
    if (!out) engine::Log::Error(file.string() + ": writing \"" + std::string(name) + "\" failed");
}

}  // namespace sdk
