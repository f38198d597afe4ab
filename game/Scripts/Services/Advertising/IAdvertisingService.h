/*
 * Sets the contract between game code and an advertising backend: callers name a placement, and
 * the outcome comes back through a callback instead of a return value. Implementations decide when
 * the callback runs, so callers should not count on it coming before or after the call returns.
 */
#pragma once
#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <string>

namespace fendrel {

// Rewarded videos, interstitials and banners of the publisher's advertising.
class IAdvertisingService {
public:
    virtual ~IAdvertisingService() = default;
    virtual engine::Event<>& RewardedVideoLoaded() = 0;
    virtual bool IsRewardedAvailable() const = 0;
    virtual void ShowRewardedAd(const std::string& placement,
                                std::function<void(bool)> onRewardedAdClosed) = 0;
    virtual void ShowInterstitial(const std::string& placement,
                                  std::function<void()> onInterstitialAdClosed) = 0;
    virtual void ShowBanner(std::function<void()> onDisplayed) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // The first, second and fourth values are in seconds and the third counts games; all are
    // int32_t, so swapped arguments still compile.
    virtual void SetInterstitialAdsDisplayConditions(
        int32_t delayInSecondsBeforeFirstInterstitialAd, int32_t delayInSecondsBetweenInterstitialAds,
        int32_t maxGamesBetweenInterstitialAds,
        int32_t delayInSecondsBetweenRewardedVideoAndInterstitial) = 0;
};

}  // namespace fendrel
