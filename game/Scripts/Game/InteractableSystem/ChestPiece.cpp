/*
 * Gives capacity pieces their own motion; crediting one passes its amount as AddStatValue's last
 * argument, and does nothing without a stat initializer.
 */
#include "game/Scripts/Game/InteractableSystem/ChestPiece.h"

#include "game/Scripts/Game/StatSystem/IStatInitializer.h"

namespace fendrel {

namespace {
constexpr Collectible::Motion kPieceMotion{{0.0f, 0.0f, 1.0f}, 0.5f, 2.0f, 0.2f};
}

ChestPiece::ChestPiece() : Collectible(kPieceMotion) {}

void ChestPiece::UpdateCapacityAmount(float amount) {
    if (_statInitializer != nullptr) {
        _statInitializer->AddStatValue(StatId::Capacity, 0.0f, amount);
    }
}

}  // namespace fendrel
