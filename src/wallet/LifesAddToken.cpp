/*
 * Runs the life refill countdown and prints it on the label of the same object. The seconds left,
 * the lives and the exit moment are static values of BeginScript, so several labels work on one
 * state. A label first settles the time since DateOfExit in ScanCompletedTime; after that OnFrame
 * takes the frame time off in TimeTokenCount, with FirstToCountThisFrame letting one label per
 * frame do so. Clearing startTimer, as on enabling or resuming, brings the catch-up back.
 */
#include "wallet/LifesAddToken.h"

#include "platform/CalendarClock.h"
#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "wallet/BeginScript.h"
#include "wallet/DateTimeManager.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace qf {

void LifesAddToken::OnCreated() {
    text = Object().GetComponent<TextLabel>();
    TakeRefillPeriod();
}

void LifesAddToken::OnFirstFrame() {
    // The label may be built before the player state; its period is taken as soon as there is one.
    if (!periodTaken) {
        TakeRefillPeriod();
    }
}

// Without a player state the default period stays and periodTaken remains false, which makes
// OnFirstFrame try once more.
void LifesAddToken::TakeRefillPeriod() {
    if (BeginScript::beginInstance) {
        fullTimeForResetLife = BeginScript::beginInstance->RefillSeconds();
        periodTaken = true;
    }
}

void LifesAddToken::OnEnabled() {
    startTimer = false;
}

void LifesAddToken::OnApplicationPaused(bool paused) {
    if (paused) {
        BeginScript::DateOfExit = DateTimeManager::NowText();
    } else {
        // The next frame below the cap then credits the time away, counted from the moment stamped
        // on pausing.
        startTimer = false;
    }
}

void LifesAddToken::OnApplicationQuit() {
    BeginScript::DateOfExit = DateTimeManager::NowText();
}

void LifesAddToken::ResetTimer() {
    BeginScript::rectified = fullTimeForResetLife;
}

bool LifesAddToken::ScanCompletedTime() {
    BeginScript* state = BeginScript::beginInstance.Get();
    if (state == nullptr) {
        return false;
    }
    DateTime now = CalendarClock::Current().Now();
    std::string& exit = BeginScript::DateOfExit;
    // No saved moment means no time away: now is stored and read back, so next to nothing is
    // credited.
    if (exit.empty() || exit == DateTime::Zero().ToText()) {
        exit = now.ToText();
    }
    std::optional<DateTime> left = DateTime::Parse(exit);
    if (!left) {
        // An unreadable text credits nothing; now takes its place so it is not read (and logged) again.
        left = DateTimeManager::ReadSavedOrNow(exit);
        exit = left->ToText();
    }
    double elapsed = (now - *left).TotalSeconds();
    // A full refill takes the period times the missing lives: at 900 seconds, with 3 of 5 lives,
    // 1801 seconds away exceed the 1800 needed and refill all.
    if (elapsed > static_cast<double>(fullTimeForResetLife) * (state->CapOfLife - BeginScript::Lifes)) {
        state->RestoreLifes();
        BeginScript::rectified = 0.0f;
        return false;
    }
    TimeTokenCount(static_cast<float>(elapsed));
    return true;
}

void LifesAddToken::TimeTokenCount(float tick) {
    BeginScript* state = BeginScript::beginInstance.Get();
    if (state == nullptr) {
        return;
    }
    // Zero marks a countdown not yet begun, as ScanCompletedTime leaves it after a full refill; it
    // starts from a whole period.
    if (BeginScript::rectified <= 0.0f) {
        BeginScript::rectified = fullTimeForResetLife;
    }
    BeginScript::rectified -= tick;
    // At the cap no life is added; the countdown runs down to zero and the check above starts it
    // again.
    if (BeginScript::rectified <= 1.0f && BeginScript::Lifes < state->CapOfLife) {
        state->IncreaseLife(1);
        BeginScript::rectified = fullTimeForResetLife;
    }
}

// Each part is rounded down after the larger ones are taken off: 3725.9 seconds give "01:02:05"
// with hours and "62:05" without.
std::string LifesAddToken::CountdownText(float secondsLeft, bool withHours) {
    double r = secondsLeft;
    char buffer[64];
    if (withHours) {
        double h = std::floor(r / 3600.0);
        double m = std::floor((r - 3600.0 * h) / 60.0);
        double s = std::floor(r - 3600.0 * h - 60.0 * m);
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(h), static_cast<int>(m),
                      static_cast<int>(s));
    } else {
        double m = std::floor(r / 60.0);
        double s = std::floor(r - 60.0 * m);
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(m), static_cast<int>(s));
    }
    return buffer;
}

bool LifesAddToken::FirstToCountThisFrame() {
    BeginScript* state = BeginScript::beginInstance.Get();
    const std::uint64_t frame = Time().frameCount;
    // A true answer also claims the frame, so ask only when about to count.
    if (state == nullptr || state->countdownFrame == frame) {
        return false;
    }
    state->countdownFrame = frame;
    return true;
}

void LifesAddToken::OnFrame() {
    BeginScript* state = BeginScript::beginInstance.Get();
    if (state == nullptr) {
        return;
    }
    const float frameTime = Time().deltaTime;
    if (startTimer) {
        if (FirstToCountThisFrame()) {
            TimeTokenCount(frameTime);
        }
    } else if (BeginScript::Lifes < state->CapOfLife && ScanCompletedTime()) {
        startTimer = true;
        if (FirstToCountThisFrame()) {
            TimeTokenCount(frameTime);
        }
    }
    if (startTimer && BeginScript::Lifes < state->CapOfLife) {
        // The time up to now is counted here frame by frame; a label opened meanwhile (the life
        // store over the map) catches up from this moment instead of crediting the same time again.
        BeginScript::DateOfExit = DateTimeManager::NowText();
    }

    // Counting comes before this check, so a missing label does not stop the lives.
    TextLabel* label = text.Get();
    if (label == nullptr || !label->Object().ActiveInHierarchy()) {
        return;
    }
    if (BeginScript::Lifes >= state->CapOfLife) {
        label->text = kFullText;
        return;
    }
    label->text = CountdownText(BeginScript::rectified, state->TotalTimeForRestLifeHours > 0.0f);
}

} // namespace qf
