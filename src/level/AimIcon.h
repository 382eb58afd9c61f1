#pragma once
// One target's widget: the target's icon, what is still missing (or the score to reach), and a check
// mark once the target is done or a cross while the level is lost. Made by AimType from its widget
// template and owned by its object; the record it follows is the level controller's live copy.

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "rules/TargetObject_GTLC.h"

#include <string>
#include <vector>

namespace qf {

class Image;
class SceneObject;
class TextLabel;

class AimIcon : public Behaviour {
public:
    Ref<SceneObject> checkObject_GTIC;
    Ref<Image> imageRenderer_GTIC;
    Ref<TextLabel> textObj_GTIC;
    int count_GTIC = 0;
    // The check mark's pictures: done, then failed.
    std::vector<std::string> checkUncheck_GTIC{"ui_check", "ui_cross"};

    void SetTarget_GTIC(const TargetObject_GTLC& record);
    // The live record whose icon this widget shows: the first one in the controller's `aimObject`,
    // looked up once. Valid for the current step; nullptr when there is none.
    TargetObject_GTLC* aim();
    // What is still missing, as decimal text; empty when there is no record.
    std::string ObtainCount();

    void PlanScan();
    void PlanCreshed();
    void PlanContinue();

    void ApplySettings(const Settings& settings) override;
    void OnFrame() override;

private:
    void ShowMark(std::size_t picture);
    int aimIndex = -1;
};

} // namespace qf
