#pragma once
// The player's data folder and a crash-safe whole-file write.
// DataFolder() is $QUILLFEN_DATA_DIR when set, else $XDG_DATA_HOME/quillfen, else
// $HOME/.local/share/quillfen; it is created on first use. Paths are returned by value.

#include <filesystem>
#include <string_view>

namespace qf {

// The folder that holds the saved store and the game's own files. Creates it when missing (a failure
// to create it is logged once; callers then fail on their own writes and report that).
std::filesystem::path DataFolder();

// Replaces the data folder for the rest of the run (tests). An empty path goes back to the
// environment's choice.
void SetDataFolderOverride(std::filesystem::path folder);

// Writes `text` as the whole content of `path`, creating missing parent folders. The text goes to a
// temporary file beside it that is flushed to the disk and then renamed over `path`, so a crash
// leaves either the old file or the new one, never half of either. Returns whether it succeeded.
bool WriteTextFile(const std::filesystem::path& path, std::string_view text);

} // namespace qf
