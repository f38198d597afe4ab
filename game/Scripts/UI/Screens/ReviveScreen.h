#pragma once
// The revive screen: a countdown in whole seconds of game time from the revive time down to 1,
// each step pulsing the number, then OnRevive. It restarts each time the screen shows and stops
// when it hides; while the game is paused the countdown waits.
#include "engine/async/Routine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

#include <cstdint>

namespace fendrel {

class ReviveScreen final : public UIScreen {
public:
    static constexpr int32_t DefaultReviveTime = 6;

    struct Parts {
        engine::Ref<engine::ui::Text> reviveLabel{};
        engine::Ref<engine::ui::Text> timerLabel{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }
    void SetReviveTime(int32_t seconds) { _reviveTime = seconds; }

    void Construct(ISaveLoadService& saveLoadService) { _saveLoadService = &saveLoadService; }

    int32_t CurrentTime() const { return _currentTime; }

    engine::Event<> OnRevive;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CountDown();
    void ShowTime();
    void Pulse();

    Parts _parts;
    int32_t _reviveTime = DefaultReviveTime;
    int32_t _currentTime = 0;
    ISaveLoadService* _saveLoadService = nullptr;  // held for the screen's later use
    engine::RoutineHandle _countdown;
};

}  // namespace fendrel
