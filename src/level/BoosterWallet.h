#pragma once
// Where the board takes a booster unit from when one is used up. The wallet screens own the real
// counts; this default keeps them in the player's saved store under the kind's name. Owned by the
// level controller.

#include "rules/RaiseBoostType.h"

namespace qf {

class PrefStore;

class BoosterWallet {
public:
    virtual ~BoosterWallet() = default;
    virtual int Count(RaiseBoostType type) const = 0;
    // Takes one unit of `type` and saves.
    virtual void InvestBoost(RaiseBoostType type) = 0;
};

// Counts under the keys "MoreMoves", "Bomb", ... (default 0, no lower bound), saved at once. The
// store is not owned and must outlive the wallet.
class PrefsBoosterWallet final : public BoosterWallet {
public:
    explicit PrefsBoosterWallet(PrefStore& store) : prefs(store) {}
    int Count(RaiseBoostType type) const override;
    void InvestBoost(RaiseBoostType type) override;

private:
    PrefStore& prefs;
};

} // namespace qf
