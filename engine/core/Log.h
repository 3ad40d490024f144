#pragma once
// The engine log: info (traces), warnings and errors, written to stderr with a level tag and handed
// to every registered sink. Thread-safe: services working off the main thread may log too.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log final {
  public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // A value from outside (a stored text, a file's field) as a log line should show it: in
    // double quotes, and beyond `maxBytes` cut short with its length, so that a huge value costs
    // the log one short line: "2026-01-01..." (52428800 bytes).
    static std::string Excerpt(std::string_view value, std::size_t maxBytes = 80);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // Stderr output can be silenced (tests keep their output readable); sinks still receive all.
    static void SetStderrEnabled(bool enabled);
    // The lowest level written to stderr (sinks always get everything).
    static void SetStderrLevel(LogLevel level);
};

// Collects log entries while alive; tests read them to check the game's fixed lines.
class LogCapture final : public LogSink {
  public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    // True when some entry of that level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
