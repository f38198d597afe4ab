#pragma once
// UIManager: the one place that opens and closes views. It knows the views placed in the scene
// (registered by class, only ever shown and hidden) and the views of the catalogue (loaded by
// reference on first use, instantiated with injection under the manager, and destroyed with their
// asset released when hidden or returned). It keeps the screen history, the pop-up stack and the
// pop-ups' sort order, and raises a full-screen blocker while a view loads.
//
// Loaded views are destroyed at the end of the frame; every handle to them is a Ref, so a view
// destroyed while it is stacked reads absent. Every await checks that the manager still stands.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/UI/ViewManagement/UIViewContainer.h"

#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fendrel {

class UIManager final : public engine::Component, public IUIManager {
public:
    void Construct(IAssetManager& assetManager, engine::Container& diContainer, ILootManager& lootManager);

    // Scene data.
    void SetUIViewContainer(const UIViewContainer* container) { _uiViewContainer = container; }
    void SetBottomTabs(engine::GameObject* bottomTabs) { _bottomTabs = bottomTabs; }
    void SetScreens(std::vector<UIScreen*> screens);
    void SetPopUps(std::vector<UIPopUp*> popUps);
    void SetScreenBlocker(engine::GameObject* blocker) { _screenBlocker = blocker; }
    void SetLootBoxPopUpReference(engine::AssetReference reference) {
        _lootBoxPopUpReference = std::move(reference);
    }
    void SetLootItemPopUpReference(engine::AssetReference reference) {
        _lootItemPopUpReference = std::move(reference);
    }

    using IUIManager::HidePopUp;
    using IUIManager::ShowPopUp;
    using IUIManager::ShowScreen;

    void ShowScreen(UIScreen* screen) override;
    UIScreen* CurrentScreen() const override { return _currentScreen.Get(); }
    void HideScreen(UIScreen* screen) override;
    void ReturnScreen(UIScreen* screen) override;
    void ShowPopUp(UIPopUp* popUp) override;
    void HidePopUp(UIPopUp* popUp) override;
    void ReturnPopUp(UIPopUp* popUp, bool ignoreAnimations) override;
    void ShowScreenWithReference(const engine::AssetReference& reference,
                                 std::function<void(UIScreen*)> onScreenShowed) override;
    void ShowPopUpWithReference(const engine::AssetReference& reference,
                                std::function<void(UIPopUp*)> onPopUpShowed) override;
    void HideAllPopUps(bool ignoreAnimations) override;
    void HideMainMenu() override;
    void ShowMainMenu() override;

    void LogStack() const;

    // What the manager holds now, for its owners' checks.
    int PopUpSortOrder() const { return _popUpSortOrder; }
    size_t ScreenStackCount() const { return _screenStack.size(); }
    size_t PopUpStackCount() const { return _popUpStack.size(); }
    bool ScreenBlockerActive() const { return _screenBlocker && _screenBlocker->ActiveSelf(); }
    size_t LoadedScreenCount() const;
    size_t LoadedPopUpCount() const;

    static constexpr int kMinPopUpSortOrder = 15;

protected:
    engine::Task<UIScreen*> ShowScreenOfType(const std::type_info& type) override;
    engine::Task<UIPopUp*> ShowPopUpOfType(const std::type_info& type) override;
    UIPopUp* HidePopUpOfType(const std::type_info& type) override;
    UIScreen* FindScreen(ScreenTest test) const override;
    UIPopUp* FindPopUp(PopUpTest test) const override;

private:
    // A view made from the catalogue, kept under its reference's key while it lives.
    struct ReferencedView {
        std::string key;
        engine::Ref<UIScreen> view;
        engine::Subscription showing;
        engine::Subscription hiding;
    };

    void Awake() override;

    template <class T>
    void Register(const std::vector<engine::Ref<T>>& views,
                  std::unordered_map<std::type_index, engine::Ref<T>>& into, bool& ok);
    UIScreen* RegisteredScreen(const std::type_info& type) const;
    UIPopUp* RegisteredPopUp(const std::type_info& type) const;
    ReferencedView* FindReferenced(std::vector<ReferencedView>& views, const std::string& key);
    engine::AssetReference ReferenceOf(const std::type_info& type) const;

    // The view of a class found by its UIName, loaded and instantiated; null when there is none
    // (or it is loading already). The blocker stays up for the caller to lower.
    engine::Task<UIScreen*> LoadByClass(const std::type_info& type, bool popUp);
    engine::Task<UIScreen*> LoadTemplate(engine::AssetReference reference, bool popUp);
    UIScreen& Instantiate(const UIScreen& viewTemplate, const engine::AssetReference& reference, bool popUp);
    engine::Task<> ShowWithReference(engine::AssetReference reference, bool popUp,
                                     std::function<void(UIScreen*)> onShowed);

    void DestroyLoadedScreen(UIScreen* screen);
    void DestroyLoadedPopUp(UIPopUp* popUp);
    bool DestroyReferenced(std::vector<ReferencedView>& views, UIScreen* view);
    void ShowNextOnStack();
    void SetScreenBlockerActive(bool active);
    void OnPopUpShow();
    void OnPopUpHide();

    const UIViewContainer* _uiViewContainer = nullptr;
    engine::Ref<engine::GameObject> _bottomTabs;
    std::vector<engine::Ref<UIScreen>> _screens;
    std::vector<engine::Ref<UIPopUp>> _popUps;
    engine::Ref<engine::GameObject> _screenBlocker;
    engine::AssetReference _lootBoxPopUpReference;
    engine::AssetReference _lootItemPopUpReference;

    std::unordered_map<std::type_index, engine::Ref<UIScreen>> _screensByType;
    std::unordered_map<std::type_index, engine::Ref<UIPopUp>> _popUpsByType;
    std::vector<engine::Subscription> _registeredPopUpSubscriptions;
    engine::Ref<UIScreen> _currentScreen;
    IAssetManager* _assetManager = nullptr;
    engine::Container* _diContainer = nullptr;
    ILootManager* _lootManager = nullptr;
    int _popUpSortOrder = kMinPopUpSortOrder;
    std::vector<ReferencedView> _referencedScreens;
    std::vector<ReferencedView> _referencedPopUps;
    std::unordered_set<std::string> _popUpTasks;
    std::unordered_set<std::string> _screenTasks;
    std::vector<engine::Ref<UIScreen>> _screenStack;
    std::vector<engine::Ref<UIPopUp>> _popUpStack;
    engine::Subscription _lootBoxRequired;
    engine::Subscription _lootItemRequired;
};

}  // namespace fendrel
