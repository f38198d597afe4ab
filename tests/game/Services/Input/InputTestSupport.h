/*
 * Gives the input tests a ready joystick without a scene: touch area, base and knob are built as a
 * chain of parent and child, the joystick is attached to its own host, and a fake handler hands it
 * out. The tests build the rig after their engine, so that its objects have an engine to live in.
 */
#pragma once
// A joystick over a 1000 x 400 touch area whose local space is the screen's pixels (the range R is
// then 200 px), and the input handler that exposes it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/IInputHandler.h"
#include "game/Scripts/Services/Input/RunnerJoystick.h"

namespace fendreltest {

// Holds the joystick without owning it. Control input reads as zero, and setting it or locking the
// buttons has no effect.
class FakeInputHandler final : public fendrel::IInputHandler {
public:
    explicit FakeInputHandler(fendrel::RunnerJoystick* joystick) : _joystick(joystick) {}
    engine::Event<>& OnShooting() override { return _shooting; }
    fendrel::RunnerJoystick* Joystick() const override { return _joystick; }
    engine::Vector2 ControlInput() const override { return {}; }
    void SetControlInput(engine::Vector2) override {}
    void LockInputButtons(bool) override {}

private:
    fendrel::RunnerJoystick* _joystick;
    engine::Event<> _shooting;
};

struct JoystickRig {
    static constexpr float kRange = 200.0f;

    engine::GameObject& area = engine::GameObject::CreateWith<engine::ui::RectTransform>("TouchArea");
    engine::GameObject& base =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("Base", &area.GetTransform());
    engine::GameObject& knob =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("Knob", &base.GetTransform());
    engine::ui::CanvasGroup& group = base.AddComponent<engine::ui::CanvasGroup>();
    // Make() uses area and group, and handler takes the joystick's address, so the order of these
    // members matters.
    fendrel::RunnerJoystick& joystick = Make();
    FakeInputHandler handler{&joystick};

    fendrel::RunnerJoystick& Make() {
        auto& rect = static_cast<engine::ui::RectTransform&>(area.GetTransform());
        rect.SetSizeDelta({1000.0f, 400.0f});
        group.SetAlpha(0.0f);  // invisible while idle
        // Created inactive so that the background and touch area are set before activation.
        engine::GameObject& host = engine::GameObject::Create("Joystick", nullptr, false);
        auto& j = host.AddComponent<fendrel::RunnerJoystick>();
        j.SetBackground(&group);
        j.SetTouchArea(&rect);
        host.SetActive(true);
        return j;
    }
    engine::Vector3 Knob() const { return knob.GetTransform().LocalPosition(); }
};

}  // namespace fendreltest
