/*
 * Imitates an SDK that becomes ready after a delay, and records analytics events. Initialize()
 * only notes a due time; OnPhase() compares it with the engine's unscaled time and calls
 * ReportReady(), which sets _ready and works through the waiting listeners. From then on
 * SubscribeReady() calls a listener directly and stores nothing. The event methods do not depend
 * on readiness: each logs, builds one JSON object and hands it to Append(), which writes it as a
 * line.
 */
#include "engine/platform/sdk/PublisherSdk.h"

#include "engine/core/Log.h"
#include "engine/math/Clock.h"
#include "engine/platform/SaveFolder.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <system_error>

namespace engine {

PublisherSdk::PublisherSdk(Engine& engine) : _engine(engine) {
    _engine.RegisterSystem(EnginePhase::Tasks, this);
}

PublisherSdk::~PublisherSdk() {
    _engine.UnregisterSystem(this);
}

void PublisherSdk::Initialize(float delaySeconds) {
    if (_initializing || _ready) {
        return;
    }
    // Written as !(x >= 0) so that NaN, for which x >= 0 is false, is caught along with negative
    // values; isfinite catches infinity.
    if (!(delaySeconds >= 0.f) || !std::isfinite(delaySeconds)) {
        Log::Warning("PublisherSdk: initialisation delay {} is not a duration; using 0", delaySeconds);
        delaySeconds = 0.f;
    }
    _initializing = true;
    _readyAt = _engine.GetTime().unscaledTime + delaySeconds;
    Log::Info("PublisherSdk: initialising (ready in {} s)", delaySeconds);
}

void PublisherSdk::OnPhase(EnginePhase phase) {
    // The 1e-9 lets a time that falls short of _readyAt by rounding alone count as reached,
    // instead of waiting another frame.
    if (phase == EnginePhase::Tasks && _initializing && _engine.GetTime().unscaledTime + 1e-9 >= _readyAt) {
        ReportReady();
    }
}

void PublisherSdk::ReportReady() {
    // Both flags change before any callback runs, so an Initialize() or SubscribeReady() made by a
    // listener already sees the SDK as ready.
    _initializing = false;
    _ready = true;
    Log::Info("PublisherSdk: ready");
    // Listeners may subscribe (they are called at once, being late) or unsubscribe others while
    // this runs: take the waiting ones by id, one at a time.
    std::vector<int> waiting;
    waiting.reserve(_listeners.size());
    for (const Listener& listener : _listeners) {
        waiting.push_back(listener.id);
    }
    for (int id : waiting) {
        // Searched afresh for each id because a callback may have shifted the list. With 1, 2 and
        // 3 waiting, if 1 unsubscribes 2, then 2 is not found and 3 is still called.
        for (size_t i = 0; i < _listeners.size(); ++i) {
            if (_listeners[i].id == id) {
                // Moved out and erased before the call, so the callback stays alive while it runs,
                // whatever it does to the list.
                ReadyListener callback = std::move(_listeners[i].callback);
                _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
                Call(callback);
                break;
            }
        }
    }
}

void PublisherSdk::Call(const ReadyListener& listener) const {
    if (!listener) {
        return;
    }
    try {
        listener(true, _consent);
    } catch (const std::exception& e) {
        Log::Error("PublisherSdk: a ready listener threw: {}", e.what());
    }
}

int PublisherSdk::SubscribeReady(ReadyListener listener) {
    const int id = _nextId++;
    if (_ready) {
        Call(listener);
        return id;
    }
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void PublisherSdk::UnsubscribeReady(int id) {
    for (size_t i = 0; i < _listeners.size(); ++i) {
        if (_listeners[i].id == id) {
            _listeners.erase(_listeners.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void PublisherSdk::LevelStarted(std::string_view levelName) {
    Log::Info("Analytics: level_started {}", levelName);
    nlohmann::ordered_json line = {{"event", "level_started"},
                                   {"level", std::string(levelName)},
                                   {"frame", _engine.GetTime().frameCount},
                                   {"time", TimeText()}};
    Append(line.dump());
}

void PublisherSdk::LevelFinished(bool completed, float score, std::string_view levelName) {
    Log::Info("Analytics: level_finished {} completed={} score={}", levelName, completed, score);
    // ordered_json writes keys in the order given here; the null holds the place of score, and a
    // finite value replaces it there.
    nlohmann::ordered_json line = {
        {"event", "level_finished"}, {"level", std::string(levelName)},       {"completed", completed},
        {"score", nullptr},          {"frame", _engine.GetTime().frameCount}, {"time", TimeText()}};
    if (std::isfinite(score)) {
        line["score"] = score;
    }
    Append(line.dump());
}

void PublisherSdk::GameInteractable() {
    Log::Info("Analytics: game_interactable");
    nlohmann::ordered_json line = {
        {"event", "game_interactable"}, {"frame", _engine.GetTime().frameCount}, {"time", TimeText()}};
    Append(line.dump());
}

std::filesystem::path PublisherSdk::AnalyticsFile() const {
    return SaveFolder::Path() / kAnalyticsFileName;
}

void PublisherSdk::Append(const std::string& line) const {
    const std::filesystem::path path = AnalyticsFile();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) {
        out << line << '\n';
        out.flush();
    }
    // Tested after the flush, so one check covers a failed open, write or flush, and also a folder
    // that could not be created.
    if (!out) {
        Log::Error("PublisherSdk: cannot append to {}; event lost: {}", path.string(), line);
    }
}

std::string PublisherSdk::TimeText() const {
    using namespace std::chrono;
    const system_clock::time_point now = _clock ? _clock->UtcNow() : system_clock::now();
    const auto sinceEpoch = duration_cast<milliseconds>(now.time_since_epoch()).count();
    auto seconds = static_cast<std::time_t>(sinceEpoch / 1000);
    auto millis = static_cast<int>(sinceEpoch % 1000);
    // Before 1970 the division rounds toward zero: -250 ms gives 0 s and -250 ms, corrected here
    // to -1 s and 750 ms.
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

}  // namespace engine
