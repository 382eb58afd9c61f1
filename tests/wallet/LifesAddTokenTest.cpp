/*
 * Checks how lives come back with time, in steps through TimeTokenCount while the game runs and in
 * one go through ScanCompletedTime after time away. The lives, the countdown and the exit moment
 * are static values of BeginScript, shared by the player state and the label. A test therefore
 * seeds the store first, starts the player state, then creates the label. Loops over cases destroy
 * both objects and clear the static values before the next case, as these outlive the objects.
 */
#include "wallet/LifesAddToken.h"

#include "WalletFixture.h"
#include "platform/Log.h"

#include <limits>

namespace qf {
namespace {

class LifeCountdownTest : public WalletTest {
protected:
    // A player who left `awaySeconds` ago with these lives and this much countdown left.
    void LeftAgo(int lives, float countdown, std::int64_t awaySeconds) {
        SeedLaunched(lives, 20);
        store.SetFloat("Quillfen_ResetLifeTimer", countdown);
        // Stamped before the clock moves, so awaySeconds becomes the gap the catch-up sees; a
        // negative value puts the exit ahead of the clock.
        store.SetString("GameExitDateAndTime", clock.Now().ToText());
        ASSERT_TRUE(store.Save());
        clock.Advance(awaySeconds);
        state = StartPlayerState();
        label = world.Instantiate("templates/LifeTimerLabel")->GetComponent<LifesAddToken>();
    }
    const std::string& LabelText() const { return label->text->text; }

    BeginScript* state = nullptr;
    LifesAddToken* label = nullptr;
};

struct CatchUpCase {
    int lives;
    float countdown;
    std::int64_t away;
    int expectedLives;
    float expectedCountdown;
    bool expectedRunning;
};

TEST_F(LifeCountdownTest, CatchUpCreditsTheTimeAwayAtMostOneLifeUnlessAllAreDue) {
    // With 2 of 5 lives, more than 3 x 960 = 2880 seconds restore all. 1000 seconds outlast the
    // 300 left but not the 2880, so one life comes back and the other 700 seconds are dropped.
    const CatchUpCase cases[] = {
        {2, 300.0f, 1000, 3, 960.0f, true}, // 1000 <= 960 x 3: one life, a full period again
        {2, 300.0f, 3000, 5, 0.0f, false},  // more than the whole deficit: every life back
        {4, 0.0f, 961, 5, 0.0f, false},     // 961 > 960 x 1
        {4, 500.0f, 400, 4, 100.0f, true},  // the countdown goes on from 100 s
        {3, 0.0f, 0, 3, 960.0f, true},      // no time away starts a full period
    };
    for (const CatchUpCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.lives << " lives, " << c.countdown << " s left, " << c.away << " s away");
        LeftAgo(c.lives, c.countdown, c.away);
        EXPECT_FLOAT_EQ(label->fullTimeForResetLife, 960.0f);
        EXPECT_EQ(label->ScanCompletedTime(), c.expectedRunning);
        EXPECT_EQ(BeginScript::Lifes, c.expectedLives);
        EXPECT_FLOAT_EQ(BeginScript::rectified, c.expectedCountdown);
        // Read from the reopened file, so the credited lives must already be saved.
        EXPECT_EQ(Reopened().GetInt("Quillfen_Lifes"), c.expectedLives);
        world.Destroy(&state->Object());
        world.Destroy(&label->Object());
        world.FlushDestroyed();
        BeginScript::ClearSharedValues();
    }
}

TEST_F(LifeCountdownTest, OneStepAddsOneLifeWhateverTheTickAndNoneAtTheCap) {
    LeftAgo(1, 100.0f, 0);
    // The tick overshoots the 100 seconds left by 4900, which are not carried into the next
    // period.
    label->TimeTokenCount(5000.0f);
    EXPECT_EQ(BeginScript::Lifes, 2);
    EXPECT_FLOAT_EQ(BeginScript::rectified, 960.0f);

    label->TimeTokenCount(959.5f); // 0.5 s left: "one second or less" already counts
    EXPECT_EQ(BeginScript::Lifes, 3);

    state->RestoreLifes();
    // At the cap the tick is still subtracted, 960 - 1000 = -40, but no life is added and no
    // period starts.
    label->TimeTokenCount(1000.0f);
    EXPECT_EQ(BeginScript::Lifes, 5);
    EXPECT_FLOAT_EQ(BeginScript::rectified, -40.0f);
    state->InvestLife(1);
    // Going on from -40 would give the spent life back at once.
    label->TimeTokenCount(10.0f); // after a spent life the countdown starts from a full period
    EXPECT_FLOAT_EQ(BeginScript::rectified, 950.0f);
}

TEST_F(LifeCountdownTest, LabelShowsFullAtTheCapAndTheTimeLeftBelowIt) {
    LeftAgo(5, 0.0f, 0);
    frontEnd.Step();
    EXPECT_EQ(LabelText(), "   Full");
    EXPECT_FALSE(label->startTimer);

    state->InvestLife(1);
    frontEnd.Step();
    EXPECT_TRUE(label->startTimer);
    // One frame has come off the 960 seconds and the fraction is dropped, so 16:00 is not shown.
    EXPECT_EQ(LabelText(), "15:59");
    frontEnd.RunFor(2.0);
    EXPECT_EQ(LabelText(), "15:57");
}

TEST_F(LifeCountdownTest, ASavedCountdownOutsideOnePeriodStartsAFreshOneAndLivesStillComeBack) {
    const float cases[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -5.0f, 1e30f, 960.5f};
    for (float saved : cases) {
        SCOPED_TRACE(saved);
        // Captured before LeftAgo because the saved countdown is checked while the objects start.
        LogCapture log;
        LeftAgo(3, saved, 0);
        EXPECT_FLOAT_EQ(BeginScript::rectified, 960.0f);
        EXPECT_EQ(log.Count("Saved life countdown "), 1);
        EXPECT_EQ(log.Count("is outside 0 to 960 seconds; a fresh refill period starts"), 1);
        frontEnd.Step();
        EXPECT_EQ(LabelText(), "15:59");
        label->TimeTokenCount(960.0f);
        EXPECT_EQ(BeginScript::Lifes, 4);
        world.Destroy(&state->Object());
        world.Destroy(&label->Object());
        world.FlushDestroyed();
        BeginScript::ClearSharedValues();
    }
    // Within the period the saved countdown is kept as it was, without a word.
    LogCapture log;
    // The upper bound is inclusive.
    LeftAgo(3, 960.0f, 0);
    EXPECT_FLOAT_EQ(BeginScript::rectified, 960.0f);
    EXPECT_EQ(log.Count("Saved life countdown"), 0);
}

TEST_F(LifeCountdownTest, CountdownTexts) {
    // Fractions are cut, not rounded; rounding would show 60:00.
    EXPECT_EQ(LifesAddToken::CountdownText(3599.5f, false), "59:59");
    EXPECT_EQ(LifesAddToken::CountdownText(3725.0f, false), "62:05"); // minutes run past 59
    EXPECT_EQ(LifesAddToken::CountdownText(3725.0f, true), "01:02:05");
    EXPECT_EQ(LifesAddToken::CountdownText(9.99f, false), "00:09");
    // Values no countdown reaches still give a label, never a cast out of range.
    EXPECT_EQ(LifesAddToken::CountdownText(std::numeric_limits<float>::quiet_NaN(), false), "00:00");
    // The value is capped at 8640000 seconds, which are 2400 hours.
    EXPECT_EQ(LifesAddToken::CountdownText(1e30f, true), "2400:00:00");
}

TEST_F(LifeCountdownTest, HoursAppearWhenThePeriodHasAnHoursPart) {
    // LeftAgo starts the shipped template, so this test seeds the store and starts its own with a
    // period of 3600 + 120 + 6 = 3726 seconds.
    SeedLaunched(2, 20);
    StartPlayerState(R"({"name": "PlayerState", "components": [{"type": "BeginScript",
        "TotalTimeForRestLifeHours": 1, "TotalTimeForRestLifeMinute": 2, "TotalTimeForRestLifeSecond": 6}]})");
    label = world.Instantiate("templates/LifeTimerLabel")->GetComponent<LifesAddToken>();
    EXPECT_FLOAT_EQ(label->fullTimeForResetLife, 3726.0f);
    frontEnd.Step();
    EXPECT_EQ(LabelText(), "01:02:05");
}

TEST_F(LifeCountdownTest, APauseIsCaughtUpOnTheFirstFrameAfterResuming) {
    LeftAgo(3, 0.0f, 0);
    frontEnd.Step();
    ASSERT_TRUE(label->startTimer);
    world.ApplicationPaused(true);
    EXPECT_EQ(BeginScript::DateOfExit, clock.Now().ToText());
    clock.Advance(1200);
    world.ApplicationPaused(false);
    // Resuming clears the flag, and the next frame does the catch-up. The 1200 seconds exceed the
    // countdown of about 960 but not the 1920 for both missing lives, so one is credited.
    EXPECT_FALSE(label->startTimer);
    frontEnd.Step();
    EXPECT_TRUE(label->startTimer);
    EXPECT_EQ(BeginScript::Lifes, 4);
    EXPECT_EQ(Reopened().GetInt("Quillfen_Lifes"), 4);
}

TEST_F(LifeCountdownTest, AnEmptyZeroOrUnreadableMomentCreditsNoTime) {
    const std::string moments[] = {"", DateTime::Zero().ToText(), "10/03/2026 8:00 AM"};
    for (const std::string& moment : moments) {
        SCOPED_TRACE(moment);
        LeftAgo(2, 300.0f, 0);
        BeginScript::DateOfExit = moment;
        LogCapture log;
        EXPECT_TRUE(label->ScanCompletedTime());
        EXPECT_EQ(BeginScript::Lifes, 2);
        EXPECT_FLOAT_EQ(BeginScript::rectified, 300.0f);
        EXPECT_EQ(BeginScript::DateOfExit, clock.Now().ToText());
        // Empty and zero mean that no exit was recorded, so just the third text is worth a log
        // line.
        bool unreadable = moment.size() > 0 && moment != DateTime::Zero().ToText();
        EXPECT_EQ(log.Lines().size(), unreadable ? 1u : 0u);
        world.Destroy(&state->Object());
        world.Destroy(&label->Object());
        world.FlushDestroyed();
        BeginScript::ClearSharedValues();
    }
}

TEST_F(LifeCountdownTest, AClockSetBackLengthensTheCountdown) {
    // The exit lies 100 seconds ahead, so the time away is -100 and 300 - (-100) = 400.
    LeftAgo(2, 300.0f, -100);
    EXPECT_TRUE(label->ScanCompletedTime());
    EXPECT_FLOAT_EQ(BeginScript::rectified, 400.0f);
}

} // namespace
} // namespace qf
