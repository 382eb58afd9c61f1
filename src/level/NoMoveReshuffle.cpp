// The no-move reshuffle: a board on which no swap makes a line loses its plain pieces and is filled
// anew; special pieces, ingredients and blockers stay where they are.

#include "level/Level_Director.h"
#include "media/AuralSound.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace qf {

namespace {
constexpr const char* kBannerClip = "noMoreMatches_show";
} // namespace

void Level_Director::NotCompare() {
    if (hooks.notCompareCandy) {
        hooks.notCompareCandy();
    }
}

Routine Level_Director::NotCompareCandy() {
    if (gameSituation != GameSituationManager::play) {
        co_return;
    }
    ++playStats.reshuffles;
    AuralSound::PlayOn(&AuralSound::noMoreContest);
    if (ShowPopup("Game_Canvas", kNoMoreMatchesBanner)) {
        // The banner's clip hides it again at its end, half a second before play resumes.
        SceneObject* banner = GetWorld().FindObject("Game_Canvas")->Find(kNoMoreMatchesBanner);
        if (auto* animator = banner->GetComponent<Animator>();
            animator != nullptr && animator->HasState(kBannerClip)) {
            animator->Play(kBannerClip);
        }
    }
    GameSituationUpdate(GameSituationManager::LevelReGenerate);
    co_await WaitSeconds(1.0);
    ReCreateLevel();
}

void Level_Director::CandyBreakDown(bool withoutEffects) {
    // Copied first: clearing a piece changes the tagged group being walked.
    std::vector<Ref<VegetablesCandyItems>> plain;
    for (SceneObject* object : GetWorld().FindAllWithTag(VegetablesCandyItems::kGroupTag)) {
        auto* piece = object->GetComponent<VegetablesCandyItems>();
        if (piece != nullptr && piece->atAMomentType == VegetablesItem::NONE) {
            plain.emplace_back(piece);
        }
    }
    for (const auto& ref : plain) {
        VegetablesCandyItems* piece = ref.Get();
        if (piece == nullptr) {
            continue;
        }
        if (withoutEffects) {
            piece->SmoothBreakDown();
        } else {
            piece->BreakDownVegetables(false, "", false);
        }
    }
}

} // namespace qf
