#include "engine/runtime/Log.h"

#include <iostream>

namespace engine {
namespace {
void WriteStderr(LogLevel level, const std::string& text) {
    const char* tag = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
    std::cerr << tag << text << '\n';
}
LogSink& Sink() {
    static LogSink sink = WriteStderr;
    return sink;
}
void Emit(LogLevel level, std::string_view text) {
    if (Sink()) Sink()(level, std::string(text));
}
}  // namespace

void Log(std::string_view text) { Emit(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Emit(LogLevel::Warning, text); }
void LogError(std::string_view text) { Emit(LogLevel::Error, text); }
void SetLogSink(LogSink sink) { Sink() = std::move(sink); }
void ResetLogSink() { Sink() = WriteStderr; }

LogCapture::LogCapture() : previous_(Sink()) {
    Sink() = [this](LogLevel level, const std::string& text) { entries_.push_back({level, text}); };
}
LogCapture::~LogCapture() { Sink() = previous_; }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}
bool LogCapture::ContainsError(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.level == LogLevel::Error && e.text.find(fragment) != std::string::npos) return true;
    return false;
}
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}

}  // namespace engine
