#pragma once
#include "engine/core/Event.h"
#include "game/Scripts/Services/Offline/IOfflineService.h"
#include "game/Scripts/Services/SaveLoad/SaveLoadService.h"

namespace fendrel {

// The save service of the game: also saves whenever the application goes to the background.
class AutoSaveLoadService final : public SaveLoadService {
public:
    void Construct(engine::SaveFile& saveFile, engine::IClock& clock, IOfflineService& offlineService);

    // Also stops the saves on going to the background until the next start: quitting reports
    // pause and focus loss, and saving then would write the deleted progress straight back.
    void Delete() override;

    bool AutoSaveEnabled() const { return _autoSaveEnabled; }

private:
    void OnGoOffline();

    IOfflineService* _offlineService = nullptr;
    engine::Subscription _goOffline;
    bool _autoSaveEnabled = true;
};

}  // namespace fendrel
