#pragma once
// The per-frame phases a component takes part in, named, in the order a frame runs them. The engine
// keeps one list of components per phase, indexed by PhaseIndex; a component keeps a bit per phase
// it may still take part in (PhaseBit).
#include <cstdint>

namespace engine {

enum class ComponentPhase : uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr ComponentPhase kComponentPhases[] = {ComponentPhase::FixedUpdate, ComponentPhase::Update,
                                                      ComponentPhase::LateUpdate};
inline constexpr int kComponentPhaseCount = 3;

constexpr int PhaseIndex(ComponentPhase phase) {
    return static_cast<int>(phase);
}
constexpr uint8_t PhaseBit(ComponentPhase phase) {
    return static_cast<uint8_t>(1u << PhaseIndex(phase));
}

}  // namespace engine
