/*
 * Supplies the local player's id, asked of the device on each call, and a fixed table of
 * nicknames. Both methods return references, so callers get no copy of their own unless they make
 * one.
 */
#include "game/Scripts/Constants/UserNames.h"

#include "engine/platform/device/Device.h"

namespace fendrel {

const std::string& UserNames::OwnerId() {
    return engine::Device::Id();
}

const std::array<std::string_view, 99>& UserNames::BotNames() {
    // Static storage keeps the returned reference valid after the call, and the views point at
    // string literals, which live for the whole run. The size is spelled here and in the header's
    // return type, and both must agree. Valid indices are 0 to 98; a shorter list would still
    // compile and leave empty views at the end.
    static constexpr std::array<std::string_view, 99> names = {
        "Kiteer7",  "Crowix75", "Boltix12",  "Novao12",   "Rooko73",  "Dasher",    "Sky",       "Moth",
        "Boltix",   "Jeto16",   "Skyy",      "Wrener74",  "Vexer71",  "Zed",       "Tusker69",  "Novay59",
        "Lynxy24",  "Zeder39",  "Quillo",    "Blazeo10",  "Dashix97", "Kiteer",    "Nova",      "Crowix",
        "Glidey45", "Tusko",    "Onyx",      "Irono",     "Crow",     "Jetix",     "Embero50",  "Glidey60",
        "Lynxer",   "Pike37",   "Echoer64",  "Crower71",  "Ironer",   "Flintix54", "Lynxo",     "Echo30",
        "Wrener76", "Fangy19",  "Novaix73",  "Quillix",   "Blaze88",  "Driftix52", "Moth52",    "Bolter27",
        "Onyxer77", "Bolt20",   "Rook",      "Tusk27",    "Tusko33",  "Lynxix16",  "Dasho",     "Onyxo11",
        "Echo",     "Blazey89", "Fangix68",  "Haze",      "Jet",      "Ironix22",  "Cloudix29", "Tusker",
        "Embero",   "Hawker",   "Lynx",      "Drifty25",  "Zedix",    "Onyxy",     "Lynx30",    "Pikeer62",
        "Tuskix",   "Pikey",    "Drifter23", "Novay93",   "Motho11",  "Blazeer17", "Aceer",     "Onyxer",
        "Echo93",   "Vex",      "Hazeer25",  "Emberer28", "Jetix76",  "Kitey",     "Emberer95", "Emberix65",
        "Echoix66", "Aceo",     "Tusk",      "Echoer80",  "Blaze",    "Kiteix",    "Pike",      "Bolter6",
        "Cloud",    "Haze79",   "Zedy69",
    };
    return names;
}

}  // namespace fendrel
