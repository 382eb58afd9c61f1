#pragma once
// The title screen's loading bar: fills by 0.01 on every fixed tick and loads the play scene on the
// tick it becomes full. `fillImage`, when set, draws the value as its fill.

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace qf {

class Image;
class Slider;

class FillUpSlider : public Behaviour {
public:
    static constexpr float kStep = 0.01f;
    static constexpr const char* kPlayScene = "Quillfen_PlayScene";

    Ref<Slider> loadingObject;
    Ref<Image> fillImage;

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
    void OnFixedTick() override;

private:
    bool loadRequested = false;
};

} // namespace qf
