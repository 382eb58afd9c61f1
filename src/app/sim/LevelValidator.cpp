/*
 * Checks level texts and target lists, one level at a time or for a whole asset folder, and
 * gathers the faults as file, line and message. ValidateAssets pairs the files of two folders by
 * level number and hands the contents of each pair to ValidateLevel, which runs one LevelCheck
 * over them. The text has to be checked first, because it fills the fields and line numbers that
 * the target checks compare against; when it is unusable, the list is checked only for what it
 * shows by itself. Both checks append to one shared list, so a single run can report many faults.
 */
#include "app/sim/LevelValidator.h"

#include "app/sim/IngredientExits.h"
#include "app/sim/JsonLocate.h"
#include "level/LevelReader.h"
#include "level/LevelTextLines.h"
#include "level/LevelTextTokens.h"
#include "rules/TargetObject_GTLC.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qf {

namespace {

// The art has six vegetables; fewer than three colours leaves no room to play.
constexpr int kArtColours = 6;
constexpr int kFewestColours = 3;
// The level screen fits a board of at most this many columns and rows; the game reads larger ones
// (the benchmarks use them) but a player could not see them whole.
constexpr int kMostShownSide = 12;
// A syntax error's message quotes what was read last, which in a hostile file can be megabytes.
constexpr std::size_t kMostMessageBytes = 200;

// The offset counts bytes from 0, as JsonLocator::LineOf expects.
struct JsonSyntaxError {
    std::size_t offset = 0;
    std::string message;
};

// Parses a document once: the document, or where and why its text is not JSON. Every kind of
// failure (a bad token, a number too large for a double) reaches the parser's error hook with its
// byte; the library's own document builder takes every other event.
struct ParsedJson {
    nlohmann::json document;
    std::optional<JsonSyntaxError> error;
};

// Runs the library's event parser with a listener that passes values on to the document builder
// and keeps the errors for itself. On failure the half-built document is replaced by a discarded
// one, so callers must look at the error before they use the document.
ParsedJson ParseJson(std::string_view text) {
    using Json = nlohmann::json;
    struct Listener {
        explicit Listener(Json& document) : builder(document, /*allow_exceptions=*/false) {}
        // Writes straight into the document given to the constructor, which therefore has to
        // outlive the listener. The type comes from the library's internal namespace, so a library
        // update may change it.
        nlohmann::detail::json_sax_dom_parser<Json> builder;
        std::optional<JsonSyntaxError> error;
        bool null() { return builder.null(); }
        bool boolean(bool value) { return builder.boolean(value); }
        bool number_integer(Json::number_integer_t value) { return builder.number_integer(value); }
        bool number_unsigned(Json::number_unsigned_t value) { return builder.number_unsigned(value); }
        bool number_float(Json::number_float_t value, const Json::string_t& written) {
            return builder.number_float(value, written);
        }
        bool string(Json::string_t& value) { return builder.string(value); }
        bool binary(Json::binary_t& value) { return builder.binary(value); }
        bool start_object(std::size_t size) { return builder.start_object(size); }
        bool key(Json::string_t& name) { return builder.key(name); }
        bool end_object() { return builder.end_object(); }
        bool start_array(std::size_t size) { return builder.start_array(size); }
        bool end_array() { return builder.end_array(); }
        bool parse_error(std::size_t position, const std::string&, const Json::exception& ex) {
            JsonSyntaxError found;
            // The parser reports how many bytes it has read, so the last one read is at that count
            // minus one: position 1 is offset 0. Position 0 stays 0, as the unsigned subtraction
            // would wrap.
            found.offset = position == 0 ? 0 : position - 1;
            // Drop the library's "[json.exception.parse_error.101] " and "parse error at line 3,
            // column 5: "; the fault line gives the place.
            std::string what = ex.what();
            if (std::size_t tag = what.find("] "); what.rfind('[', 0) == 0 && tag != std::string::npos) {
                what.erase(0, tag + 2);
            }
            if (std::size_t colon = what.find(": ");
                what.rfind("parse error", 0) == 0 && colon != std::string::npos) {
                what.erase(0, colon + 2);
            }
            found.message = std::move(what);
            if (found.message.size() > kMostMessageBytes) {
                found.message = found.message.substr(0, kMostMessageBytes) + "...";
            }
            error = std::move(found);
            // Returning false makes the parser stop, so the first error is the one that is kept.
            return false;
        }
    };
    ParsedJson parsed;
    Listener listener(parsed.document);
    // Strict parsing makes anything but white space after the document an error too.
    const bool read = Json::sax_parse(text, &listener, Json::input_format_t::json, /*strict=*/true,
                                      /*ignore_comments=*/false);
    if (!read || listener.error) {
        parsed.document = Json(Json::value_t::discarded);
        // Covers a failed read that brought no error event, so that a failure always carries a
        // message.
        if (!listener.error) {
            listener.error = JsonSyntaxError{0, "the document could not be read"};
        }
        parsed.error = std::move(listener.error);
    }
    return parsed;
}

// Where each kind of line of a level text was written (0 when absent; the last one counts, as it
// does for the reader).
struct TextLines {
    int mode = 0;
    int size = 0;
    int limit = 0;
    int colorLimit = 0;
    int stars = 0;
    int collectItems = 0;
    // Unlike the numbers above, these two keep the first occurrence: the first grid row, and the
    // first SIZE line found after it.
    int firstGrid = 0;
    int sizeAfterGrid = 0;
    struct Row {
        int line;
        int tokens;
    };
    std::vector<Row> gridRows;
};

// Where each kind of line stands, classified exactly as the reader does.
TextLines ScanLines(std::string_view text) {
    TextLines lines;
    ForEachLevelLine(text, [&](int number, std::string_view line) {
        if (line.empty()) {
            return true;
        }
        const Keyword* keyword = Classify(line);
        // A line that matches no keyword counts as a grid row.
        switch (keyword != nullptr ? keyword->kind : LineKind::Grid) {
        case LineKind::MODE:
            lines.mode = number;
            break;
        case LineKind::SIZE:
            lines.size = number;
            if (lines.firstGrid != 0 && lines.sizeAfterGrid == 0) {
                lines.sizeAfterGrid = number;
            }
            break;
        case LineKind::LIMIT:
            lines.limit = number;
            break;
        case LineKind::COLORLIMIT:
            lines.colorLimit = number;
            break;
        case LineKind::STARS:
            lines.stars = number;
            break;
        // No check needs this line's position, but it must have its own case so that it is not
        // taken for a grid row.
        case LineKind::COLLECTCOUNT:
            break;
        case LineKind::COLLECTITEMS:
            lines.collectItems = number;
            break;
        case LineKind::Grid:
            if (lines.firstGrid == 0) {
                lines.firstGrid = number;
            }
            lines.gridRows.push_back({number, static_cast<int>(SplitDroppingEmpty(line, ' ').size())});
            break;
        }
        return true;
    });
    return lines;
}

// Adds up how many chunk layers the board can give: 1 for CHUNK, 2 for DOUBLECHUNK and 0 for other
// blocks. Four CHUNK and two DOUBLECHUNK blocks make 8.
int ChunkLayers(const LevelFields& fields) {
    int layers = 0;
    for (const PizzaCandyBoxBlock& block : fields.levelDrumFile) {
        layers += block.brick == DrumTypeOrder::CHUNK ? 1 : block.brick == DrumTypeOrder::DOUBLECHUNK ? 2 : 0;
    }
    return layers;
}

std::string AimName(Aim aim) {
    switch (aim) {
    case Aim::SCORE:
        return "SCORE";
    case Aim::RECEIVEVEGETABLES:
        return "RECEIVEVEGETABLES";
    case Aim::INGREDIENT:
        return "INGREDIENT";
    case Aim::CHUNKS:
        return "CHUNKS";
    }
    // The aim is cast from a number in the level text, so it may lie outside the four names; such
    // a value is written as its number.
    return std::to_string(static_cast<int>(aim));
}

// Holds what is known of one level while its two files are checked. It refers to the caller's
// fault list, which must outlive it, and CheckText has to run before CheckTargets is told that the
// level is known.
class LevelCheck {
public:
    LevelCheck(int number, std::vector<ValidationFault>& faults)
        : textFile("Levels/" + std::to_string(number) + ".txt"),
          listFile("Quillfen_Targets/Level" + std::to_string(number) + ".json"), faults(faults) {}

    // Gives true when the text was read and holds every line the later checks rely on.
    bool CheckText(std::string_view text) {
        // A text the reader refuses gives this one fault and no more, since neither the fields nor
        // the line numbers could be relied on for the checks below.
        LevelReadResult result = ReadLevelText(text, fields);
        if (!result.Ok()) {
            Text(result.lineNumber, result.reason);
            return false;
        }
        lines = ScanLines(text);
        bool complete = true;
        const std::pair<int, const char*> needed[] = {{lines.mode, "MODE"},
                                                      {lines.size, "SIZE"},
                                                      {lines.limit, "LIMIT"},
                                                      {lines.colorLimit, "COLOR LIMIT"},
                                                      {lines.stars, "STARS"}};
        for (const auto& [line, word] : needed) {
            if (line == 0) {
                Text(1, std::string("no ") + word + " line; the game refuses to start the level");
                complete = false;
            }
        }
        int mode = static_cast<int>(fields.aim);
        if (lines.mode != 0 && (mode < 0 || mode > 3)) {
            Text(lines.mode, "MODE " + std::to_string(mode) + " is not a target kind (0 to 3)");
            // An unknown mode makes the level unusable for the target checks, which compare target
            // kinds with it. The value checks that follow report faults but leave the result true,
            // since the fields are still there to compare with.
            complete = false;
        }
        // Either side alone is enough: 13/9 is reported, 12/12 is not.
        if (lines.size != 0 && (fields.mostColumns > kMostShownSide || fields.mostRows > kMostShownSide)) {
            Text(lines.size, "SIZE " + std::to_string(fields.mostColumns) + "/" +
                                 std::to_string(fields.mostRows) + " is larger than the " +
                                 std::to_string(kMostShownSide) + "x" + std::to_string(kMostShownSide) +
                                 " board the level screen can show");
        }
        int limitKind = static_cast<int>(fields.moveLimitationType);
        if (lines.limit != 0 && limitKind != 0 && limitKind != 1) {
            Text(lines.limit,
                 "LIMIT kind " + std::to_string(limitKind) + " is neither 0 (moves) nor 1 (seconds)");
        }
        if (lines.limit != 0 && fields.moveLimitation <= 0) {
            Text(lines.limit,
                 "LIMIT amount " + std::to_string(fields.moveLimitation) + " leaves nothing to play");
        }
        // Limits from 3 to 6 pass; 7 has no art and 2 is too few.
        if (lines.colorLimit != 0) {
            if (fields.colourLimitetion > kArtColours) {
                Text(lines.colorLimit, "COLOR LIMIT " + std::to_string(fields.colourLimitetion) +
                                           " is beyond the " + std::to_string(kArtColours) +
                                           " vegetables of the art");
            } else if (fields.colourLimitetion < kFewestColours) {
                Text(lines.colorLimit, "COLOR LIMIT " + std::to_string(fields.colourLimitetion) +
                                           " is too few to play; a level needs at least " +
                                           std::to_string(kFewestColours));
            }
        }
        // Both steps must rise strictly, so 100/100/200 is reported as well.
        if (lines.stars != 0 &&
            !(fields.levelStar1 < fields.levelStar2 && fields.levelStar2 < fields.levelStar3)) {
            Text(lines.stars, "star thresholds " + std::to_string(fields.levelStar1) + "/" +
                                  std::to_string(fields.levelStar2) + "/" +
                                  std::to_string(fields.levelStar3) + " do not rise");
        }
        if (lines.sizeAfterGrid != 0) {
            Text(lines.sizeAfterGrid,
                 "SIZE comes after grid rows, which it discards while the row count goes on");
        }
        for (const TextLines::Row& row : lines.gridRows) {
            // Only surplus tokens are reported: 11 tokens on a board of 9 columns give a fault,
            // while a row of 7 passes here.
            if (row.tokens > fields.mostColumns) {
                Text(row.line, "grid row has " + std::to_string(row.tokens) + " tokens for " +
                                   std::to_string(fields.mostColumns) +
                                   " columns; the extra ones are overwritten by the next row");
            }
        }
        // The faults found here do not change the result, so the target list is still compared
        // with the level.
        CheckCollectItems();
        return complete;
    }

    // Checks the list as JSON, then as a target list, then target by target, and stops at the
    // first stage that fails. Without a known level the comparisons with the level's fields are
    // left out.
    void CheckTargets(std::string_view text, bool levelKnown) {
        // The locator and the parser read the same text, so the parser's byte offset can be turned
        // into a line directly.
        JsonLocator locator(text);
        ParsedJson parsed = ParseJson(text);
        if (parsed.error) {
            List(locator.LineOf(parsed.error->offset), "not valid JSON: " + parsed.error->message);
            return;
        }
        std::string error;
        std::optional<AimLevel> list = ParseAimLevel(parsed.document, error);
        if (!list) {
            List(locator.LineAt(error.substr(0, error.find(' '))), error);
            return;
        }
        if (list->targets_GTLC.empty()) {
            List(locator.LineAt("targets_GTLC"), "the target list is empty, so nothing decides the level");
            return;
        }
        // Both flags are gathered over the whole list and judged after the loop, because one
        // fitting target anywhere in it is enough.
        bool anyNonScore = false;
        bool modeTargeted = false;
        for (std::size_t i = 0; i < list->targets_GTLC.size(); ++i) {
            const TargetObject_GTLC& target = list->targets_GTLC[i];
            anyNonScore = anyNonScore || target.type_GTLC != Aim::SCORE;
            modeTargeted = modeTargeted || target.type_GTLC == fields.aim;
            CheckTarget(locator, i, target, levelKnown);
        }
        // A single score target is accepted; two or more targets that are all score targets are
        // not.
        if (list->targets_GTLC.size() > 1 && !anyNonScore) {
            List(locator.LineAt("targets_GTLC"),
                 "a list of several targets needs one that is not a score target for the map's picture");
        }
        // A score level needs no score target in its list, while the other modes need at least one
        // target of their own kind. Without a known level the aim may never have been read, so
        // nothing is compared.
        if (levelKnown && fields.aim != Aim::SCORE && !modeTargeted) {
            List(locator.LineAt("targets_GTLC"), "MODE " + std::to_string(static_cast<int>(fields.aim)) +
                                                     " level has no " + AimName(fields.aim) + " target");
        }
    }

    std::string textFile;
    std::string listFile;

private:
    void Text(int line, std::string message) { faults.push_back({textFile, line, std::move(message)}); }
    void List(int line, std::string message) { faults.push_back({listFile, line, std::move(message)}); }

    void CheckCollectItems() {
        if (lines.collectItems != 0 && lines.mode != 0 && lines.collectItems < lines.mode) {
            Text(lines.collectItems, "COLLECT ITEMS comes before MODE, so it is read for the wrong kind");
        }
        if (fields.aim == Aim::RECEIVEVEGETABLES) {
            for (ReceiveVegetables value : fields.receiveCandies) {
                int v = static_cast<int>(value);
                // The upper bound is included, so 6 passes here, whereas the colours of a target
                // list end one below COLOR LIMIT.
                if (v < 0 || v > kArtColours) {
                    Text(lines.collectItems,
                         "COLLECT ITEMS vegetable " + std::to_string(v) + " is not 0 to 6");
                }
            }
        }
        if (fields.aim == Aim::INGREDIENT) {
            bool named = false;
            for (VegeTableIngrediants value : fields.aimOnIngrediant) {
                int v = static_cast<int>(value);
                if (v < 0 || v > 2) {
                    Text(lines.collectItems,
                         "COLLECT ITEMS ingredient " + std::to_string(v) + " is not 0 to 2");
                }
                // Value 0 is within range but names no ingredient, so a list of zeros passes the
                // range check and still gets the fault below.
                named = named || v == 1 || v == 2;
            }
            if (!named) {
                Text(
                    lines.collectItems != 0 ? lines.collectItems : lines.mode,
                    "ingredient level names no ingredient in COLLECT ITEMS, so the bottom row shows no exit");
            }
        }
    }

    // Checks one target, first by itself and then, if the level is known, against the board and
    // rules of that level. Faults carry the line where the target's record begins, not that of the
    // single member at fault.
    void CheckTarget(const JsonLocator& locator, std::size_t i, const TargetObject_GTLC& target,
                     bool levelKnown) {
        std::string where = "targets_GTLC[" + std::to_string(i) + "]";
        int line = locator.LineAt(where);
        int missing = target.targetCount_GTLC - target.countCollected_GTLC;
        // Needing 10 with 10 already collected leaves 0 and ends the checks here, as the
        // comparisons below would say nothing about a target that is already met.
        if (missing <= 0) {
            List(line, where + " is already met at the start (" + std::to_string(target.targetCount_GTLC) +
                           " needed, " + std::to_string(target.countCollected_GTLC) + " collected)");
            return;
        }
        if (target.type_GTLC == Aim::INGREDIENT && target.icon_GTLC.empty()) {
            List(line, where + " is an ingredient without an icon, so its pieces cannot be recognised");
        }
        if (!levelKnown) {
            return;
        }
        switch (target.type_GTLC) {
        case Aim::SCORE:
            // Compares the full count, not what is still missing, because star thresholds are
            // total scores too.
            if (target.targetCount_GTLC < fields.levelStar1) {
                List(line, where + " asks for a score of " + std::to_string(target.targetCount_GTLC) +
                               ", below the first star at " + std::to_string(fields.levelStar1));
            }
            break;
        case Aim::RECEIVEVEGETABLES:
            // Colours count from 0, so a COLOR LIMIT of 4 allows 0 to 3 and colour 4 is reported.
            if (target.color_GTLC < 0 || target.color_GTLC >= fields.colourLimitetion) {
                List(line, where + " collects colour " + std::to_string(target.color_GTLC) +
                               ", not in play (COLOR LIMIT " + std::to_string(fields.colourLimitetion) +
                               " gives colours 0 to " + std::to_string(fields.colourLimitetion - 1) + ")");
            }
            break;
        case Aim::CHUNKS:
            // Compares what is still missing: 12 needed with 2 collected leaves 10, which a board
            // of 8 layers cannot give.
            if (missing > ChunkLayers(fields)) {
                List(line, where + " asks for " + std::to_string(missing) + " chunk layers; the board has " +
                               std::to_string(ChunkLayers(fields)));
            }
            break;
        case Aim::INGREDIENT: {
            if (fields.aim != Aim::INGREDIENT) {
                List(line, where + " is an ingredient target in a MODE " +
                               std::to_string(static_cast<int>(fields.aim)) +
                               " level, which shows no exit and no ingredient counter");
            }
            // Looks at the board whatever the mode is, so a target in the wrong mode can also get
            // a fault for its exits.
            IngredientExits exits = FindIngredientExits(fields);
            // The order picks the most basic cause. Without an exit column or an arrival cell
            // there is also no path between them, so testing reachability first would hide the
            // real reason.
            if (exits.exitColumns == 0) {
                List(line, where + " cannot be met: no column ends in a cell an ingredient can stand in");
            } else if (exits.arrivalCells == 0) {
                List(line,
                     where + " cannot be met: the board has no cell above the bottom row for ingredients");
            } else if (!exits.reachable) {
                List(line,
                     where + " cannot be met: no bottom exit can be reached from where ingredients appear");
            }
            break;
        }
        }
    }

    // Filled by CheckText and read by the target checks.
    LevelFields fields;
    TextLines lines;
    std::vector<ValidationFault>& faults;
};

// Gives nothing only when the file cannot be opened; an empty file gives an empty string and is
// then checked like any other text. Binary mode keeps the bytes as they are on disk, so line ends
// are not translated.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// A level number as the game writes it in a path: decimal, no sign, no leading zero, at least 1.
std::optional<int> LevelNumber(std::string_view digits) {
    // At most nine digits keeps the value within a 32-bit int, so stoi cannot overflow: 999999999
    // fits. "12" gives 12, while "0", "012" and "+5" give nothing.
    if (digits.empty() || digits.size() > 9 || digits[0] == '0') {
        return std::nullopt;
    }
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    return std::stoi(std::string(digits));
}

} // namespace

std::string FormatFault(const ValidationFault& fault, const std::filesystem::path& root) {
    std::string file = root.empty() ? fault.file : (root / fault.file).string();
    return file + ":" + std::to_string(fault.line) + ": " + fault.message;
}

std::vector<ValidationFault> ValidateLevel(int number, const std::optional<std::string>& levelText,
                                           const std::optional<std::string>& targetText) {
    std::vector<ValidationFault> faults;
    LevelCheck check(number, faults);
    bool levelKnown = false;
    if (levelText) {
        levelKnown = check.CheckText(*levelText);
    } else {
        faults.push_back({check.listFile, 1, "no level text " + check.textFile + " for this target list"});
    }
    if (targetText) {
        check.CheckTargets(*targetText, levelKnown);
    } else {
        faults.push_back({check.textFile, 1, "no target list " + check.listFile + " for this level"});
    }
    return faults;
}

std::vector<ValidationFault> ValidateAssets(const std::filesystem::path& assets) {
    namespace fs = std::filesystem;
    std::vector<ValidationFault> faults;
    // Per level: the text's file (a name without ".txt" is found first by the game) and the list's.
    std::map<int, std::pair<fs::path, fs::path>> levels;

    // Lists one folder and passes its regular files on in name order. Directory order is
    // unspecified, so without the sort the faults could come in a different order on each machine.
    auto scan = [&](const char* folder, auto&& take) {
        std::error_code error;
        fs::directory_iterator it(assets / folder, error);
        if (error) {
            // A folder that cannot be listed does not end the run. The levels found in the other
            // folder are still checked, and each then also gets a fault for its absent partner.
            faults.push_back({folder, 1, "cannot list the folder: " + error.message()});
            return;
        }
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : it) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            take(file);
        }
    };
    scan("Levels", [&](const fs::path& file) {
        std::string name = file.filename().string();
        // The length test leaves a bare ".txt" as it is, which is then refused as a level number.
        bool hasTxt = name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
        auto number = LevelNumber(hasTxt ? std::string_view(name).substr(0, name.size() - 4) : name);
        if (!number) {
            faults.push_back({"Levels/" + name, 1, "not a level file name (N.txt); the game never loads it"});
            return;
        }
        fs::path& slot = levels[*number].first;
        // Just two names can stand for one number, such as 12 and 12.txt, since leading zeros are
        // refused. The name without the suffix wins whichever comes first, and the other is
        // reported as shadowed.
        if (slot.empty() || !hasTxt) {
            if (!slot.empty()) {
                faults.push_back({"Levels/" + slot.filename().string(), 1, "shadowed by Levels/" + name});
            }
            slot = file;
        } else {
            faults.push_back({"Levels/" + name, 1, "shadowed by Levels/" + slot.filename().string()});
        }
    });
    scan("Quillfen_Targets", [&](const fs::path& file) {
        std::string name = file.filename().string();
        std::optional<int> number;
        // "Level" and ".json" take 10 characters together, so a longer name has at least one
        // between them and the subtraction below cannot wrap. For Level12.json the middle part is
        // 2 characters long, "12".
        if (name.size() > 10 && name.compare(0, 5, "Level") == 0 &&
            name.compare(name.size() - 5, 5, ".json") == 0) {
            number = LevelNumber(std::string_view(name).substr(5, name.size() - 10));
        }
        if (!number) {
            faults.push_back({"Quillfen_Targets/" + name, 1,
                              "not a target list name (LevelN.json); the game never loads it"});
            return;
        }
        // Only one list name fits a number, so nothing is overwritten here. The entry is made even
        // when no level text was found, which lets the loop below report the list as lacking one.
        levels[*number].second = file;
    });

    // The map is ordered by number, so level 2 comes before level 10, unlike in the sorted file
    // names. A file that was listed but cannot be opened is treated as absent.
    for (const auto& [number, files] : levels) {
        std::optional<std::string> text = files.first.empty() ? std::nullopt : ReadFile(files.first);
        std::optional<std::string> list = files.second.empty() ? std::nullopt : ReadFile(files.second);
        std::vector<ValidationFault> found = ValidateLevel(number, text, list);
        // ValidateLevel knows only the number and always names the text with ".txt". When the file
        // in use has no suffix, its faults are renamed to match it, while those of the target list
        // keep their name.
        if (!files.first.empty() && files.first.extension() != ".txt") {
            for (ValidationFault& fault : found) {
                if (fault.file == "Levels/" + std::to_string(number) + ".txt") {
                    fault.file = "Levels/" + std::to_string(number);
                }
            }
        }
        faults.insert(faults.end(), found.begin(), found.end());
    }
    return faults;
}

} // namespace qf
