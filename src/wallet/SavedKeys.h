#pragma once
// The keys of the saved player state that the player state itself writes and reads. Other saved keys
// (booster counts, volumes, stars and scores) are named by the subsystems that own them; the
// level keys are built by BeginScript::ObtainLevelKey.

namespace qf::SavedKeys {

inline constexpr const char* kLauched = "Lauched";                         // int, 0
inline constexpr const char* kLifes = "Quillfen_Lifes";                    // int, 0
inline constexpr const char* kGemsCount = "Quillfen_Gems_Count";           // int, 0
inline constexpr const char* kResetLifeTimer = "Quillfen_ResetLifeTimer";  // float, 0
inline constexpr const char* kGameExitDateAndTime = "GameExitDateAndTime"; // string, ""
inline constexpr const char* kOpenLevel = "QuillfenOpenLevel";             // int, 0
inline constexpr const char* kRated = "Rated";                             // int, 0

} // namespace qf::SavedKeys
