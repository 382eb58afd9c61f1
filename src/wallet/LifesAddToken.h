#pragma once
// The life countdown on a text label: advances BeginScript's shared countdown every frame, catches up
// with the time spent away, adds the lives and shows the time left. Labels share the one countdown;
// each needs the player state (BeginScript::beginInstance) for the cap and the refill period.

#include "platform/Behaviour.h"
#include "platform/Handle.h"

#include <string>

namespace qf {

class TextLabel;

class LifesAddToken : public Behaviour {
public:
    // What the label reads while the lives are at the cap.
    static constexpr const char* kFullText = "   Full";

    Ref<TextLabel> text;
    float fullTimeForResetLife = 900.0f; // replaced by the player state's refill period when created
    bool startTimer = false;

    // Credits the time since BeginScript::DateOfExit: false when that refilled every life at once,
    // true when it left the countdown running.
    bool ScanCompletedTime();
    // Advances the countdown by `tick` seconds; adds at most one life per call.
    void TimeTokenCount(float tick);
    void ResetTimer();

    // The countdown as the label shows it: "mm:ss" (minutes may pass 59) or, with hours, "hh:mm:ss".
    static std::string CountdownText(float secondsLeft, bool withHours);

    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnApplicationPaused(bool paused) override;
    void OnApplicationQuit() override;

private:
    void TakeRefillPeriod();
    // Whether this label is the first to count the shared countdown in this frame: with the map's
    // label and the life store's both on screen, the time would otherwise be counted twice.
    bool FirstToCountThisFrame();
    bool periodTaken = false;
};

} // namespace qf
