/*
 * Checks which input service BindInputService puts into a container for the desktop and Android
 * platforms. The fixture first binds the handler of its joystick rig, then runs the binding, and
 * the tests resolve IInputService twice and compare addresses to show that one object is shared.
 */
#include "game/Scripts/Installers/SceneInputBinding.h"

#include "tests/game/Services/Input/InputTestSupport.h"

#include "engine/di/Container.h"
#include "game/Scripts/Services/Input/MobileInput.h"
#include "game/Scripts/Services/Input/PCInput.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

class SceneInput : public ::testing::Test {
protected:
    engine::Engine engine;
    JoystickRig rig;
    // Declared after the rig, so it is destroyed first and does not outlive the handler it was
    // given by address.
    engine::Container container;

    void Bind(engine::DevicePlatform platform) {
        container.Bind<fendrel::IInputHandler>().FromInstance(&rig.handler);
        fendrel::BindInputService(container, platform);
    }
};

TEST_F(SceneInput, ADesktopSceneServesEveryoneOnePCInput) {
    Bind(engine::DevicePlatform::Desktop);
    auto& first = container.Resolve<fendrel::IInputService>();
    auto& second = container.Resolve<fendrel::IInputService>();
    EXPECT_EQ(&first, &second);
    // The pointer form of dynamic_cast gives null for an unrelated class, so this pins the
    // concrete type.
    EXPECT_NE(dynamic_cast<fendrel::PCInput*>(&first), nullptr);
    // Switching it off is what the end states do: everyone sees it.
    first.SetActive(false);
    EXPECT_FALSE(second.Active());
}

TEST_F(SceneInput, APhoneSceneServesEveryoneOneMobileInput) {
    Bind(engine::DevicePlatform::Android);
    auto& first = container.Resolve<fendrel::IInputService>();
    EXPECT_EQ(&first, &container.Resolve<fendrel::IInputService>());
    EXPECT_NE(dynamic_cast<fendrel::MobileInput*>(&first), nullptr);
}

}  // namespace
}  // namespace fendreltest
