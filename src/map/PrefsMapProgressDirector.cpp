#include "map/PrefsMapProgressDirector.h"

#include "platform/Log.h"
#include "platform/PrefStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace qf {

namespace {

// Room for "Level." + the widest int + ".StarsCount".
using KeyBuffer = char[6 + 12 + 11];

// Writes the key into `buffer`: the map reads every level's stars each time it is shown, and a
// key on the stack needs no allocation (nor the formatted print).
std::string_view FormatLevelKey(int number, KeyBuffer& buffer) {
    char digits[16];
    std::size_t length = 0;
    if (number < 0) {
        length = static_cast<std::size_t>(std::snprintf(digits, sizeof(digits), "%03d", number));
    } else {
        length =
            static_cast<std::size_t>(std::to_chars(digits, digits + sizeof(digits), number).ptr - digits);
    }
    char* out = buffer;
    out = std::copy_n("Level.", 6, out);
    if (length < 3) {
        out = std::fill_n(out, 3 - length, '0');
    }
    out = std::copy_n(digits, length, out);
    out = std::copy_n(".StarsCount", 11, out);
    return {buffer, static_cast<std::size_t>(out - buffer)};
}

} // namespace

std::string PrefsMapProgressDirector::GetLevelKey(int number) {
    KeyBuffer buffer;
    return std::string(FormatLevelKey(number, buffer));
}

int PrefsMapProgressDirector::LoadLevelStarsCount(int level) {
    KeyBuffer buffer;
    return store != nullptr ? store->GetInt(FormatLevelKey(level, buffer), 0) : 0;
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
