// The tab bar's round trip in the real composition, headless, on a save at GlobalLevel 2 and
// mission 3 (every tab open): home -> aircraft -> home. Goals: once the aircraft screen's template
// has been loaded before, a switch costs under 2 ms of main-thread work (the tap and the frames
// until the new screen is the current one), and twenty round trips leave as many live objects and
// loaded assets as they found.
#include "bench/play/MenuHost.h"
#include "engine/assets/Assets.h"
#include "game/Scripts/UI/Screens/AircraftScreen.h"
#include "game/Scripts/UI/TabsMenuSystem/TabMenuButton.h"
#include "tests/play/MenuSaves.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr const char* kAircraftKey = "ui_aircraft_screen";

fendrel::TabMenuButton* Tab(engine::Engine& engine, const std::string& name) {
    for (engine::GameObject* root : engine.ActiveScene()->GetRootGameObjects()) {
        std::vector<fendrel::TabMenuButton*> tabs;
        root->GetComponentsInChildren(tabs, true);
        for (fendrel::TabMenuButton* tab : tabs) {
            if (tab->GetGameObject().Name() == name) {
                return tab;
            }
        }
    }
    return nullptr;
}

// A started game on its home screen, every tab open.
class Menu {
public:
    Menu() : _host([](fendrel::PersistentData& data) { playtest::SetMenuProgress(data, 2, 3); }) {
        if (!_host.Ready()) {
            return;
        }
        _ui = benchsupport::FindUIManager(Engine());
        _aircraft = Tab(Engine(), "Aircraft");
        _home = Tab(Engine(), "Home");
        if (_ui == nullptr || _aircraft == nullptr || _home == nullptr ||
            !_aircraft->GetParts().assetReference.RuntimeKeyIsValid()) {
            _error = "no tab bar with an aircraft tab";
        }
    }

    bool Ready() const { return _host.Ready() && _error.empty(); }
    const std::string& Error() const { return _host.Ready() ? _error : _host.Error(); }
    engine::Engine& Engine() { return _host.Engine(); }

    // A tap on the tab, then frames until its screen (home or the aircraft screen) is the current one;
    // false when it does not come within a second.
    bool Switch(fendrel::TabMenuButton& tab, bool toHome) {
        tab.GetParts().button->Invoke();
        for (int i = 0; i < 60 && !Shown(toHome); ++i) {
            Engine().Frame(benchsupport::kMenuFrame);
            ++framesRun;
        }
        return Shown(toHome);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine().Frame(benchsupport::kMenuFrame);
        }
    }
    // Everything the round trips could leave behind.
    size_t LiveObjects() { return Engine().ActiveScene()->ObjectCount(); }
    int LoadedAssets() {
        return Engine().Service<engine::Assets>().ReferenceCount(engine::AssetReference(kAircraftKey)) +
               static_cast<int>(_ui->LoadedScreenCount());
    }

    fendrel::TabMenuButton& AircraftTab() { return *_aircraft; }
    int framesRun = 0;  // by the switches
    fendrel::TabMenuButton& HomeTab() { return *_home; }

private:
    bool Shown(bool home) {
        fendrel::UIScreen* current = _ui->CurrentScreen();
        const bool wanted = home ? dynamic_cast<fendrel::HomeScreen*>(current) != nullptr
                                 : dynamic_cast<fendrel::AircraftScreen*>(current) != nullptr;
        return wanted && current->IsOpened();
    }

    benchsupport::MenuHost _host;
    fendrel::UIManager* _ui = nullptr;
    fendrel::TabMenuButton* _aircraft = nullptr;
    fendrel::TabMenuButton* _home = nullptr;
    std::string _error;
};

// One iteration is one round trip; the time counted is the two switches, each from the tap until
// its screen is current. The frames after, while the views fade, are not counted.
void BM_TabRoundTrip(benchmark::State& state) {
    Menu menu;
    if (!menu.Ready()) {
        state.SkipWithError(menu.Error().c_str());
        return;
    }
    // The first trip loads the template from the catalogue; the ones measured reuse it.
    if (!menu.Switch(menu.AircraftTab(), false) || !menu.Switch(menu.HomeTab(), true)) {
        state.SkipWithError("the first round trip did not end home");
        return;
    }
    menu.Frames(30);
    const size_t objectsBefore = menu.LiveObjects();
    const int assetsBefore = menu.LoadedAssets();
    double switchSeconds = 0;
    int switches = 0;
    menu.framesRun = 0;
    for (auto _ : state) {
        for (bool toAircraft : {true, false}) {
            const auto start = std::chrono::steady_clock::now();
            const bool shown =
                toAircraft ? menu.Switch(menu.AircraftTab(), false) : menu.Switch(menu.HomeTab(), true);
            switchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++switches;
            if (!shown) {
                state.SkipWithError("a switch did not show its screen");
                return;
            }
            state.PauseTiming();
            menu.Frames(30);  // the fades end and the screen left behind is destroyed
            state.ResumeTiming();
        }
    }
    state.counters["switch_ms"] = switchSeconds / switches * 1000.0;
    state.counters["frames_per_switch"] = static_cast<double>(menu.framesRun) / switches;
    state.counters["objects_before"] = static_cast<double>(objectsBefore);
    state.counters["objects_after"] = static_cast<double>(menu.LiveObjects());
    state.counters["assets_before"] = assetsBefore;
    state.counters["assets_after"] = menu.LoadedAssets();
    if (menu.LiveObjects() != objectsBefore || menu.LoadedAssets() != assetsBefore) {
        state.SkipWithError("the round trips left objects or assets behind");
    }
}
BENCHMARK(BM_TabRoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
