#pragma once
// The stored form of PersistentData: one JSON object whose keys are the record's field names.
// Reading fills an existing record in place: a stored record that lacks a field keeps what the
// record already holds (its default), unknown fields are ignored, and a value of the wrong type is
// skipped with an error in the log.
#include "game/Scripts/Data/PersistentData.h"

#include <string>
#include <string_view>

namespace fendrel {

class PersistentDataSerializer {
public:
    static std::string ToJson(const PersistentData& data);
    // False when the text is not JSON or not an object; `data` is then untouched.
    static bool FromJson(std::string_view json, PersistentData& data);

    // "YYYY-MM-DDTHH:MM:SS" (with ".fffffff" when there are fractions of a second), UTC, no zone mark.
    static std::string FormatDate(DailyRewardData::DateTime date);
    static bool ParseDate(std::string_view text, DailyRewardData::DateTime& date);
};

} // namespace fendrel
