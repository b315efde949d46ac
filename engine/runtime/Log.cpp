/*
 * Passes each Log, LogWarning or LogError call to one process-wide sink that can be swapped at run
 * time. The text reaches the sink raw, and the stderr and file sinks add the level tag and escape
 * it themselves. The file sink also keeps a size count so that it can move a full file aside
 * before the next line goes in. LogCapture puts its own sink in place for its lifetime, so
 * captured lines do not reach the earlier one.
 */
#include "engine/runtime/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>

namespace engine {
namespace {
const char* Tag(LogLevel level) {
    return level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
}
void WriteStderr(LogLevel level, const std::string& text) { std::cerr << Tag(level) << EscapeLine(text) << '\n'; }

// The log file: appended line by line, moved aside when it grows past its size.
class RotatingFile {
public:
    RotatingFile(std::string path, std::size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) { Open(); }
    ~RotatingFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    void Write(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        // With no open file the line is dropped here; FileLogSink has already sent it to stderr.
        if (fd_ < 0) return;
        // Rotation comes before the write, so a line is not split over two files. With a limit of
        // 100 and 90 bytes held, a 10-byte line still fits but an 11-byte one rotates. An empty
        // file takes even a line longer than the limit, since rotating would not help.
        if (size_ > 0 && size_ + line.size() > maxBytes_) Rotate();
        if (fd_ < 0) return;
        const char* p = line.data();
        std::size_t left = line.size();
        while (left > 0) {
            // write may take only part of the data, so the loop goes on from where it stopped and
            // counts just the bytes that went in.
            ssize_t n = ::write(fd_, p, left);
            if (n <= 0) return;
            p += n;
            left -= static_cast<std::size_t>(n);
            size_ += static_cast<std::size_t>(n);
        }
    }

private:
    void Open() {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) return;
        struct stat st {};
        if (::fstat(fd_, &st) == 0) {
            // A file left by an earlier run counts towards the limit from the start.
            size_ = static_cast<std::size_t>(st.st_size);
            // The mode given to open applies only to a file it creates, so an existing one is set
            // to 0600 here.
            if ((st.st_mode & 07777) != 0600) ::fchmod(fd_, 0600);
        }
    }
    void Rotate() {
        ::close(fd_);
        fd_ = -1;
        std::rename(path_.c_str(), (path_ + ".1").c_str());
        // Reset before Open, which sets the size only when both open and fstat succeed.
        size_ = 0;
        Open();
    }

    std::string path_;
    std::size_t maxBytes_;
    int fd_ = -1;
    std::size_t size_ = 0;
    std::mutex mutex_;
};
LogSink& Sink() {
    // Built on first use, so logging works even during another file's static initialisation.
    static LogSink sink = WriteStderr;
    return sink;
}
void Emit(LogLevel level, std::string_view text) {
    // An empty sink discards the line.
    if (Sink()) Sink()(level, std::string(text));
}
}  // namespace

std::string EscapeLine(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the < 0x20 test;
        // unsigned, they are copied as they are, which keeps UTF-8 text whole.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\\': out += "\\\\"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\x";
                    // High digit first: byte 0x1B becomes \x1B.
                    out += hex[c >> 4];
                    out += hex[c & 0x0F];
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

LogSink FileLogSink(const std::string& path, std::size_t maxBytes) {
    // std::function needs a copyable target and RotatingFile holds a mutex, so copies of the sink
    // share one file and one lock. The file closes with the last copy.
    auto file = std::make_shared<RotatingFile>(path, maxBytes);
    return [file](LogLevel level, const std::string& text) {
        std::string line = Tag(level) + EscapeLine(text);
        std::cerr << line << '\n';
        // Added after escaping, or the line's own end would be written as \n.
        line += '\n';
        file->Write(line);
    };
}

void Log(std::string_view text) { Emit(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Emit(LogLevel::Warning, text); }
void LogError(std::string_view text) { Emit(LogLevel::Error, text); }
void SetLogSink(LogSink sink) { Sink() = std::move(sink); }
void ResetLogSink() { Sink() = WriteStderr; }

LogCapture::LogCapture() : previous_(Sink()) {
    // The sink holds a pointer to this object, so nested captures must end in reverse order;
    // otherwise a destructor could put back the sink of a capture already gone.
    Sink() = [this](LogLevel level, const std::string& text) { entries_.push_back({level, text}); };
}
LogCapture::~LogCapture() { Sink() = previous_; }

// An empty fragment matches any entry, so ContainsError() with its default asks whether any error
// was logged.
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
