// The level controller's score: scoring events with their floating numbers, stars and their
// indicators, and keeping the best stars and score of a won level.

#include "level/Level_Director.h"
#include "media/AuralSound.h"
#include "platform/PrefStore.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "wallet/BeginScript.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace qf {

// Static, so all directors share one running score; it carries over between levels until
// ResetScoreAndStars clears it.
int Level_Director::resultScore = 0;

namespace {

// A colour table from scene data: a list of "#rrggbb" texts or [r, g, b(, a)] lists.
void ReadColourTable(const Settings& settings, const char* key, std::vector<Color>& out) {
    // A missing key or a value that is not a list leaves the existing table alone, whereas an
    // empty list empties it.
    auto list = settings.Data().find(key);
    if (list == settings.Data().end() || !list->is_array()) {
        return;
    }
    out.clear();
    for (const auto& entry : *list) {
        Color colour;
        Settings::ReadColour(entry, colour);
        // Added whatever ReadColour made of the entry, so the later colours keep their index;
        // ResultPopup looks them up by colour number.
        out.push_back(colour);
    }
}

} // namespace

void Level_Director::ApplyScoreSettings(const Settings& s) {
    s.Read("candyResult", candyResult);
    s.Read("displayNotifyResult", displayNotifyResult);
    s.Read("notifyResult", notifyResult);
    s.Read("ingredientExitTemplate", ingredientExitTemplate);
    ReadColourTable(s, "resultesColour", resultesColour);
    ReadColourTable(s, "resultsOutLineColour", resultsOutLineColour);
    s.ReadObject("levelStar1Animation", levelStar1Animation);
    s.ReadObject("levelStar2Animation", levelStar2Animation);
    s.ReadObject("levelStar3Animation", levelStar3Animation);
}

// Updates score, target and stars first and only then deals with the floating number, so play
// without presentation scores the same.
void Level_Director::ResultPopup(int value, Vec3 position, int color) {
    resultScore += value;
    for (TargetObject_GTLC& target : aimObject) {
        if (target.type_GTLC == Aim::SCORE) {
            // Only the first score target is notified, with an amount of 0, after the new total is
            // in place.
            target.SetOff_GTLC(Object(), 0);
            break;
        }
    }
    ScanStars();
    // The floating number is presentation only: bots and benchmarks go without it.
    if (!displayNotifyResult || !presentationRoutines) {
        return;
    }
    World& world = GetWorld();
    // Looked up on first use and kept; the search repeats only while the reference is empty.
    if (!scoreParent) {
        scoreParent = world.FindObject(kScoreParent);
    }
    SceneObject* number = world.Instantiate(notifyResult, scoreParent.Get());
    if (number == nullptr) {
        return;
    }
    number->SetWorldPosition(position);
    // Shrinks the template to two thirds: a scale of 1.5 becomes 1.
    number->localScale = number->localScale * (1.0f / 1.5f);
    if (TextLabel* label = number->GetComponentInChildren<TextLabel>()) {
        label->text = std::to_string(value);
        // Ingredients (1000) and colour bombs (555) have no entry and keep the template's colours.
        if (color >= 0 && static_cast<std::size_t>(color) < resultesColour.size()) {
            label->color = resultesColour[static_cast<std::size_t>(color)];
            // The outline table may be shorter than the colour table: with three outlines, colour
            // 5 uses the last, index 2. The empty test is needed because size() - 1 would wrap
            // around.
            if (!resultsOutLineColour.empty()) {
                std::size_t outline =
                    std::min(static_cast<std::size_t>(color), resultsOutLineColour.size() - 1);
                label->outlineColor = resultsOutLineColour[outline];
            }
        }
    }
    world.Destroy(number, 0.3f);
}

// Stars only rise here. The checks run in sequence, so one large gain can pass several thresholds
// at once: with 100, 200 and 300, a jump from 0 to 250 gives 2 stars.
void Level_Director::ScanStars() {
    const int s = resultScore;
    if (s >= levelStar1 && levelStars <= 0) {
        levelStars = 1;
    }
    if (s >= levelStar2 && levelStars <= 1) {
        levelStars = 2;
    }
    if (s >= levelStar3 && levelStars <= 2) {
        levelStars = 3;
    }
    const std::pair<int, Ref<SceneObject>*> indicators[] = {{levelStar1, &levelStar1Animation},
                                                            {levelStar2, &levelStar2Animation},
                                                            {levelStar3, &levelStar3Animation}};
    for (const auto& [threshold, indicator] : indicators) {
        SceneObject* star = indicator->Get();
        // The activity test makes the sound play once per star, although this runs on every
        // scoring event.
        if (s >= threshold && star != nullptr && !star->ActiveSelf()) {
            star->SetActive(true);
            AuralSound::PlayOn(&AuralSound::getIngrediants);
        }
    }
}

// Needed before a new attempt, since ScanStars neither lowers the star count nor switches an
// indicator off.
void Level_Director::ResetScoreAndStars() {
    resultScore = 0;
    levelStars = 0;
    for (Ref<SceneObject>* indicator : {&levelStar1Animation, &levelStar2Animation, &levelStar3Animation}) {
        if (SceneObject* star = indicator->Get()) {
            star->SetActive(false);
        }
    }
}

std::string Level_Director::ScoreKey(int level) {
    return "Score" + std::to_string(level);
}

// Stars and score are kept as separate bests. With 3 stars and 5000 saved, a win with 2 stars and
// 6000 replaces only the score. A missing entry reads as 0, so a result of 0 is not written.
void Level_Director::StoreLevelResult() {
    PrefStore& store = Prefs();
    const std::string starsKey = BeginScript::ObtainLevelKey(aliveLevel);
    const std::string scoreKey = ScoreKey(aliveLevel);
    bool changed = false;
    if (store.GetInt(starsKey, 0) < levelStars) {
        store.SetInt(starsKey, levelStars);
        changed = true;
    }
    if (store.GetInt(scoreKey, 0) < resultScore) {
        store.SetInt(scoreKey, resultScore);
        changed = true;
    }
    // Saves once for both values, and not at all when neither improved.
    if (changed) {
        store.Save();
    }
}

} // namespace qf
