/*
 * Turns a level's JSON target list into an AimLevel. LoadAimLevel fetches the document and does
 * the logging, ParseAimLevel checks its shape and builds the records, and ReadInt reads their
 * numbers. The first bad value stops the parse, and its description travels back through `error`,
 * so a caller gets a whole list or nothing.
 */
#include "rules/TargetObject_GTLC.h"

#include "platform/Log.h"
#include "platform/Resources.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace qf {

namespace {

// Reads an int member if present. JSON numbers with a fraction or outside int's range are wrong.
bool ReadInt(const nlohmann::json& record, const char* name, int& out, std::string& error,
             const std::string& where) {
    auto it = record.find(name);
    if (it == record.end()) {
        // An absent member counts as success and leaves `out` untouched, which is how the record's
        // defaults survive.
        return true;
    }
    // The library keeps signed and unsigned integers apart, so each is compared with int's limits
    // in its own type before narrowing. 3000000000 is refused as out of range, while 2.0 is stored
    // as a float and ends as "is not an integer".
    if (it->is_number_integer()) {
        bool fits = it->is_number_unsigned() ? it->get<std::uint64_t>() <=
                                                   static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                             : it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                   it->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (fits) {
            out = static_cast<int>(it->get<std::int64_t>());
            return true;
        }
        error = where + "." + name + " is out of range";
        return false;
    }
    error = where + "." + name + " is not an integer";
    return false;
}

} // namespace

std::string AimLevelPath(int level) {
    return "Quillfen_Targets/Level" + std::to_string(level);
}

std::optional<AimLevel> ParseAimLevel(const nlohmann::json& document, std::string& error) {
    if (!document.is_object()) {
        error = "the document is not an object";
        return std::nullopt;
    }
    auto list = document.find("targets_GTLC");
    if (list == document.end() || !list->is_array()) {
        error = "targets_GTLC is missing or not an array";
        return std::nullopt;
    }
    AimLevel level;
    level.targets_GTLC.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& record = (*list)[i];
        std::string where = "targets_GTLC[" + std::to_string(i) + "]";
        if (!record.is_object()) {
            error = where + " is not an object";
            return std::nullopt;
        }
        TargetObject_GTLC target;
        // The kind is read as a plain int and becomes an Aim only after the range check below. It
        // starts from the record's default, so a record without type_GTLC is a score target.
        int type = static_cast<int>(target.type_GTLC);
        // The chain stops at the first failing member, so `error` describes that one.
        if (!ReadInt(record, "type_GTLC", type, error, where) ||
            !ReadInt(record, "color_GTLC", target.color_GTLC, error, where) ||
            !ReadInt(record, "targetCount_GTLC", target.targetCount_GTLC, error, where) ||
            !ReadInt(record, "countCollected_GTLC", target.countCollected_GTLC, error, where)) {
            return std::nullopt;
        }
        // This relies on the Aim values running without gaps from SCORE (0) to CHUNKS (3); 4 or -1
        // is refused. A kind added after CHUNKS must move the upper bound.
        if (type < static_cast<int>(Aim::SCORE) || type > static_cast<int>(Aim::CHUNKS)) {
            error = where + ".type_GTLC " + std::to_string(type) + " is not a target kind";
            return std::nullopt;
        }
        target.type_GTLC = static_cast<Aim>(type);
        if (auto icon = record.find("icon_GTLC"); icon != record.end()) {
            if (!icon->is_string()) {
                error = where + ".icon_GTLC is not a string";
                return std::nullopt;
            }
            target.icon_GTLC = icon->get<std::string>();
        }
        level.targets_GTLC.push_back(std::move(target));
    }
    return level;
}

std::optional<AimLevel> LoadAimLevel(const Resources& resources, std::string_view path) {
    auto document = resources.LoadJson(path);
    if (!document) {
        // An unreadable document has already been reported by the resource loader.
        std::string name(path);
        // If the text can be loaded under either name, the file exists and the failure lay in its
        // content; only when both fail is the list reported as not found.
        if (!resources.LoadText(name) && !resources.LoadText(name + ".json")) {
            Log::Write("Target list " + name + " was not found");
        }
        return std::nullopt;
    }
    std::string error;
    auto level = ParseAimLevel(*document, error);
    if (!level) {
        Log::Write("Target list " + std::string(path) + " is malformed: " + error);
    }
    return level;
}

} // namespace qf
