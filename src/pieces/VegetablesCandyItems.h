#pragma once
// A board piece: its colour, its current and pending kind, the cell it belongs to, its drag and
// clearing state, and its pictures. Created by its cell (PieceCell::GetCandyVegItem) from the piece
// template and owned by its object below the board node; every live piece carries the tag "VegItem".

#include "pieces/CountedFlag.h"
#include "pieces/VegetablesItem.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/SharedList.h"

#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Animator;
class PieceBoard;
class PieceCell;
class Sprite;

struct StripedVegetablesItem {
    std::string horizontal;
    std::string vertical;
};

class VegetablesCandyItems : public Behaviour {
public:
    static constexpr const char* kGroupTag = "VegItem";
    static constexpr const char* kTimeTokenTemplate = "Candy_Prefabs/Quillfen_5sec";
    static constexpr const char* kTimeTokenName = "Quillfen_5sec";

    // Picture names per colour index (art names, e.g. "piece_0"), shared by the pieces of a template.
    SharedList<std::string> vegetables;
    SharedList<std::string> colourTemplates;
    SharedList<StripedVegetablesItem> strippedVegItems;
    SharedList<std::string> packageVegItems;
    SharedList<std::string> bombVegetables;
    Ref<Sprite> spriteDisplay;
    Ref<PieceCell> drum;
    Vec3 mousePosition;
    Vec3 deltaPosition;
    Vec3 changeDirection;
    Ref<PieceCell> nearestDrum;
    Ref<VegetablesCandyItems> changeVegetables;
    VegetablesCandyItems() { existing = true; }

    // Kinds of the counted flags below.
    struct Falling {};
    struct Clearing {};
    struct Idling {};
    struct Existing {};
    // Set from the piece's making to its freeing, so the world's count of it is its pieces not yet
    // freed: when the board holds that many, every piece of the world is one the board holds.
    CountedFlag<Existing> existing;
    // Set while the piece's fall is under way.
    CountedFlag<Falling> dropDown;
    VegetablesItem nextType = VegetablesItem::NONE;
    VegetablesItem atAMomentType = VegetablesItem::NONE;
    int COLOR = 0;
    // Whether the piece has chosen (or been given) its colour. Until then its COLOR of 0 is no colour
    // at all, and it does not restrict the colour choice of its neighbours.
    bool colourChosen = false;
    Ref<Animator> animator;
    // Set once the piece is being cleared; it never clears again.
    CountedFlag<Clearing> breakable;
    bool showed = false;
    bool animationCompleted = false;
    bool justCreatedVegetables = false;
    float xScale = 1.0f;
    float yScale = 1.0f;
    Vec2 moveDirection;

    int Colour() const { return COLOR; }
    void Colour(int value) { COLOR = value; }
    VegetablesItem NextType() const { return nextType; }
    void NextType(VegetablesItem value) { nextType = value; }
    // Whether the pointer drags this piece, and the kind a debug edit asks for. The piece has frame
    // work only while one of them is pending, so both are set here, where they wake it.
    bool DragThis() const { return dragThis; }
    void DragThis(bool value);
    VegetablesItem DebugType() const { return debugType; }
    void DebugType(VegetablesItem value);

    // Picks a colour avoiding `exceptColor` and the left, right and lower neighbours; may turn the
    // piece into an ingredient unless `onlyNONEType`.
    void GenerateVegetablesColour(int exceptColor, bool onlyNONEType);
    // Stores the colour index and shows its plain picture when there is one.
    void SetColour(int column);
    // Turns the piece into the kind in `nextType` (at once when it is shown, else on its first frame).
    void ChangeType();
    Routine ChangeTypeCor();
    void SetShowedAppeared();
    void StartIdelAnimation();
    // Inline: the turn asks it of every piece when it starts, and most have no idle motion.
    void StopIdelAnimation() {
        if (idling) {
            StopIdleRoutine();
        }
    }
    Routine AnimationIdelStart();
    // The picture shown now ("" when there is no display).
    const std::string& ShownPicture() const;

    // Swipe and swap (PieceSwap.cpp).
    Vec3 GetMousePosition() const;
    void SwitchDirection(Vec3 delta);
    Routine Changing();
    void SetStrippedExtra(Vec3 direction);
    void ResetSwip();
    // Swap state of the running `Changing`.
    bool previousMove = false;
    int contestHere = 0;
    int contestInThisItem = 0;
    int contestsHereOneColour = 0;
    int contestsInNearestItem = 0;
    bool thisItemHaveContest = false;
    double startTime = 0.0;
    Vec3 startPosition;
    float speed = 5.0f;
    float distanceCovered = 0.0f;

    // Clearing and firing (PieceClearing.cpp).
    void BreakDownVegetables(bool showScore, const std::string& animationName, bool explosionReaction);
    Routine BreakDownCorner(bool showScore, std::string animationName, bool explosionReaction);
    void BreakDownHoriZontal();
    void BreakDownVertical();
    void BreakDownPackage();
    void BreakDownColour(int p);
    void PlayBreakDownAnimation(std::string_view animationName);
    void SetAnimationBreakDownCompleted();
    void SmoothBreakDown();
    Routine SmoothBreakDownCorner();

    // Falling (PieceFall.cpp).
    void ScanRequireToDrop(PieceCell& target);
    void StartDropDown();
    // Whether StartDropDown has nothing to do: the piece rests exactly in `cell`, a live cell that
    // is its own, is no longer new, and has no fall running or to stop.
    bool RestsIn(const PieceCell& cell) const;
    // Starts the motion into the piece's cell, stopping one still under way; a piece already within a
    // snap of its cell lands there at once, with no routine.
    void StartFall();
    Routine DropDownCorner(Ref<PieceCell> drums, bool animate);
    // Puts the piece at rest in `cell`: the end of every fall.
    void Land(const PieceCell& cell);
    bool ObtainNearFreeDrums();
    VegetablesCandyItems* ObtainLeftVegetableItem() const;
    VegetablesCandyItems* ObtainTopVegetableItem() const;

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // Special combinations of a swap (SpecialCombinations.cpp). Colour bomb `item1` meets `item2`;
    // the two-bomb sweep starts from the column of this piece's cell.
    void ScanChocoBomb(VegetablesCandyItems& item1, VegetablesCandyItems& item2);
    // Striped `item1` with package `item2`: the square around `item2` turns into stripes and fires.
    void CheckPackageAndStripped(VegetablesCandyItems& item1, VegetablesCandyItems& item2);
    // Two packages: the area of the squares around `item2`'s square is cleared, then both fire.
    void CheckPackageAndPackage(VegetablesCandyItems& item1, VegetablesCandyItems& item2);

private:
    // Each kind of routine runs at most once per piece, always started through the methods above,
    // so stopping it needs no search of the piece's routines by name.
    RoutineHandle idleRoutine;
    // Set while idleRoutine holds a routine's handle.
    CountedFlag<Idling> idling;
    RoutineHandle fallRoutine;

    void StopFall();
    void StopIdleRoutine();
    bool HasFrameWork() const;
    bool dragThis = false;
    VegetablesItem debugType = VegetablesItem::NONE;

    void Show(const std::string& picture);
    void ShowKindPicture(VegetablesItem kind);
    void StopTouches();
    bool BecomeIngredient(PieceBoard& director, bool onlyNONEType);
};

void RegisterPiecesBehaviours();

} // namespace qf
