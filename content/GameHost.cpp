/*
 * Takes the game from a content folder to its first scene. Start registers the content's types,
 * opens and validates the catalogue, gives it to the Assets service, applies the quality tier and
 * then begins to load the boot scene; the order matters, because later steps use what earlier ones
 * set up. Invalid content is logged and returned as a result with an exit code instead of being
 * thrown. CurrentGameStateMachine is for later, when the game scene exists.
 */
#include "content/GameHost.h"

#include "content/ContentLibrary.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/ContentValidator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/device/Device.h"
#include "engine/platform/device/Screen.h"
#include "engine/platform/input/Input.h"
#include "game/Scripts/Constants/SceneNames.h"
#include "game/Scripts/Infrastructure/Application/GameBootstrapper.h"
#include "game/Scripts/Utilities/Quality/QualityManager.h"
#include "game/Scripts/Utilities/Quality/QualitySetting.h"

#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace content {

namespace {

// Logs first and moves the message into the result afterwards, since a moved-from string must not
// be printed.
StartResult Refuse(std::string message) {
    engine::Log::Error("The game cannot start: {}", message);
    StartResult result;
    result.exitCode = StartResult::kInvalidContentExitCode;
    result.message = std::move(message);
    return result;
}

// The device as the quality manager sees it. This engine has no quality presets and renders at
// the window's size, so a tier's level and resolution are reported rather than applied.
class DeviceQualityTarget final : public fendrel::IQualityTarget {
public:
    // Keeps a reference to the engine's pacing service, so the engine must outlive this object.
    explicit DeviceQualityTarget(engine::Engine& engine) : _pacing(engine.Service<engine::FramePacing>()) {}

    bool IsMobile() const override { return engine::Device::IsMobile(); }
    float SystemMemoryMb() const override { return static_cast<float>(engine::Device::SystemMemoryMB()); }
    int32_t ScreenWidth() const override { return engine::Screen::Width(); }
    int32_t ScreenHeight() const override { return engine::Screen::Height(); }
    void KeepScreenAwake() override { engine::Device::SetKeepScreenAwake(true); }
    void SetMultiTouch(bool enabled) override { engine::Input::SetMultiTouchEnabled(enabled); }
    void SetVSync(int32_t interval) override { _pacing.SetVSyncCount(interval); }
    void SetTargetFrameRate(int32_t fps) override { _pacing.SetTargetFrameRate(fps); }
    void SetQualityLevel(int32_t level) override {
        engine::Log::Info("Start-up: quality level {} has no preset in this engine; drawing as before",
                          level);
    }
    void SetResolution(int32_t width, int32_t height, bool) override {
        engine::Log::Info("Start-up: the {}x{} render size is not supported; drawing at the window's size",
                          width, height);
    }

private:
    engine::FramePacing& _pacing;
};

// Before the first scene: the frame rate, vertical sync and the device's tier.
void ApplyQualityBeforeFirstScene(engine::Engine& engine) {
    std::vector<const fendrel::QualitySetting*> tiers;
    for (const fendrel::QualitySetting* tier :
         engine.Service<engine::Assets>().LoadAll<fendrel::QualitySetting>("QualitySettings")) {
        tiers.push_back(tier);
    }
    DeviceQualityTarget target(engine);
    fendrel::QualityManager::Initialize(target, tiers);
}

}  // namespace

StartResult GameHost::Start(engine::Engine& engine, const std::string& contentDir) {
    RegisterAll();

    // Tested apart from the catalogue so that a wrong path gets a plain message. A path that names
    // a file is refused here as well.
    if (!std::filesystem::is_directory(contentDir)) {
        return Refuse("the content folder '" + contentDir + "' does not exist");
    }
    // An exception while opening, validating or handing over the catalogue ends as a refusal with
    // its text as the message.
    try {
        engine::Catalogue catalogue = engine::Catalogue::Open(contentDir);
        engine::ValidationReport report = engine::ContentValidator(catalogue).ValidateAll();
        // Without these the start-up would load nothing and end as if all had gone well.
        for (const char* scene : {fendrel::SceneNames::BOOT, fendrel::SceneNames::GAME}) {
            // Added to the same report, so a missing scene is listed together with the other
            // problems and one start shows them all.
            if (catalogue.FindScene(scene) == nullptr) {
                report.problems.push_back(std::string("manifest.json: scenes: the start-up loads '") + scene +
                                          "', which the manifest does not list");
            }
        }
        // References are checked only once the first pass has found nothing wrong. Just the
        // problem list is taken over, so assetsChecked still holds the first pass's number for the
        // log line below.
        if (report.Ok()) {
            report.problems = engine::ContentValidator(catalogue).ValidateAssetReferences().problems;
        }
        if (!report.Ok()) {
            return Refuse("the content in '" + contentDir + "' is not valid:\n" + report.ToString());
        }
        engine::Log::Info("Start-up: {} assets of the content are valid", report.assetsChecked);
        // Comes last because the catalogue is moved away; both validators have finished with it by
        // now.
        engine.Service<engine::Assets>().Open(std::move(catalogue));
    } catch (const std::exception& error) {
        return Refuse(error.what());
    }

    ApplyQualityBeforeFirstScene(engine);

    engine::Log::Info("Start-up: loading the {} scene", fendrel::SceneNames::BOOT);
    // Not waited for: Start returns while the scene may still be loading, so started means that
    // loading has begun, not that the scene is ready.
    engine.Service<engine::Assets>().LoadSceneAsync(fendrel::SceneNames::BOOT).Forget();

    StartResult result;
    result.started = true;
    return result;
}

// Looks in the game scene only and returns null while that scene is absent or has no bootstrapper,
// so callers must check. The pointer comes from the bootstrapper and is not owned by the caller.
fendrel::GameStateMachine* GameHost::CurrentGameStateMachine(engine::Engine& engine) {
    engine::Scene* scene = engine.FindScene(fendrel::SceneNames::GAME);
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        // A destroyed object can still be in the list of roots and must not be searched.
        if (!root->IsAlive()) {
            continue;
        }
        // The first live root with a bootstrapper decides; later roots are not looked at.
        if (auto* bootstrapper = root->GetComponentInChildren<fendrel::GameBootstrapper>(true)) {
            return bootstrapper->StateMachine();
        }
    }
    return nullptr;
}

}  // namespace content
