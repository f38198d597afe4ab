#pragma once
// The level templates, built from the layouts under levels/: the level's root (its Environment and
// the controller of its objects), every object of the layout from its template, the finish, and
// the world around the track. Also the tutorial's signs.
#include "engine/di/Prefab.h"

#include <string>

namespace fendrel {
class LevelLayout;
}

namespace content {

// A level prefab's layout is the settings asset under this folder, named after the prefab.
inline constexpr const char* kLevelLayoutFolder = "levels/";

// Builds `layout` into `root`.
void BuildLevel(engine::BuildContext& ctx, engine::GameObject& root, const fendrel::LevelLayout& layout);
// World text 1.8 u high, white with a dark outline, without a collider.
void BuildSign(engine::BuildContext& ctx, engine::GameObject& root, const std::string& text);
void RegisterLevelPrefabs();

}  // namespace content
