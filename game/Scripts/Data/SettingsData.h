#pragma once
#include "engine/assets/FieldVisitor.h"

namespace fendrel {

// Sound, music, vibration and control settings. Field names are the stored keys.
struct SettingsData {
    bool IsVibrationOn = true;
    bool IsMusicOn = true;
    bool IsSFXOn = true;
    float SFXValue = 0.75f;
    float MusicValue = 0.75f;
    bool IsInverseControlOn = false;

    ENGINE_SETTINGS_FIELDS(SettingsData, IsVibrationOn, IsMusicOn, IsSFXOn, SFXValue, MusicValue,
                           IsInverseControlOn)
};

}  // namespace fendrel
