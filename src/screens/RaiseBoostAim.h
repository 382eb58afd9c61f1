#pragma once
// While a booster that waits for the board is armed (the bomb, the colour changer, the free swap),
// shows where it will act: a pulsing frame round the board (the children "Top", "Bottom", "Left"
// and "Right", fitted to the board's cells) and the line `tip` telling what a tap or a swap does.
// Everything is hidden again once the booster is used or disarmed.

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "rules/RaiseBoostType.h"

#include <string>

namespace qf {

class TextLabel;

class RaiseBoostAim : public Behaviour {
public:
    Ref<TextLabel> tip;
    std::string bombTip = "Tap a piece to blast it";
    std::string colourTip = "Tap a piece to recolour around it";
    std::string handTip = "Swap any two pieces";
    // The frame's thickness in world units, and its pulse per second.
    float edgeWidth = 0.32f;
    float pulsesPerSecond = 1.2f;

    // The armed kind shown now (None when nothing is shown).
    RaiseBoostType Shown() const { return shown; }

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
    void OnFrame() override;

private:
    void Show(RaiseBoostType kind);
    void FitToBoard();
    RaiseBoostType shown = RaiseBoostType::None;
    float pulse = 0.0f;
};

} // namespace qf
