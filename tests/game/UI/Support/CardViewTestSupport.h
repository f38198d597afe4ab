/*
 * The fakes here act on nothing: they append what they are asked to public vectors, in call order,
 * and the test reads those afterwards. Answers come from fields the test fills beforehand, such as
 * the known views or the render stage, and are null when it fills none. UiPart() and UiObject()
 * build the objects a view is given through its parts, and Shown() reads back which of them the
 * view left active.
 */
#pragma once
// Pieces for the collection-view tests: a UI manager that notes the pop-ups and screens asked for,
// a haptics service that counts, and UI objects made bare (no canvas: the views only set them).
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/UI/UIObjectRenderSystem/IUIObjectRender.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

#include <string>
#include <vector>

namespace uitest {

// Showing by reference is noted, and ReturnPopUp() is counted; other show and hide calls leave no
// trace. No view is ever created, so CurrentScreen() stays null.
class RecordingUIManager final : public fendrel::IUIManager {
public:
    std::vector<std::string> shown;

    fendrel::UIScreen* CurrentScreen() const override { return nullptr; }
    void HideScreen(fendrel::UIScreen*) override {}
    void HideAllPopUps(bool) override {}
    void HideMainMenu() override {}
    void ShowMainMenu() override {}
    void ShowScreen(fendrel::UIScreen*) override {}
    void ReturnScreen(fendrel::UIScreen*) override {}
    void ShowPopUp(fendrel::UIPopUp*) override {}
    void HidePopUp(fendrel::UIPopUp*) override {}
    int returned = 0;
    void ReturnPopUp(fendrel::UIPopUp*, bool) override { ++returned; }
    // The callback is dropped, not called, so code that waits for the opened screen does not go
    // on. The prefix keeps screens and pop-ups apart in the one list.
    void ShowScreenWithReference(const engine::AssetReference& reference,
                                 std::function<void(fendrel::UIScreen*)>) override {
        shown.push_back("screen " + reference.RuntimeKey());
    }
    void ShowPopUpWithReference(const engine::AssetReference& reference,
                                std::function<void(fendrel::UIPopUp*)>) override {
        shown.push_back("popup " + reference.RuntimeKey());
    }

protected:
    engine::Task<fendrel::UIPopUp*> ShowPopUpOfType(const std::type_info&) override { co_return nullptr; }
    fendrel::UIPopUp* HidePopUpOfType(const std::type_info&) override { return nullptr; }
    // Returns the first match in the order the test listed the screens; null entries are skipped,
    // and no match gives null.
    fendrel::UIScreen* FindScreen(ScreenTest test) const override {
        for (fendrel::UIScreen* screen : screens) {
            if (screen != nullptr && test(*screen)) {
                return screen;
            }
        }
        return nullptr;
    }
    fendrel::UIPopUp* FindPopUp(PopUpTest test) const override {
        for (fendrel::UIPopUp* popUp : popUps) {
            if (popUp != nullptr && test(*popUp)) {
                return popUp;
            }
        }
        return nullptr;
    }
    engine::Task<fendrel::UIScreen*> ShowScreenOfType(const std::type_info&) override { co_return nullptr; }

public:
    // The views the manager knows, found by type as the real one finds them.
    std::vector<fendrel::UIScreen*> screens;
    // Borrowed pointers, like the screens: the test keeps the views alive while the manager may
    // search them.
    std::vector<fendrel::UIPopUp*> popUps;
};

class CountingHaptics final : public fendrel::IHapticsService {
public:
    std::vector<fendrel::HapticTypes> played;
    void Haptic(fendrel::HapticTypes type) override { played.push_back(type); }
};

// Notes each request and release; the stage is the one the test sets (none by default), given at once.
class RecordingObjectRender final : public fendrel::IUIObjectRender {
public:
    std::vector<std::string> calls;
    std::shared_ptr<fendrel::ObjectRenderer> stage;
    // While set, requests wait for Finish().
    bool hold = false;

    // Lets every waiting request go on, but leaves hold as it is. The list is swapped out first
    // because a resumed caller may request again at once: that request then lands in the empty
    // member list and waits for the next Finish(), instead of growing the vector being looped
    // over.
    void Finish() {
        std::vector<engine::TaskCompletionSource<>> waiting;
        waiting.swap(_waiting);
        for (auto& source : waiting) {
            source.TrySetResult();
        }
    }

    engine::Task<std::shared_ptr<fendrel::ObjectRenderer>> RequestRenderer(std::string id,
                                                                           engine::AssetReference reference,
                                                                           float, engine::Vector3,
                                                                           engine::Vector3) override {
        // Noted before any wait, so a test can see a held request that has not been answered yet.
        calls.push_back("request " + id + " " + reference.RuntimeKey());
        if (hold) {
            engine::TaskCompletionSource<> done;
            // The copy kept here completes the same task as the local one, which is how Finish()
            // reaches this coroutine.
            _waiting.push_back(done);
            engine::Task<> wait = done.GetTask();
            co_await wait;
        }
        // Read after the wait, so a held request gets the stage set at the time of Finish(), not
        // the one at the time of the call.
        co_return stage;
    }
    void ReleaseRenderer(const std::string& id) override { calls.push_back("release " + id); }

private:
    std::vector<engine::TaskCompletionSource<>> _waiting;
};

// A bare UI object carrying one T, under `parent`.
template <class T>
T& UiPart(engine::Transform* parent, const std::string& name = "part") {
    // The RectTransform is what lets callers cast the object's transform to one. A null parent is
    // how the tests ask for a top-level view.
    engine::GameObject& go = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
    return go.AddComponent<T>();
}

inline engine::GameObject& UiObject(engine::Transform* parent, const std::string& name = "state") {
    return engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
}

// Reads the object's own flag and ignores its parents, so a child of a hidden object can still
// count as shown. Null counts as not shown.
inline bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->ActiveSelf();
}
inline bool Shown(const engine::Component* component) {
    return component != nullptr && component->GetGameObject().ActiveSelf();
}

}  // namespace uitest
