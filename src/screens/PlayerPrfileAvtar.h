#pragma once
// A profile picture widget: hidden until ShowPicture puts the player's picture into it.

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace qf {

class Image;

class PlayerPrfileAvtar : public Behaviour {
public:
    Ref<Image> image;

    void ShowPicture();
    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
};

} // namespace qf
