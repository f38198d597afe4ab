#pragma once
// Saved records as JSON text, through the one field list a record type declares with
// ENGINE_SETTINGS_FIELDS: reading and writing walk the same names, so a key cannot be spelt one way
// when read and another when written. Callers need no JSON library of their own.
//
// Writing gives compact JSON, members in name order, each field under its own name.
// Reading is lenient, as a player's file must be read: a missing member keeps the field's value, an
// unknown member is ignored, and a value of the wrong kind or out of range (a float past float's
// range included) is refused: the field keeps its value and the refusal names its path from
// `rootName` ("PersistentData.ProgressData.GlobalLevel"). A stored list replaces the field's list;
// its entries of the wrong kind are refused and dropped. Objects nested deeper than the record's
// own types are never visited, so no input recurses further than the field list does.
#include "engine/assets/FieldVisitor.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RecordRefusal {
    std::string path;  // "PersistentData.AircraftDatas.AircraftDataList[1]"
    std::string what;  // "expected an object, found a number"
};

struct RecordReading {
    bool isObject = false;  // false: the text is not JSON or not an object, and the record is untouched
    std::vector<RecordRefusal> refused;
};

namespace detail {
std::string WriteRecordJson(const std::function<void(FieldVisitor&)>& visit);
RecordReading ReadRecordJson(std::string_view text, const std::string& rootName,
                             const std::function<void(FieldVisitor&)>& visit);
}  // namespace detail

template <FieldVisitable T>
std::string RecordToJson(const T& record) {
    // The field list is one member for both directions; writing only reads the fields.
    return detail::WriteRecordJson([&](FieldVisitor& v) { const_cast<T&>(record).VisitFields(v); });
}

template <FieldVisitable T>
RecordReading RecordFromJson(std::string_view text, T& record, const std::string& rootName) {
    return detail::ReadRecordJson(text, rootName, [&](FieldVisitor& v) { record.VisitFields(v); });
}

}  // namespace engine
