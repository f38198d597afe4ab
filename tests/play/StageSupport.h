#pragma once
// The object renderer of a test scene: made from the shipped stage camera, serving the named
// catalogue prefabs at once (as a loaded asset manager would), with a sun that lights the stages.
// A missing prefab fails its request, as the asset manager would.
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/render/Light.h"
#include "game/Scripts/UI/UIObjectRenderSystem/UIObjectRender.h"
#include "tests/game/UI/Support/UiTestSupport.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace playtest {

struct StageHost {
    uitest::ManualAssetManager assets;
    engine::Container container{nullptr, "scene"};
    fendrel::UIObjectRender* render = nullptr;

    void Build(engine::Assets& catalogue, std::initializer_list<const char*> models) {
        for (const char* key : models) {
            assets.prefabs[key] = catalogue.Load<engine::Prefab>(key);
        }
        auto* stageCamera = catalogue.Load<engine::Prefab>("tmpl_stage_camera");
        if (stageCamera == nullptr) {
            throw std::runtime_error("no stage camera in the content");
        }
        engine::GameObject& sun = engine::GameObject::Create("Sun");
        sun.GetTransform().SetEulerAngles({50, -30, 0});
        sun.AddComponent<engine::Light>();

        assets.completeAtOnce = true;
        container.Bind<fendrel::IAssetManager>().FromInstance(assets);
        engine::GameObject& go = engine::GameObject::Create("UIObjectRender", nullptr, false);
        render = &go.AddComponent<fendrel::UIObjectRender>();
        render->SetCameraPrefab(stageCamera);
        container.Inject(*render);
        go.SetActive(true);
    }
};

}  // namespace playtest
