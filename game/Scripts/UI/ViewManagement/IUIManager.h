#pragma once
// Opens and closes screens and pop-ups, and shows the main-menu tab bar.
#include "engine/async/Task.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

#include <typeindex>
#include <typeinfo>

namespace fendrel {

class IUIManager {
public:
    virtual ~IUIManager() = default;

    // Shows the screen of class T (placed in the scene, or loaded on first use); yields it once shown.
    template <class T>
    engine::Task<T*> ShowScreen() {
        UIScreen* screen = co_await ShowScreenOfType(typeid(T));
        co_return dynamic_cast<T*>(screen);
    }

    virtual UIScreen* CurrentScreen() const = 0;
    // Hides without touching the screen stack.
    virtual void HideScreen(UIScreen* screen) = 0;
    virtual void HideAllPopUps(bool ignoreAnimations) = 0;
    virtual void HideMainMenu() = 0;
    virtual void ShowMainMenu() = 0;

protected:
    virtual engine::Task<UIScreen*> ShowScreenOfType(std::type_index type) = 0;
};

} // namespace fendrel
