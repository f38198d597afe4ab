/*
 * Finds a rarity's text by searching the enum's name table.
 */
#include "game/Scripts/Game/LootSystem/Rarity.h"

#include <string>

namespace fendrel {

const char* RarityName(Rarity rarity) {
    for (const auto& [name, value] : EngineEnumNames(static_cast<Rarity*>(nullptr)).values) {
        if (value == static_cast<int64_t>(rarity)) {
            return name;
        }
    }
    // One buffer per thread: the returned text lasts until that thread's next off-scale call.
    thread_local std::string number;
    number = std::to_string(static_cast<int32_t>(rarity));
    return number.c_str();
}

}  // namespace fendrel
