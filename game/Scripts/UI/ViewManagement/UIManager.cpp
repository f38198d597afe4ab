/*
 * Shows one current screen with a history stack, and pop-ups with their own stack and sort order,
 * for views placed in the scene as well as views loaded on demand. Showing by class tries the
 * registered views first; otherwise LoadTemplate fetches the template, Instantiate makes a copy
 * under this object and enters it in a list, and ShowScreen or ShowPopUp puts it up. Closing a
 * registered view only hides it, while closing a loaded one also destroys it and unloads its
 * asset. Construct, SetScreens and SetPopUps must come before Awake, which builds the class maps
 * and the subscriptions.
 */
#include "game/Scripts/UI/ViewManagement/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/TypeName.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"

#include <algorithm>
#include <exception>

namespace fendrel {

namespace {

// An exception_ptr cannot be read directly, so it is rethrown to reach what(). It must not be
// null: rethrowing a null one is undefined.
std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

// Lets LoadTemplate tell a cancelled load, which it does not log, from a failed one.
bool IsCancellation(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const engine::OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Null means either an empty stack or a top view that was destroyed; in the second case the entry
// is popped all the same. A caller that must tell the two apart tests empty() first, as
// ShowNextOnStack does.
template <class T>
T* PopTop(std::vector<engine::Ref<T>>& stack) {
    if (stack.empty()) {
        return nullptr;
    }
    T* top = stack.back().Get();
    stack.pop_back();
    return top;
}

}  // namespace

void UIManager::Construct(IAssetManager& assetManager, engine::Container& diContainer,
                          ILootManager& lootManager) {
    _assetManager = &assetManager;
    _diContainer = &diContainer;
    _lootManager = &lootManager;
}

// Awake reads this list once for the class map, so views set later are not registered.
void UIManager::SetScreens(std::vector<UIScreen*> screens) {
    _screens.assign(screens.begin(), screens.end());
}

void UIManager::SetPopUps(std::vector<UIPopUp*> popUps) {
    _popUps.assign(popUps.begin(), popUps.end());
}

// Enters each live view under its runtime class, not under UIScreen or UIPopUp. Awake passes the
// same `ok` to both calls, so a duplicate among the screens keeps every pop-up out as well. Views
// entered before the duplicate stay in the map.
template <class T>
void UIManager::Register(const std::vector<engine::Ref<T>>& views,
                         std::unordered_map<std::type_index, engine::Ref<T>>& into, bool& ok) {
    for (const auto& view : views) {
        if (!ok || !view) {
            continue;
        }
        const std::type_index type(typeid(*view.Get()));
        if (into.contains(type)) {
            engine::Log::Error("Two UIViews of the same class");
            ok = false;
            return;
        }
        into.emplace(type, view);
    }
}

void UIManager::Awake() {
    bool ok = true;
    Register(_screens, _screensByType, ok);
    Register(_popUps, _popUpsByType, ok);
    // Covers the pop-ups in the class map; Instantiate subscribes the loaded ones itself.
    for (auto& [type, popUp] : _popUpsByType) {
        _registeredPopUpSubscriptions.push_back(popUp->OnShowing.Subscribe([this] { OnPopUpShow(); }));
        _registeredPopUpSubscriptions.push_back(popUp->OnHiding.Subscribe([this] { OnPopUpHide(); }));
    }
    // The full lists are walked here, not the class maps, so a view left out as a duplicate is
    // switched off too.
    for (const auto& screen : _screens) {
        if (screen) {
            screen->GetGameObject().SetActive(false);
        }
    }
    for (const auto& popUp : _popUps) {
        if (popUp) {
            popUp->GetGameObject().SetActive(false);
        }
    }
    // Without a loot manager the two loot pop-ups are simply not opened by event.
    if (_lootManager != nullptr) {
        _lootBoxRequired = _lootManager->OnRequireLootBox().Subscribe(
            [this] { ShowPopUpWithReference(_lootBoxPopUpReference, nullptr); });
        _lootItemRequired = _lootManager->OnRequireLootItem().Subscribe(
            [this] { ShowPopUpWithReference(_lootItemPopUpReference, nullptr); });
    }
}

void UIManager::OnPopUpShow() {
    ++_popUpSortOrder;
}

// The clamp keeps a hide without a matching show from pushing the order below kMinPopUpSortOrder.
void UIManager::OnPopUpHide() {
    _popUpSortOrder = std::max(kMinPopUpSortOrder, _popUpSortOrder - 1);
}

// Null both for a class that was not registered and for a registered view that has since been
// destroyed.
UIScreen* UIManager::RegisteredScreen(const std::type_info& type) const {
    const auto it = _screensByType.find(type);
    return it != _screensByType.end() ? it->second.Get() : nullptr;
}

UIPopUp* UIManager::RegisteredPopUp(const std::type_info& type) const {
    const auto it = _popUpsByType.find(type);
    return it != _popUpsByType.end() ? it->second.Get() : nullptr;
}

// An entry whose view has died does not count as found, so the view can be loaded anew. The result
// points into the vector and is void once entries are added or erased.
UIManager::ReferencedView* UIManager::FindReferenced(std::vector<ReferencedView>& views,
                                                     const std::string& key) {
    for (ReferencedView& entry : views) {
        if (entry.key == key && entry.view) {
            return &entry;
        }
    }
    return nullptr;
}

// An entry may outlive its view until the next one is added, so the size of the list could be too
// high; only live views are counted.
size_t UIManager::LoadedScreenCount() const {
    return std::count_if(_referencedScreens.begin(), _referencedScreens.end(),
                         [](const ReferencedView& v) { return static_cast<bool>(v.view); });
}

size_t UIManager::LoadedPopUpCount() const {
    return std::count_if(_referencedPopUps.begin(), _referencedPopUps.end(),
                         [](const ReferencedView& v) { return static_cast<bool>(v.view); });
}

// ---- screens ----------------------------------------------------------------------------------

void UIManager::ShowScreen(UIScreen* screen) {
    // A screen that is already current is neither hidden and shown again nor pushed a second time.
    if (screen == nullptr || screen == _currentScreen.Get()) {
        return;
    }
    if (UIScreen* current = _currentScreen.Get()) {
        current->Hide(false);
    }
    // Set before Show, so code that runs from Show already gets the new screen from CurrentScreen.
    _currentScreen = screen;
    screen->Show();
    if (dynamic_cast<HomeScreen*>(screen) != nullptr) {
        // Going home drops the history, and with it every loaded screen on it.
        std::vector<engine::Ref<UIScreen>> stacked;
        // The swap empties the stack before the walk. Home itself is not pushed, so after this the
        // history is empty.
        stacked.swap(_screenStack);
        for (const auto& entry : stacked) {
            UIScreen* view = entry.Get();
            if (view != nullptr && view->AssetReference().RuntimeKeyIsValid() &&
                FindReferenced(_referencedScreens, view->AssetReference().AssetGUID()) != nullptr) {
                // The current screen is already home here, so the reset in DestroyReferenced does
                // not touch it.
                DestroyLoadedScreen(view);
            }
        }
        return;
    }
    // The shown screen is itself the top of the stack; ReturnScreen relies on this when it pops
    // once before looking for the screen below.
    _screenStack.emplace_back(screen);
}

// A registered screen is kept for its next show, a loaded one is destroyed when its hide ends, and
// a screen that is neither is left alone.
void UIManager::HideScreen(UIScreen* screen) {
    if (screen == nullptr) {
        return;
    }
    if (UIScreen* registered = RegisteredScreen(typeid(*screen))) {
        registered->Hide(false);
        return;
    }
    if (screen->AssetReference().RuntimeKeyIsValid() &&
        FindReferenced(_referencedScreens, screen->AssetReference().AssetGUID()) != nullptr) {
        engine::Ref<UIManager> self(this);
        engine::Ref<UIScreen> view(screen);
        // The hide may outlast the manager or the view, so the callback holds a Ref to each and
        // tests both.
        screen->Hide(
            [self, view] {
                if (self && view) {
                    self->DestroyLoadedScreen(view.Get());
                }
            },
            false);
    }
}

// Ends with the nearest live screen shown or, when none is left, with the home screen. That one
// may have to load first, and nothing here waits for it.
void UIManager::ShowNextOnStack() {
    // The screen below is shown again (and pushed again); a destroyed one is skipped.
    while (!_screenStack.empty()) {
        if (UIScreen* below = PopTop(_screenStack)) {
            ShowScreen(below);
            return;
        }
    }
    ShowScreenOfType(typeid(HomeScreen)).Forget();
}

// Example: with A and B stacked and B returned, the first pop removes B, ShowNextOnStack pops A,
// and ShowScreen pushes A again, so A alone remains. With only B stacked nothing lies below, and
// the home screen is shown.
void UIManager::ReturnScreen(UIScreen* screen) {
    if (screen == nullptr) {
        return;
    }
    if (UIScreen* registered = RegisteredScreen(typeid(*screen))) {
        registered->Hide(false);
        PopTop(_screenStack);
        ShowNextOnStack();
        return;
    }
    if (screen->AssetReference().RuntimeKeyIsValid() &&
        FindReferenced(_referencedScreens, screen->AssetReference().AssetGUID()) != nullptr) {
        engine::Ref<UIManager> self(this);
        engine::Ref<UIScreen> view(screen);
        screen->Hide(
            [self, view] {
                if (!self) {
                    return;
                }
                // Destroying comes first because it also clears the current screen; ShowScreen
                // then does not try to hide a view that is gone. The screen below appears only
                // after this hide has ended.
                self->DestroyLoadedScreen(view.Get());
                PopTop(self->_screenStack);
                self->ShowNextOnStack();
            },
            false);
    }
}

// The link from class to asset is the class name, so a view loaded by class needs a name that
// ParseUIName accepts. On failure the caller gets an empty reference, which LoadByClass tests
// before it loads.
engine::AssetReference UIManager::ReferenceOf(const std::type_info& type) const {
    const std::string name = BareClassName(type);
    const std::optional<UIName> uiName = ParseUIName(name);
    if (!uiName) {
        engine::Log::Error("Error. Enable to parse {} as UIAssetName", name);
        return {};
    }
    if (_uiViewContainer == nullptr) {
        engine::Log::Error("Error. UIViewContainer does not contains value for {}.", name);
        return {};
    }
    return _uiViewContainer->GetAssetReference(*uiName);
}

// The type may be held by reference across the await, as type_info objects live until the program
// ends.
engine::Task<UIScreen*> UIManager::ShowScreenOfType(const std::type_info& type) {
    if (UIScreen* registered = RegisteredScreen(type)) {
        ShowScreen(registered);
        co_return CurrentScreen();
    }
    engine::Task<UIScreen*> loaded = LoadByClass(type, false);
    UIScreen* view = co_await loaded;
    // Null also when the same view is already loading. The blocker needs no care here: LoadByClass
    // has lowered it or left it to that other load.
    if (view == nullptr) {
        co_return nullptr;
    }
    ShowScreen(view);
    SetScreenBlockerActive(false);
    co_return CurrentScreen();
}

// ---- pop-ups ----------------------------------------------------------------------------------

void UIManager::ShowPopUp(UIPopUp* popUp) {
    if (popUp == nullptr) {
        return;
    }
    popUp->Show();
    // The stack size is read before the push: with the order at 5 and two pop-ups stacked, this
    // one gets 7.
    popUp->SetSortOrder(_popUpSortOrder + static_cast<int>(_popUpStack.size()));
    _popUpStack.emplace_back(popUp);
}

void UIManager::HidePopUp(UIPopUp* popUp) {
    if (popUp == nullptr) {
        return;
    }
    if (RegisteredPopUp(typeid(*popUp)) != nullptr) {
        popUp->Hide(false);
        return;
    }
    // A pop-up that is not registered is taken for a loaded one; after the hide, DestroyReferenced
    // destroys it only if it has an entry.
    engine::Ref<UIManager> self(this);
    engine::Ref<UIPopUp> view(popUp);
    popUp->Hide(
        [self, view] {
            if (self && view) {
                self->DestroyLoadedPopUp(view.Get());
            }
        },
        false);
}

// The stack is popped at once for a registered pop-up, but only at the end of the hide for a
// loaded one.
void UIManager::ReturnPopUp(UIPopUp* popUp, bool ignoreAnimations) {
    if (popUp == nullptr) {
        return;
    }
    if (UIPopUp* registered = RegisteredPopUp(typeid(*popUp))) {
        registered->Hide(ignoreAnimations);
        PopTop(_popUpStack);
        return;
    }
    if (popUp->AssetReference().RuntimeKeyIsValid() &&
        FindReferenced(_referencedPopUps, popUp->AssetReference().AssetGUID()) != nullptr) {
        engine::Ref<UIManager> self(this);
        engine::Ref<UIPopUp> view(popUp);
        popUp->Hide(
            [self, view] {
                if (!self) {
                    return;
                }
                if (view) {
                    self->DestroyLoadedPopUp(view.Get());
                }
                // Popped even if the view died during its hide, since its entry is still on the
                // stack.
                PopTop(self->_popUpStack);
            },
            ignoreAnimations);
    }
}

// Works on registered pop-ups alone; a loaded one of this class is not looked for, and the caller
// gets null.
UIPopUp* UIManager::HidePopUpOfType(const std::type_info& type) {
    UIPopUp* registered = RegisteredPopUp(type);
    if (registered != nullptr) {
        registered->Hide(false);
    }
    return registered;
}

void UIManager::HideAllPopUps(bool) {
    // Every pop-up is returned with its hide animation. The lists are walked as they stood: an
    // instant hide destroys its pop-up and changes them under the walk.
    std::vector<engine::Ref<UIPopUp>> registered;
    // A second pop-up of the same class is not the one in the class map and is passed over.
    for (const auto& popUp : _popUps) {
        if (popUp && RegisteredPopUp(typeid(*popUp.Get())) == popUp.Get()) {
            registered.push_back(popUp);
        }
    }
    std::vector<engine::Ref<UIScreen>> loaded;
    for (const ReferencedView& entry : _referencedPopUps) {
        loaded.push_back(entry.view);
    }
    for (const auto& popUp : registered) {
        ReturnPopUp(popUp.Get(), false);
    }
    for (const auto& view : loaded) {
        // The Ref is empty if returning an earlier pop-up has destroyed this one.
        if (view) {
            // The cast holds because Instantiate enters in this list only views that were loaded
            // as UIPopUp.
            ReturnPopUp(static_cast<UIPopUp*>(view.Get()), false);
        }
    }
}

engine::Task<UIPopUp*> UIManager::ShowPopUpOfType(const std::type_info& type) {
    // A registered pop-up is reused where it stands in the scene, so nothing loads and the blocker
    // is not raised.
    if (UIPopUp* registered = RegisteredPopUp(type)) {
        registered->GetTransform().SetAsLastSibling();
        registered->Show();
        registered->SetSortOrder(_popUpSortOrder);
        co_return registered;
    }
    engine::Task<UIScreen*> loaded = LoadByClass(type, true);
    auto* popUp = static_cast<UIPopUp*>(co_await loaded);
    if (popUp == nullptr) {
        co_return nullptr;
    }
    ShowPopUp(popUp);
    SetScreenBlockerActive(false);
    co_return popUp;
}

// ---- loading ----------------------------------------------------------------------------------

engine::Task<UIScreen*> UIManager::LoadByClass(const std::type_info& type, bool popUp) {
    // Raised before the lookup, so taps are held off for the whole load. Each way out has to see
    // to it: a bad reference lowers it here, a failed load in LoadTemplate, and a good one in the
    // caller once the view is shown.
    SetScreenBlockerActive(true);
    const engine::AssetReference reference = ReferenceOf(type);
    if (!reference.RuntimeKeyIsValid()) {
        SetScreenBlockerActive(false);
        co_return nullptr;
    }
    if ((popUp ? _popUpTasks : _screenTasks).contains(reference.AssetGUID())) {
        // The same view is loading: that load shows it and lowers the blocker.
        co_return nullptr;
    }
    engine::Ref<UIManager> self(this);
    engine::Task<UIScreen*> load = LoadTemplate(reference, popUp);
    UIScreen* viewTemplate = co_await load;
    if (!self) {
        co_return nullptr;
    }
    co_return &Instantiate(*viewTemplate, reference, popUp);
}

engine::Task<UIScreen*> UIManager::LoadTemplate(engine::AssetReference reference, bool popUp) {
    // The guid stays in the set for as long as the load runs, and both LoadByClass and
    // ShowWithReference look there before starting one. Screens and pop-ups have separate sets.
    const std::string guid = reference.AssetGUID();
    (popUp ? _popUpTasks : _screenTasks).insert(guid);
    engine::Ref<UIManager> self(this);
    std::exception_ptr failure;
    UIScreen* viewTemplate = nullptr;
    try {
        // Each kind is loaded under its own type, which is what makes the later casts from
        // UIScreen to UIPopUp valid.
        if (popUp) {
            engine::Task<UIPopUp*> load =
                _assetManager->LoadAsset<UIPopUp>(reference, DestroyCancellationToken());
            viewTemplate = co_await load;
        } else {
            engine::Task<UIScreen*> load =
                _assetManager->LoadAsset<UIScreen>(reference, DestroyCancellationToken());
            viewTemplate = co_await load;
        }
    } catch (...) {
        // Kept for later so that success and failure share one cleanup. The guid must leave the
        // set either way, or later requests would take the view for still loading.
        failure = std::current_exception();
    }
    if (!self) {
        // The manager is gone and its members with it, so nothing below may run; the caller sees a
        // cancellation.
        throw engine::OperationCanceled();
    }
    (popUp ? _popUpTasks : _screenTasks).erase(guid);
    if (failure) {
        // A failed load must not leave the blocker up: the whole UI would stop taking taps.
        SetScreenBlockerActive(false);
        // A cancelled load is not logged as an error, but it is rethrown like any other failure.
        if (!IsCancellation(failure)) {
            engine::Log::Error("UIManager: the view '{}' did not load: {}", guid, Describe(failure));
        }
        std::rethrow_exception(failure);
    }
    co_return viewTemplate;
}

// The copy is made through the container and placed under this object. Its entry is keyed by
// RuntimeKey while other methods search by AssetGUID, so lookups depend on both giving the same
// string.
UIScreen& UIManager::Instantiate(const UIScreen& viewTemplate, const engine::AssetReference& reference,
                                 bool popUp) {
    UIScreen& view = _diContainer->InstantiatePrefab(viewTemplate, &GetTransform());
    std::vector<ReferencedView>& views = popUp ? _referencedPopUps : _referencedScreens;
    ReferencedView entry{reference.RuntimeKey(), engine::Ref<UIScreen>(view), {}, {}};
    if (popUp) {
        // These subscriptions are kept in the entry and leave the list together with it.
        entry.showing = view.OnShowing.Subscribe([this] { OnPopUpShow(); });
        entry.hiding = view.OnHiding.Subscribe([this] { OnPopUpHide(); });
    }
    if (FindReferenced(views, reference.RuntimeKey()) == nullptr) {
        // Clears out entries whose views have died, including one under this same key, which
        // FindReferenced does not report.
        std::erase_if(views, [](const ReferencedView& v) { return !v.view; });
        views.push_back(std::move(entry));
    } else if (popUp) {
        // Not entered under the key, but its shows and hides still move the sort order.
        _registeredPopUpSubscriptions.push_back(std::move(entry.showing));
        _registeredPopUpSubscriptions.push_back(std::move(entry.hiding));
    }
    // The manager's last child stays drawn above every loaded view.
    const size_t children = GetTransform().ChildCount();
    // The count includes the new view. With five children it moves from index 4 to 3, and the
    // child that was last before it ends at 4; with fewer than two it takes index 0.
    view.GetTransform().SetSiblingIndex(children >= 2 ? children - 2 : 0);
    return view;
}

void UIManager::ShowScreenWithReference(const engine::AssetReference& reference,
                                        std::function<void(UIScreen*)> onScreenShowed) {
    ShowWithReference(reference, false, std::move(onScreenShowed)).Forget();
}

void UIManager::ShowPopUpWithReference(const engine::AssetReference& reference,
                                       std::function<void(UIPopUp*)> onPopUpShowed) {
    std::function<void(UIScreen*)> onShowed;
    // An empty callback has to stay empty: a wrapper around it would pass the test in
    // ShowWithReference, and calling the empty function inside it would throw.
    if (onPopUpShowed) {
        onShowed = [callback = std::move(onPopUpShowed)](UIScreen* view) {
            callback(static_cast<UIPopUp*>(view));
        };
    }
    ShowWithReference(reference, true, std::move(onShowed)).Forget();
}

engine::Task<> UIManager::ShowWithReference(engine::AssetReference reference, bool popUp,
                                            std::function<void(UIScreen*)> onShowed) {
    // The lambda captures this, so it may be called only before the await or after the check of
    // self.
    auto show = [this, popUp](UIScreen* view) {
        if (popUp) {
            ShowPopUp(static_cast<UIPopUp*>(view));
        } else {
            ShowScreen(view);
        }
    };
    const std::string guid = reference.AssetGUID();
    if (ReferencedView* loaded = FindReferenced(popUp ? _referencedPopUps : _referencedScreens, guid)) {
        // Read out before the view is shown: showing the home screen can erase entries from the
        // list and leave `loaded` dangling.
        UIScreen* view = loaded->view.Get();
        show(view);
        if (onShowed) {
            onShowed(view);
        }
        co_return;
    }
    SetScreenBlockerActive(true);
    // The load already under way will show the view and lower the blocker; this call ends without
    // running its own callback.
    if ((popUp ? _popUpTasks : _screenTasks).contains(guid)) {
        co_return;
    }
    engine::Ref<UIManager> self(this);
    engine::Task<UIScreen*> load = LoadTemplate(reference, popUp);
    UIScreen* viewTemplate = nullptr;
    try {
        viewTemplate = co_await load;
    } catch (...) {
        co_return;  // logged, and the blocker lowered, by the load
    }
    if (!self) {
        co_return;
    }
    // The class is known only once the template has arrived. If the scene already holds a view of
    // that class, that one is shown and the asset is given back, since no copy was made from it.
    const std::type_info& type = typeid(*viewTemplate);
    UIScreen* registered = popUp ? RegisteredPopUp(type) : RegisteredScreen(type);
    if (registered != nullptr) {
        show(registered);
        _assetManager->UnloadAssetByReference(reference);
        SetScreenBlockerActive(false);
        if (onShowed) {
            onShowed(registered);
        }
        co_return;
    }
    UIScreen& view = Instantiate(*viewTemplate, reference, popUp);
    show(&view);
    if (onShowed) {
        onShowed(&view);
    }
    // Lowered last, after the view is up and the callback has run.
    SetScreenBlockerActive(false);
}

// ---- destroying -------------------------------------------------------------------------------

bool UIManager::DestroyReferenced(std::vector<ReferencedView>& views, UIScreen* view) {
    auto it =
        std::find_if(views.begin(), views.end(), [view](const ReferencedView& v) { return v.view == view; });
    std::string guid;
    if (it != views.end()) {
        // Copied before the erase, which destroys the entry; the key is still needed to unload the
        // asset.
        guid = it->key;
        views.erase(it);
    }
    // Done for a view without an entry too; beyond this, such a view is left alone and the result
    // is false.
    if (_currentScreen == view) {
        _currentScreen = nullptr;
    }
    if (guid.empty()) {
        return false;
    }
    // The copy is given up first, and only then the asset it was made from.
    engine::Destroy(view->GetGameObject());
    _assetManager->UnloadAssetByReference(engine::AssetReference(guid));
    return true;
}

void UIManager::DestroyLoadedScreen(UIScreen* screen) {
    DestroyReferenced(_referencedScreens, screen);
}

void UIManager::DestroyLoadedPopUp(UIPopUp* popUp) {
    _popUpSortOrder = std::max(kMinPopUpSortOrder, _popUpSortOrder - 1);
    DestroyReferenced(_referencedPopUps, popUp);
}

// ---- queries and the rest ----------------------------------------------------------------------

UIScreen* UIManager::FindScreen(ScreenTest test) const {
    for (const auto& screen : _screens) {
        // The comparison with the class map skips a duplicate view, so this search agrees with
        // RegisteredScreen.
        if (screen && RegisteredScreen(typeid(*screen.Get())) == screen.Get() && test(*screen)) {
            return screen.Get();
        }
    }
    for (const ReferencedView& entry : _referencedScreens) {
        if (entry.view && test(*entry.view)) {
            return entry.view.Get();
        }
    }
    return nullptr;
}

UIPopUp* UIManager::FindPopUp(PopUpTest test) const {
    for (const auto& popUp : _popUps) {
        if (popUp && RegisteredPopUp(typeid(*popUp.Get())) == popUp.Get() && test(*popUp)) {
            return popUp.Get();
        }
    }
    for (const ReferencedView& entry : _referencedPopUps) {
        if (entry.view && test(static_cast<const UIPopUp&>(*entry.view))) {
            return static_cast<UIPopUp*>(entry.view.Get());
        }
    }
    return nullptr;
}

// Sets a plain state and keeps no count: one call with false lowers the blocker however many loads
// have raised it.
void UIManager::SetScreenBlockerActive(bool active) {
    if (engine::GameObject* blocker = _screenBlocker.Get()) {
        blocker->SetActive(active);
    }
}

void UIManager::HideMainMenu() {
    if (engine::GameObject* tabs = _bottomTabs.Get()) {
        tabs->SetActive(false);
    }
}

void UIManager::ShowMainMenu() {
    if (engine::GameObject* tabs = _bottomTabs.Get()) {
        tabs->SetActive(true);
    }
}

// Prints from the oldest entry to the top one. A destroyed screen is listed too, because its entry
// stays until it is popped.
void UIManager::LogStack() const {
    engine::Log::Info("LogStack {}", _screenStack.size());
    for (const auto& screen : _screenStack) {
        engine::Log::Info("LogStack {}",
                          screen ? screen->GetGameObject().Name() : std::string("(destroyed)"));
    }
}

}  // namespace fendrel
