#pragma once
// The stored form of PersistentData: one JSON object whose keys are the record's field names, read
// and written through the field lists of game/Scripts/Data (one list a record, so a key is spelt
// once). Reading fills an existing record in place: a stored record that lacks a field keeps what
// the record already holds (its default), unknown fields are ignored, and a value of the wrong type
// or out of range is refused with an error naming its path, the field keeping its default. Values
// the game itself would never hold are then brought into its rules, each with an error too: slot
// amounts into 0..max, at most one aircraft equipped (the first).
#include "game/Scripts/Data/PersistentData.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace fendrel {

class PersistentDataSerializer {
public:
    struct Reading {
        bool isRecord = false;     // false: the text is not JSON or not an object; the record is untouched
        size_t refusedValues = 0;  // refused or brought into the rules: the stored text says more
    };

    static std::string ToJson(const PersistentData& data);
    static Reading FromJson(std::string_view json, PersistentData& data);
};

}  // namespace fendrel
