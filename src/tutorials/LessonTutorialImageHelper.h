#pragma once
// The picture tutorial's pager: shows one page at a time in the popup's picture and turns forward or
// back, stopping at the first and the last page.

#include "platform/Behaviour.h"
#include "platform/Handle.h"

#include <string>
#include <vector>

namespace qf {

class SceneObject;

class LessonTutorialImageHelper : public Behaviour {
public:
    std::vector<std::string> tutorialSprites;
    // Each page's size in the popup, one entry a page; a page without one keeps the picture's size.
    std::vector<float> pageWidths;
    std::vector<float> pageHeights;
    // The caption under each page and the line under it, one each a page.
    std::vector<std::string> pageTexts;
    std::vector<std::string> pageNotes;
    Ref<SceneObject> hostImage;
    Ref<SceneObject> hostText;
    Ref<SceneObject> hostNote;
    // Reads "2 / 6" on the second of six pages.
    Ref<SceneObject> pageCounter;
    int i = 0;

    void NextTutorialImage();
    void PreviousTutorialImage();
    void PlanTutorialImage();

    void ApplySettings(const Settings& settings) override;
    void OnEnabled() override;
};

} // namespace qf
