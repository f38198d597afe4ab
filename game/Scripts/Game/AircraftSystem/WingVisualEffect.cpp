/*
 * Recolours both wing smokes by setting their start colour; a side that is not set is skipped.
 */
#include "game/Scripts/Game/AircraftSystem/WingVisualEffect.h"

namespace fendrel {

void WingVisualEffect::SetColor(engine::Color color) {
    for (const engine::Ref<engine::ParticleSystem>& smoke : {_leftSmoke, _rightSmoke}) {
        if (smoke) {
            smoke->Main().startColor = engine::MinMaxGradient(color);
        }
    }
}

}  // namespace fendrel
