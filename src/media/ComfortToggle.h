#pragma once
// A switch of the settings card for one comfort setting (`key`, ReducedMotionControl or
// ColourBlindControl): its check mark (`check`) shows the saved value whenever the card is shown,
// and a tap on its button (operation "Toggle") flips the value and saves it.

#include "platform/Behaviour.h"
#include "platform/Handle.h"

#include <string>

namespace qf {

class SceneObject;

class ComfortToggle : public Behaviour {
public:
    std::string key;
    Ref<SceneObject> check;

    bool IsOn() const;
    void Toggle();

    void ApplySettings(const Settings& settings) override;
    void OnEnabled() override;

private:
    void ShowValue();
};

} // namespace qf
