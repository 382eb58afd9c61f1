#pragma once
// A board piece: its colour, its current and pending kind, the cell it belongs to, its drag and
// clearing state, and its pictures. Created by its cell (Drums::GetCandyVegItem) from the piece
// template and owned by its object below the board node; every live piece carries the tag "VegItem".

#include "pieces/VegetablesItem.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

#include <string>
#include <vector>

namespace qf {

class Animator;
class Drums;
class Level_Director;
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

    // Picture names per colour index (art names, e.g. "piece_0").
    std::vector<std::string> vegetables;
    std::vector<std::string> colourTemplates;
    std::vector<StripedVegetablesItem> strippedVegItems;
    std::vector<std::string> packageVegItems;
    std::vector<std::string> bombVegetables;
    Ref<Sprite> spriteDisplay;
    Ref<Drums> drum;
    bool dragThis = false;
    Vec3 mousePosition;
    Vec3 deltaPosition;
    Vec3 changeDirection;
    Ref<Drums> nearestDrum;
    Ref<VegetablesCandyItems> changeVegetables;
    bool dropDown = false;
    VegetablesItem nextType = VegetablesItem::NONE;
    VegetablesItem atAMomentType = VegetablesItem::NONE;
    VegetablesItem debugType = VegetablesItem::NONE;
    int COLOR = 0;
    // Whether the piece has chosen (or been given) its colour. Until then its COLOR of 0 is no colour
    // at all, and it does not restrict the colour choice of its neighbours.
    bool colourChosen = false;
    Ref<Animator> animator;
    bool breakable = false;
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

    // Picks a colour avoiding `exceptColor` and the left, right and lower neighbours; may turn the
    // piece into an ingredient unless `onlyNONEType`.
    void GenerateVegetablesColour(int exceptColor, bool onlyNONEType);
    // Stores the colour index and shows its plain picture when there is one.
    void SetColour(int column);
    // Applies the pending kind (the special-piece stage does the work).
    void ChangeType();
    void SetShowedAppeared();
    void StartIdelAnimation();
    Routine AnimationIdelStart();
    // The picture shown now ("" when there is no display).
    const std::string& ShownPicture() const;

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Show(const std::string& picture);
    bool BecomeIngredient(Level_Director& director, bool onlyNONEType);
};

void RegisterPiecesBehaviours();

} // namespace qf
