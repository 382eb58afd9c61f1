#pragma once
// The replaceable store of map progress: the saved stars of each level. The map controller uses the
// store installed with LevelsMapGenerater::OverrideMapProgressManager_GMLC, or the PrefStore one.

namespace qf {

class IMapProgressManager {
public:
    virtual ~IMapProgressManager() = default;

    // Saved stars of the level, 0 when none.
    virtual int LoadLevelStarsCount(int level) = 0;
    virtual void SaveLevelStarsCount(int level, int starsCount) = 0;
    virtual void ClearLevelProgress(int level) = 0;
};

} // namespace qf
