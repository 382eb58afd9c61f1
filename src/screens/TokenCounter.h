#pragma once
// The counter on a text label: the score, the best score, the moves or time left, the target counts
// and description, lives, gems and the level number. Which one is chosen by the label object's name
// ("GameResultScore", "MoveAndTimeLimit", ...); a label with any other name is left alone. The text
// follows the level controller and the player state every frame and is rewritten only when what it
// shows has changed.

#include "platform/Behaviour.h"
#include "platform/Handle.h"

#include <string>
#include <string_view>

namespace qf {

class Level_Director;
class TextLabel;

class TokenCounter : public Behaviour {
public:
    // What a label shows, decided once from its object's name.
    enum class Kind {
        None,
        GameResultScore,
        LevelHightResultScore,
        MoveAndTimeLimit,
        TargetBlocks,
        TargetIngr1,
        TargetIngr2,
        Lives,
        Dimonds,
        TargetScore,
        Candy_Level,
        TargetDescription1,
    };
    static Kind KindOf(std::string_view objectName);

    // The time left as "{0:00}:{1:00}": minutes and seconds, each at least two digits.
    static std::string TimeText(int secondsLeft);
    // The seconds left at or below which the time label turns red and warns.
    static constexpr int kWarningSeconds = 30;
    static constexpr float kTimeScale = 0.68f;

    Ref<TextLabel> text;
    // Game-clock time of the last low-time warning; 0 after each enabling.
    float previousTime = 0.0f;
    // The open level when the label was enabled.
    int levelFigure = 0;

    Kind LabelKind() const { return kind; }

    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    void ShowNumber(int value);
    void ShowBestScore();
    void ShowLimit(const Level_Director& director);
    void ShowDescription(const Level_Director& director);
    void Write(const char* value);

    Kind kind = Kind::None;
    // What the text shows now, so that an unchanged value writes nothing.
    bool shown = false;
    int shownValue = 0;
    // The time label's colours: 0 not set by the counter, 1 calm, 2 warning.
    int shownTone = 0;
    // The best-score key of the level it was built for.
    int bestScoreLevel = -1;
    std::string bestScoreKey;
    // The description's source: which message and the first-star score put into it.
    int shownMessage = -1;
};

} // namespace qf
