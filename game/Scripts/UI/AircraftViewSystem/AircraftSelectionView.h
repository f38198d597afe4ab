#pragma once
// The aircraft list of the aircraft screen: one tile per saved aircraft, in saved order, split into
// an unlocked and a locked group. An unlock moves the tiles between the groups; it never rebuilds
// them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <string>
#include <vector>

namespace fendrel {

class AircraftViewButton;
class IAircraftInitializer;
class IHapticsService;
class IInventory;
class ISaveLoadService;
class IUIManager;

class AircraftSelectionView final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::ScrollRect> scrollRect{};
        engine::Ref<engine::ui::RectTransform> contentRect{};
        engine::Ref<engine::ui::RectTransform> unlockedContentRect{};
        engine::Ref<engine::ui::RectTransform> lockedContentRect{};
        // The tile template; its root carries the AircraftViewButton.
        const engine::Prefab* aircraftViewButton = nullptr;
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // The haptics service may be absent.
    void Initialize(IUIManager& uiManager, IAircraftInitializer& aircraftInitializer,
                    ISaveLoadService& saveLoadService, IInventory& mainInventory,
                    IHapticsService* hapticsService);

    // The first tile of the aircraft; null when none.
    AircraftViewButton* GetAircraftViewButton(const std::string& aircraftId) const;
    const std::vector<engine::Ref<AircraftViewButton>>& AircraftViewButtons() const {
        return _aircraftViewButtons;
    }

private:
    void OnDestroy() override { _unlocked = {}; }
    void Unlocked();
    void RebuildLayouts();

    Parts _parts;
    IUIManager* _uiManager = nullptr;
    IAircraftInitializer* _aircraftInitializer = nullptr;
    std::vector<engine::Ref<AircraftViewButton>> _aircraftViewButtons;
    engine::Subscription _unlocked;
};

}  // namespace fendrel
