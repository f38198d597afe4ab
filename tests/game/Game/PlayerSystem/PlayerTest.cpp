/*
 * Runs a real player through simulated frames and checks its flight, its pushes, its end-of-level
 * signals, its touches and the mounting of aircraft models. Start activates and initialises the
 * player and must come before StartMovement, without which the stick moves nothing. Initialising
 * also opens an aircraft request that stays unanswered until the test completes or fails it by
 * index, so a test decides in which order loads finish. After an answer at least one frame has to
 * run before the outcome is checked, because the waiting code resumes there.
 */
#include "PlayerTestSupport.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/Scripts/Game/InteractableSystem/IInteractable.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

using engine::Vector2;
using engine::Vector3;

class PlayerFlight : public PlayerFixture {};

TEST_F(PlayerFlight, NothingMovesBeforeTheLevelStartsAndAKillStopsAtOnce) {
    Start();
    controller.OnJoystickUpdate({1, 0});
    Steps(50);
    EXPECT_EQ(At(), Vector3::Zero());

    player.StartMovement();
    EXPECT_EQ(stats.initializations, 1);
    EXPECT_TRUE(weaponController.IsWeaponsActive());
    Steps(50);
    EXPECT_GT(At().z, 1.0f);
    // The stick was last set before StartMovement, so sideways travel here shows that the
    // controller keeps a direction given while it stood still. Fifty frames are one second; at a
    // speed of 3 the bound of 1 leaves room for the acceleration.
    EXPECT_GT(At().x, 1.0f);

    player.KIll();
    // Read before another frame runs, so a drift in even the first frame after the kill would
    // show.
    const Vector3 stopped = At();
    Steps(10);
    EXPECT_EQ(At(), stopped);  // no deceleration
    EXPECT_EQ(controller.MoveDirection(), Vector2::Zero());
    EXPECT_FALSE(weaponController.IsWeaponsActive());
}

TEST_F(PlayerFlight, BothVelocitiesConvergeOnTheirSpeeds) {
    Start(3.0f, 3.0f);
    player.StartMovement();
    controller.OnJoystickUpdate({1, 0});
    // Three seconds let both speeds settle. The velocity is then taken from a single frame, in
    // which 3 u/s covers 0.06 u, so the earlier acceleration doesn't enter into it.
    Steps(150);
    const Vector3 before = At();
    Steps(1);
    const Vector3 velocity = (At() - before) / kStep;
    EXPECT_NEAR(velocity.z, 3.0f, 0.01f);
    EXPECT_NEAR(velocity.x, 3.0f, 0.01f);
}

struct LimitCase {
    float x;
    float input;
    int expectedSign;  // of the sideways motion
};
class XLimit : public PlayerFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(XLimit, BlocksOnlyMotionFurtherOut) {
    // The limit and the position are set while the object is still inactive, so the first active
    // frame already meets them. A forward speed of 0 leaves sideways motion alone to measure.
    controller.SetConstrainMovement(true, 10.0f);
    go.GetTransform().SetPosition(Vector3(GetParam().x, 0, 0));
    Start(0.0f, 3.0f);
    player.StartMovement();
    controller.OnJoystickUpdate({GetParam().input, 0});
    Steps(1);
    const float moved = At().x - GetParam().x;
    // Held means not moved at all, hence the exact comparison. Otherwise the sign is multiplied
    // in: a move of -0.01 with an expected sign of -1 gives 0.01, which passes.
    if (GetParam().expectedSign == 0) {
        EXPECT_EQ(moved, 0.0f);
    } else {
        EXPECT_GT(moved * static_cast<float>(GetParam().expectedSign), 0.0f);
    }
}

// The limit of 10 works on both sides of zero: the last two rows mirror the first two at -10.5.
INSTANTIATE_TEST_SUITE_P(Table, XLimit,
                         ::testing::Values(LimitCase{10.5f, 1, 0},    // beyond the limit, outward: held
                                           LimitCase{10.5f, -1, -1},  // back in: allowed
                                           LimitCase{10.0f, 1, 1},    // at the limit exactly: still allowed
                                           LimitCase{-10.5f, -1, 0}, LimitCase{-10.5f, 1, 1}));

TEST_F(PlayerFlight, APushBackCarriesThePlayerAboutFiftyUnits) {
    Start(0.0f, 0.0f);
    player.StartMovement();
    player.PushBack();
    EXPECT_NEAR(controller.PushOffset().z, -100.0f, 1e-3f);
    // The figures fit a push speed of 100 that fades evenly over one second: 100 * 1 / 2 = 50 u.
    // Adding it up in frames of 0.02 s can be off by about half the first frame's 2 u, which the
    // tolerance of 1.5 covers. Sixty frames are 1.2 s, so the push has run out.
    Steps(60);
    EXPECT_NEAR(At().z, -50.0f, 1.5f);
    EXPECT_EQ(controller.PushOffset(), Vector3::Zero());
}

TEST_F(PlayerFlight, AVerticalPushHasNoEffectAndASecondPushRestartsAtFullStrength) {
    Start(0.0f, 0.0f);
    player.StartMovement();
    controller.Push(Vector3(0, 1, 0), 50.0f, 1.0f);
    Steps(10);
    EXPECT_EQ(controller.PushOffset(), Vector3::Zero());
    EXPECT_EQ(At(), Vector3::Zero());
    controller.Push(Vector3(1, 0, 0), 50.0f, 1.0f);
    Steps(10);
    // The direction has length 2, yet the offset below is 50 and not 100, so only its heading
    // counts. The x part left from the first push is gone too: a new push replaces the old one and
    // doesn't add to it.
    controller.Push(Vector3(0, 0, 2), 50.0f, 1.0f);
    EXPECT_EQ(controller.PushOffset(), Vector3(0, 0, 50.0f));
}

TEST_F(PlayerFlight, KillAndCompleteEachSignalOnce) {
    Start();
    player.KIll();
    player.KIll();
    player.Complete();
    player.Complete();
    // No frame has run since the calls, so the signals reach their subscribers within KIll and
    // Complete themselves.
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 1);  // both in one frame: the machine tests the loss first
}

TEST_F(PlayerFlight, CompletingKeepsTheFlightAndTheFinishZoneFramesTheFinish) {
    Start();
    player.StartMovement();
    player.Complete();
    Steps(10);
    EXPECT_GT(At().z, 0.0f);
    EXPECT_TRUE(weaponController.IsWeaponsActive());
    // Complete leaves the flight and the weapons running; the switch to the finish view comes with
    // this separate call.
    player.Finish();
    EXPECT_EQ(camera.calls.back(), "Finish(true)");
}

// Keeps the address of whoever touches it, so a test can check both how often it was touched and
// by whom.
class Gate final : public engine::Component, public fendrel::IInteractable {
public:
    void TakeDamage(const fendrel::DamageEvent&) override {}
    void Interact(fendrel::IInteractor& interactor) override { touchedBy.push_back(&interactor); }
    std::vector<fendrel::IInteractor*> touchedBy;
};

TEST_F(PlayerFlight, TouchingALevelObjectCallsItsInteraction) {
    engine::GameObject& gateObject = engine::GameObject::Create("Gate");
    gateObject.GetTransform().SetPosition(Vector3(0, 0, 3));
    gateObject.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    Gate& gate = gateObject.AddComponent<Gate>();
    engine::GameObject& wallObject = engine::GameObject::Create("Scenery");
    wallObject.GetTransform().SetPosition(Vector3(0, 0, 6));
    wallObject.AddComponent<engine::BoxCollider>().SetIsTrigger(true);  // no interactable: ignored
    Start(14.0f, 0.0f);
    player.StartMovement();
    Steps(50);
    // One second at up to 14 u/s leads through the gate at 3, which takes several frames of
    // overlap. A size of 1 means the touch counts on entry and not per frame.
    ASSERT_EQ(gate.touchedBy.size(), 1u);
    EXPECT_EQ(gate.touchedBy[0], static_cast<fendrel::IInteractor*>(&player));
}

TEST_F(PlayerFlight, TheAircraftMountsUnderThePlayerAndWeaponsAreRebuilt) {
    engine::LogCapture log;
    Start();
    // Moved off the origin so that the parent matters: a model that kept its world position when
    // mounted would end at local (-2, 0, -5) instead of zero.
    go.GetTransform().SetPosition(Vector3(2, 0, 5));
    fendrel::Aircraft* model = spawner.Complete(0, "Pipit");
    engine.Frame(kStep);
    ASSERT_EQ(player.CurrentAircraft(), model);
    EXPECT_EQ(model->GetTransform().Parent(), &go.GetTransform());
    EXPECT_EQ(model->GetTransform().LocalPosition(), Vector3::Zero());
    // The rebuild asks for weapons of the upgrade's level; this spawner makes none, which ends it.
    EXPECT_EQ(weapons.requestedLevels, std::vector<int>{3});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UpdateWeapons error"));
}

TEST_F(PlayerFlight, ASlowEquipOvertakenByACachedOneIsDropped) {
    Start();                  // request 0: the saved aircraft, slow
    player.UpdateAircraft();  // request 1: another equip, answered at once
    fendrel::Aircraft* newer = spawner.Complete(1, "Bramble");
    engine.Frame(kStep);
    ASSERT_EQ(player.CurrentAircraft(), newer);
    fendrel::Aircraft* stale = spawner.Complete(0, "Pipit");
    // Taken while the model is still alive. The raw pointer can't tell afterwards whether its
    // object was destroyed, but this reference turns false.
    const engine::Ref<fendrel::Aircraft> staleRef(stale);
    engine.Frame(kStep);
    engine.Frame(kStep);
    EXPECT_EQ(player.CurrentAircraft(), newer);
    EXPECT_FALSE(staleRef);  // destroyed, not left lying in the scene
}

TEST_F(PlayerFlight, AFailedLoadKeepsThePreviousModel) {
    engine::LogCapture log;
    Start();
    fendrel::Aircraft* first = spawner.Complete(0, "Pipit");
    engine.Frame(kStep);
    player.UpdateAircraft();
    spawner.Fail(1, "Error. AircraftSettings is Null for id plane_gone");
    engine.Frame(kStep);
    EXPECT_EQ(player.CurrentAircraft(), first);
    // The text comes from the exception given to Fail, so the cause of a failed load has to reach
    // the log and not just the fact.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "plane_gone"));
}

TEST_F(PlayerFlight, APlayerDestroyedWhileItsModelLoadsMountsNothing) {
    Start();
    // From the next frame on the fixture's references to the player and its components must not be
    // used. The spawner belongs to the fixture, so request 0 can still be answered.
    engine::Destroy(go);
    engine.Frame(kStep);
    fendrel::Aircraft* late = spawner.Complete(0, "Pipit");
    const engine::Ref<fendrel::Aircraft> lateRef(late);
    engine.Frame(kStep);
    engine.Frame(kStep);
    EXPECT_FALSE(lateRef);
}

}  // namespace
}  // namespace fendreltest
