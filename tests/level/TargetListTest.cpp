/*
 * Checks how a level's text and its JSON target list end up in LevelFields. Each test puts its own
 * documents into a Resources through overrides, reads them with LoadAimLevel, PackDataFromLocal or
 * PackLevel, and then looks at the result, the fields and sometimes the log. The two documents
 * fail differently: a bad target list still lets the level load, only without targets, while
 * missing or malformed level text fails the read and leaves levelPacked false.
 */
#include "level/LevelReader.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "rules/TargetObject_GTLC.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace qf {
namespace {

// The tests expect this to load although it holds a single grid row for a size of 3/3.
const char* kLevelText = "MODE 1\nSIZE 3/3\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 10/20/30\n10 10 10\n";

// The second record leaves out the icon, colour and collected count, so it shows the defaults; the
// first carries an extra member that must not disturb the read.
const char* kTwoTargets = R"({"targets_GTLC": [
    {"type_GTLC": 1, "icon_GTLC": "Vegetables/vegetable_2", "color_GTLC": 2, "targetCount_GTLC": 15,
     "countCollected_GTLC": 0, "note": "unknown members are ignored"},
    {"type_GTLC": 0, "targetCount_GTLC": 900}
]})";

// Resources that find nothing on disk, so every test states its own level data.
Resources EmptyResources() {
    // The path must not exist: a real asset found there could answer for a document a test left
    // out on purpose.
    return Resources(std::filesystem::path("/nonexistent-quillfen-assets"));
}

TEST(TargetList, LoadsRecordsInOrderWithDefaultsForMissingMembers) {
    Resources resources = EmptyResources();
    resources.OverrideJson("Quillfen_Targets/Level4", kTwoTargets);
    auto level = LoadAimLevel(resources, "Quillfen_Targets/Level4");
    ASSERT_TRUE(level);
    ASSERT_EQ(level->targets_GTLC.size(), 2u);
    const TargetObject_GTLC& first = level->targets_GTLC[0];
    EXPECT_EQ(first.type_GTLC, Aim::RECEIVEVEGETABLES);
    EXPECT_EQ(first.icon_GTLC, "Vegetables/vegetable_2");
    EXPECT_EQ(first.color_GTLC, 2);
    EXPECT_EQ(first.targetCount_GTLC, 15);
    const TargetObject_GTLC& second = level->targets_GTLC[1];
    EXPECT_EQ(second.type_GTLC, Aim::SCORE);
    EXPECT_EQ(second.icon_GTLC, "");
    EXPECT_EQ(second.color_GTLC, 0);
    EXPECT_EQ(second.targetCount_GTLC, 900);
}

TEST(TargetList, WrongShapesAreMalformedWithOneLogLine) {
    // Indexes in the messages count from 0, so a bad second entry is reported as [1]. 2.5 and true
    // are refused as non-integers, while 10000000000 is an integer but lies beyond the 32-bit
    // maximum of 2147483647, hence the separate range message.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"([])", "the document is not an object"},
        {R"({"targets": []})", "targets_GTLC is missing or not an array"},
        {R"({"targets_GTLC": {}})", "targets_GTLC is missing or not an array"},
        {R"({"targets_GTLC": [{"type_GTLC": 0}, 5]})", "targets_GTLC[1] is not an object"},
        {R"({"targets_GTLC": [{"type_GTLC": "SCORE"}]})", "targets_GTLC[0].type_GTLC is not an integer"},
        {R"({"targets_GTLC": [{"type_GTLC": 4}]})", "targets_GTLC[0].type_GTLC 4 is not a target kind"},
        {R"({"targets_GTLC": [{"color_GTLC": 2.5}]})", "targets_GTLC[0].color_GTLC is not an integer"},
        {R"({"targets_GTLC": [{"color_GTLC": true}]})", "targets_GTLC[0].color_GTLC is not an integer"},
        {R"({"targets_GTLC": [{"targetCount_GTLC": 10000000000}]})",
         "targets_GTLC[0].targetCount_GTLC is out of range"},
        {R"({"targets_GTLC": [{"countCollected_GTLC": -10000000000}]})",
         "targets_GTLC[0].countCollected_GTLC is out of range"},
        {R"({"targets_GTLC": [{"icon_GTLC": 7}]})", "targets_GTLC[0].icon_GTLC is not a string"},
    };
    for (const auto& c : cases) {
        Resources resources = EmptyResources();
        resources.OverrideText("Levels/2", kLevelText);
        resources.OverrideJson("Quillfen_Targets/Level2", c.json);
        LevelFields fields;
        fields.aliveLevel = 2;
        // Starts with three stale targets, so an empty list afterwards proves the read cleared
        // them. In the case with a good first record and a 5 after it, the good record is dropped
        // too.
        fields.aimObject.resize(3);
        LogCapture log;
        LevelReadResult result = PackDataFromLocal(2, resources, fields);
        EXPECT_TRUE(result.Ok()) << c.json;
        EXPECT_TRUE(fields.levelPacked);
        EXPECT_TRUE(fields.aimObject.empty()) << c.json;
        // Must stop the test on failure, since the next check reads the first line.
        ASSERT_EQ(log.Lines().size(), 1u) << c.json;
        EXPECT_EQ(log.Lines()[0],
                  std::string("Target list Quillfen_Targets/Level2 is malformed: ") + c.error);
    }
}

TEST(TargetList, InvalidOrMissingDocumentLeavesTheLevelWithoutTargets) {
    Resources resources = EmptyResources();
    resources.OverrideText("Levels/1", kLevelText);
    resources.OverrideText("Levels/2", kLevelText);
    // The array is never closed, so level 1 has invalid JSON, while level 2 has no target list at
    // all; both must log one line.
    resources.OverrideJson("Quillfen_Targets/Level1", "{\"targets_GTLC\": [");
    for (int level : {1, 2}) {
        LevelFields fields;
        fields.aliveLevel = level;
        fields.aimObject.resize(1);
        LogCapture log;
        EXPECT_TRUE(PackDataFromLocal(level, resources, fields).Ok());
        EXPECT_TRUE(fields.aimObject.empty());
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST(TargetList, LevelCopiesAreIndependentOfTheAsset) {
    Resources resources = EmptyResources();
    resources.OverrideText("Levels/4", kLevelText);
    resources.OverrideJson("Quillfen_Targets/Level4", kTwoTargets);
    LevelFields fields;
    ASSERT_TRUE(PackLevel(4, resources, fields).Ok());
    ASSERT_EQ(fields.aimObject.size(), 2u);
    // Changes the loaded level so that any storage shared with the asset would show up in the
    // second read below.
    fields.aimObject[0].countCollected_GTLC = 15;
    fields.aimObject[0].icon_GTLC = "changed";

    TargetObject_GTLC copy = fields.aimObject[0].DeepCopy_GTLC();
    EXPECT_EQ(copy, fields.aimObject[0]);
    copy.countCollected_GTLC = 1;
    EXPECT_EQ(fields.aimObject[0].countCollected_GTLC, 15);

    LevelFields again;
    ASSERT_TRUE(PackLevel(4, resources, again).Ok());
    EXPECT_EQ(again.aimObject[0].countCollected_GTLC, 0);
    EXPECT_EQ(again.aimObject[0].icon_GTLC, "Vegetables/vegetable_2");
    EXPECT_EQ(LoadAimLevel(resources, "Quillfen_Targets/Level4")->targets_GTLC[0].countCollected_GTLC, 0);
}

TEST(PackDataFromLocal, MissingLevelIsNotFoundAndChangesNothing) {
    Resources resources = EmptyResources();
    LevelFields fields;
    // Set beforehand because a failed read must still turn this flag off, while the move limit and
    // the two old targets stay as they were.
    fields.levelPacked = true;
    fields.moveLimitation = 12;
    fields.aimObject.resize(2);
    LogCapture log;
    LevelReadResult result = PackDataFromLocal(77, resources, fields);
    EXPECT_EQ(result.status, LevelReadResult::Status::NotFound);
    EXPECT_FALSE(fields.levelPacked);
    EXPECT_EQ(fields.moveLimitation, 12);
    EXPECT_EQ(fields.aimObject.size(), 2u);
    // A missing level logs nothing here; the caller gets a status that FormatLevelReadFailure can
    // turn into a message.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(FormatLevelReadFailure(LevelTextPath(77), result), "Level text Levels/77 was not found");
}

TEST(PackDataFromLocal, MalformedTextLoadsNoTargetsAndStaysUnpacked) {
    Resources resources = EmptyResources();
    resources.OverrideText("Levels/3", "MODE 2\nSIZE 3/3\n10 10 10 10 10 10 10 10 10 10\n");
    // This list is valid, so the empty targets below come from the failed level text alone.
    resources.OverrideJson("Quillfen_Targets/Level3", kTwoTargets);
    LevelFields fields;
    fields.aliveLevel = 3;
    fields.levelPacked = true;
    LevelReadResult result = PackDataFromLocal(3, resources, fields);
    EXPECT_EQ(result.status, LevelReadResult::Status::Malformed);
    EXPECT_EQ(result.lineNumber, 3);
    EXPECT_FALSE(fields.levelPacked);
    EXPECT_EQ(fields.aim, Aim::INGREDIENT);
    EXPECT_TRUE(fields.aimObject.empty());
}

TEST(PackLevel, StoredZeroMeansLevelOneAndTargetsFollowTheAliveLevel) {
    Resources resources = EmptyResources();
    resources.OverrideText("Levels/1", kLevelText);
    resources.OverrideJson("Quillfen_Targets/Level1",
                           R"({"targets_GTLC": [{"type_GTLC": 3, "targetCount_GTLC": 8}]})");
    // A decoy for the old aliveLevel of 5: had the targets been read before it became 1, there
    // would be two of them instead of one.
    resources.OverrideJson("Quillfen_Targets/Level5", kTwoTargets);
    LevelFields fields;
    fields.aliveLevel = 5;
    ASSERT_TRUE(PackLevel(0, resources, fields).Ok());
    EXPECT_EQ(fields.aliveLevel, 1);
    ASSERT_EQ(fields.aimObject.size(), 1u);
    EXPECT_EQ(fields.aimObject[0].type_GTLC, Aim::CHUNKS);
    EXPECT_EQ(fields.aimObject[0].targetCount_GTLC, 8);
}

} // namespace
} // namespace qf
