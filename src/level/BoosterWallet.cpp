/*
 * Keeps booster counts as integers in the preference store, one per key; spending None changes
 * nothing and writes nothing.
 */
#include "level/BoosterWallet.h"

#include "platform/PrefStore.h"

namespace qf {

int PrefsBoosterWallet::Count(RaiseBoostType type) const {
    return prefs.GetInt(RaiseBoostKey(type), 0);
}

void PrefsBoosterWallet::InvestBoost(RaiseBoostType type) {
    if (type == RaiseBoostType::None) {
        return;
    }
    prefs.SetInt(RaiseBoostKey(type), Count(type) - 1);
    prefs.Save();
}

} // namespace qf
