// The picture tutorial opened from the pause card of the real play scene: its buttons turn the pages
// and stop at the first and the last.

#include "platform/Widgets.h"
#include "screens/FlowFixture.h"

namespace qf {

class PictureTutorialTest : public FlowFixture {
protected:
    static constexpr const char* kPopup = "CommonCanvas/AnimationLessonTutorial/Image";

    std::string Label(const std::string& name) const {
        return Find(std::string(kPopup) + "/" + name)->GetComponent<TextLabel>()->text;
    }
    std::string Page() const { return Find(std::string(kPopup) + "/Page")->GetComponent<Image>()->picture; }
    void Press(const std::string& button) { TapButton(std::string(kPopup) + "/" + button); }
};

TEST_F(PictureTutorialTest, ThePagerTurnsThroughEveryPageAndStopsAtTheFirstAndTheLast) {
    LoadPlayScene();
    ASSERT_NO_FATAL_FAILURE(PickLevelOnMap(1));
    ASSERT_NO_FATAL_FAILURE(PlayFromTheCard());
    TapButton("Level/Hud/PauseButton");
    Settle();
    TapButton("CommonCanvas/discontinuationCard/Image/HowToPlayButton");
    Settle();
    ASSERT_TRUE(Shown("CommonCanvas/AnimationLessonTutorial"));
    EXPECT_EQ(Page(), "lesson_1_swapping");
    EXPECT_EQ(Label("Counter"), "1 / 6");

    Press("PreviousButton"); // before the first page: stays there
    EXPECT_EQ(Page(), "lesson_1_swapping");
    EXPECT_EQ(Label("Text"), "Line up three of a kind");

    const std::vector<std::pair<std::string, std::string>> pages = {
        {"lesson_2_stripes", "Four in a row: a stripe"},
        {"lesson_3_packages", "An L or a T: a package"},
        {"lesson_4_colour_bombs", "Five in a row: a colour bomb"},
        {"lesson_5_blockers", "Break the blockers"},
        {"lesson_6_boosters", "Boosters lend a hand"},
    };
    for (std::size_t n = 0; n < pages.size(); ++n) {
        Press("NextButton");
        EXPECT_EQ(Page(), pages[n].first);
        EXPECT_EQ(Label("Text"), pages[n].second);
        EXPECT_EQ(Label("Counter"), std::to_string(n + 2) + " / 6");
    }
    Press("NextButton"); // past the last page: stays there
    Press("NextButton");
    EXPECT_EQ(Page(), "lesson_6_boosters");
    EXPECT_EQ(Label("Counter"), "6 / 6");
    Press("PreviousButton");
    EXPECT_EQ(Page(), "lesson_5_blockers");
    EXPECT_EQ(Label("Note"), "Match beside soil, wire, crates");
    EXPECT_TRUE(Shown("CommonCanvas/AnimationLessonTutorial")); // turning pages keeps the popup open

    Press("PlayButton");
    EXPECT_FALSE(Shown("CommonCanvas/AnimationLessonTutorial"));
    EXPECT_EQ(Director()->gameSituation, S::play);
}

} // namespace qf
