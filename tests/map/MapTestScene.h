#pragma once
// A world holding the shipped map template, with chosen stars saved before the map is built, and a
// listener that records the map's events in the order they arrive. Owned by the test.

#include "map/LevelMapRecord.h"
#include "map/LevelsMapGenerater.h"
#include "map/MapBehaviours.h"
#include "map/PrefsMapProgressDirector.h"
#include "platform/Event.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"
#include "screens/ScreenBehaviours.h"
#include "wallet/WalletBehaviours.h"

#include <string>
#include <tuple>
#include <vector>

namespace qf {

struct MapTestScene {
    // stars[i] is saved for level i + 1 (0: nothing saved).
    explicit MapTestScene(const std::vector<int>& stars = {}) {
        LevelsMapGenerater::OverrideMapProgressManager_GMLC(nullptr);
        for (std::size_t i = 0; i < stars.size(); ++i) {
            if (stars[i] != 0) {
                world.Prefs().SetInt(PrefsMapProgressDirector::GetLevelKey(static_cast<int>(i) + 1),
                                     stars[i]);
            }
        }
        if (SceneObject* root = world.Instantiate("templates/LevelsMap")) {
            map = root->GetComponent<LevelsMapGenerater>();
        }
    }

    LevelMapRecord* Level(int number) const { return map->GetLevel_GMLC(number); }
    Vec3 LevelPosition(int number) const { return Level(number)->Object().WorldPosition(); }
    Vec3 PivotPosition(int number) const { return Level(number)->PathPivot_MLGC->WorldPosition(); }
    SceneObject* Character() const { return map->WaypointsMover_GMLC.Get(); }
    // A bare character in the place of the template's walking one, for a test that gives it a walker
    // of its own (or none).
    SceneObject* BareCharacter() {
        SceneObject* character = world.CreateObject("TestCharacter");
        character->SetWorldPosition(Character()->WorldPosition());
        map->WaypointsMover_GMLC = character;
        return character;
    }
    int CharacterNumber() const {
        return map->CharacterLevel_GMLC ? map->CharacterLevel_GMLC->Number_MLGC : 0;
    }

    // The map's wallet bar counts with the screens' label counters and the wallet's life countdown.
    static std::shared_ptr<const ComponentRegistry> Components() {
        static const auto components = ComponentRegistry::Build([] {
            RegisterEngineComponents();
            RegisterMapBehaviours();
            RegisterScreenBehaviours();
            RegisterWalletBehaviours();
        });
        return components;
    }

    World world{Resources(), 0x5eed, Components()};
    HeadlessFrontEnd frontEnd{world};
    Ref<LevelsMapGenerater> map;
};

// (event, level number, number of the character's level when the event arrived)
using MapEventRecord = std::tuple<std::string, int, int>;

class MapEventListener {
public:
    MapEventListener()
        : selected(LevelsMapGenerater::LevelSelected_GMLC,
                   [this](LevelsMapGenerater* sender, const LevelReachedEventArgs& args) {
                       Record("selected", sender, args);
                   }),
          reached(LevelsMapGenerater::LevelReached_GMLC,
                  [this](LevelsMapGenerater* sender, const LevelReachedEventArgs& args) {
                      Record("reached", sender, args);
                  }) {}

    std::vector<MapEventRecord> seen;
    std::vector<LevelsMapGenerater*> senders;

private:
    void Record(const char* event, LevelsMapGenerater* sender, const LevelReachedEventArgs& args) {
        int standing = sender && sender->CharacterLevel_GMLC ? sender->CharacterLevel_GMLC->Number_MLGC : 0;
        seen.emplace_back(event, args.Number, standing);
        senders.push_back(sender);
    }
    EventSubscription<LevelsMapGenerater*, const LevelReachedEventArgs&> selected;
    EventSubscription<LevelsMapGenerater*, const LevelReachedEventArgs&> reached;
};

} // namespace qf
