// The rewarded-ad limit: each answer of "not reached" counts one showing, the last allowed one stamps
// the moment, and the group opens again once its period has passed.

#include "platform/PrefStore.h"
#include "wallet/WalletFixture.h"

namespace qf {
namespace {

class RewardedLimitTest : public WalletTest {
protected:
    BeginScript* StartWithLimit(int limit, RewardedAdsTime period) {
        SeedLaunched(3, 10);
        BeginScript* state = StartPlayerState();
        if (state != nullptr) {
            state->dailyRewardedFrequency = limit;
            state->dailyRewardedFrequencyTime = period;
        }
        return state;
    }
};

TEST_F(RewardedLimitTest, ThreeShowingsADayThenLockedUntilADayHasPassed) {
    BeginScript* state = StartWithLimit(3, RewardedAdsTime::Day);
    ASSERT_NE(state, nullptr);
    for (int shown = 1; shown <= 3; ++shown) {
        EXPECT_FALSE(state->RewardedReachedLimit(ReawardedAdsGroup::GetLifes)) << shown;
        if (shown < 3) {
            EXPECT_EQ(store.GetInt("GetLifes"), shown);
        }
    }
    // The third showing left the moment the limit was reached, saved for the next run.
    EXPECT_EQ(Reopened().GetString("GetLifes"), clock.Now().ToText());
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_TRUE(state->RewardedReachedLimit(ReawardedAdsGroup::GetLifes));
    clock.Advance(23 * 3600);
    EXPECT_TRUE(state->RewardedReachedLimit(ReawardedAdsGroup::GetLifes));
    // The other groups keep their own counts.
    EXPECT_FALSE(state->RewardedReachedLimit(ReawardedAdsGroup::GetGems));
    EXPECT_EQ(store.GetInt("GetGems"), 1);

    clock.Advance(3600);
    EXPECT_FALSE(state->RewardedReachedLimit(ReawardedAdsGroup::GetLifes));
    EXPECT_EQ(store.GetInt("GetLifes"), 1);
    EXPECT_EQ(state->dailyRewardedShown[0], 1);
}

TEST_F(RewardedLimitTest, NoLimitNeverHidesAndWritesNothing) {
    BeginScript* state = StartWithLimit(0, RewardedAdsTime::Day);
    ASSERT_NE(state, nullptr);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(state->RewardedReachedLimit(ReawardedAdsGroup::GetGoOn));
    }
    EXPECT_FALSE(store.HasKey("GetGoOn"));
}

TEST_F(RewardedLimitTest, ACountSavedAtTheLimitByAnEarlierRunStillLocks) {
    BeginScript* state = StartWithLimit(2, RewardedAdsTime::Minute);
    ASSERT_NE(state, nullptr);
    store.SetInt("GetGems", 2);
    EXPECT_TRUE(state->RewardedReachedLimit(ReawardedAdsGroup::GetGems));
    EXPECT_EQ(store.GetInt("GetGems"), 2);
}

} // namespace
} // namespace qf
