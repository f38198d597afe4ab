/*
 * Ties a view class to its catalogue entry through the text of its UIName: the enum's name table
 * turns text into a value and back, and a component's bare class name is compared with that text.
 * Renaming a view class or its enumerator alone therefore breaks the match.
 */
#include "game/Scripts/UI/ViewManagement/UIViewContainer.h"

#include "engine/core/Log.h"
#include "engine/di/TypeName.h"

#include <string>

namespace fendrel {

std::string UINameText(UIName name) {
    for (const auto& [text, value] : EngineEnumNames(static_cast<UIName*>(nullptr)).values) {
        if (value == static_cast<int64_t>(name)) {
            return text;
        }
    }
    return std::to_string(static_cast<int32_t>(name));
}

std::string BareClassName(const std::type_info& type) {
    // "fendrel::HomeScreen" has its last "::" at 7, so the text from 9, "HomeScreen", is returned;
    // a name without one comes back whole.
    std::string name = engine::TypeName(type);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::optional<UIName> ParseUIName(std::string_view name) {
    for (const auto& [text, value] : EngineEnumNames(static_cast<UIName*>(nullptr)).values) {
        if (name == text) {
            return static_cast<UIName>(value);
        }
    }
    return std::nullopt;
}

bool UIViewContainer::IsViewOf(const engine::GameObject& root, UIName uiName) {
    const std::string name = UINameText(uiName);
    for (const auto& component : root.Components()) {
        // typeid on the dereferenced component gives its runtime class, so a class derived from
        // the named view does not match.
        if (component && BareClassName(typeid(*component)) == name) {
            return true;
        }
    }
    return false;
}

engine::AssetReference UIViewContainer::GetAssetReference(UIName uiName) const {
    if (const engine::AssetReference* reference = _uiAssetReferences.Find(uiName)) {
        return *reference;
    }
    engine::Log::Error("Error. UIViewContainer does not contains value for {}.", UINameText(uiName));
    return {};
}

void UIViewContainer::Validate(engine::ValidationContext& context) const {
    context.Require(!_uiAssetReferences.KeyCollision(), "_uiAssetReferences", "each view is listed once");
    for (const auto& pair : _uiAssetReferences) {
        context.Require(pair.Value.RuntimeKeyIsValid(), "_uiAssetReferences." + UINameText(pair.Key),
                        "names a catalogue entry");
    }
}

}  // namespace fendrel
