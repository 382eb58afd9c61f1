#pragma once
// The number of shipped levels, counted in the assets: the map must hold a button for each.

#include <filesystem>
#include <string>

namespace qf {

inline int ShippedLevelCount() {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QF_DEFAULT_ASSET_DIR) + "/Levels")) {
        count += entry.path().extension() == ".txt" ? 1 : 0;
    }
    return count;
}

} // namespace qf
