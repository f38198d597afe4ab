#include "content/GameHost.h"

#include "content/ContentLibrary.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/ContentValidator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Scripts/Constants/SceneNames.h"
#include "game/Scripts/Infrastructure/Application/GameBootstrapper.h"

#include <exception>
#include <filesystem>
#include <string>
#include <utility>

namespace content {

namespace {

StartResult Refuse(std::string message) {
    engine::Log::Error("The game cannot start: {}", message);
    StartResult result;
    result.exitCode = StartResult::kInvalidContentExitCode;
    result.message = std::move(message);
    return result;
}

// The quality manager (frame rate, vertical sync, the device's tier) runs here, before the first
// scene, once the game has it.
void ApplyQualityBeforeFirstScene() {
    engine::Log::Info("Start-up: the quality tier stays at the engine's defaults");
}

}  // namespace

StartResult GameHost::Start(engine::Engine& engine, const std::string& contentDir) {
    RegisterAll();

    if (!std::filesystem::is_directory(contentDir)) {
        return Refuse("the content folder '" + contentDir + "' does not exist");
    }
    try {
        engine::Catalogue catalogue = engine::Catalogue::Open(contentDir);
        engine::ValidationReport report = engine::ContentValidator(catalogue).ValidateAll();
        // Without these the start-up would load nothing and end as if all had gone well.
        for (const char* scene : {fendrel::SceneNames::BOOT, fendrel::SceneNames::GAME}) {
            if (catalogue.FindScene(scene) == nullptr) {
                report.problems.push_back(std::string("manifest.json: scenes: the start-up loads '") + scene +
                                          "', which the manifest does not list");
            }
        }
        if (report.Ok()) {
            report.problems = engine::ContentValidator(catalogue).ValidateAssetReferences().problems;
        }
        if (!report.Ok()) {
            return Refuse("the content in '" + contentDir + "' is not valid:\n" + report.ToString());
        }
        engine::Log::Info("Start-up: {} assets of the content are valid", report.assetsChecked);
        engine.Service<engine::Assets>().Open(std::move(catalogue));
    } catch (const std::exception& error) {
        return Refuse(error.what());
    }

    ApplyQualityBeforeFirstScene();

    engine::Log::Info("Start-up: loading the {} scene", fendrel::SceneNames::BOOT);
    engine.Service<engine::Assets>().LoadSceneAsync(fendrel::SceneNames::BOOT).Forget();

    StartResult result;
    result.started = true;
    return result;
}

fendrel::GameStateMachine* GameHost::CurrentGameStateMachine(engine::Engine& engine) {
    engine::Scene* scene = engine.FindScene(fendrel::SceneNames::GAME);
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        if (!root->IsAlive()) {
            continue;
        }
        if (auto* bootstrapper = root->GetComponentInChildren<fendrel::GameBootstrapper>(true)) {
            return bootstrapper->StateMachine();
        }
    }
    return nullptr;
}

}  // namespace content
