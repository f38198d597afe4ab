#pragma once
// The flight's part of the "Game" and "Gameplay" scenes: the camera rig, the player with its
// manager, the in-flight controls, the aircraft spawner and, until level templates bring the world,
// a stand-in track over the sea.
#include "engine/di/Prefab.h"

namespace fendrel {
class AircraftSpawner;
class FollowingCamera;
class InputHandler;
class IWeaponSpawner;
}  // namespace fendrel

namespace content {

// Scene tuning of the flight.
inline constexpr float kForwardSpeed = 14.0f;
inline constexpr float kSidewaysSpeed = 14.0f;
inline constexpr float kXLimit = 8.5f;

struct FlightParts {
    fendrel::FollowingCamera* followingCamera = nullptr;
    fendrel::InputHandler* inputHandler = nullptr;
    fendrel::AircraftSpawner* aircraftSpawner = nullptr;
};

// The rig (main camera, start camera, shaker), the in-flight controls and the aircraft spawner.
// With a player, the rig sits on the player object and a player manager points it there.
FlightParts AddFlight(engine::BuildContext& ctx, bool withPlayer);

// The sun over the flight.
void AddSun(engine::BuildContext& ctx, engine::Transform* parent = nullptr);

// Sea plane, pylons every 40 u on both sides, a sun: the world of a scene without a level.
void AddStandInTrack(engine::BuildContext& ctx);

}  // namespace content
