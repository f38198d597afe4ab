#include "game/Scripts/UI/ViewManagement/UIViewContainer.h"

#include "engine/core/Log.h"

#include <string>

namespace fendrel {

namespace {
std::string NameOf(UIName name) {
    for (const auto& [text, value] : EngineEnumNames(static_cast<UIName*>(nullptr)).values) {
        if (value == static_cast<int64_t>(name)) {
            return text;
        }
    }
    return std::to_string(static_cast<int32_t>(name));
}
}  // namespace

std::optional<UIName> ParseUIName(std::string_view name) {
    for (const auto& [text, value] : EngineEnumNames(static_cast<UIName*>(nullptr)).values) {
        if (name == text) {
            return static_cast<UIName>(value);
        }
    }
    return std::nullopt;
}

engine::AssetReference UIViewContainer::GetAssetReference(UIName uiName) const {
    if (const engine::AssetReference* reference = _uiAssetReferences.Find(uiName)) {
        return *reference;
    }
    engine::Log::Error("Error. UIViewContainer does not contains value for {}.", NameOf(uiName));
    return {};
}

void UIViewContainer::Validate(engine::ValidationContext& context) const {
    context.Require(!_uiAssetReferences.KeyCollision(), "_uiAssetReferences", "each view is listed once");
    for (const auto& pair : _uiAssetReferences) {
        context.Require(pair.Value.RuntimeKeyIsValid(), "_uiAssetReferences." + NameOf(pair.Key),
                        "names a catalogue entry");
    }
}

}  // namespace fendrel
