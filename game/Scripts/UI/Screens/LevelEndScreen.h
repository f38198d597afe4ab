#pragma once
// What the win and lose screens share: a continue button and the level's loot list. The list is
// built, and its rewards credited, in the creation step, so once per level end: the scene reloads
// after every level.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

namespace fendrel {

class IChapterManager;
class ILootManager;
class IStatInitializer;
class IUIManager;
class LootItemsContainerView;

class LevelEndScreen : public UIScreen {
public:
    struct Parts {
        engine::Ref<engine::ui::Button> continueButton{};
        engine::Ref<LootItemsContainerView> lootItemsContainerView{};
        // Optional: the title of the mission just played.
        engine::Ref<engine::ui::Text> missionLabel{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Construct(IUIManager& uiManager, ILootManager& lootManager, IStatInitializer& statInitializer,
                   IChapterManager& chapterManager);

protected:
    explicit LevelEndScreen(bool isWin) : _isWin(isWin) {}
    void Awake() override;
    void OnDestroy() override;
    virtual void RaiseContinue() = 0;

private:
    Parts _parts;
    bool _isWin;
    IUIManager* _uiManager = nullptr;
    ILootManager* _lootManager = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    IChapterManager* _chapterManager = nullptr;
    engine::Subscription _continueClicked;
};

}  // namespace fendrel
