/*
 * Appends each event to a file as a line of JSON. LogEvent builds the line, opens the stream if it
 * is closed, then writes and flushes. A failure goes to Lost, which counts it, and leaves the
 * stream closed, and that closed state is what makes the next event try again.
 */
#include "sdk/AnalyticsService.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace sdk {
namespace {

// UTC with milliseconds: "2026-12-22T21:41:59.120Z".
std::string Timestamp() {
    const engine::DateTime now = engine::DateTime::UtcNow();
    // Dividing by 10,000 turns ticks into milliseconds and the remainder drops the whole seconds:
    // 591,200,000 ticks are 59,120 ms, which leaves 120 and the suffix ".120Z".
    const long long millis = (now.Ticks() / 10'000) % 1000;
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, ".%03lldZ", millis);
    return now.ToIso8601() + suffix;
}

}  // namespace

AnalyticsService::AnalyticsService(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path AnalyticsService::DefaultFilePath() {
    return engine::DataFolder::Path() / "analytics.jsonl";
}

void AnalyticsService::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    // Starting from an object makes an event without parameters write {} rather than null. A
    // repeated parameter name keeps its last value.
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

    if (!out_.is_open()) {
        // Closing a stream does not clear its error bits, so those of an earlier failure are
        // dropped here.
        out_.clear();
        out_.open(file_, std::ios::app | std::ios::binary);
        if (!out_) {
            Lost(": cannot be opened to log \"" + std::string(name) + "\" (" +
                 std::strerror(errno) + ")");
            out_.close();
            return;
        }
    }
    out_ << line.dump() << '\n';
    // Flushing before the check makes a failed write show up at this event, not at a later one.
    out_.flush();
    if (!out_) {
        Lost(": writing \"" + std::string(name) + "\" failed");
        out_.close();  // reopened on the next event
        return;
    }
    if (lost_ > 0) {
        engine::Log::Info(file_.string() + ": written again; " + std::to_string(lost_) +
                          " events before could not be written");
        // Back at zero, the count lets Lost report the next outage again.
        lost_ = 0;
    }
}

void AnalyticsService::Lost(const std::string& why) {
    // Said once when the file stops taking events, not at every event after.
    if (lost_++ == 0)
        engine::Log::Error(file_.string() + why + "; events are dropped until it can be written");
}

}  // namespace sdk
