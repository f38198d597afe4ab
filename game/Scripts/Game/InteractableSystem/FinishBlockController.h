#pragma once
// The finish wall: rows of finish blocks whose health rises row by row along a curve, scaled by the
// mission's range, the wall's own factor and the chapter number.
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

#include <cstdint>
#include <vector>

namespace fendrel {

class FinishBlock;
class IEnvironmentSpawner;
class ISaveLoadService;

class FinishBlockController final : public engine::Component {
public:
    // `blocks` row by row, `columns` blocks to a row.
    void SetWall(std::vector<FinishBlock*> blocks, int32_t columns, int32_t rows,
                 engine::AnimationCurve curve, float multiplier = 1.0f) {
        _finishBlocks = std::move(blocks);
        _columns = columns;
        _rows = rows;
        _curve = std::move(curve);
        _multiplier = multiplier;
    }
    const std::vector<FinishBlock*>& Blocks() const { return _finishBlocks; }
    int32_t Columns() const { return _columns; }
    int32_t Rows() const { return _rows; }
    const engine::AnimationCurve& Curve() const { return _curve; }
    float Multiplier() const { return _multiplier; }

    // Runs once the level's objects are set up: gives every block its row's health.
    void Initialize(IEnvironmentSpawner* environmentSpawner, ISaveLoadService* saveLoadService);

    // The health of each row: multiples of 5, strictly rising where the curve is flat, between
    // `low` and `high` along the curve. A single row sits at the curve's start.
    static std::vector<float> RowHealths(float low, float high, int32_t rows,
                                         const engine::AnimationCurve& curve);
    // Where row `row` of `rows` sits on the curve.
    static float RowPlace(int32_t row, int32_t rows, const engine::AnimationCurve& curve);

private:
    std::vector<FinishBlock*> _finishBlocks;
    int32_t _columns = 0;
    int32_t _rows = 0;
    engine::AnimationCurve _curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _multiplier = 1.0f;
    IEnvironmentSpawner* _environmentSpawner = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
};

}  // namespace fendrel
