/*
 * Keeps a label's text equal to one game value by polling it each frame. OnCreated turns the
 * object's name into a kind, OnFrame picks the value for that kind, and the Show methods compare
 * it with what they last wrote before touching the label. OnEnabled clears that memory, so the
 * next value is written even if unchanged. The methods share shownValue, which works because a
 * label's kind is set once, at creation.
 */
#include "screens/TokenCounter.h"

#include "level/Level_Director.h"
#include "media/AuralSound.h"
#include "platform/FrameClock.h"
#include "platform/PrefStore.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "wallet/BeginScript.h"
#include "wallet/SavedKeys.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace qf {
namespace {

// Names are matched whole and with case. The 11 is part of the type, so a new row needs a higher
// count to compile.
constexpr std::array<std::pair<std::string_view, TokenCounter::Kind>, 11> kLabelNames{{
    {"GameResultScore", TokenCounter::Kind::GameResultScore},
    {"LevelHightResultScore", TokenCounter::Kind::LevelHightResultScore},
    {"MoveAndTimeLimit", TokenCounter::Kind::MoveAndTimeLimit},
    {"TargetBlocks", TokenCounter::Kind::TargetBlocks},
    {"TargetIngr1", TokenCounter::Kind::TargetIngr1},
    {"TargetIngr2", TokenCounter::Kind::TargetIngr2},
    {"Lives", TokenCounter::Kind::Lives},
    {"Dimonds", TokenCounter::Kind::Dimonds},
    {"TargetScore", TokenCounter::Kind::TargetScore},
    {"Candy_Level", TokenCounter::Kind::Candy_Level},
    {"TargetDescription1", TokenCounter::Kind::TargetDescription1},
}};

constexpr Color kCalmText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kCalmOutline{0.5803922f, 0.23921569f, 0.37254903f, 1.0f};
constexpr Color kWarningText{0.84705883f, 0.0f, 0.0f, 1.0f};
constexpr Color kWarningOutline{1.0f, 1.0f, 1.0f, 1.0f};

// Writes `value` in decimal at `out` (room for 12 characters); returns the end of what it wrote.
char* Decimal(char* out, int value) {
    // The longest int, -2147483648, takes 11 characters, so 12 are enough. No terminator is
    // written; callers add it at the returned end.
    return std::to_chars(out, out + 12, value).ptr;
}

// A number with at least two digits, a minus sign in front of them when negative.
char* TwoDigits(char* out, int value) {
    if (value < 0) {
        *out++ = '-';
        // Negating as unsigned keeps the lowest int from overflowing. For -5 the magnitude is 5,
        // and the text becomes "-05".
        const unsigned magnitude = 0u - static_cast<unsigned>(value);
        if (magnitude < 10) {
            *out++ = '0';
        }
        return std::to_chars(out, out + 12, magnitude).ptr;
    }
    if (value < 10) {
        *out++ = '0';
    }
    return Decimal(out, value);
}

// The message for the level's target kind: its index in the messages, -1 for none.
int MessageIndex(Aim aim) {
    // The numbers are positions in the director's aimMessages, so the order here must follow that
    // list. Index 0 is also the one ShowDescription fills with a score.
    switch (aim) {
    case Aim::SCORE:
        return 0;
    case Aim::CHUNKS:
        return 1;
    case Aim::INGREDIENT:
        return 2;
    case Aim::RECEIVEVEGETABLES:
        return 3;
    }
    return -1;
}

} // namespace

TokenCounter::Kind TokenCounter::KindOf(std::string_view objectName) {
    for (const auto& [name, labelKind] : kLabelNames) {
        if (name == objectName) {
            return labelKind;
        }
    }
    return Kind::None;
}

// 125 seconds give m = 2 and s = 5, hence "02:05". There is no hour part: 3600 gives "60:00".
std::string TokenCounter::TimeText(int secondsLeft) {
    // Minutes in single precision, as the seconds are counted.
    const float minutes = std::floor(static_cast<float>(secondsLeft) / 60.0f);
    const int m = static_cast<int>(minutes);
    const int s = secondsLeft - 60 * m;
    char buffer[32];
    char* end = TwoDigits(buffer, m);
    *end++ = ':';
    end = TwoDigits(end, s);
    *end = '\0';
    return buffer;
}

void TokenCounter::OnCreated() {
    text = Object().GetComponent<TextLabel>();
    kind = KindOf(Object().Name());
    if (kind == Kind::None) {
        SetFrameCalls(false);
    }
}

void TokenCounter::OnEnabled() {
    previousTime = 0.0f;
    levelFigure = Prefs().GetInt(SavedKeys::kOpenLevel, 0);
    // Shown afresh: something else may have written the text while the label was away.
    shown = false;
    shownTone = 0;
    shownMessage = -1;
    // OnFrame may have switched the frame calls off during a run without presentation, so each
    // enabling switches them on and lets OnFrame decide again.
    if (kind != Kind::None) {
        SetFrameCalls(true);
    }
}

void TokenCounter::Write(const char* value) {
    if (TextLabel* label = text.Get()) {
        label->text.assign(value);
    }
}

void TokenCounter::ShowNumber(int value) {
    if (shown && shownValue == value) {
        return;
    }
    char buffer[16];
    *Decimal(buffer, value) = '\0';
    Write(buffer);
    shown = true;
    shownValue = value;
}

void TokenCounter::ShowBestScore() {
    const int level = Prefs().GetInt(SavedKeys::kOpenLevel, 0);
    // The key is rebuilt only when the open level changes, which spares building a string every
    // frame. The starting -1 differs from the default level 0, so the first call builds it.
    if (level != bestScoreLevel) {
        bestScoreLevel = level;
        bestScoreKey = Level_Director::ScoreKey(level);
        shown = false;
    }
    const int best = Prefs().GetInt(bestScoreKey, 0);
    if (shown && shownValue == best) {
        return;
    }
    static constexpr char kPrefix[] = "BEST Score:";
    // The prefix takes 11 characters, a number at most 11 and the terminator one: 23 of the 32.
    char buffer[32];
    std::memcpy(buffer, kPrefix, sizeof kPrefix - 1);
    *Decimal(buffer + sizeof kPrefix - 1, best) = '\0';
    Write(buffer);
    shown = true;
    shownValue = best;
}

void TokenCounter::ShowLimit(const Level_Director& director) {
    const int value = director.moveLimitation;
    if (director.moveLimitationType != MoveAndTimeLimit::TIME) {
        if (shownTone != 0) {
            shown = false; // the text last showed a time
            shownTone = 0;
        }
        ShowNumber(value);
        return;
    }
    // Tone 0 means the text is not yet a time. Without that test, a label showing 20 moves would
    // keep "20" when the limit becomes 20 seconds, instead of changing to "00:20".
    if (!shown || shownTone == 0 || shownValue != value) {
        Write(TimeText(value).c_str());
        shown = true;
        shownValue = value;
    }
    SceneObject& object = Object();
    if (object.localScale.x != kTimeScale || object.localScale.y != kTimeScale ||
        object.localScale.z != kTimeScale) {
        object.localScale = {kTimeScale, kTimeScale, kTimeScale};
    }
    // The warning needs both a low time and running play: 31 seconds is calm, 30 is a warning, and
    // 30 outside play is calm again.
    const bool calm = value > kWarningSeconds || director.gameSituation != GameSituationManager::play;
    const int tone = calm ? 1 : 2;
    if (tone != shownTone) {
        if (TextLabel* label = text.Get()) {
            label->color = calm ? kCalmText : kWarningText;
            label->outlineColor = calm ? kCalmOutline : kWarningOutline;
        }
        shownTone = tone;
    }
    // The same 30 is also the least gap between two sounds on the game clock: after one at 100,
    // the next has to wait until the clock is past 130.
    if (!calm && Time().gameTime > static_cast<double>(previousTime) + kWarningSeconds) {
        previousTime = static_cast<float>(Time().gameTime);
        AuralSound::PlayOn(&AuralSound::pause);
    }
}

void TokenCounter::ShowDescription(const Level_Director& director) {
    const int index = MessageIndex(director.aim);
    if (index < 0 || static_cast<std::size_t>(index) >= director.aimMessages.size()) {
        return;
    }
    const int star = director.levelStar1;
    // Only message 0 contains the star score, so a changed score matters for that one alone.
    if (shownMessage == index && (index != 0 || shownValue == star)) {
        return;
    }
    // Works on a copy, so the director's message keeps its "%n" for the next fill. With a star
    // score of 500 each "%n" becomes "500", and the search resumes after the inserted digits.
    std::string description = director.aimMessages[static_cast<std::size_t>(index)];
    if (index == 0) {
        const std::string score = std::to_string(star);
        for (std::size_t at = description.find("%n"); at != std::string::npos;
             at = description.find("%n", at + score.size())) {
            description.replace(at, 2, score);
        }
    }
    if (TextLabel* label = text.Get()) {
        label->text = std::move(description);
    }
    shownMessage = index;
    shownValue = star;
}

void TokenCounter::OnFrame() {
    const Level_Director* director = Level_Director::thisScriptAccess.Get();
    if (director != nullptr && !director->presentationRoutines) {
        // Bots and benchmarks play without presentation: nobody reads the labels there.
        SetFrameCalls(false);
        return;
    }
    // These kinds can be shown without a level controller, as on a map or in a popup. The kinds in
    // the second switch read the controller and wait until there is one.
    switch (kind) {
    case Kind::None:
        return;
    case Kind::GameResultScore:
        ShowNumber(Level_Director::resultScore);
        return;
    case Kind::LevelHightResultScore:
        ShowBestScore();
        return;
    case Kind::Lives: {
        BeginScript* state = BeginScript::beginInstance.Get();
        ShowNumber(state != nullptr ? state->ObtainLife() : BeginScript::Lifes);
        return;
    }
    case Kind::Dimonds:
        ShowNumber(BeginScript::dimonds);
        return;
    // Uses the level read at enabling, so a later change of the open level appears only after the
    // label is enabled again.
    case Kind::Candy_Level:
        ShowNumber(levelFigure);
        return;
    default:
        break;
    }
    if (director == nullptr) {
        return;
    }
    switch (kind) {
    case Kind::MoveAndTimeLimit:
        ShowLimit(*director);
        break;
    case Kind::TargetBlocks:
        ShowNumber(director->aimChunks);
        break;
    case Kind::TargetIngr1:
        ShowNumber(director->aimIngrediantCount[0]);
        break;
    case Kind::TargetIngr2:
        ShowNumber(director->aimIngrediantCount[1]);
        break;
    case Kind::TargetScore:
        ShowNumber(director->levelStar1);
        break;
    case Kind::TargetDescription1:
        ShowDescription(*director);
        break;
    default:
        break;
    }
}

} // namespace qf
