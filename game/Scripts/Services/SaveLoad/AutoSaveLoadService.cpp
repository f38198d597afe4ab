/*
 * Adds a save on going offline to the base service's loading and saving.
 */
#include "game/Scripts/Services/SaveLoad/AutoSaveLoadService.h"

namespace fendrel {

void AutoSaveLoadService::Construct(engine::SaveFile& saveFile, engine::IClock& clock,
                                    IOfflineService& offlineService) {
    // The base loads the record first, so a save from the subscription below cannot precede the
    // load.
    SaveLoadService::Construct(saveFile, clock);
    _offlineService = &offlineService;
    _goOffline = offlineService.GoOffline().Subscribe([this] { OnGoOffline(); });
}

void AutoSaveLoadService::Delete() {
    _autoSaveEnabled = false;
    SaveLoadService::Delete();
}

void AutoSaveLoadService::OnGoOffline() {
    if (_autoSaveEnabled) {
        Save();
    }
}

}  // namespace fendrel
