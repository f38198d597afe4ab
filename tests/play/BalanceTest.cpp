// The balance of the layouts: each flown at the counters a player meets it with bots that steer
// through the joystick as a player does. The smoke subset runs in CI; scripts/balance runs the
// whole table (the disabled test) and prints each run's outcome, its budget over the lane's total
// and how much of the lane it broke.
#include "tests/play/PlaySupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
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
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

using namespace playtest;

namespace {

// HandsOff never touches the screen: the first missions are meant to be won that way.
enum class Bot { EveryGate, CentreWeaponGates, AvoidEverything, HandsOff };
const char* BotName(Bot bot) {
    switch (bot) {
        case Bot::EveryGate:
            return "every gate";
        case Bot::CentreWeaponGates:
            return "centre weapon gates";
        case Bot::HandsOff:
            return "hands off";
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
    // The guns behind that budget: how many, their damage a second and their reach.
    size_t guns = 0;
    float dps = 0;
    float range = 0;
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

// An object's reach across the track: its centre and half its trigger's width.
struct Span {
    float centre, half;
};

Span SpanOf(const fendrel::Interactable& object) {
    const float x = object.GetTransform().Position().x;
    const auto* box = object.GetGameObject().GetComponent<engine::BoxCollider>();
    return {x, box != nullptr ? box->Size().x * 0.5f : 3.2f};
}

// The aircraft's own reach, a little turbulence included, and the track it may use.
constexpr float kAircraftReach = 1.5f + 0.5f;
constexpr float kTrackEdge = 8.5f;

// The x nearest `preferred` that clears every span; where none does, the one that comes nearest
// to clearing them all.
float FreeX(const std::vector<Span>& avoid, float preferred) {
    float best = preferred;
    float bestClearance = -1e9f;
    float bestDistance = 1e9f;
    for (float x = -kTrackEdge; x <= kTrackEdge + 0.01f; x += 0.25f) {
        float clearance = 1e9f;
        for (const Span& span : avoid) {
            clearance = std::min(clearance, std::fabs(x - span.centre) - span.half - kAircraftReach);
        }
        const float distance = std::fabs(x - preferred);
        const bool clear = clearance >= 0.0f;
        const bool bestClear = bestClearance >= 0.0f;
        if ((clear && (!bestClear || distance < bestDistance)) ||
            (!clear && !bestClear && clearance > bestClearance)) {
            best = x;
            bestClearance = clearance;
            bestDistance = distance;
        }
    }
    return best;
}

constexpr float kLookAhead = 45.0f;

// Where the bot wants to be, from the level objects still standing ahead of it.
float TargetX(Bot bot, const fendrel::InteractableController& controller, engine::Vector3 at) {
    const fendrel::Interactable* next = nullptr;
    float nearestZ = 1e9f;
    std::vector<Span> avoid;
    for (const fendrel::Interactable* object : controller.Interactables()) {
        if (object == nullptr || !object->GetGameObject().ActiveInHierarchy() ||
            dynamic_cast<const fendrel::FinishBlock*>(object) != nullptr) {
            continue;
        }
        const engine::Vector3 p = object->GetTransform().Position();
        const float ahead = p.z - at.z;
        if (ahead < -1.0f) {
            continue;
        }
        const bool centreWeapon =
            dynamic_cast<const fendrel::WeaponGate*>(object) != nullptr && std::fabs(p.x) < 3.0f;
        if (ahead < kLookAhead && !(bot == Bot::CentreWeaponGates && centreWeapon)) {
            avoid.push_back(SpanOf(*object));
        }
        if (ahead < 1.0f) {
            continue;
        }
        // A red gate too close to shoot green is one a player steers around.
        const auto* stat = dynamic_cast<const fendrel::StatGate*>(object);
        const bool lostCause = stat != nullptr && stat->CurrentStatValue() < 0.0f && ahead < kLastDodge;
        if (ahead < nearestZ && IsGate(object) && !lostCause) {
            nearestZ = ahead;
            next = object;
        }
    }
    switch (bot) {
        case Bot::EveryGate:
            return next != nullptr ? next->GetTransform().Position().x : 0.0f;
        case Bot::CentreWeaponGates:
            return FreeX(avoid, 0.0f);
        default:
            return FreeX(avoid, at.x);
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
    if (bot != Bot::HandsOff) {
        engine::Input::InjectPointerDownNormalized({0.5f, 0.2f});
    }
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
                outcome.dps = Dps(*player);
                outcome.range = range;
                outcome.guns = player->WeaponController().CurrentWeapons().size();
                outcome.budget = outcome.dps * (range + (lastRowZ - wallZ)) / speed;
            }
            if (bot != Bot::HandsOff) {
                const float deflection = std::clamp((target - at.x) / 3.0f, -1.0f, 1.0f);
                engine::Input::InjectPointerMoveNormalized({0.5f + 0.2f * deflection, 0.2f});
            }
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
    if (bot != Bot::HandsOff) {
        engine::Input::InjectPointerUp();
    }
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

// The layouts BALANCE_LAYOUTS names ("8,16"), or every one when it is unset.
bool Wanted(int32_t layout) {
    const char* list = std::getenv("BALANCE_LAYOUTS");
    if (list == nullptr || *list == '\0') {
        return true;
    }
    std::istringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (std::atoi(item.c_str()) == layout) {
            return true;
        }
    }
    return false;
}

// scripts/balance: every layout at its first try and its retry with the three bots.
TEST(Balance, DISABLED_EveryLayout) {
    std::printf("%-8s %-4s %-3s %-6s %-20s %-5s %-13s %-12s %s\n", "layout", "ch", "m", "try", "bot", "won",
                "budget/lane", "broken/lane", "guns dps range");
    for (int32_t layout = 1; layout <= 16; ++layout) {
        if (!Wanted(layout)) {
            continue;
        }
        for (int32_t missionLevel : {1, 2}) {
            for (Bot bot : {Bot::EveryGate, Bot::CentreWeaponGates, Bot::AvoidEverything, Bot::HandsOff}) {
                const Counters counters = FirstMeeting(layout, missionLevel);
                const Outcome o = Fly("balance", counters, bot);
                const float lane = o.laneTotal > 0 ? o.laneTotal : 1.0f;
                std::printf(
                    "L%02d      %-4d %-3d %-6s %-20s %-5s %5.0f/%-4.0f %4.2f  %4.0f/%-7.0f %2zu %4.0f "
                    "%3.0f\n",
                    layout, counters.chapter, counters.mission, missionLevel == 1 ? "first" : "retry",
                    BotName(bot), !o.ended ? "-" : (o.won ? "yes" : "no"), o.budget, o.laneTotal,
                    o.budget / lane, o.laneBroken, o.laneTotal, o.guns, o.dps, o.range);
                std::fflush(stdout);
            }
        }
    }
}

}  // namespace
