#pragma once
// The current mission on the home screen ("{title} {number}" and its icon); a tap opens the
// progress pop-up with a medium haptic.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fendrel {

class IChapterManager;
class IHapticsService;
class IUIManager;

class ProgressButton final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<engine::ui::Text> label{};
        engine::Ref<engine::ui::Image> icon{};
        engine::AssetReference assetReference{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Initialize(IChapterManager& chapterManager, IUIManager& uiManager, IHapticsService& hapticsService);
    void Clicked();

private:
    void Awake() override;
    void OnDestroy() override;
    void Refresh();

    Parts _parts;
    IChapterManager* _chapterManager = nullptr;
    IUIManager* _uiManager = nullptr;
    IHapticsService* _hapticsService = nullptr;
    engine::Subscription _click;
    engine::Subscription _missionChanged;
};

}  // namespace fendrel
