#pragma once

namespace fendrel {

// The player's consent settings.
class IGDPRService {
public:
    virtual ~IGDPRService() = default;
    virtual void ShowGDPRSettings() = 0;
};

}  // namespace fendrel
