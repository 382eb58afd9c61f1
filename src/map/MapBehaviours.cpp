#include "map/MapBehaviours.h"

#include "map/LevelMapRecord.h"
#include "map/LevelWiseBackGround.h"
#include "map/LevelsMapGenerater.h"
#include "platform/ComponentType.h"

namespace qf {

void RegisterMapBehaviours() {
    ComponentTypes::Register<LevelsMapGenerater>("LevelsMapGenerater")
        .Operation("Reset_GMLC", &LevelsMapGenerater::Reset_GMLC)
        .Operation("ClearAllProgressInternal", &LevelsMapGenerater::ClearAllProgressInternal);
    ComponentTypes::Register<LevelMapRecord>("LevelMapRecord");
    ComponentTypes::Register<LevelWiseBackGround>("LevelWiseBackGround");
}

} // namespace qf
