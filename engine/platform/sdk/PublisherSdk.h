#pragma once
// PublisherSdk: a local stand-in for the publisher's start-up and analytics library. It never
// touches the network: initialisation reports ready after a delay, and level events go to the log
// and to an append-only JSON-lines file that tests and tools read.
//
// Readiness: Initialize(delay) reports ready once, in the Tasks phase of the first frame whose
// unscaled time has reached the time of the call plus `delay` (with the default 0: the first Tasks
// phase after the call, the same frame's when called from Start or Update). A later Initialize does
// nothing.
// Each ready listener is called exactly once: when the SDK reports, or at once when it subscribes
// after that. Listeners receive (initialized = true, consentGiven = the configured consent).
//
// analytics.jsonl, in the save folder (SaveFolder::Path()), one JSON object a line:
//   {"event":"level_started","level":"<name>","frame":<n>,"time":"<UTC>"}
//   {"event":"level_finished","level":"<name>","completed":<bool>,"score":<number>,"frame":<n>,"time":"<UTC>"}
//   {"event":"game_interactable","frame":<n>,"time":"<UTC>"}
// "frame" is the engine's frame count (repeatable in headless runs); "time" is the wall clock as
// ISO 8601 UTC with milliseconds ("2024-05-01T12:00:00.250Z"); a score that is not finite is null.
// A file that cannot be written costs the line (an error in the log), never the game.
#include "engine/core/Engine.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class IClock;

class PublisherSdk final : public IEngineService, public IEngineSystem {
public:
    using ReadyListener = std::function<void(bool initialized, bool consentGiven)>;
    static constexpr const char* kAnalyticsFileName = "analytics.jsonl";

    explicit PublisherSdk(Engine& engine);
    ~PublisherSdk() override;

    // The current engine's SDK.
    static PublisherSdk& Get() { return Engine::Current().Service<PublisherSdk>(); }

    void Initialize(float delaySeconds = 0.f);
    bool IsInitializing() const { return _initializing; }
    bool IsReady() const { return _ready; }
    // What listeners are told about the player's consent (true: there is no consent dialog here).
    void SetConsentGiven(bool consent) { _consent = consent; }

    // Returns an id for UnsubscribeReady.
    int SubscribeReady(ReadyListener listener);
    void UnsubscribeReady(int id);

    void LevelStarted(std::string_view levelName);
    void LevelFinished(bool completed, float score, std::string_view levelName);
    void GameInteractable();

    // The clock of the "time" field (the system clock when null). Not owned.
    void SetClock(const IClock* clock) { _clock = clock; }
    std::filesystem::path AnalyticsFile() const;

    void OnPhase(EnginePhase phase) override;

private:
    struct Listener {
        int id;
        ReadyListener callback;
    };

    void ReportReady();
    void Call(const ReadyListener& listener) const;
    void Append(const std::string& line) const;
    std::string TimeText() const;

    Engine& _engine;
    const IClock* _clock = nullptr;
    std::vector<Listener> _listeners;
    int _nextId = 1;
    double _readyAt = 0;
    bool _initializing = false;
    bool _ready = false;
    bool _consent = true;
};

}  // namespace engine
