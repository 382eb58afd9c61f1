#include "map/PrefsMapProgressDirector.h"

#include "platform/Log.h"
#include "platform/PrefStore.h"

#include <charconv>
#include <cstdio>

namespace qf {

std::string PrefsMapProgressDirector::GetLevelKey(int number) {
    char digits[16];
    std::size_t length = 0;
    if (number < 0) {
        length = static_cast<std::size_t>(std::snprintf(digits, sizeof(digits), "%03d", number));
    } else {
        // The map asks for every level's key each time it is shown: padding by hand spares the
        // formatted print.
        length =
            static_cast<std::size_t>(std::to_chars(digits, digits + sizeof(digits), number).ptr - digits);
    }
    std::string key;
    key.reserve(6 + 3 + length + 11);
    key += "Level.";
    if (length < 3) {
        key.append(3 - length, '0');
    }
    key.append(digits, length);
    key += ".StarsCount";
    return key;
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
