#include "level/Level_Director.h"

#include "level/LevelReader.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"

namespace qf {

Ref<Level_Director> Level_Director::thisScriptAccess;
Ref<Level_Director> Level_Director::creater;
Event<> Level_Director::OnMapSituation;
Event<> Level_Director::OnInsertInGame;
Event<> Level_Director::OnLevelPacked;
Event<> Level_Director::OnGameStartMenu;
Event<> Level_Director::OnFinishedMenu;
Event<> Level_Director::OnGamePlay;
Event<> Level_Director::OnVictory;
Event<> Level_Director::OnLosing;

void Level_Director::OnCreated() {
    thisScriptAccess = this;
    creater = this;
}

void Level_Director::OnDestroyed() {
    if (thisScriptAccess == this) {
        thisScriptAccess.Reset();
        creater.Reset();
    }
}

bool Level_Director::PackLevel() {
    int stored = Prefs().GetInt(kOpenLevelKey, 0);
    aliveLevel = stored == 0 ? 1 : stored;
    return PackDataFromLocal(aliveLevel);
}

bool Level_Director::PackDataFromLocal(int currentLevel) {
    levelResource = LevelTextPath(currentLevel);
    LevelReadResult result = qf::PackDataFromLocal(currentLevel, GetResources(), *this);
    if (!result.Ok()) {
        Log::Write(FormatLevelReadFailure(levelResource, result));
        return false;
    }
    return true;
}

bool Level_Director::InProcessDataFromString(std::string_view mapText) {
    LevelReadResult result = qf::InProcessDataFromString(mapText, *this, GetResources());
    if (!result.Ok()) {
        Log::Write(FormatLevelReadFailure(levelResource, result));
        return false;
    }
    return true;
}

void RegisterLevelBehaviours() {
    ComponentTypes::Register<Level_Director>("Level_Director");
}

} // namespace qf
