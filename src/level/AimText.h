#pragma once
// A text refreshed every frame from a bound function (a target widget's missing count). Owned by its
// object; the function is the binder's and must not outlive what it captures.

#include "platform/Behaviour.h"
#include "platform/Handle.h"

#include <functional>
#include <string>

namespace qf {

class TextLabel;

class AimText : public Behaviour {
public:
    std::function<std::string()> TextUpdate_GtC;
    Ref<TextLabel> textObject_GtC;

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
    void OnFrame() override;
};

} // namespace qf
