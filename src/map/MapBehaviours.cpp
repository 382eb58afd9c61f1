/*
 * Binds the map's behaviour classes to their type names, exposes two controller methods as named
 * operations, and registers a callback that empties the controller's static state.
 */
#include "map/MapBehaviours.h"

#include "map/AimMapIcon.h"
#include "map/LevelMapRecord.h"
#include "map/LevelWiseBackGround.h"
#include "map/LevelsMapGenerater.h"
#include "map/MapLevelFigureNumber.h"
#include "map/Map_Mosaic_Camera.h"
#include "map/PathOfLevelsMap.h"
#include "map/WalkQuadWayPoints.h"
#include "platform/ComponentType.h"

namespace qf {

void RegisterMapBehaviours() {
    ComponentTypes::Register<LevelsMapGenerater>("LevelsMapGenerater")
        .Operation("Reset_GMLC", &LevelsMapGenerater::Reset_GMLC)
        .Operation("ClearAllProgressInternal", &LevelsMapGenerater::ClearAllProgressInternal);
    ComponentTypes::Register<LevelMapRecord>("LevelMapRecord");
    ComponentTypes::Register<LevelWiseBackGround>("LevelWiseBackGround");
    ComponentTypes::Register<PathOfLevelsMap>("PathOfLevelsMap");
    ComponentTypes::Register<WalkQuadWayPoints>("WalkQuadWayPoints");
    ComponentTypes::Register<Map_Mosaic_Camera>("Map_Mosaic_Camera");
    ComponentTypes::Register<MapLevelFigureNumber>("MapLevelFigureNumber");
    ComponentTypes::Register<AimMapIcon>("AimMapIcon");
    // The instance handle and both handler lists are static, so destroying a scene's objects does
    // not empty the lists. Without this callback, handlers added for one world would stay
    // subscribed in the next.
    ComponentTypes::ResetWithWorld([] {
        LevelsMapGenerater::m_instance_GMLC.Reset();
        LevelsMapGenerater::LevelSelected_GMLC.Clear();
        LevelsMapGenerater::LevelReached_GMLC.Clear();
    });
}

} // namespace qf
