/*
 * Keeps a page index within the bounds of the sprite list and repaints the popup from it. The two
 * turning methods only step `i`; PlanTutorialImage then clamps it and fills the picture, the
 * labels and the counter. Enabling the popup repaints the page last shown, since `i` is not reset.
 */
#include "tutorials/LessonTutorialImageHelper.h"

#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <algorithm>

namespace qf {

namespace {

void SetLabel(const Ref<SceneObject>& object, const std::string& text) {
    if (SceneObject* host = object.Get()) {
        if (TextLabel* label = host->GetComponent<TextLabel>()) {
            label->text = text;
        }
    }
}

} // namespace

void LessonTutorialImageHelper::ApplySettings(const Settings& settings) {
    settings.Read("tutorialSprites", tutorialSprites);
    settings.Read("pageWidths", pageWidths);
    settings.Read("pageHeights", pageHeights);
    settings.Read("pageTexts", pageTexts);
    settings.ReadObject("hostImage", hostImage);
    settings.Read("pageNotes", pageNotes);
    settings.ReadObject("hostText", hostText);
    settings.ReadObject("hostNote", hostNote);
    settings.ReadObject("pageCounter", pageCounter);
}

void LessonTutorialImageHelper::OnEnabled() {
    PlanTutorialImage();
}

void LessonTutorialImageHelper::NextTutorialImage() {
    ++i;
    PlanTutorialImage();
}

void LessonTutorialImageHelper::PreviousTutorialImage() {
    --i;
    PlanTutorialImage();
}

void LessonTutorialImageHelper::PlanTutorialImage() {
    const int last = static_cast<int>(tutorialSprites.size()) - 1;
    // A turn past either end is undone here: with six pages, a step from 5 to 6 comes back to 5.
    // An empty list makes `last` -1, and std::max keeps the upper bound from falling below the
    // lower one, which std::clamp does not allow.
    i = std::clamp(i, 0, std::max(last, 0));
    if (last < 0) {
        return;
    }
    const auto page = static_cast<std::size_t>(i);
    if (SceneObject* host = hostImage.Get()) {
        if (Image* picture = host->GetComponent<Image>()) {
            picture->picture = tutorialSprites[page];
            if (page < pageWidths.size() && page < pageHeights.size()) {
                picture->size = {pageWidths[page], pageHeights[page]};
            }
        }
    }
    // A page with no entry here leaves the label's current text in place.
    if (page < pageTexts.size()) {
        SetLabel(hostText, pageTexts[page]);
    }
    if (page < pageNotes.size()) {
        SetLabel(hostNote, pageNotes[page]);
    }
    SetLabel(pageCounter, std::to_string(i + 1) + " / " + std::to_string(last + 1));
    GetWorld().RequestRedraw();
}

} // namespace qf
