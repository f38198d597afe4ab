/*
 * Writes one log line per call and opens no settings screen.
 */
#include "game/Scripts/Services/GDPR/DevGDPRService.h"

#include "engine/core/Log.h"

namespace fendrel {

void DevGDPRService::ShowGDPRSettings() {
    engine::Log::Info("Show GDPR Settings");
}

}  // namespace fendrel
