#pragma once
// The rewarded-advert groups and the lengths of their limit periods. The group names are also the
// saved keys under which each group's count (or the moment its limit was reached) is kept.

#include <array>
#include <string_view>

namespace qf {

enum class ReawardedAdsGroup { GetLifes = 0, GetGems = 1, GetGoOn = 2 };

inline constexpr int kReawardedAdsGroupCount = 3;

inline constexpr std::array<std::string_view, kReawardedAdsGroupCount> kReawardedAdsGroupNames{
    "GetLifes", "GetGems", "GetGoOn"};

// The saved key of a group: its value name.
inline constexpr std::string_view ReawardedAdsGroupName(ReawardedAdsGroup group) {
    return kReawardedAdsGroupNames[static_cast<std::size_t>(group)];
}

enum class RewardedAdsTime { Day = 0, Hour = 1, Minute = 2 };

} // namespace qf
