#pragma once
#include <string>

namespace fendrel {

// The A/B test cohort the player belongs to.
class IABTestingService {
public:
    virtual ~IABTestingService() = default;
    virtual std::string GetPlayerCohort() = 0;
};

}  // namespace fendrel
