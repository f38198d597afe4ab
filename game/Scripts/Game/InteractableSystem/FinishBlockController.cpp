/*
 * Sizes the finish wall when the level is ready. Initialize takes the mission's range from the
 * environment spawner and the mission and chapter from the saved progress, turns them into one
 * health per row, and hands each block its row's place on the curve and health. RowPlace serves
 * both steps, so a block's place and its health come from the same curve point.
 */
#include "game/Scripts/Game/InteractableSystem/FinishBlockController.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Game/Environment/IEnvironmentSpawner.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishBlock.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"

#include <algorithm>
#include <cmath>

namespace fendrel {

float FinishBlockController::RowPlace(int32_t row, int32_t rows, const engine::AnimationCurve& curve) {
    // One row has no spread to divide: it takes the start of the curve.
    const float t = rows > 1 ? static_cast<float>(row) / static_cast<float>(rows - 1) : 0.0f;
    return curve.Evaluate(t);
}

std::vector<float> FinishBlockController::RowHealths(float low, float high, int32_t rows,
                                                     const engine::AnimationCurve& curve) {
    std::vector<float> healths;
    for (int32_t i = 0; i < rows; ++i) {
        const float e = RowPlace(i, rows, curve);
        const float raw = (low + (high - low) * engine::Mathf::Clamp01(e)) / 5.0f;
        // Rounds to the nearest 5: 10 to 1000 over three rows of a straight curve gives 10, 505
        // and 1000.
        float v = static_cast<float>(std::nearbyint(static_cast<double>(raw))) * 5.0f;
        // A health already taken moves up by 5 until it is free. With low and high both 10, three
        // rows get 10, 15 and 20, so the bumps can go above `high`.
        while (std::find(healths.begin(), healths.end(), v) != healths.end()) {
            v += 5.0f;
        }
        healths.push_back(v);
    }
    return healths;
}

void FinishBlockController::Initialize(IEnvironmentSpawner* environmentSpawner,
                                       ISaveLoadService* saveLoadService) {
    _environmentSpawner = environmentSpawner;
    _saveLoadService = saveLoadService;
    if (_environmentSpawner == nullptr || _saveLoadService == nullptr) {
        engine::Log::Error("Error. The finish wall {} has no level services to size its rows",
                           GetGameObject().Name());
        return;
    }
    const ProgressData& progress = _saveLoadService->PersistentData().ProgressData;
    const auto chapter = static_cast<float>(progress.Chapter);
    const engine::Vector2 range = _environmentSpawner->GetFinishRange(progress.Mission);
    // A range of 10 to 1000 with a factor of 1 becomes 20 to 2000 in chapter 2.
    const float low = range.x * _multiplier * chapter;
    const float high = range.y * _multiplier * chapter;
    if (_rows < 1) {
        return;
    }
    const std::vector<float> healths = RowHealths(low, high, _rows, _curve);
    for (int32_t i = 0; i < _rows; ++i) {
        const float e = RowPlace(i, _rows, _curve);
        for (int32_t j = 0; j < _columns; ++j) {
            // Blocks lie row after row: with 3 columns, row 2 and column 1 is block 7.
            const size_t index =
                static_cast<size_t>(i) * static_cast<size_t>(_columns) + static_cast<size_t>(j);
            FinishBlock* block = index < _finishBlocks.size() ? _finishBlocks[index] : nullptr;
            if (block == nullptr) {
                engine::Log::Warning(
                    "Warning. The finish wall {} has no block {} (row {}, column {}); it is skipped",
                    GetGameObject().Name(), index, i, j);
                continue;
            }
            // The place is passed as the curve gives it; only the health calculation clamps it to
            // 0 to 1.
            block->SetWallPlace(e, healths[static_cast<size_t>(i)]);
        }
    }
}

}  // namespace fendrel
