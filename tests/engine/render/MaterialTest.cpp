// Materials: declared and set properties, the _BaseColor alias, blend defaults, instances;
// property blocks copied into renderers; global shader parameters per engine.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Checks which properties a material has, how their values are stored, and who shares them. The
// first tests work on a Material alone. RendererMaterial adds an engine and a mesh renderer, to
// show that GetMaterial() hands out a private copy of the shared material and that property blocks
// pass by copy in both directions. The last test shows that global shader parameters end with the
// engine they were set in.
struct DeclaredCase {
    ShaderKind kind;
    const char* property;
    bool declared;
};

class DeclaredProperty : public ::testing::TestWithParam<DeclaredCase> {};

TEST_P(DeclaredProperty, HasPropertyFollowsTheShaderKind) {
    const Material m(GetParam().kind, "m");
    EXPECT_EQ(m.HasProperty(GetParam().property), GetParam().declared) << GetParam().property;
}

// A sky declares neither _Color nor its alias _BaseColor, so code that asks HasProperty() before
// tinting leaves it alone.
INSTANTIATE_TEST_SUITE_P(Table, DeclaredProperty,
                         ::testing::Values(DeclaredCase{ShaderKind::Lit, "_Color", true},
                                           DeclaredCase{ShaderKind::Lit, "_BaseColor", true},
                                           DeclaredCase{ShaderKind::Lit, "_Fill", true},
                                           DeclaredCase{ShaderKind::Unlit, "_OutlineWidth", true},
                                           DeclaredCase{ShaderKind::Transparent, "_MainTex", true},
                                           DeclaredCase{ShaderKind::Particle, "_Color", true},
                                           DeclaredCase{ShaderKind::Particle, "_Fill", false},
                                           DeclaredCase{ShaderKind::Sky, "_Color",
                                                        false},  // fades refuse skies
                                           DeclaredCase{ShaderKind::Sky, "_BaseColor", false},
                                           DeclaredCase{ShaderKind::Sky, "_TopColor", true},
                                           DeclaredCase{ShaderKind::Lit, "_Glow", false}));

TEST(Material, BaseColorIsAnotherNameOfColor) {
    Material m(ShaderKind::Lit, "m");
    m.SetColor("_BaseColor", Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetColor("_Color"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    m.SetColor("_Color", Color::Red());
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::Red());
    // Both names write one stored entry, so the last write wins whichever name it used.
    EXPECT_EQ(m.Properties().Size(), 1u);
}

TEST(Material, UndeclaredPropertiesExistOnceSet) {
    Material m(ShaderKind::Sky, "sky");
    // Reading an unset, undeclared float gives 0 rather than failing.
    EXPECT_EQ(m.GetFloat("_Wobble"), 0.0f);
    m.SetFloat("_Wobble", 2.5f);
    EXPECT_TRUE(m.HasProperty("_Wobble"));
    EXPECT_EQ(m.GetFloat("_Wobble"), 2.5f);
    m.SetVector("_Wind", {1, 2, 3, 4});
    EXPECT_EQ(m.GetVector("_Wind"), Vector4(1, 2, 3, 4));
    auto t = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_Noise", t);
    EXPECT_EQ(m.GetTexture("_Noise"), t);
}

TEST(Material, DeclaredDefaultsReadBeforeAnyWrite) {
    const Material lit(ShaderKind::Lit, "m");
    EXPECT_EQ(lit.GetColor("_Color"), Color::White());
    // The 1 comes from the shader kind's declaration; an undeclared float would read 0.
    EXPECT_EQ(lit.GetFloat("_Fill"), 1.0f);
    EXPECT_EQ(lit.MainTexture(), Texture2D::White());
    EXPECT_EQ(Material(ShaderKind::Sky, "s").GetFloat("_Exponent"), 1.0f);
}

TEST(Material, BlendModeCarriesQueueAndDepthWriteUnlessSetByHand) {
    Material m(ShaderKind::Lit, "m");
    EXPECT_EQ(m.GetRenderQueue(), RenderQueue::Geometry);
    EXPECT_TRUE(m.ZWrite());
    m.SetBlendMode(BlendMode::Alpha);  // what a distance fade does to a standard material
    EXPECT_EQ(m.GetRenderQueue(), RenderQueue::Transparent);
    EXPECT_FALSE(m.ZWrite());
    EXPECT_TRUE(m.IsTransparent());

    // Values set by hand outlive later blend mode changes: 2100 stays although Additive alone
    // would give Transparent.
    m.SetRenderQueue(2100);
    m.SetZWrite(true);
    m.SetBlendMode(BlendMode::Additive);
    EXPECT_EQ(m.GetRenderQueue(), 2100);
    EXPECT_TRUE(m.ZWrite());
    // -1 removes the hand-set queue, which is then taken from the current blend mode, Additive.
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.GetRenderQueue(), RenderQueue::Transparent);
}

TEST(Material, CloneIsIndependent) {
    auto shared = Material::Create(ShaderKind::Lit, "Gate", Color::Green());
    auto copy = shared->Clone();
    copy->SetColor("_Color", Color::Red());
    EXPECT_EQ(shared->MainColor(), Color::Green());
    EXPECT_EQ(copy->Name(), "Gate (Instance)");
    // A copy gets its own serial, so code that tells materials apart by serial does not mix them
    // up.
    EXPECT_NE(copy->Serial(), shared->Serial());
}

class RendererMaterial : public ::testing::Test {
protected:
    // Must stay above renderer: members are built in declaration order, and GameObject::Create
    // needs an engine.
    Engine engine;
    MeshRenderer& renderer = GameObject::Create("r").AddComponent<MeshRenderer>(
        Primitives::Box(), Material::Create(ShaderKind::Lit, "Shared"));
};

TEST_F(RendererMaterial, OwnMaterialIsACopyMadeOnce) {
    const auto shared = renderer.SharedMaterial();
    const auto own = renderer.GetMaterial();
    EXPECT_NE(own, shared);
    // The first call made the copy; a later call returns that same one, so changes made through it
    // persist.
    EXPECT_EQ(renderer.GetMaterial(), own);
    own->SetColor("_Color", Color::Blue());
    EXPECT_EQ(shared->MainColor(), Color::White());
    renderer.SetSharedMaterial(shared);
    // own still holds the old copy, so its address cannot be reused and the inequality proves a
    // new object.
    EXPECT_NE(renderer.GetMaterial(), own);  // a new shared material gets a new copy
}

TEST_F(RendererMaterial, PropertyBlocksAreCopiedInAndOut) {
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty());
    block.SetFloat("_Fill", 0.25f);
    renderer.SetPropertyBlock(block);
    block.SetFloat("_Fill", 0.75f);  // not applied until set again

    MaterialPropertyBlock read;
    renderer.GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat("_Fill"), 0.25f);
    EXPECT_TRUE(read.OnlyInstanceProperties());
    // A texture does not count as an instance property, so one is enough to make the check false.
    read.SetTexture("_MainTex", Texture2D::White());
    EXPECT_FALSE(read.OnlyInstanceProperties());

    // Setting an empty block is how a renderer drops its block.
    renderer.SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(renderer.HasPropertyBlock());
}

// A bar's fill is set every frame of a tween: with room made ahead, neither setting the value nor
// handing the block to the renderer allocates, from the very first value on.
TEST_F(RendererMaterial, AReservedBlockIsSetAndHandedOverWithoutAllocating) {
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::Red());
    renderer.SetPropertyBlock(block);
    // Reads the block back so that both sides hold _Color before room is reserved.
    renderer.GetPropertyBlock(block);
    // Two entries: _Color, already there, and _Fill, which the loop adds on its first pass.
    block.Reserve(2);
    renderer.ReservePropertyBlock(2);
    // The name is turned into an id before counting starts, so that looking up the string is not
    // part of the measured loop.
    const int fill = Shader::PropertyToID("_Fill");
    {
        testsupport::CountAllocations count;
        // Eleven values from 0 to 1: the first adds _Fill and the other ten overwrite it, so both
        // paths are covered.
        for (int i = 0; i <= 10; ++i) {
            block.SetFloat(fill, static_cast<float>(i) / 10.0f);
            renderer.SetPropertyBlock(block);
        }
        EXPECT_EQ(count.Count(), 0);
    }
    MaterialPropertyBlock read;
    renderer.GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat("_Fill"), 1.0f);
    EXPECT_EQ(read.GetColor("_Color"), Color::Red());
}

TEST(ShaderGlobals, BelongToTheCurrentEngine) {
    {
        Engine engine;
        Shader::SetGlobalVector("_Position", {1, 2, 3, 0});
        Shader::SetGlobalFloat("_Radius", 4.5f);
        EXPECT_EQ(Shader::GetGlobalVector("_Position"), Vector4(1, 2, 3, 0));
        EXPECT_EQ(Shader::GetGlobalFloat("_Radius"), 4.5f);
    }
    Engine other;
    // A new engine starts without the old one's globals, so the vector reads as zero.
    EXPECT_EQ(Shader::GetGlobalVector("_Position"), Vector4::Zero());
    EXPECT_EQ(Shader::PropertyToID("_Radius"), Shader::PropertyToID("_Radius"));
    EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID("_Radius")), "_Radius");
}

}  // namespace
