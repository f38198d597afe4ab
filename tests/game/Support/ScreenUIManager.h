#pragma once
// A UI manager that knows one screen at most (the gameplay screen, when a test puts one up), and a
// gameplay screen whose counters sit where the test places them.
#include "engine/ui/RectTransform.h"
#include "game/Scripts/UI/Screens/GameplayScreen.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

#include <functional>
#include <map>

namespace fendreltest {

// A gameplay screen whose counters sit at fixed screen points.
class CounterScreen final : public fendrel::GameplayScreen {
public:
    engine::ui::RectTransform* CounterTarget(fendrel::GameplayCounter counter) const override {
        const auto it = counters.find(counter);
        return it == counters.end() ? nullptr : it->second;
    }
    std::map<fendrel::GameplayCounter, engine::ui::RectTransform*> counters;
};

class ScreenUIManager final : public fendrel::IUIManager {
public:
    fendrel::UIScreen* CurrentScreen() const override { return screen; }
    void ShowScreen(fendrel::UIScreen*) override {}
    void HideScreen(fendrel::UIScreen*) override {}
    void ReturnScreen(fendrel::UIScreen*) override {}
    void ShowPopUp(fendrel::UIPopUp*) override {}
    void HidePopUp(fendrel::UIPopUp*) override {}
    void ReturnPopUp(fendrel::UIPopUp*, bool) override {}
    void ShowScreenWithReference(const engine::AssetReference&,
                                 std::function<void(fendrel::UIScreen*)>) override {}
    void ShowPopUpWithReference(const engine::AssetReference&,
                                std::function<void(fendrel::UIPopUp*)>) override {}
    void HideAllPopUps(bool) override {}
    void HideMainMenu() override {}
    void ShowMainMenu() override {}

    fendrel::UIScreen* screen = nullptr;  // the gameplay screen, when there is one

protected:
    engine::Task<fendrel::UIScreen*> ShowScreenOfType(const std::type_info&) override { co_return nullptr; }
    engine::Task<fendrel::UIPopUp*> ShowPopUpOfType(const std::type_info&) override { co_return nullptr; }
    fendrel::UIPopUp* HidePopUpOfType(const std::type_info&) override { return nullptr; }
    fendrel::UIScreen* FindScreen(ScreenTest test) const override {
        return screen != nullptr && test(*screen) ? screen : nullptr;
    }
    fendrel::UIPopUp* FindPopUp(PopUpTest) const override { return nullptr; }
};

}  // namespace fendreltest
