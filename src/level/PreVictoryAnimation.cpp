// The bonus phase between meeting every target and the victory card: the moves (or a fixed share of
// the seconds) left become striped pieces, then every special piece on the board fires in turn.

#include "level/Level_Director.h"
#include "media/AuralSound.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

#include <algorithm>

namespace qf {

namespace {

constexpr int kMostConvertedMoves = 15;
constexpr int kConvertedOnTimeLevels = 8;

void ShowBanner(World& world, const char* path, bool shown) {
    if (SceneObject* banner = world.FindPath(path)) {
        banner->SetActive(shown);
    }
}

} // namespace

Routine Level_Director::PreVictoryAnimation() {
    ShowBanner(GetWorld(), kCompleteLabel, true);
    co_await WaitSeconds(1.0);

    const bool moves = moveLimitationType == MoveAndTimeLimit::MOVES;
    const int n = moves ? std::clamp(moveLimitation, 0, kMostConvertedMoves) : kConvertedOnTimeLevels;
    std::vector<Ref<VegetablesCandyItems>> picked;
    for (VegetablesCandyItems* piece : ObtainRandomCandy(n)) {
        picked.emplace_back(piece);
    }
    for (const Ref<VegetablesCandyItems>& ref : picked) {
        VegetablesCandyItems* piece = ref.Get();
        if (piece == nullptr) {
            continue;
        }
        if (moves) {
            --moveLimitation;
        }
        piece->NextType(Rng().Range(0, 2) == 0 ? VegetablesItem::VERTICAL_STRIPPED
                                               : VegetablesItem::HORIZONTAL_STRIPPED);
        piece->ChangeType();
        co_await WaitSeconds(0.5);
    }
    co_await WaitSeconds(0.3);

    while (gameSituation != GameSituationManager::Victory) {
        std::vector<VegetablesCandyItems*> specials = ObtainMoreCandies();
        if (specials.empty()) {
            break;
        }
        // The special fires and scores what it clears; the piece itself scores nothing.
        specials.front()->BreakDownVegetables(false, "", false);
        TrawlChunked(true);
        co_await WaitSeconds(0.1);
        StartRoutine(DropDown(), "DropDown");
        co_await WaitSeconds(1.0);
        while (TrawlChunked()) {
            co_await NextFixedTick();
        }
    }

    co_await WaitSeconds(1.0);
    while (TrawlChunked() || !ObtainCompare(DetectIndividual::NONE, 3).empty()) {
        co_await WaitSeconds(0.2);
    }

    ShowBanner(GetWorld(), kCompleteLabel, false);
    AuralSound::PlayOn(&AuralSound::done, 0);
    ShowBanner(GetWorld(), kPreCompleteBanner, true);
    co_await WaitSeconds(3.0);

    ShowBanner(GetWorld(), kPreCompleteBanner, false);
    // A random pick with nothing left to pick may already have entered Victory, and a popup may have
    // left the level; entering Victory again would grant its life and its card a second time.
    if (gameSituation == GameSituationManager::VictoryAnimation) {
        GameSituationUpdate(GameSituationManager::Victory);
    }
}

} // namespace qf
