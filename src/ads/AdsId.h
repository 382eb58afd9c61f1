#pragma once
// The ad-id document: the ad units to use and the privacy-policy address, downloaded at start. It is
// outside input, so the reader takes only a JSON object of bounded size and depth; a member of
// another name is ignored, and a known member that is not a short printable string stays empty.

#include <optional>
#include <string>
#include <string_view>

namespace qf {

struct AdsId {
    std::string App_Open;
    std::string Banner;
    std::string Interstitial;
    std::string Native;
    std::string Privacy_Policy;
    std::string Rewarded;
    std::string Rewarded_Interstitial;
};

struct AdsIdLimits {
    static constexpr std::size_t kMostBytes = 64 * 1024;
    static constexpr int kMostDepth = 16;
    static constexpr std::size_t kMostValueLength = 2048;
};

// The document in `text`, or nothing when it is not a JSON object within the limits; `why` then
// says what was wrong, in one line.
std::optional<AdsId> ReadAdsId(std::string_view text, std::string* why = nullptr);

} // namespace qf
