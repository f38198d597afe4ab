// The balance of the layouts: each flown at the counters a player meets it with bots that steer
// through the joystick as a player does. The smoke subset runs in CI; scripts/balance runs the
// whole table (the disabled test) and prints each run's outcome, its budget over the lane's total
// and how much of the lane it broke.
#include "tests/play/PlaySupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/input/Input.h"
#include "game/Scripts/Game/Environment/Environment.h"
#include "game/Scripts/Game/InteractableSystem/InteractableController.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/BattleGate.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishBlock.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/StatGate.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponGate.h"
#include "game/Scripts/Game/PlayerSystem/Player.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponController.h"
#include "game/Scripts/Game/WeaponSystem/Weapon.h"
#include "game/Scripts/Game/WeaponSystem/WeaponSettings.h"
#include "game/Scripts/Infrastructure/GameHandler/States/LoseState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/WinState.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

using namespace playtest;

namespace {

enum class Bot { EveryGate, CentreWeaponGates, AvoidEverything };
const char* BotName(Bot bot) {
    switch (bot) {
        case Bot::EveryGate:
            return "every gate";
        case Bot::CentreWeaponGates:
            return "centre weapon gates";
        default:
            return "avoids everything";
    }
}

struct Counters {
    int32_t chapter, mission, missionLevel, globalLevel;
};

struct Outcome {
    bool ended = false;
    bool won = false;
    float laneTotal = 0;   // the health of the column the aircraft met the wall in
    float laneBroken = 0;  // how much of it its guns took down
    float budget = 0;      // the damage its guns can put into the lane on the way through
};

constexpr float kColumnSpacing = 4.0f;
// How far short of the wall's first row the bot stops playing the level and holds its column.
constexpr float kWallApproach = 40.0f;

// The damage a second of the aircraft's guns, at its stats as they stand.
float Dps(fendrel::Player& player) {
    float dps = 0.0f;
    for (const fendrel::Weapon* weapon : player.WeaponController().CurrentWeapons()) {
        const fendrel::WeaponSettings* settings = weapon != nullptr ? weapon->Settings() : nullptr;
        const float delay =
            settings != nullptr ? settings->NormalizeFireRate(weapon->CalculateFireRate()) : 0.0f;
        if (delay > 0.0f) {
            dps += weapon->CalculateDamage() / delay;
        }
    }
    return dps;
}

float GunRange(fendrel::Player& player) {
    for (const fendrel::Weapon* weapon : player.WeaponController().CurrentWeapons()) {
        if (weapon != nullptr && weapon->Settings() != nullptr) {
            return weapon->Settings()->NormalizeRange(weapon->CalculateRange());
        }
    }
    return 0.0f;
}

template <class T>
T* FindInGame(GameRun& run) {
    return content::GameHost::FindInGameScene<T>(run.Engine());
}

bool IsGate(const fendrel::Interactable* object) {
    return dynamic_cast<const fendrel::WeaponGate*>(object) != nullptr ||
           dynamic_cast<const fendrel::StatGate*>(object) != nullptr ||
           dynamic_cast<const fendrel::BattleGate*>(object) != nullptr;
}

constexpr float kLastDodge = 20.0f;

// Where the bot wants to be, from the level objects still standing ahead of it.
float TargetX(Bot bot, const fendrel::InteractableController& controller, engine::Vector3 at) {
    const fendrel::Interactable* next = nullptr;
    float nearestZ = 1e9f;
    std::vector<float> blocking;
    for (const fendrel::Interactable* object : controller.Interactables()) {
        if (object == nullptr || !object->GetGameObject().ActiveInHierarchy() ||
            dynamic_cast<const fendrel::FinishBlock*>(object) != nullptr) {
            continue;
        }
        const engine::Vector3 p = object->GetTransform().Position();
        const float ahead = p.z - at.z;
        if (ahead < 1.0f) {
            continue;
        }
        if (ahead < 45.0f) {
            blocking.push_back(p.x);
        }
        // A red gate too close to shoot green is one a player steers around.
        const auto* stat = dynamic_cast<const fendrel::StatGate*>(object);
        const bool lostCause = stat != nullptr && stat->CurrentStatValue() < 0.0f && ahead < kLastDodge;
        if (ahead < nearestZ && (bot != Bot::EveryGate || (IsGate(object) && !lostCause))) {
            nearestZ = ahead;
            next = object;
        }
    }
    switch (bot) {
        case Bot::EveryGate:
            return next != nullptr ? next->GetTransform().Position().x : 0.0f;
        case Bot::CentreWeaponGates: {
            const bool centreWeapon = next != nullptr &&
                                      dynamic_cast<const fendrel::WeaponGate*>(next) != nullptr &&
                                      std::fabs(next->GetTransform().Position().x) < 3.0f;
            const bool centreOther = next != nullptr && !centreWeapon && nearestZ < 45.0f &&
                                     std::fabs(next->GetTransform().Position().x) < 3.0f;
            return centreOther ? 7.0f : 0.0f;
        }
        default: {
            float best = 0.0f;
            float bestGap = -1.0f;
            for (float lane : {-8.0f, -4.0f, 0.0f, 4.0f, 8.0f}) {
                float gap = 1e9f;
                for (float x : blocking) {
                    gap = std::min(gap, std::fabs(lane - x));
                }
                if (gap > bestGap) {
                    bestGap = gap;
                    best = lane;
                }
            }
            return best;
        }
    }
}

Outcome Fly(const std::string& name, Counters counters, Bot bot) {
    TempFolder save(name);
    {
        GameRun first(save.Path());
        if (!first.RunUntil([&] { return first.Machine() != nullptr; })) {
            return {};
        }
        auto& data = first.Project().Resolve<fendrel::ISaveLoadService>().PersistentData();
        data.TutorialProgressData.PassedTutorialIds.push_back(
            fendrel::TutorialsManager::GameplayIntroTutorialId);
        data.ProgressData.Chapter = counters.chapter;
        data.ProgressData.Mission = counters.mission;
        data.ProgressData.MissionLevel = counters.missionLevel;
        data.ProgressData.GlobalLevel = counters.globalLevel;
        first.Project().Resolve<fendrel::ISaveLoadService>().Save();
    }
    GameRun run(save.Path());
    if (!run.RunUntil(
            [&] {
                return FindInGame<fendrel::Environment>(run) != nullptr && run.In<fendrel::MainMenuState>();
            },
            300)) {
        return {};
    }
    // The harness presses Play, as the home screen's button will.
    dynamic_cast<fendrel::MainMenuState*>(run.Machine()->CurrentState())->PlayPressed();
    fendrel::Environment* environment = FindInGame<fendrel::Environment>(run);
    fendrel::Player* player = FindInGame<fendrel::Player>(run);
    // The finger goes down and rests for a frame before it drags, as a player's does: a drag in
    // the same frame would put the joystick's centre where the drag went.
    engine::Input::InjectPointerDownNormalized({0.5f, 0.2f});
    run.Frame();
    Outcome outcome;
    const std::vector<fendrel::FinishBlock*>& blocks = environment->GetFinishBlockController()->Blocks();
    const float wallZ = blocks.empty() ? 0.0f : blocks.front()->GetTransform().Position().z;
    const float lastRowZ = blocks.empty() ? 0.0f : blocks.back()->GetTransform().Position().z;
    // Short of the wall the bot picks the column nearest to it and holds it to the end.
    std::optional<float> column;
    float previousZ = player->Position().z;
    bool budgeted = false;
    outcome.ended = run.RunUntil(
        [&] {
            const engine::Vector3 at = player->Position();
            const float speed = (at.z - previousZ) / kFrame;
            previousZ = at.z;
            float target = 0.0f;
            if (at.z < wallZ - kWallApproach) {
                target = TargetX(bot, *environment->GetInteractableController(), at);
            } else {
                if (!column) {
                    column = std::clamp(std::round(at.x / kColumnSpacing), -2.0f, 2.0f) * kColumnSpacing;
                }
                target = *column;
            }
            const float range = GunRange(*player);
            if (!budgeted && range > 0.0f && at.z + range >= wallZ && speed > 1.0f) {
                budgeted = true;
                outcome.budget = Dps(*player) * (range + (lastRowZ - wallZ)) / speed;
            }
            const float deflection = std::clamp((target - at.x) / 3.0f, -1.0f, 1.0f);
            engine::Input::InjectPointerMoveNormalized({0.5f + 0.2f * deflection, 0.2f});
            return run.In<fendrel::WinState>() || run.In<fendrel::LoseState>();
        },
        60 * 120);
    outcome.won = run.In<fendrel::WinState>();
    for (const fendrel::FinishBlock* block : blocks) {
        if (column && std::fabs(block->GetTransform().Position().x - *column) < kColumnSpacing * 0.5f) {
            outcome.laneTotal += block->Health();
            outcome.laneBroken += block->Health() - block->CurrentHealth();
        }
    }
    engine::Input::InjectPointerUp();
    return outcome;
}

// The counters a perfect player meets each layout at: L01-L07 in chapter 1 (missions 2 to 8),
// L08-L15 in chapter 2, L16 opening chapter 3.
Counters FirstMeeting(int32_t layout, int32_t missionLevel) {
    if (layout <= 7) {
        return {1, layout + 1, missionLevel, layout};
    }
    if (layout <= 15) {
        return {2, layout - 7, missionLevel, layout};
    }
    return {3, 1, missionLevel, layout};
}

TEST(Balance, TheFirstLevelsLaneFallsToTheGatesAndStandsAgainstAnAvoider) {
    const Outcome taker = Fly("balance-taker", FirstMeeting(1, 1), Bot::EveryGate);
    ASSERT_TRUE(taker.ended);
    ASSERT_GT(taker.laneTotal, 0.0f);
    EXPECT_GE(taker.laneBroken / taker.laneTotal, 0.9f)
        << "broke " << taker.laneBroken << " of " << taker.laneTotal;
    const Outcome avoider = Fly("balance-avoider", FirstMeeting(1, 1), Bot::AvoidEverything);
    ASSERT_TRUE(avoider.ended);
    EXPECT_FALSE(avoider.won);
}

// scripts/balance: every layout at its first try and its retry with the three bots.
TEST(Balance, DISABLED_EveryLayout) {
    std::printf("%-8s %-4s %-3s %-6s %-20s %-5s %-13s %s\n", "layout", "ch", "m", "try", "bot", "won",
                "budget/lane", "broken/lane");
    for (int32_t layout = 1; layout <= 16; ++layout) {
        for (int32_t missionLevel : {1, 2}) {
            for (Bot bot : {Bot::EveryGate, Bot::CentreWeaponGates, Bot::AvoidEverything}) {
                const Counters counters = FirstMeeting(layout, missionLevel);
                const Outcome o = Fly("balance", counters, bot);
                const float lane = o.laneTotal > 0 ? o.laneTotal : 1.0f;
                std::printf("L%02d      %-4d %-3d %-6s %-20s %-5s %5.0f/%-4.0f %4.2f  %.0f/%.0f\n", layout,
                            counters.chapter, counters.mission, missionLevel == 1 ? "first" : "retry",
                            BotName(bot), !o.ended ? "-" : (o.won ? "yes" : "no"), o.budget, o.laneTotal,
                            o.budget / lane, o.laneBroken, o.laneTotal);
                std::fflush(stdout);
            }
        }
    }
}

}  // namespace
