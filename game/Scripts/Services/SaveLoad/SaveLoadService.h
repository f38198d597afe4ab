#pragma once
// Loads the saved record once, when the service is made, and writes it whole on Save(). The file
// keeps the record under "SKPD" and the save version under "SKV".
#include "engine/math/Clock.h"
#include "engine/platform/save/SaveFile.h"
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"

#include <string>

namespace fendrel {

class SaveLoadService : public ISaveLoadService {
public:
    static constexpr const char* SAVE_KEY_PERSISTENT_DATA = "SKPD";
    static constexpr const char* SAVE_KEY_VERSION = "SKV";
    static constexpr const char* SAVE_VERSION = "1.0.0";

    // Loads at once. The clock dates a fresh record's first daily reset.
    void Construct(engine::SaveFile& saveFile, engine::IClock& clock);

    fendrel::PersistentData& PersistentData() override { return _persistentData; }
    bool ExistsSavedData() const override { return _existsSavedData; }
    void Save() override;
    void Delete() override;

    const std::string& SaveVersion() const { return _saveVersion; }

private:
    void Load();
    // Copies the file as "<name>.corrupt-<UTC time>"; `problem` completes the logged sentence.
    void KeepFileAside(const std::string& problem);

    engine::SaveFile* _saveFile = nullptr;
    engine::IClock* _clock = nullptr;
    fendrel::PersistentData _persistentData;
    bool _existsSavedData = false;
    std::string _saveVersion;
};

}  // namespace fendrel
