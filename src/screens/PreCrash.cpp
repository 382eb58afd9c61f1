/*
 * Fills the continue offer each time it is enabled: it copies the level's price into FailedCost
 * and onto the buy button, makes that button pressable again and sets two pairs of check marks.
 * Everything is read from the live Level_Director; when there is none, the offer keeps whatever it
 * showed before.
 */
#include "screens/PreCrash.h"

#include "level/Level_Director.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

#include <string>

namespace qf {

namespace {

constexpr const char* kMarks = "Banner_Quillfen/QuillfenTargetsBlogs/";

bool TargetMet(const Level_Director& director) {
    // The ingredient and chunk aims are tested as amounts left, so zero or below is met; an aim
    // without a case here is not met.
    switch (director.aim) {
    case Aim::SCORE:
        return Level_Director::resultScore >= director.levelStar1;
    case Aim::RECEIVEVEGETABLES:
    case Aim::INGREDIENT:
        return director.aimIngrediantCount[0] <= 0 && director.aimIngrediantCount[1] <= 0;
    case Aim::CHUNKS:
        return director.aimChunks <= 0;
    }
    return false;
}

} // namespace

void PreCrash::OnEnabled() {
    Level_Director* director = Level_Director::thisScriptAccess.Get();
    if (director == nullptr) {
        return;
    }
    FailedCost = director->crashedFetch;
    if (SceneObject* button = Object().Find(kBuyButton)) {
        // The price charged is the one the player reads.
        if (SceneObject* price = button->Find("Price")) {
            if (auto* label = price->GetComponent<TextLabel>()) {
                label->text = std::to_string(FailedCost);
            }
        }
        // A continue bought at the last opening left the button pressed; each offer is a new one.
        if (auto* pressable = button->GetComponent<Button>()) {
            pressable->interactable = true;
        }
    }
    PlanAimTarget();
}

void PreCrash::PlanAimTarget() {
    Level_Director* director = Level_Director::thisScriptAccess.Get();
    if (director == nullptr) {
        return;
    }
    // For a score aim both marks run the same test and so agree.
    SetMark(1, TargetMet(*director));
    SetMark(2, Level_Director::resultScore >= director->levelStar1);
}

void PreCrash::SetMark(int n, bool met) {
    std::string base = std::string(kMarks) + "QuillfenTarget";
    // Each mark is a pair of children with opposite states: n = 1 and met shows
    // "QuillfenTargetCheck1" and hides "QuillfenTargetUnCheck1".
    if (SceneObject* check = Object().Find(base + "Check" + std::to_string(n))) {
        check->SetActive(met);
    }
    if (SceneObject* uncheck = Object().Find(base + "UnCheck" + std::to_string(n))) {
        uncheck->SetActive(!met);
    }
}

} // namespace qf
