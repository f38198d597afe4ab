/*
 * Formats each message once and sends it to the console, to an optional file and to the registered
 * sinks, and answers queries on captured lines. The outputs live in one LogState, built on first
 * use, and a single mutex covers every access to it. Lines therefore reach all outputs in the same
 * order, even from several threads.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    // Held while sinks run and not recursive, so a sink's Write must not call back into Log.
    std::mutex mutex;
    // Not owned: a sink has to be removed before it is destroyed.
    std::vector<ILogSink*> sinks;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;

    LogState() {
        console = std::make_shared<spdlog::logger>("fendrel",
                                                   std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    // Reached only by a value outside the enum.
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view format, fmt::format_args args) {
    std::string text;
    try {
        text = fmt::vformat(fmt::string_view(format.data(), format.size()), args);
    } catch (const fmt::format_error& e) {
        // A bad format string must not take the game down; keep the raw text so the line is not lost.
        text = std::string(format) + " [log format error: " + e.what() + "]";
    }
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The text is passed as a finished message, so braces in it are not parsed as a format again.
    s.console->log(ToSpd(level), text);
    if (s.file) {
        s.file->log(ToSpd(level), text);
    }
    for (ILogSink* sink : s.sinks) {
        sink->Write(level, text);
    }
}

void Log::AddSink(ILogSink* sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(sink);
}

void Log::RemoveSink(ILogSink* sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Drops every entry for this sink, even if it was added more than once.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        s.file->flush();
        // Closed before the new file is opened. If opening fails, file logging therefore stays off
        // and does not return to the old file.
        s.file.reset();
    }
    if (path.empty()) {
        return true;
    }
    try {
        // `true` truncates an existing file.
        s.file = std::make_shared<spdlog::logger>(
            "fendrel-file", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
        s.file->set_pattern("[%H:%M:%S.%e] [%l] %v");
        // Write sends nothing below info, so each line is flushed at once and survives a crash of
        // the process.
        s.file->flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
    return true;
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Filters the console only: at Warning, info lines still reach the file and the sinks.
    s.console->set_level(ToSpd(level));
}

bool LogCapture::Contains(std::string_view fragment) const {
    // Case-sensitive; an empty fragment matches as soon as one line exists.
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const Line& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    // Counts this exact level, so Warning does not include errors.
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace engine
