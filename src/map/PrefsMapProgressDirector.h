#pragma once
// Map progress kept in the persistent store, one int per level under GetLevelKey(number). The store
// is borrowed and must outlive the director (or be unbound first); while none is bound, loads give 0
// and writes are dropped with a log line.

#include "map/IMapProgressManager.h"

#include <string>

namespace qf {

class PrefStore;

class PrefsMapProgressDirector final : public IMapProgressManager {
public:
    explicit PrefsMapProgressDirector(PrefStore* store = nullptr) : store(store) {}

    void Bind(PrefStore* newStore) { store = newStore; }
    PrefStore* BoundStore() const { return store; }

    // "Level.{0:000}.StarsCount": level 7 gives "Level.007.StarsCount"; wider numbers are not cut.
    static std::string GetLevelKey(int number);

    int LoadLevelStarsCount(int level) override;
    // Writes and saves at once, so a finished level's stars survive a killed process.
    void SaveLevelStarsCount(int level, int starsCount) override;
    void ClearLevelProgress(int level) override;

private:
    PrefStore* store;
};

} // namespace qf
