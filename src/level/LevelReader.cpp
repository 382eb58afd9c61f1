/*
 * Turns a level's text into LevelFields and stops at the first line it cannot accept, giving its
 * number and the reason. PackLevel picks the level, PackDataFromLocal loads its text, and
 * InProcessDataFromString has ReadLevelText parse it before loading the targets. Each non-empty
 * line goes to the keyword reader or, when no keyword fits, to the grid reader. Values are stored
 * line by line, so a failed read leaves those of earlier lines in the fields. SIZE must come
 * before the grid rows, because it creates the cells they fill.
 */
#include "level/LevelReader.h"

#include "level/LevelTextLines.h"
#include "level/LevelTextTokens.h"
#include "platform/Resources.h"

#include <algorithm>
#include <cstdint>

namespace qf {

namespace {

// Board sides beyond this are a broken file, not a level.
constexpr int kMaxBoardSide = 64;

// Quotes a piece of the text for a log line, escaping what would break the line.
std::string Quote(std::string_view text) {
    constexpr std::size_t kShown = 24;
    static const char* hex = "0123456789abcdef";
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        // The unsigned type keeps the shift below within the hex table; a byte such as 0xe9 could
        // otherwise be negative. It comes out as \xe9.
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            quoted += "\\x";
            quoted += hex[c >> 4];
            quoted += hex[c & 15];
        } else {
            quoted += static_cast<char>(c);
        }
    }
    // The limit counts bytes of the source text, so with escapes the quoted result can be longer
    // than 24 characters.
    if (text.size() > kShown) {
        quoted += "...";
    }
    return quoted + "\"";
}

// Marks `result` malformed at `lineNumber`, keeping the keyword lines read before it.
void SetMalformed(LevelReadResult& result, int lineNumber, std::string reason) {
    result.status = LevelReadResult::Status::Malformed;
    result.lineNumber = lineNumber;
    result.reason = std::move(reason);
}

// Parses the values of a keyword line into `values`. Single-value keywords take the whole rest of
// the line; the others split it on "/" and need at least `needed` pieces. Pieces beyond `used` are
// not looked at; more than `allowed` pieces is an error.
bool ReadValues(std::string_view line, const Keyword& keyword, std::size_t needed, std::size_t used,
                std::size_t allowed, std::vector<int>& values, std::string& reason) {
    // `trimmed` and `pieces` are views into `rest`, so `rest` has to live until the values are
    // parsed.
    std::string rest = RemoveEvery(line, keyword.word);
    std::string_view trimmed = TrimLevelSpace(rest);
    std::vector<std::string_view> pieces;
    if (keyword.kind == LineKind::MODE || keyword.kind == LineKind::COLORLIMIT) {
        // The rest counts as one piece even when it is empty, so a bare MODE passes the count
        // check and is left to the integer check.
        pieces.push_back(trimmed);
    } else {
        // Empty pieces vanish before the count, so "9//8" gives two values, just as "9/8" does.
        pieces = SplitDroppingEmpty(trimmed, '/');
    }
    std::string name(keyword.word);
    if (pieces.size() < needed) {
        reason =
            name + " needs " + std::to_string(needed) + " values, found " + std::to_string(pieces.size());
        return false;
    }
    if (pieces.size() > allowed) {
        reason = name + " allows at most " + std::to_string(allowed) + " values, found " +
                 std::to_string(pieces.size());
        return false;
    }
    values.clear();
    // Pieces past `used` are not parsed, so a SIZE line with "9/9/x" is accepted.
    for (std::size_t i = 0; i < pieces.size() && i < used; ++i) {
        std::string_view piece = TrimLevelSpace(pieces[i]);
        auto value = ParseDecimalInteger(piece);
        if (!value) {
            reason = name + " value " + Quote(piece) + " is not a decimal integer";
            return false;
        }
        values.push_back(*value);
    }
    return true;
}

bool ReadKeywordLine(std::string_view line, const Keyword& keyword, LevelFields& fields,
                     std::string& reason) {
    // Converting -1 gives the largest size_t, so no number of pieces exceeds it and extra values
    // are tolerated.
    constexpr std::size_t kAny = static_cast<std::size_t>(-1);
    std::vector<int> v;
    switch (keyword.kind) {
    case LineKind::MODE:
        if (!ReadValues(line, keyword, 1, 1, 1, v, reason)) {
            return false;
        }
        // The number is taken as the enum value unchanged, so renumbering Aim would change what
        // existing level texts mean. The same goes for the other enum casts in this reader.
        fields.aim = static_cast<Aim>(v[0]);
        return true;
    case LineKind::SIZE:
        if (!ReadValues(line, keyword, 2, 2, kAny, v, reason)) {
            return false;
        }
        // Checking both sides before multiplying keeps the cell count at 4096 or less, so the
        // product cannot overflow.
        if (v[0] < 1 || v[0] > kMaxBoardSide || v[1] < 1 || v[1] > kMaxBoardSide) {
            reason = "board size " + std::to_string(v[0]) + "x" + std::to_string(v[1]) + " is outside 1 to " +
                     std::to_string(kMaxBoardSide);
            return false;
        }
        fields.mostColumns = v[0];
        fields.mostRows = v[1];
        // Every cell is reset to its default, so nothing of an earlier board remains and positions
        // the grid rows leave out stay default. Grid rows read before this line are lost.
        fields.levelDrumFile.assign(static_cast<std::size_t>(v[0] * v[1]), PizzaCandyBoxBlock{});
        return true;
    case LineKind::LIMIT:
        if (!ReadValues(line, keyword, 2, 2, kAny, v, reason)) {
            return false;
        }
        fields.moveLimitationType = static_cast<MoveAndTimeLimit>(v[0]);
        fields.moveLimitation = v[1];
        return true;
    case LineKind::COLORLIMIT:
        if (!ReadValues(line, keyword, 1, 1, 1, v, reason)) {
            return false;
        }
        fields.colourLimitetion = v[0];
        return true;
    case LineKind::STARS:
        if (!ReadValues(line, keyword, 3, 3, kAny, v, reason)) {
            return false;
        }
        fields.levelStar1 = v[0];
        fields.levelStar2 = v[1];
        fields.levelStar3 = v[2];
        return true;
    case LineKind::COLLECTCOUNT:
        // A line without values is accepted and changes no count. The upper limit of 2 keeps `j`
        // at 0 or 1.
        if (!ReadValues(line, keyword, 0, 2, 2, v, reason)) {
            return false;
        }
        for (std::size_t j = 0; j < v.size(); ++j) {
            fields.aimIngrediantCount[j] = v[j];
        }
        return true;
    case LineKind::COLLECTITEMS:
        // The line is checked whatever the kind, but only collection and ingredient levels use it.
        if (!ReadValues(line, keyword, 0, 2, 2, v, reason)) {
            return false;
        }
        for (std::size_t j = 0; j < v.size(); ++j) {
            // This depends on `aim`, so MODE must stand above COLLECT ITEMS in the text; otherwise
            // the aim already in the fields decides where the values go.
            if (fields.aim == Aim::RECEIVEVEGETABLES) {
                fields.receiveCandies[j] = static_cast<ReceiveVegetables>(v[j]);
            } else if (fields.aim == Aim::INGREDIENT) {
                fields.aimOnIngrediant[j] = static_cast<VegeTableIngrediants>(v[j]);
            }
        }
        return true;
    case LineKind::Grid:
        break;
    }
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Grid row `gridRow` (counted from 0 over the whole text) fills positions from column 0 of that
// row; extra tokens run on into the next row, and only a position past the end is an error.
bool ReadGridRow(std::string_view line, std::int64_t gridRow, LevelFields& fields, std::string& reason) {
    std::vector<std::string_view> tokens = SplitDroppingEmpty(line, ' ');
    const auto total = static_cast<std::int64_t>(fields.levelDrumFile.size());
    const std::int64_t columns = fields.mostColumns;
    for (std::size_t j = 0; j < tokens.size(); ++j) {
        std::string_view token = tokens[j];
        if (token.size() < 2 || !IsDigit(token[0]) || !IsDigit(token[1])) {
            reason = "grid token " + Quote(token) + " is not two digits";
            return false;
        }
        // With 9 columns, token 4 of grid row 2 lands at 2 * 9 + 4 = 22, which is column 4 of that
        // row.
        std::int64_t index = gridRow * columns + static_cast<std::int64_t>(j);
        // The test on `columns` refuses grid tokens while no board size is set.
        if (columns <= 0 || index >= total) {
            reason = "grid token " + Quote(token) + " of grid row " + std::to_string(gridRow + 1) +
                     " falls beyond the " + std::to_string(fields.mostColumns) + "x" +
                     std::to_string(fields.mostRows) + " grid";
            return false;
        }
    }
    // Cells are written only after the whole row has passed, so a row with a bad token changes
    // none of them.
    for (std::size_t j = 0; j < tokens.size(); ++j) {
        auto index = static_cast<std::size_t>(gridRow * columns + static_cast<std::int64_t>(j));
        // The first digit is the brick and the second the barrier: "31" stores brick 3 and barrier
        // 1.
        fields.levelDrumFile[index].brick = static_cast<DrumTypeOrder>(tokens[j][0] - '0');
        fields.levelDrumFile[index].barrier = static_cast<DrumTypeOrder>(tokens[j][1] - '0');
    }
    return true;
}

} // namespace

std::string LevelTextPath(int level) {
    return "Levels/" + std::to_string(level);
}

std::string FormatLevelReadFailure(std::string_view resourcePath, const LevelReadResult& result) {
    std::string path(resourcePath);
    switch (result.status) {
    case LevelReadResult::Status::NotFound:
        return "Level text " + path + " was not found";
    case LevelReadResult::Status::Malformed:
        return "Level text " + path + " is malformed at line " + std::to_string(result.lineNumber) + ": " +
               result.reason;
    case LevelReadResult::Status::Read:
        break;
    }
    return "Level text " + path + " was read";
}

LevelReadResult ReadLevelText(std::string_view text, LevelFields& fields) {
    std::int64_t gridRow = 0;
    LevelReadResult result;
    ForEachLevelLine(text, [&](int lineNumber, std::string_view line) {
        // Blank lines leave `gridRow` alone, so they can separate grid rows without shifting the
        // board.
        if (line.empty()) {
            return true;
        }
        std::string reason;
        if (const Keyword* keyword = Classify(line)) {
            if (!ReadKeywordLine(line, *keyword, fields, reason)) {
                SetMalformed(result, lineNumber, std::move(reason));
                return false;
            }
            // The line is recorded only once its values were accepted. A repeated keyword
            // overwrites both its values and its recorded line.
            result.keywordLine[static_cast<std::size_t>(keyword->kind)] = lineNumber;
        } else {
            if (!ReadGridRow(line, gridRow, fields, reason)) {
                SetMalformed(result, lineNumber, std::move(reason));
                return false;
            }
            // Only grid lines are counted, so a keyword line between two rows leaves no gap in the
            // board.
            ++gridRow;
        }
        return true;
    });
    // Ok() is tested first so that an earlier failure keeps its own line number and reason.
    if (result.Ok() && std::all_of(result.keywordLine.begin(), result.keywordLine.end(),
                                   [](int line) { return line == 0; })) {
        // Whatever the fields held would be played as this level: defaults, or the last level's.
        SetMalformed(result, 1,
                     "the text names none of the level keywords (MODE, SIZE, LIMIT, COLOR LIMIT, STARS, "
                     "COLLECT COUNT, COLLECT ITEMS)");
    }
    return result;
}

LevelReadResult InProcessDataFromString(std::string_view text, LevelFields& fields,
                                        const Resources& resources) {
    // The flag is cleared before any work, so an early return leaves the level marked as not
    // packed.
    fields.levelPacked = false;
    LevelReadResult result = ReadLevelText(text, fields);
    if (!result.Ok()) {
        return result;
    }
    // The old targets are dropped only after the text was read. A missing target list is no
    // failure: the targets stay empty and the level still counts as packed.
    fields.aimObject.clear();
    // The list is chosen by `fields.aliveLevel`, not by anything in the text, so the caller must
    // have set that to the level being read.
    if (auto list = LoadAimLevel(resources, AimLevelPath(fields.aliveLevel))) {
        fields.aimObject.reserve(list->targets_GTLC.size());
        for (const TargetObject_GTLC& target : list->targets_GTLC) {
            fields.aimObject.push_back(target.DeepCopy_GTLC());
        }
    }
    fields.levelPacked = true;
    return result;
}

LevelReadResult PackDataFromLocal(int currentLevel, const Resources& resources, LevelFields& fields) {
    // Cleared here as well, because a text that is not found returns before
    // InProcessDataFromString could do it.
    fields.levelPacked = false;
    std::string path = LevelTextPath(currentLevel);
    auto text = resources.LoadText(path);
    if (!text) {
        text = resources.LoadText(path);
    }
    if (!text) {
        return {LevelReadResult::Status::NotFound, 0, "not found"};
    }
    return InProcessDataFromString(*text, fields, resources);
}

LevelReadResult PackLevel(int storedOpenLevel, const Resources& resources, LevelFields& fields) {
    // A stored 0 starts level 1. `aliveLevel` is set before the call because the target lookup
    // further down reads it.
    fields.aliveLevel = storedOpenLevel == 0 ? 1 : storedOpenLevel;
    return PackDataFromLocal(fields.aliveLevel, resources, fields);
}

} // namespace qf
