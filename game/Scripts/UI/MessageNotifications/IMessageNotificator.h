#pragma once
#include <string_view>

namespace fendrel {

// One-line toasts that rise in, stay for a while and fade out, on real time.
class IMessageNotificator {
public:
    virtual ~IMessageNotificator() = default;
    // A toast still showing is cut short by the new one.
    virtual void ShowNotification(std::string_view text, float displayDuration) = 0;
};

}  // namespace fendrel
