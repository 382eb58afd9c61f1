#pragma once
// The map controller: reads the saved stars of every level through the progress store, locks the
// levels whose predecessor has no star, puts the character on the highest open level and centres
// the map camera on it. One per map scene, reached through `m_instance_GMLC` once created.
// Level 1 is always open; level n (n >= 2) opens once level n - 1 has at least one saved star.
// The events are static handler lists raised synchronously with the controller as sender.
// The map's parts that defer their children in the scene data (the level buttons, the path's stones)
// wait until the map is shown: at once when it is shown during play, and at its first late call when
// it is shown as its scene opens, since whoever loaded the scene may go straight on into a level
// before anything is drawn (a retry, the simulator). Asking for the buttons builds them at any time.

#include "map/IMapProgressManager.h"
#include "map/LevelReachedEventArgs.h"
#include "map/MapSettingTypes.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace qf {

class LevelMapRecord;
class SceneObject;

class LevelsMapGenerater : public Behaviour {
public:
    using LevelEvent = Event<LevelsMapGenerater*, const LevelReachedEventArgs&>;

    static Ref<LevelsMapGenerater> m_instance_GMLC;
    static LevelEvent LevelSelected_GMLC;
    static LevelEvent LevelReached_GMLC;

    // Settings.
    bool IsGenerated_GMLC = false;
    Ref<SceneObject> WaypointsMover_GMLC; // the walking character
    TranslationType TranslationType_GMLC = TranslationType::Teleportation_GMLC;
    bool StarsEnabled_GMLC = false;
    StarsType StarsType_GMLC = StarsType::Separated;
    bool IsClickEnabled_GMLC = false;
    bool IsConfirmationEnabled_GMLC = false;
    // Kept with the scene data; the game does not use them.
    std::string MapLevelPrefab_GMLC;
    std::string CharacterPrefab_GMLC;
    int Count_GMLC = 10;
    bool ScrollingEnabled_GMLC = false;
    Ref<SceneObject> MapCamera_GMLC;
    // The pictures of open buttons, of the highest open one (where to play next) and of locked ones;
    // with no open picture every button keeps its own.
    std::string OpenLevelPicture_GMLC;
    std::string CurrentLevelPicture_GMLC;
    std::string LockedLevelPicture_GMLC;

    // The button where the character stands.
    Ref<LevelMapRecord> CharacterLevel_GMLC;

    // Static operations: on the progress store, or on the instance (nothing when there is none).
    static bool IsLevelLocked_GMLC(int number);
    static void CompleteLevel_GMLC(int number);
    static void CompleteLevel_GMLC(int number, int starsCount);
    static void OnLevelSelected_GMLC(int number);
    static void GoToLevel_GMLC(int number);
    // Installs another progress store (nullptr: back to the PrefStore one). The controller owns it.
    static void OverrideMapProgressManager_GMLC(std::unique_ptr<IMapProgressManager> manager);
    // The store in use. Borrowed: it lives until the next override.
    static IMapProgressManager& ProgressManager();
    static void ClearAllProgress_GMLC();
    static bool IsStarsEnabled_GMLC();
    static bool GetIsClickEnabled_GMLC();
    static bool GetIsConfirmationEnabled_GMLC();

    // Every level button of the scene in ascending number order. Pointers valid for this frame only.
    std::vector<LevelMapRecord*> GetMapLevels_GMLC();
    void Reset_GMLC();
    void UpdateMapLevels();
    void PlaceCharacterToLastUnlockedLevel();
    // The highest number among open level buttons; 0 when there is none.
    int GetLastestReachedLevel_GMLC();
    void SetCameraToCharacter();
    void TeleportToLevelInternal_GMLC(int number, bool isQuietly);
    void WalkToLevelInternal_GMLC(int number);
    void RaiseLevelReached_GMLC(int number);
    // The only button with that number; nullptr when there is none or more than one.
    LevelMapRecord* GetLevel_GMLC(int number);
    // Builds the map's parts that still wait (the level buttons among them), and gives the buttons
    // their state when the map is shown.
    void BuildWaitingParts();
    void ClearAllProgressInternal();
    void SetStarsEnabled_GMLC(bool bEnabled);
    void SetStarsType_GMLC(StarsType starsType);

    void OnCreated() override;
    void OnEnabled() override;
    void OnLateFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void ApplySettings(const Settings& settings) override;

private:
    // The buttons built so far, in ascending number order.
    std::vector<LevelMapRecord*> BuiltLevels() const;
    bool PartsWaiting() const;
    static void CompleteLevelInternal_GMLC(int number, int starsCount);
    void UpdateMapLevels(const std::vector<LevelMapRecord*>& levels);
    void PlaceCharacterToLastUnlockedLevel(const std::vector<LevelMapRecord*>& levels);
    static int LastestReachedIn(const std::vector<LevelMapRecord*>& levels);
    static LevelMapRecord* OnlyLevelIn(const std::vector<LevelMapRecord*>& levels, int number);
    void TeleportTo(LevelMapRecord* level, int number, bool isQuietly);
    void ShowLevelPictures(const std::vector<LevelMapRecord*>& levels);
    void SetCameraTo(const SceneObject* target);
    // Shown while the buttons waited: the refresh it missed is owed to their build.
    bool refreshOwed = false;
};

} // namespace qf
