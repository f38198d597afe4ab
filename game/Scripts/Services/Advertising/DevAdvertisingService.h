#pragma once
// A development stand-in for advertising: every ad "shows" at once and is logged.
#include "game/Scripts/Services/Advertising/IAdvertisingService.h"

namespace fendrel {

class DevAdvertisingService final : public IAdvertisingService {
public:
    // Never raised: there is nothing to load.
    engine::Event<>& RewardedVideoLoaded() override { return _rewardedVideoLoaded; }
    bool IsRewardedAvailable() const override { return true; }
    void ShowRewardedAd(const std::string& placement, std::function<void(bool)> onRewardedAdClosed) override;
    void ShowInterstitial(const std::string& placement,
                          std::function<void()> onInterstitialAdClosed) override;
    void ShowBanner(std::function<void()> onDisplayed) override;
    void ShowBanner() override;
    void HideBanner() override;
    void SetInterstitialAdsDisplayConditions(
        int32_t delayInSecondsBeforeFirstInterstitialAd, int32_t delayInSecondsBetweenInterstitialAds,
        int32_t maxGamesBetweenInterstitialAds,
        int32_t delayInSecondsBetweenRewardedVideoAndInterstitial) override;

private:
    engine::Event<> _rewardedVideoLoaded;
};

}  // namespace fendrel
