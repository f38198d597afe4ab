/*
 * Checks the test for a missing object behind an interface, where both a null pointer and a
 * destroyed engine component must count as missing.
 */
#include "game/Scripts/Utilities/ObjectUtilities.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

using fendrel::ObjectUtilities;

namespace {

class IProbe {
public:
    virtual ~IProbe() = default;
};
// IProbe itself knows nothing of components, so the check has to find out what kind of object
// stands behind the interface.
class ProbeComponent final : public engine::Component, public IProbe {};
class PlainProbe final : public IProbe {};

TEST(IsInterfaceNull, ADestroyedComponentCountsAsAbsent) {
    engine::Engine engine;
    ProbeComponent& component = engine::GameObject::Create("probe").AddComponent<ProbeComponent>();
    IProbe* raw = &component;
    engine::Ref<IProbe> held(raw);
    EXPECT_FALSE(ObjectUtilities::IsInterfaceNull(raw));
    EXPECT_FALSE(ObjectUtilities::IsInterfaceNull(held));
    engine::Destroy(component.GetGameObject());
    engine.Frame(1.0f / 60.0f);
    // Only the Ref is asked once the frame has carried out the destruction; the raw pointer now
    // leads to an object that is gone.
    EXPECT_TRUE(ObjectUtilities::IsInterfaceNull(held));
}

TEST(IsInterfaceNull, NoReferenceIsAbsentAndAPlainObjectIsPresent) {
    const IProbe* none = nullptr;
    PlainProbe plain;
    EXPECT_TRUE(ObjectUtilities::IsInterfaceNull(none));
    EXPECT_FALSE(ObjectUtilities::IsInterfaceNull(static_cast<const IProbe*>(&plain)));
}

}  // namespace
