/*
 * Keeps the level buttons, the saved stars and the character on the map in agreement. Enabling
 * leads to Reset_GMLC, which copies the store's state into the buttons and then places or walks
 * the character to the highest open level. A click enters through OnLevelSelected_GMLC, which
 * announces the selection and, unless confirmation is on, moves the character; its arrival
 * announces the level as reached. Static calls that act on the map find it through m_instance_GMLC
 * and do nothing while that is empty. Parts of the map may be built late, so code that needs the
 * full set of buttons builds them first.
 */
#include "map/LevelsMapGenerater.h"

#include "map/IMapCamera.h"
#include "map/IMapWalker.h"
#include "map/InstantMapWalker.h"
#include "map/LevelMapRecord.h"
#include "map/PathOfLevelsMap.h"
#include "map/PrefsMapProgressDirector.h"
#include "platform/Log.h"
#include "platform/SceneData.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <algorithm>

namespace qf {

Ref<LevelsMapGenerater> LevelsMapGenerater::m_instance_GMLC;
LevelsMapGenerater::LevelEvent LevelsMapGenerater::LevelSelected_GMLC;
LevelsMapGenerater::LevelEvent LevelsMapGenerater::LevelReached_GMLC;

namespace {

// Made on first use and kept for the rest of the run, longer than a controller lives. OnCreated
// therefore binds it to the current world's preferences and OnDestroyed takes them away again.
PrefsMapProgressDirector& DefaultProgress() {
    static PrefsMapProgressDirector director;
    return director;
}

std::unique_ptr<IMapProgressManager>& OverriddenProgress() {
    static std::unique_ptr<IMapProgressManager> manager;
    return manager;
}

} // namespace

IMapProgressManager& LevelsMapGenerater::ProgressManager() {
    if (auto& overridden = OverriddenProgress()) {
        return *overridden;
    }
    return DefaultProgress();
}

// Takes ownership and destroys the store installed before, so a reference got earlier from
// ProgressManager must not be used afterwards. Passing null brings the default store back.
void LevelsMapGenerater::OverrideMapProgressManager_GMLC(std::unique_ptr<IMapProgressManager> manager) {
    OverriddenProgress() = std::move(manager);
}

// The lock is worked out from the store at each call: level 5 is open once level 4 has a star, and
// level 1 is always open. The buttons hold a copy, IsLocked_MLGC, which is only as fresh as the
// last UpdateMapLevels.
bool LevelsMapGenerater::IsLevelLocked_GMLC(int number) {
    return number >= 2 && ProgressManager().LoadLevelStarsCount(number - 1) == 0;
}

void LevelsMapGenerater::CompleteLevel_GMLC(int number) {
    CompleteLevelInternal_GMLC(number, 1);
}

void LevelsMapGenerater::CompleteLevel_GMLC(int number, int starsCount) {
    CompleteLevelInternal_GMLC(number, starsCount);
}

void LevelsMapGenerater::CompleteLevelInternal_GMLC(int number, int starsCount) {
    if (IsLevelLocked_GMLC(number)) {
        Log::Write("Can't complete locked level " + std::to_string(number) + ".");
        return;
    }
    if (starsCount < 1 || starsCount > 3) {
        Log::Write("Can't complete level " + std::to_string(number) + ". Invalid stars count " +
                   std::to_string(starsCount) + ".");
        return;
    }
    IMapProgressManager& progress = ProgressManager();
    // The better result stays: finishing a 3-star level again with 1 star saves 3.
    progress.SaveLevelStarsCount(number, std::max(progress.LoadLevelStarsCount(number), starsCount));
    // The stars are saved even without a map; the next one reads them in Reset_GMLC.
    if (LevelsMapGenerater* map = m_instance_GMLC.Get()) {
        map->UpdateMapLevels();
    }
}

void LevelsMapGenerater::OnLevelSelected_GMLC(int number) {
    if (!IsLevelLocked_GMLC(number) && LevelSelected_GMLC.HandlerCount() > 0) {
        LevelSelected_GMLC.Raise(m_instance_GMLC.Get(), LevelReachedEventArgs(number));
    }
    // A locked level gets no event but still goes on to the move, which refuses it with a log
    // line. With confirmation on, the move is left to a later GoToLevel_GMLC call.
    if (!GetIsConfirmationEnabled_GMLC()) {
        GoToLevel_GMLC(number);
    }
}

void LevelsMapGenerater::GoToLevel_GMLC(int number) {
    LevelsMapGenerater* map = m_instance_GMLC.Get();
    if (map == nullptr) {
        return;
    }
    if (map->TranslationType_GMLC == TranslationType::Walk) {
        map->WalkToLevelInternal_GMLC(number);
    } else {
        map->TeleportToLevelInternal_GMLC(number, false);
    }
}

void LevelsMapGenerater::ClearAllProgress_GMLC() {
    if (LevelsMapGenerater* map = m_instance_GMLC.Get()) {
        map->ClearAllProgressInternal();
    }
}

bool LevelsMapGenerater::IsStarsEnabled_GMLC() {
    LevelsMapGenerater* map = m_instance_GMLC.Get();
    return map != nullptr && map->StarsEnabled_GMLC;
}

bool LevelsMapGenerater::GetIsClickEnabled_GMLC() {
    LevelsMapGenerater* map = m_instance_GMLC.Get();
    return map != nullptr && map->IsClickEnabled_GMLC;
}

bool LevelsMapGenerater::GetIsConfirmationEnabled_GMLC() {
    LevelsMapGenerater* map = m_instance_GMLC.Get();
    return map != nullptr && map->IsConfirmationEnabled_GMLC;
}

std::vector<LevelMapRecord*> LevelsMapGenerater::GetMapLevels_GMLC() {
    // Building may also carry out an owed Reset_GMLC, so the list is gathered only afterwards.
    BuildWaitingParts();
    return BuiltLevels();
}

std::vector<LevelMapRecord*> LevelsMapGenerater::BuiltLevels() const {
    std::vector<LevelMapRecord*> levels = GetWorld().FindComponents<LevelMapRecord>();
    // The scene need not hold the buttons in number order. The stable sort leaves buttons with
    // equal numbers in the order they were found.
    std::stable_sort(levels.begin(), levels.end(), [](const LevelMapRecord* a, const LevelMapRecord* b) {
        return a->Number_MLGC < b->Number_MLGC;
    });
    return levels;
}

void LevelsMapGenerater::Reset_GMLC() {
    // Showing the buttons' state adds or removes no button: one walk of the scene serves both.
    std::vector<LevelMapRecord*> levels = GetMapLevels_GMLC();
    // This comes first because everything below reads the lock copies in the buttons, not the
    // store.
    UpdateMapLevels(levels);
    // Back from a level that opened the next one, a walking character walks there from where it
    // stood, with the view on the level it walks to.
    int last = LastestReachedIn(levels);
    const LevelMapRecord* standing = CharacterLevel_GMLC.Get();
    // A character standing on level 4 when level 5 has just opened walks there. With no known
    // level, a locked one, or the last open one already reached, it is simply placed.
    if (TranslationType_GMLC == TranslationType::Walk && standing != nullptr && !standing->IsLocked_MLGC &&
        standing->Number_MLGC < last) {
        LevelMapRecord* target = OnlyLevelIn(levels, last);
        SetCameraTo(target != nullptr && target->PathPivot_MLGC ? target->PathPivot_MLGC.Get() : nullptr);
        WalkToLevelInternal_GMLC(last);
        return;
    }
    PlaceCharacterToLastUnlockedLevel(levels);
    SetCameraToCharacter();
}

void LevelsMapGenerater::UpdateMapLevels() {
    // Buttons still waiting take their state when they are built.
    UpdateMapLevels(BuiltLevels());
}

void LevelsMapGenerater::UpdateMapLevels(const std::vector<LevelMapRecord*>& levels) {
    IMapProgressManager& progress = ProgressManager();
    for (LevelMapRecord* level : levels) {
        level->UpdateState_GMLC(progress.LoadLevelStarsCount(level->Number_MLGC),
                                IsLevelLocked_GMLC(level->Number_MLGC));
    }
    // Needs the state of all buttons to be set already, since the current level is the highest
    // open one in the whole list.
    ShowLevelPictures(levels);
}

void LevelsMapGenerater::ShowLevelPictures(const std::vector<LevelMapRecord*>& levels) {
    // Without an open picture the whole swap is off, the locked and current pictures included.
    if (OpenLevelPicture_GMLC.empty()) {
        return;
    }
    int current = LastestReachedIn(levels);
    for (LevelMapRecord* level : levels) {
        Sprite* picture = level->Object().GetComponent<Sprite>();
        if (picture == nullptr) {
            continue;
        }
        // With levels 1 to 3 open, level 3 gets the current picture, 1 and 2 the open one, and 4
        // the locked one. A kind whose picture is unset keeps what the button shows now.
        const std::string& wanted = level->IsLocked_MLGC            ? LockedLevelPicture_GMLC
                                    : level->Number_MLGC == current ? CurrentLevelPicture_GMLC
                                                                    : OpenLevelPicture_GMLC;
        if (!wanted.empty() && picture->picture != wanted) {
            picture->picture = wanted;
        }
    }
    GetWorld().RequestRedraw();
}

void LevelsMapGenerater::PlaceCharacterToLastUnlockedLevel() {
    PlaceCharacterToLastUnlockedLevel(GetMapLevels_GMLC());
}

void LevelsMapGenerater::PlaceCharacterToLastUnlockedLevel(const std::vector<LevelMapRecord*>& levels) {
    // One look at the buttons finds both the last open level and its button.
    // A map without open buttons has no place for the character; it stays where it is.
    if (int last = LastestReachedIn(levels); last > 0) {
        // Placed quietly: showing the map does not count as reaching the level, so no event is
        // raised and the level's scene is not loaded.
        TeleportTo(OnlyLevelIn(levels, last), last, true);
    }
}

int LevelsMapGenerater::GetLastestReachedLevel_GMLC() {
    return LastestReachedIn(GetMapLevels_GMLC());
}

// Returns the highest open number, not the end of an unbroken run: with 1, 2 and 7 open it gives
// 7. A result of 0 means no button is open.
int LevelsMapGenerater::LastestReachedIn(const std::vector<LevelMapRecord*>& levels) {
    int last = 0;
    for (const LevelMapRecord* level : levels) {
        if (!level->IsLocked_MLGC) {
            last = std::max(last, level->Number_MLGC);
        }
    }
    return last;
}

void LevelsMapGenerater::SetCameraToCharacter() {
    SetCameraTo(WaypointsMover_GMLC.Get());
}

void LevelsMapGenerater::SetCameraTo(const SceneObject* target) {
    IMapCamera* camera = IMapCamera::LiveCount() > 0 ? GetWorld().FindComponent<IMapCamera>() : nullptr;
    // Without a camera or a target the view stays where it is.
    if (camera != nullptr && target != nullptr) {
        camera->SetPosition_CGMC(target->WorldPosition());
    }
}

void LevelsMapGenerater::TeleportToLevelInternal_GMLC(int number, bool isQuietly) {
    TeleportTo(GetLevel_GMLC(number), number, isQuietly);
}

void LevelsMapGenerater::TeleportTo(LevelMapRecord* level, int number, bool isQuietly) {
    // Null means that no button, or more than one, carries the number.
    if (level == nullptr) {
        return;
    }
    if (level->IsLocked_MLGC) {
        Log::Write("Can't jump to locked level number " + std::to_string(number) + ".");
        return;
    }
    SceneObject* character = WaypointsMover_GMLC.Get();
    SceneObject* pivot = level->PathPivot_MLGC.Get();
    if (character != nullptr && pivot != nullptr) {
        character->SetWorldPosition(pivot->WorldPosition());
    }
    // Set even when the character or the waypoint is missing, and before the event, so its
    // handlers already find the new level here.
    CharacterLevel_GMLC = level;
    if (!isQuietly) {
        RaiseLevelReached_GMLC(number);
    }
}

void LevelsMapGenerater::WalkToLevelInternal_GMLC(int number) {
    LevelMapRecord* level = GetLevel_GMLC(number);
    if (level == nullptr) {
        return;
    }
    if (level->IsLocked_MLGC) {
        Log::Write("Can't go to locked level number " + std::to_string(number) + ".");
        return;
    }
    // A walk can outlast the map or the button, so the callback holds handles. An arrival after
    // the map is gone does nothing.
    Ref<LevelsMapGenerater> self(this);
    Ref<LevelMapRecord> target(level);
    auto arrived = [self, target, number] {
        if (LevelsMapGenerater* map = self.Get()) {
            // The event goes out before CharacterLevel_GMLC changes, so its handlers still find
            // the level the walk started from, unlike in TeleportTo.
            map->RaiseLevelReached_GMLC(number);
            map->CharacterLevel_GMLC = target;
        }
    };
    SceneObject* to = level->PathPivot_MLGC.Get();
    // With no waypoint to walk to, the level counts as reached at once.
    if (to == nullptr) {
        arrived();
        return;
    }
    // When it is not known where the character stands, the walk starts and ends on the target's
    // waypoint.
    SceneObject* from = to;
    if (LevelMapRecord* standing = CharacterLevel_GMLC.Get(); standing && standing->PathPivot_MLGC) {
        from = standing->PathPivot_MLGC.Get();
    }
    SceneObject* character = WaypointsMover_GMLC.Get();
    if (IMapWalker* walker = character != nullptr ? character->GetComponent<IMapWalker>() : nullptr) {
        // A walker already on its way ignores the request, and then no arrival follows for this
        // level.
        walker->Move_MWC(*from, *to, std::move(arrived));
    } else {
        // The temporary walker may go at the end of this statement because it arrives before
        // returning.
        InstantMapWalker(WaypointsMover_GMLC).Move_MWC(*from, *to, std::move(arrived));
    }
}

void LevelsMapGenerater::RaiseLevelReached_GMLC(int number) {
    // The scene is requested before the event is raised. A number without a single matching button
    // loads nothing, yet the event still goes out.
    if (LevelMapRecord* level = GetLevel_GMLC(number); level && !level->SceneName_MLGC.empty()) {
        GetWorld().LoadScene(level->SceneName_MLGC);
    }
    if (LevelReached_GMLC.HandlerCount() > 0) {
        LevelReached_GMLC.Raise(this, LevelReachedEventArgs(number));
    }
}

LevelMapRecord* LevelsMapGenerater::GetLevel_GMLC(int number) {
    BuildWaitingParts();
    return OnlyLevelIn(GetWorld().FindComponents<LevelMapRecord>(), number);
}

bool LevelsMapGenerater::PartsWaiting() const {
    const SceneObject& map = Object();
    for (std::size_t i = 0; i < map.ChildCount(); ++i) {
        if (map.Child(i)->HasDeferredChildren()) {
            return true;
        }
    }
    return false;
}

void LevelsMapGenerater::BuildWaitingParts() {
    SceneObject& map = Object();
    bool built = false;
    for (std::size_t i = 0; i < map.ChildCount(); ++i) {
        // The build call stands to the left of the || so that it runs for each child. The other
        // way round, the first part built would make the rest be skipped.
        built = SceneData::BuildDeferredChildren(GetWorld(), *map.Child(i)) || built;
    }
    // New parts can bring waypoints with them, so the path has to collect its waypoints again.
    if (built) {
        if (PathOfLevelsMap* path = map.GetComponent<PathOfLevelsMap>()) {
            path->FindWaypoints();
        }
    }
    if (refreshOwed) {
        // Cleared before the reset, which comes back into this function through GetMapLevels_GMLC;
        // a flag still set would make the two call each other without end.
        refreshOwed = false;
        Reset_GMLC();
    }
}

LevelMapRecord* LevelsMapGenerater::OnlyLevelIn(const std::vector<LevelMapRecord*>& levels, int number) {
    LevelMapRecord* found = nullptr;
    for (LevelMapRecord* level : levels) {
        if (level->Number_MLGC == number) {
            // Two buttons with the same number give null, just like none at all: the map does not
            // choose between them.
            if (found != nullptr) {
                return nullptr;
            }
            found = level;
        }
    }
    return found;
}

void LevelsMapGenerater::ClearAllProgressInternal() {
    IMapProgressManager& progress = ProgressManager();
    // Only levels that have a button here are cleared; stars saved for other numbers stay in the
    // store.
    for (LevelMapRecord* level : GetMapLevels_GMLC()) {
        progress.ClearLevelProgress(level->Number_MLGC);
    }
    Reset_GMLC();
}

void LevelsMapGenerater::SetStarsEnabled_GMLC(bool bEnabled) {
    StarsEnabled_GMLC = bEnabled;
    int k = 0;
    for (LevelMapRecord* level : GetMapLevels_GMLC()) {
        // Shows the counts 0, 1, 2, 3, 0 and so on in number order rather than the saved stars.
        // StarsCount_MLGC is left alone, and the next UpdateMapLevels shows the saved counts
        // again.
        level->UpdateStars_MLGC(k++ % 4);
        if (SceneObject* hoster = level->StarsHoster_MLGC.Get()) {
            hoster->SetActive(bEnabled);
        }
        if (SceneObject* hoster = level->SolidStarsHoster_MLGC.Get()) {
            hoster->SetActive(bEnabled);
        }
    }
}

void LevelsMapGenerater::SetStarsType_GMLC(StarsType starsType) {
    StarsType_GMLC = starsType;
    for (LevelMapRecord* level : GetMapLevels_GMLC()) {
        level->UpdateStarsType_MLGC(starsType);
    }
}

void LevelsMapGenerater::OnCreated() {
    // The controller created last becomes the one the static calls use.
    m_instance_GMLC = this;
    DefaultProgress().Bind(&Prefs());
}

void LevelsMapGenerater::OnEnabled() {
    // A map not marked as generated is left as the scene made it.
    if (!IsGenerated_GMLC) {
        return;
    }
    // While the scene loads, unbuilt parts put the refresh off. OnLateFrame carries it out, or an
    // earlier call that needs all the buttons.
    if (GetWorld().LoadingScene() && PartsWaiting()) {
        refreshOwed = true;
        return;
    }
    Reset_GMLC();
}

void LevelsMapGenerater::OnLateFrame() {
    // Still shown at the end of its first frame: the buttons are built before it is drawn.
    if (refreshOwed) {
        BuildWaitingParts();
    }
}

void LevelsMapGenerater::OnDisabled() {
    // A map switched off before its late frame drops the refresh, so hidden parts are not built
    // for it; the next enabling decides anew.
    refreshOwed = false;
}

void LevelsMapGenerater::OnDestroyed() {
    // A newer controller may have registered already and must stay registered. The store below is
    // compared for the same reason, so that another world's binding is not removed.
    if (m_instance_GMLC == this) {
        m_instance_GMLC.Reset();
    }
    // The store belongs to this controller's world, which may go away with it.
    if (DefaultProgress().BoundStore() == &Prefs()) {
        DefaultProgress().Bind(nullptr);
    }
}

void LevelsMapGenerater::ApplySettings(const Settings& settings) {
    settings.Read("IsGenerated_GMLC", IsGenerated_GMLC);
    settings.ReadObject("WaypointsMover_GMLC", WaypointsMover_GMLC);
    settings.Read("TranslationType_GMLC", TranslationType_GMLC);
    settings.Read("StarsEnabled_GMLC", StarsEnabled_GMLC);
    settings.Read("StarsType_GMLC", StarsType_GMLC);
    settings.Read("IsClickEnabled_GMLC", IsClickEnabled_GMLC);
    settings.Read("IsConfirmationEnabled_GMLC", IsConfirmationEnabled_GMLC);
    settings.Read("MapLevelPrefab_GMLC", MapLevelPrefab_GMLC);
    settings.Read("CharacterPrefab_GMLC", CharacterPrefab_GMLC);
    settings.Read("Count_GMLC", Count_GMLC);
    settings.Read("ScrollingEnabled_GMLC", ScrollingEnabled_GMLC);
    settings.ReadObject("MapCamera_GMLC", MapCamera_GMLC);
    settings.Read("OpenLevelPicture_GMLC", OpenLevelPicture_GMLC);
    settings.Read("CurrentLevelPicture_GMLC", CurrentLevelPicture_GMLC);
    settings.Read("LockedLevelPicture_GMLC", LockedLevelPicture_GMLC);
}

} // namespace qf
