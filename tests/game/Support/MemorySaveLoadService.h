#pragma once
// The one in-memory save service of the game tests: keeps the record in memory and counts the saves.
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"

namespace fendreltest {

class MemorySaveLoadService final : public fendrel::ISaveLoadService {
public:
    fendrel::PersistentData& PersistentData() override { return _data; }
    bool ExistsSavedData() const override { return false; }
    void Save() override { ++saves; }
    void Delete() override {}

    int saves = 0;

private:
    fendrel::PersistentData _data;
};

}  // namespace fendreltest
