#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

// Where log lines go. The default writes to stderr; the app adds a log file,
// tests capture the lines.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void SetLogSink(LogSink sink);
void ResetLogSink();

struct LogEntry {
    LogLevel level;
    std::string text;
};

// One log line of any text: line breaks and other control characters are
// written as \n, \r, \t or \xHH, and a backslash as \\, so a server's text
// cannot forge or split lines. What LogCapture keeps is not escaped.
std::string EscapeLine(std::string_view text);

// Writes to stderr and appends to the file at `path` (made 0600). When the file
// passes `maxBytes` it is moved to `path`.1 (replacing the older one) and a new
// one begins: at most about twice `maxBytes` on disk.
LogSink FileLogSink(const std::string& path, std::size_t maxBytes = 2u * 1024u * 1024u);

// Captures every line while alive and restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    bool ContainsError(std::string_view fragment = {}) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    LogSink previous_;
};

}  // namespace engine
