#pragma once
// The level validator: checks every level text and target list below an asset folder and lists
// each fault with the file and line it is in. Reads the files through the game's own readers; the
// returned faults are the caller's.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qf {

struct ValidationFault {
    // Path relative to the asset folder, e.g. "Levels/3.txt".
    std::string file;
    // 1-based; faults of a whole file name line 1.
    int line = 1;
    std::string message;

    friend bool operator==(const ValidationFault&, const ValidationFault&) = default;
};

// "DIR/Levels/3.txt:7: message"; an empty root gives the relative path alone.
std::string FormatFault(const ValidationFault& fault, const std::filesystem::path& root = {});

// Checks one level from its texts (either may be missing). `number` is the level number both files
// belong to; the faults name "Levels/N.txt" and "Quillfen_Targets/LevelN.json".
std::vector<ValidationFault> ValidateLevel(int number, const std::optional<std::string>& levelText,
                                           const std::optional<std::string>& targetText);

// Checks every level found in `assets`/Levels and `assets`/Quillfen_Targets, in level order. A folder
// that cannot be listed is a fault of its own.
std::vector<ValidationFault> ValidateAssets(const std::filesystem::path& assets);

} // namespace qf
