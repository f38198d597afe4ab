#include "game/Scripts/Game/StatSystem/StatId.h"

#include <string>

namespace fendrel {

const char* StatIdName(StatId id) {
    for (const auto& [name, value] : EngineEnumNames(static_cast<StatId*>(nullptr)).values) {
        if (value == static_cast<int64_t>(id)) {
            return name;
        }
    }
    // C# prints an unnamed enum value as its number; keep one buffer per thread for that text.
    thread_local std::string number;
    number = std::to_string(static_cast<int32_t>(id));
    return number.c_str();
}

}  // namespace fendrel
