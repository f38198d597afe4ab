#pragma once
#include "game/Scripts/Services/GDPR/IGDPRService.h"

namespace fendrel {

// A development stand-in for the consent settings: it only logs.
class DevGDPRService final : public IGDPRService {
public:
    void ShowGDPRSettings() override;
};

}  // namespace fendrel
