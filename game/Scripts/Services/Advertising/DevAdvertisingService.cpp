/*
 * Answers each advertising request on the spot with a log line and, where one was given, the
 * callback, so the calling flow goes on without a real ad. Callbacks run before the Show call
 * returns, so callers must have their own state ready beforehand.
 */
#include "game/Scripts/Services/Advertising/DevAdvertisingService.h"

#include "engine/core/Log.h"

namespace fendrel {

void DevAdvertisingService::ShowRewardedAd(const std::string& placement,
                                           std::function<void(bool)> onRewardedAdClosed) {
    engine::Log::Info("Show Rewarded: {}", placement);
    // Calling an empty std::function would throw, so a caller may pass none.
    if (onRewardedAdClosed) {
        // The result is always true, so a caller's handling of false is not exercised with this
        // service.
        onRewardedAdClosed(true);
    }
}

void DevAdvertisingService::ShowInterstitial(const std::string& placement,
                                             std::function<void()> onInterstitialAdClosed) {
    engine::Log::Info("Show Interstitial: {}", placement);
    if (onInterstitialAdClosed) {
        onInterstitialAdClosed();
    }
}

void DevAdvertisingService::ShowBanner(std::function<void()> onDisplayed) {
    engine::Log::Info("Show Banner");
    if (onDisplayed) {
        onDisplayed();
    }
}

void DevAdvertisingService::ShowBanner() {
    engine::Log::Info("Show Banner");
}

void DevAdvertisingService::HideBanner() {
    engine::Log::Info("Hide Banner");
}

// The four values are only logged; they do not hold back ShowInterstitial.
void DevAdvertisingService::SetInterstitialAdsDisplayConditions(int32_t a, int32_t b, int32_t c, int32_t d) {
    engine::Log::Info("Ads setted to: {0}/{1}/{2}/{3}", a, b, c, d);
}

}  // namespace fendrel
