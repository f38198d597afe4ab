#pragma once
// Opens and closes screens and pop-ups, and shows the main-menu tab bar.
#include "engine/assets/AssetReference.h"
#include "engine/async/Task.h"
#include "game/Scripts/UI/ViewManagement/UIPopUp.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

#include <functional>
#include <typeinfo>

namespace fendrel {

class IUIManager {
public:
    virtual ~IUIManager() = default;

    // Shows the screen of class T (placed in the scene, or loaded on first use by its UIName);
    // yields it once shown, or null when there is no such view.
    template <class T>
    engine::Task<T*> ShowScreen() {
        engine::Task<UIScreen*> shown = ShowScreenOfType(typeid(T));
        UIScreen* screen = co_await shown;
        co_return dynamic_cast<T*>(screen);
    }
    // The same for the pop-up of class T.
    template <class T>
    engine::Task<T*> ShowPopUp() {
        engine::Task<UIPopUp*> shown = ShowPopUpOfType(typeid(T));
        UIPopUp* popUp = co_await shown;
        co_return dynamic_cast<T*>(popUp);
    }

    // Makes `screen` the current screen.
    virtual void ShowScreen(UIScreen* screen) = 0;
    virtual UIScreen* CurrentScreen() const = 0;
    // Hides without touching the screen stack.
    virtual void HideScreen(UIScreen* screen) = 0;
    // Closes a screen and goes back to the one below it (the home screen when none is left).
    virtual void ReturnScreen(UIScreen* screen) = 0;
    // Shows, gives the sort order and stacks.
    virtual void ShowPopUp(UIPopUp* popUp) = 0;
    // Hides without touching the pop-up stack.
    virtual void HidePopUp(UIPopUp* popUp) = 0;
    virtual void ReturnPopUp(UIPopUp* popUp, bool ignoreAnimations) = 0;
    // Hides the registered pop-up of class T and yields it; null when none is registered.
    template <class T>
    T* HidePopUp() {
        return dynamic_cast<T*>(HidePopUpOfType(typeid(T)));
    }
    // Loads (once) and shows; started and not awaited by the caller.
    virtual void ShowScreenWithReference(const engine::AssetReference& reference,
                                         std::function<void(UIScreen*)> onScreenShowed) = 0;
    virtual void ShowPopUpWithReference(const engine::AssetReference& reference,
                                        std::function<void(UIPopUp*)> onPopUpShowed) = 0;
    // Returns every pop-up, each with its hide animation.
    virtual void HideAllPopUps(bool ignoreAnimations) = 0;

    // The first registered, else the first loaded view that is a T, open or not.
    template <class T>
    bool TryGetActiveScreen(T*& screen) const {
        screen = static_cast<T*>(
            FindScreen([](const UIScreen& s) { return dynamic_cast<const T*>(&s) != nullptr; }));
        return screen != nullptr;
    }
    template <class T>
    bool TryGetActivePopUp(T*& popUp) const {
        popUp = static_cast<T*>(
            FindPopUp([](const UIPopUp& p) { return dynamic_cast<const T*>(&p) != nullptr; }));
        return popUp != nullptr;
    }

    virtual void HideMainMenu() = 0;
    virtual void ShowMainMenu() = 0;

protected:
    using ScreenTest = bool (*)(const UIScreen&);
    using PopUpTest = bool (*)(const UIPopUp&);

    virtual engine::Task<UIScreen*> ShowScreenOfType(const std::type_info& type) = 0;
    virtual engine::Task<UIPopUp*> ShowPopUpOfType(const std::type_info& type) = 0;
    virtual UIPopUp* HidePopUpOfType(const std::type_info& type) = 0;
    virtual UIScreen* FindScreen(ScreenTest test) const = 0;
    virtual UIPopUp* FindPopUp(PopUpTest test) const = 0;
};

}  // namespace fendrel
