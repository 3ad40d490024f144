#pragma once
// Stand-in for the analytics service: every logged event is appended at once, as one JSON line
//     {"time": "2026-12-22T21:41:59.120Z", "name": "start_level", "params": {"level": "7"}}
// to its file (analytics.jsonl in the data folder). Values keep their type: a double stays a
// number. The file is opened on the first event and kept open; each event is one write and one
// flush, so a killed game loses nothing already logged.
#include <filesystem>
#include <fstream>
#include <string>

#include "sdk/IAnalyticsService.h"

namespace sdk {

class AnalyticsService final : public IAnalyticsService {
  public:
    explicit AnalyticsService(std::filesystem::path file);

    // A file that cannot be opened or written is logged as an error naming it, once, and the
    // event is dropped; each next event tries to open the file again, and the first one written
    // says how many were lost.
    void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {}) override;

    const std::filesystem::path& FilePath() const { return file_; }

    // <data folder>/analytics.jsonl
    static std::filesystem::path DefaultFilePath();

  private:
    void Lost(const std::string& why);

    std::filesystem::path file_;
    std::ofstream out_;
    int lost_ = 0;  // events dropped since the file last took one
};

}  // namespace sdk
