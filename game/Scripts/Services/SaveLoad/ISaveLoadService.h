#pragma once
#include "game/Scripts/Data/PersistentData.h"

namespace fendrel {

// The saved record and the moments it is written.
class ISaveLoadService {
public:
    virtual ~ISaveLoadService() = default;
    // The one record of the run; it is never replaced.
    virtual fendrel::PersistentData& PersistentData() = 0;
    // Whether a stored record existed when the service was made.
    virtual bool ExistsSavedData() const = 0;
    virtual void Save() = 0;
    // Removes the save file; the record in memory stays as it is.
    virtual void Delete() = 0;
};

}  // namespace fendrel
