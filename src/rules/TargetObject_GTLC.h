#pragma once
// One level target with its progress, and the per-level target list asset that holds them.
// Records are plain values: the list returned by LoadAimLevel is the caller's own copy, and the
// level keeps further copies (DeepCopy_GTLC) so progress never reaches the asset.

#include "rules/Aim.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Resources;
class SceneObject;

struct TargetObject_GTLC {
    Aim type_GTLC = Aim::SCORE;
    // Name of the target's picture; an ingredient piece wears it and is recognised by it.
    std::string icon_GTLC;
    // The piece colour to collect (collection targets).
    int color_GTLC = 0;
    // How many are needed; for a score target, the score to reach.
    int targetCount_GTLC = 0;
    int countCollected_GTLC = 0;
    // Raw handle of the display widget made for this record; 0 when none. Written by the widget
    // builder, never read from a target list.
    std::uint64_t guiObj_GTLC = 0;

    TargetObject_GTLC DeepCopy_GTLC() const { return *this; }

    // What is still missing (negative once more than needed was collected).
    int GetCount_GTLC() const { return targetCount_GTLC - countCollected_GTLC; }
    bool Done_GTLC() const { return GetCount_GTLC() <= 0; }
    // Counts `c` for a cleared `item` (a piece, or a chunk layer under a cell) when it is what this
    // target asks for; true when it counted. A score target takes the level's score instead and
    // reports false.
    bool SetOff_GTLC(const SceneObject& item, int c);

    friend bool operator==(const TargetObject_GTLC&, const TargetObject_GTLC&) = default;
};

// The target list asset of one level, "Quillfen_Targets/Level" followed by the level number.
struct AimLevel {
    std::vector<TargetObject_GTLC> targets_GTLC;
};

// The resource path of a level's target list.
std::string AimLevelPath(int level);

// Reads a target list document. On a wrongly shaped document returns nothing and sets `error` to
// what was wrong; unknown members are ignored and missing ones keep the record's defaults.
std::optional<AimLevel> ParseAimLevel(const nlohmann::json& document, std::string& error);

// Loads the target list at `path`. A missing or malformed list writes one log line and returns
// nothing.
std::optional<AimLevel> LoadAimLevel(const Resources& resources, std::string_view path);

} // namespace qf
