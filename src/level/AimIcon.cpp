/*
 * Shows one level target as an icon with a number, and swaps the number for a mark when the target
 * is done or the level is lost. `SetTarget_GTIC` fills the widget once and, except for a score,
 * hooks the label up to `ObtainCount`. From then on `aim` finds the controller's live record by
 * its picture, and `OnFrame` picks what to show from that record and the game state.
 */
#include "level/AimIcon.h"

#include "level/AimText.h"
#include "level/Level_Director.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"

namespace qf {

void AimIcon::ApplySettings(const Settings& settings) {
    settings.ReadObject("checkObject_GTIC", checkObject_GTIC);
    settings.ReadComponent("imageRenderer_GTIC", imageRenderer_GTIC);
    settings.ReadComponent("textObj_GTIC", textObj_GTIC);
    settings.Read("checkUncheck_GTIC", checkUncheck_GTIC);
}

void AimIcon::SetTarget_GTIC(const TargetObject_GTLC& record) {
    if (SceneObject* mark = checkObject_GTIC.Get()) {
        mark->SetActive(false);
    }
    if (Image* image = imageRenderer_GTIC.Get()) {
        image->picture = record.icon_GTLC;
    }
    // Forgets the record found for an earlier target, so the next `aim` call searches again with
    // the new picture.
    aimIndex = -1;
    count_GTIC = record.targetCount_GTLC;
    TextLabel* text = textObj_GTIC.Get();
    if (text == nullptr) {
        return;
    }
    text->text = std::to_string(record.targetCount_GTLC);
    // A score target gets no updater here, so its label keeps the score to reach.
    if (record.type_GTLC == Aim::SCORE) {
        return;
    }
    // An updater already on the label is reused, so setting a target again does not add a second
    // one.
    AimText* updater = text->Object().GetComponent<AimText>();
    if (updater == nullptr) {
        updater = text->Object().AddComponent<AimText>();
    }
    updater->textObject_GtC = text;
    // The callback is stored in the label's component, so it holds a `Ref` and gives empty text
    // once this icon is gone.
    Ref<AimIcon> self(this);
    updater->TextUpdate_GtC = [self] {
        AimIcon* icon = self.Get();
        return icon != nullptr ? icon->ObtainCount() : std::string();
    };
}

// Keeps an index rather than a pointer, because a change to `aimObject` could move its records.
// The index is checked against the size on each call. When no picture matches it stays -1, and the
// next call searches again.
TargetObject_GTLC* AimIcon::aim() {
    Level_Director* director = Level_Director::thisScriptAccess.Get();
    if (director == nullptr) {
        return nullptr;
    }
    std::vector<TargetObject_GTLC>& records = director->aimObject;
    if (aimIndex >= 0 && static_cast<std::size_t>(aimIndex) < records.size()) {
        return &records[static_cast<std::size_t>(aimIndex)];
    }
    const Image* image = imageRenderer_GTIC.Get();
    if (image == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].icon_GTLC == image->picture) {
            aimIndex = static_cast<int>(i);
            return &records[i];
        }
    }
    return nullptr;
}

std::string AimIcon::ObtainCount() {
    const TargetObject_GTLC* record = aim();
    return record != nullptr ? std::to_string(record->GetCount_GTLC()) : std::string();
}

// Picture 0 stands for done and 1 for failed. An index past the list still shows the mark, with
// the picture it had before.
void AimIcon::ShowMark(std::size_t picture) {
    if (SceneObject* mark = checkObject_GTIC.Get()) {
        mark->SetActive(true);
        Sprite* sprite = mark->GetComponent<Sprite>();
        if (sprite != nullptr && picture < checkUncheck_GTIC.size()) {
            sprite->picture = checkUncheck_GTIC[picture];
        }
    }
    if (TextLabel* text = textObj_GTIC.Get()) {
        text->Object().SetActive(false);
    }
}

void AimIcon::PlanScan() {
    ShowMark(0);
}

void AimIcon::PlanCreshed() {
    ShowMark(1);
}

void AimIcon::PlanContinue() {
    if (SceneObject* mark = checkObject_GTIC.Get()) {
        mark->SetActive(false);
    }
    if (TextLabel* text = textObj_GTIC.Get()) {
        text->Object().SetActive(true);
    }
}

void AimIcon::OnFrame() {
    const TargetObject_GTLC* record = aim();
    const bool done = record != nullptr && record->Done_GTLC();
    const Level_Director* director = Level_Director::thisScriptAccess.Get();
    const GameSituationManager state =
        director != nullptr ? director->GameSituationUpdate() : GameSituationManager::plan;
    const SceneObject* mark = checkObject_GTIC.Get();
    // Done is tested first, so a finished target keeps its check mark even when the level is lost.
    // The last branch runs only while a mark is showing, and brings the number back once the level
    // is no longer lost.
    if (done) {
        PlanScan();
    } else if (state == GameSituationManager::alreadyBreakDown || state == GameSituationManager::GameFinish) {
        PlanCreshed();
    } else if (record != nullptr && mark != nullptr && mark->ActiveSelf()) {
        PlanContinue();
    }
}

} // namespace qf
