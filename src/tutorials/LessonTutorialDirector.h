#pragma once
// The first level's hand tutorial: once the hint engine has found the board's first possible move,
// the board is dimmed except for that move's three pieces and a hand shows the swap, until the player
// first touches the board. Dismissed once, it stays away for the life of the play scene.

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Handle.h"

#include <vector>

namespace qf {

class SceneObject;
class VegetablesCandyItems;

class LessonTutorialDirector : public Behaviour {
public:
    static Ref<LessonTutorialDirector> tutorialInstance;
    // Cells of the raised pieces draw at this order and the pieces two above; the dimming layer
    // lies between the board's resting orders and these.
    static constexpr int kRaisedDigit = 4;

    std::vector<Ref<VegetablesCandyItems>> items;
    Ref<SceneObject> animationLesson;
    bool showed_GTMC = false;

    // A board has been packed: on level 1, waits for the hint engine's next pass and shows its move.
    void ScanNewAim();
    // A touch on the board: the tutorial goes, or never comes if it was still waiting.
    void DisableAnimationLesson();
    void ShowStarsAnimationLesson();
    // Raises the move's pieces and cells to `digit` (pieces at `digit` + 2); 0 puts back the orders
    // they had before they were raised.
    void ChangeLayerDigit(int digit);
    bool Shown() const;

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    Routine StandByCandyCombine(int passesBefore);
    // Lays the dimming layer over the board's masked area.
    void FitDimToBoard();

    struct Lowered {
        Ref<SceneObject> cellPicture;
        Ref<SceneObject> pieceSprite;
        int cellOrder = 0;
        int pieceOrder = 0;
    };
    std::vector<Lowered> lowered;
    EventSubscription<> levelPacked;
    EventSubscription<> gamePlay;
};

} // namespace qf
