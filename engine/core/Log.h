#pragma once
// The engine's log: three levels, a console sink by default, an optional file, and sinks that tests
// attach to read what was logged. Formatting uses fmt's runtime API so that callers do not pay for
// compile-time format checking in every translation unit.
#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
public:
    template <class... Args>
    static void Info(std::string_view format, const Args&... args) {
        Write(LogLevel::Info, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Warning(std::string_view format, const Args&... args) {
        Write(LogLevel::Warning, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Error(std::string_view format, const Args&... args) {
        Write(LogLevel::Error, format, fmt::make_format_args(args...));
    }

    static void AddSink(ILogSink* sink);
    static void RemoveSink(ILogSink* sink);
    // Also append every line to this file (empty path: stop). Returns false if it cannot be opened.
    static bool SetFile(const std::string& path);
    // Console output below this level is dropped (sinks and the file still receive everything).
    static void SetConsoleLevel(LogLevel level);

private:
    static void Write(LogLevel level, std::string_view format, fmt::format_args args);
};

// Collects log lines while alive; for tests.
class LogCapture final : public ILogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture() { Log::AddSink(this); }
    ~LogCapture() override { Log::RemoveSink(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view message) override {
        _lines.push_back({level, std::string(message)});
    }
    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
};

}  // namespace engine
