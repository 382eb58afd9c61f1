#include "screens/GameBehaviours.h"

#include "level/Level_Director.h"
#include "map/MapBehaviours.h"
#include "media/ChordsBase.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Widgets.h"
#include "wallet/WalletBehaviours.h"

namespace qf {

void RegisterGameBehaviours() {
    RegisterEngineComponents();
    RegisterLevelBehaviours();
    RegisterPiecesBehaviours();
    RegisterMediaBehaviours();
    RegisterWalletBehaviours();
    RegisterMapBehaviours();
}

} // namespace qf
