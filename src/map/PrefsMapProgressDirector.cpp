#include "map/PrefsMapProgressDirector.h"

#include "platform/Log.h"
#include "platform/PrefStore.h"

#include <cstdio>

namespace qf {

std::string PrefsMapProgressDirector::GetLevelKey(int number) {
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%03d", number);
    return "Level." + std::string(digits) + ".StarsCount";
}

int PrefsMapProgressDirector::LoadLevelStarsCount(int level) {
    return store != nullptr ? store->GetInt(GetLevelKey(level), 0) : 0;
}

void PrefsMapProgressDirector::SaveLevelStarsCount(int level, int starsCount) {
    if (store == nullptr) {
        Log::Write("Map progress has no store: stars of level " + std::to_string(level) + " not saved.");
        return;
    }
    store->SetInt(GetLevelKey(level), starsCount);
    store->Save();
}

void PrefsMapProgressDirector::ClearLevelProgress(int level) {
    if (store == nullptr) {
        Log::Write("Map progress has no store: progress of level " + std::to_string(level) + " not cleared.");
        return;
    }
    store->DeleteKey(GetLevelKey(level));
    store->Save();
}

} // namespace qf
