#pragma once
// The scene builders of the content ("Boot", "Game", "Gameplay") and the project context's, under
// the names manifest.json gives them.
#include "engine/di/Prefab.h"

namespace content {

void RegisterScenes();

void BuildProjectContext(engine::BuildContext& ctx);
void BuildBootScene(engine::BuildContext& ctx);
void BuildGameScene(engine::BuildContext& ctx);
void BuildGameplayScene(engine::BuildContext& ctx);

// Catalogue keys the builders load.
inline constexpr const char* kLoadingScreenKey = "ui_loading";
inline constexpr const char* kCurtainKey = "ui_curtain";
inline constexpr const char* kUIBlockerKey = "ui_blocker";
inline constexpr const char* kProjectContextKey = "project_context";
inline constexpr const char* kPoolingSettingsKey = "pooling_main";
inline constexpr const char* kUIViewsKey = "ui_views";
inline constexpr const char* kStageCameraKey = "tmpl_stage_camera";
inline constexpr const char* kRenderSettingsKey = "render_main";
inline constexpr const char* kEnvironmentKey = "env_main";
// Layer 31, "Stage": the object renderer's models, seen by its stage cameras only.
inline constexpr int kStageLayer = 31;

}  // namespace content
