#pragma once
// The picture of the reward on the reward popup: one of its pictures shown in its picture widget.

#include "platform/Behaviour.h"
#include "platform/Handle.h"

#include <string>
#include <vector>

namespace qf {

class Image;

class WinningRewardIcon : public Behaviour {
public:
    // Index 0 the gems reward, index 1 the lives reward.
    std::vector<std::string> Sprite;
    Ref<Image> idol;

    // Shows picture `i` in `idol`; an index without a picture changes nothing.
    void SetIconSprite_GRIC(int i);

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
};

} // namespace qf
