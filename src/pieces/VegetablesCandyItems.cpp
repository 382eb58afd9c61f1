/*
 * Sets up a board piece and gives it its look: picture tables from settings, a colour on the first
 * frame, and the idle motion. ApplySettings fills the tables, and OnCreated finds the sprite and
 * animator that settings did not name. OnFirstFrame then draws a colour unlike the neighbours',
 * which may make the piece an ingredient, and applies a kind waiting in nextType. The piece's cell
 * in `drum` must be set before that frame, or no colour is drawn. The idle motion works on the
 * scale recorded at the end of the first frame.
 */
#include "pieces/VegetablesCandyItems.h"

#include "pieces/ColourBlindShape.h"
#include "pieces/PieceBoard.h"
#include "pieces/PieceCell.h"
#include "platform/Animator.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace qf {

namespace {

// ShownPicture returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoPicture;
constexpr const char* kSpriteChild = "Sprite";

bool ValidIndex(const SharedList<std::string>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

} // namespace

namespace {

// The picture tables of a piece description, read once and shared by the pieces built from it.
struct PieceArt {
    SharedList<std::string> vegetables;
    SharedList<std::string> colourTemplates;
    SharedList<StripedVegetablesItem> strippedVegItems;
    SharedList<std::string> packageVegItems;
    SharedList<std::string> bombVegetables;
    // Paths are kept rather than components because this description is shared: each piece
    // resolves them to its own sprite and animator.
    Settings::Path sprite;
    Settings::Path animator;
};

// Absent settings keep what the piece has, as every Read does.
void ReadList(const Settings& s, std::string_view key, SharedList<std::string>& list) {
    std::vector<std::string> read;
    if (s.Read(key, read)) {
        list = SharedList<std::string>(std::move(read));
    }
}

} // namespace

// The tables are parsed inside the Shared callback and then handed to each piece as shared lists.
// The description starts from this piece's present lists, so a key missing from the settings
// leaves its table as it was.
void VegetablesCandyItems::ApplySettings(const Settings& s) {
    auto art = s.Shared<PieceArt>([&] {
        PieceArt read{vegetables, colourTemplates, strippedVegItems, packageVegItems, bombVegetables, {}, {}};
        ReadList(s, "vegetables", read.vegetables);
        ReadList(s, "colourTemplates", read.colourTemplates);
        ReadList(s, "packageVegItems", read.packageVegItems);
        ReadList(s, "bombVegetables", read.bombVegetables);
        const auto& data = s.Data();
        if (auto list = data.find("strippedVegItems"); list != data.end() && list->is_array()) {
            std::vector<StripedVegetablesItem> items;
            items.reserve(list->size());
            // A missing or non-text key gives an empty name, so the entry still takes its place in
            // the list.
            auto text = [](const nlohmann::json& entry, const char* key) -> std::string {
                auto it = entry.find(key);
                return it != entry.end() && it->is_string() ? it->get_ref<const std::string&>()
                                                            : std::string();
            };
            for (const auto& entry : *list) {
                if (entry.is_object()) {
                    items.push_back({text(entry, "horizontal"), text(entry, "vertical")});
                }
            }
            read.strippedVegItems = SharedList<StripedVegetablesItem>(std::move(items));
        }
        read.sprite = s.FindPath("sprite");
        read.animator = s.FindPath("animator");
        return read;
    });
    vegetables = art->vegetables;
    colourTemplates = art->colourTemplates;
    strippedVegItems = art->strippedVegItems;
    packageVegItems = art->packageVegItems;
    bombVegetables = art->bombVegetables;
    s.ReadComponent(art->sprite, spriteDisplay);
    s.ReadComponent(art->animator, animator);
}

void VegetablesCandyItems::OnCreated() {
    // The tag is what BecomeIngredient searches by when it counts the ingredients already on the
    // board.
    if (Object().Tag().empty()) {
        Object().SetTag(kGroupTag);
    }
    // Runs only when settings gave no display. A child named "Sprite" takes precedence over the
    // piece's own object.
    if (!spriteDisplay) {
        SceneObject* child = Object().Find(kSpriteChild);
        spriteDisplay = child != nullptr ? child->GetComponent<Sprite>() : Object().GetComponent<Sprite>();
    }
    if (!animator) {
        animator = Object().GetComponent<Animator>();
    }
}

const std::string& VegetablesCandyItems::ShownPicture() const {
    Sprite* sprite = spriteDisplay.Get();
    return sprite != nullptr ? sprite->picture : kNoPicture;
}

void VegetablesCandyItems::Show(const std::string& picture) {
    if (Sprite* sprite = spriteDisplay.Get()) {
        sprite->picture = picture;
    }
}

// The index is stored even when the table has no picture for it; the picture shown then stays.
// From here on, neighbours avoid this colour when they draw theirs.
void VegetablesCandyItems::SetColour(int column) {
    COLOR = column;
    colourChosen = true;
    if (ValidIndex(vegetables, column)) {
        Show(vegetables[static_cast<std::size_t>(column)]);
    }
}

// Collects the colours to avoid, draws from the rest, and then lets nextType decide: a pending
// special kind shows its own picture and drops the draw, while a plain piece takes the colour and
// may become an ingredient.
void VegetablesCandyItems::GenerateVegetablesColour(int exceptColor, bool onlyNONEType) {
    PieceBoard* director = PieceBoard::currentBoard.Get();
    PieceCell* cell = drum.Get();
    if (director == nullptr || cell == nullptr) {
        return;
    }
    int row = cell->row;
    int col = cell->column;
    int limit = director->colourLimitetion;
    // Colours count from 0, so -1 excludes nothing and marks an unused place.
    int excluded[4] = {exceptColor, -1, -1, -1};
    auto neighbourColour = [](const PieceCell* other, bool usable) {
        const VegetablesCandyItems* piece = other != nullptr && usable ? other->Piece() : nullptr;
        return piece != nullptr && piece->colourChosen ? piece->COLOR : -1;
    };
    if (col >= 2) {
        PieceCell* left = director->ObtainDrum(col - 1, row, false);
        excluded[1] = neighbourColour(left, left != nullptr && left->CanGoInto());
    }
    if (col < director->mostColumns - 1) {
        PieceCell* right = director->ObtainDrum(col + 1, row, false);
        excluded[2] = neighbourColour(right, right != nullptr && right->CanGoOut());
    }
    PieceCell* lower = director->ObtainDrum(col, row + 1, false);
    excluded[3] = neighbourColour(lower, lower != nullptr && lower->CanGoOut());

    // With a limit of 5 and exclusions of 2 and 4, this holds 0, 1, 3 and allowedCount is 3. The
    // 64 places also bound the loop.
    int allowed[64];
    int allowedCount = 0;
    for (int colour = 0; colour < limit && allowedCount < 64; ++colour) {
        bool free = true;
        for (int e : excluded) {
            free = free && e != colour;
        }
        if (free) {
            allowed[allowedCount++] = colour;
        }
    }
    Random& random = Rng();
    // Range leaves out its upper bound, so the result is a valid index. When every colour is
    // excluded, as with a limit of 3 and three different neighbours, the draw falls back to all
    // colours and a repeat is accepted.
    int drawn = allowedCount > 0 ? allowed[random.Range(0, allowedCount)] : random.Range(0, limit);
    if (ValidIndex(vegetables, drawn)) {
        Show(vegetables[static_cast<std::size_t>(drawn)]);
    }

    switch (nextType) {
    case VegetablesItem::VERTICAL_STRIPPED:
    case VegetablesItem::HORIZONTAL_STRIPPED:
    case VegetablesItem::PACKAGE:
    case VegetablesItem::BOMB:
        ShowKindPicture(nextType); // the colour the caller gave stays
        break;
    default:
        if (director->hooks.startFall) {
            director->hooks.startFall(*this);
        }
        // The colour is set before BecomeIngredient, which replaces it with kIngredientColour when
        // it succeeds; in the other order the ingredient would lose its mark.
        COLOR = drawn;
        colourChosen = true;
        BecomeIngredient(*director, onlyNONEType);
        break;
    }

    if (!colourTemplates.empty() && ValidIndex(colourTemplates, COLOR)) {
        if (Sprite* sprite = spriteDisplay.Get()) {
            sprite->Object().SetActive(false);
        }
        // The children are listed first and destroyed afterwards, so the index loop does not run
        // over a child list that is changing. Old visuals go before the new one is made, or they
        // would pile up on a repeated call.
        std::vector<Ref<SceneObject>> others;
        for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
            if (Object().Child(i)->Name() != kSpriteChild) {
                others.emplace_back(Object().Child(i));
            }
        }
        for (auto& other : others) {
            GetWorld().Destroy(other);
        }
        if (SceneObject* visual =
                GetWorld().Instantiate(colourTemplates[static_cast<std::size_t>(COLOR)], &Object())) {
            visual->localPosition = {};
        }
    }
}

// Tries the ingredient targets in order and turns the piece into the first that passes every test.
// On false, the piece keeps the colour and kind it had.
bool VegetablesCandyItems::BecomeIngredient(PieceBoard& director, bool onlyNONEType) {
    const PieceCell* cell = drum.Get();
    for (const TargetObject_GTLC& target : director.aimObject) {
        if (target.type_GTLC != Aim::INGREDIENT) {
            continue;
        }
        // The draw comes first for every target tried, as the chance is per target.
        if (Rng().Range(0, director.moveLimitation) != 0) {
            continue;
        }
        // Rows count downwards from 0, so this refuses the last row, mostRows - 1, as well as a
        // piece without a cell.
        if (cell == nullptr || cell->row + 1 >= director.mostRows || onlyNONEType) {
            continue;
        }
        if (target.targetCount_GTLC - target.countCollected_GTLC <= 0) {
            continue;
        }
        int onBoard = 0;
        // Counts by the picture shown, because the kind INGREDIENT does not tell one ingredient
        // target from another.
        for (SceneObject* object : GetWorld().FindAllWithTag(kGroupTag)) {
            auto* piece = object->GetComponent<VegetablesCandyItems>();
            if (piece != nullptr && piece->ShownPicture() == target.icon_GTLC) {
                ++onBoard;
            }
        }
        if (onBoard >= target.targetCount_GTLC) {
            continue;
        }
        COLOR = kIngredientColour;
        atAMomentType = VegetablesItem::INGREDIENT;
        Show(target.icon_GTLC);
        Object().SetName("ingredient_" + std::to_string(kIngredientColour));
        return true;
    }
    return false;
}

void VegetablesCandyItems::OnFirstFrame() {
    // "item <slot>", written in place: every new piece is named so.
    char name[16] = "item ";
    // The view's length comes from where to_chars stopped writing, 5 characters plus the digits.
    const auto written = std::to_chars(name + 5, name + sizeof name, Object().GetHandle().slot);
    Object().SetName(std::string_view(name, static_cast<std::size_t>(written.ptr - name)));
    dropDown = true;
    // Must come before nextType is used up below, since the colour choice reads it to keep a
    // special piece's colour and picture.
    GenerateVegetablesColour(-1, false);
    PieceBoard* director = PieceBoard::currentBoard.Get();
    if (nextType != VegetablesItem::NONE) {
        atAMomentType = nextType;
        // Called after atAMomentType is set, so the two kinds agree and OnFrame finds no edit to
        // apply.
        DebugType(nextType);
        nextType = VegetablesItem::NONE;
        if (const PieceCell* cell = drum.Get()) {
            // A piece made with a special kind is placed straight in its cell, at the same -0.2
            // depth the swap slides use, and its falling flag is dropped.
            Object().localPosition = cell->Object().localPosition + Vec3{0.0f, 0.0f, -0.2f};
        }
        dropDown = false;
    } else if (director != nullptr && director->moveLimitationType == MoveAndTimeLimit::TIME &&
               Rng().Range(0, 28) == 1) {
        if (SceneObject* token = GetWorld().Instantiate(kTimeTokenTemplate, &Object())) {
            token->SetName(kTimeTokenName);
            token->localPosition = {};
            token->localScale = token->localScale * 2.0f;
        }
    }
    // Recorded last, as the base the idle motion swings from.
    xScale = Object().localScale.x;
    yScale = Object().localScale.y;
}

void VegetablesCandyItems::SetShowedAppeared() {
    showed = true;
    StartIdelAnimation();
    if (atAMomentType == VegetablesItem::PACKAGE) {
        if (Animator* controller = animator.Get()) {
            controller->SetBool("Candy_Animation_package_idle", true);
        }
    }
}

void VegetablesCandyItems::StartIdelAnimation() {
    // Stopping first keeps a single idle routine per piece; two would both step xScale and yScale.
    StopIdelAnimation();
    if (const PieceBoard* director = PieceBoard::currentBoard.Get();
        director != nullptr && !director->presentationRoutines) {
        return;
    }
    idleRoutine = StartRoutine(AnimationIdelStart(), "AnimationIdelStart");
    idling = idleRoutine != RoutineHandle{};
}

void VegetablesCandyItems::StopIdleRoutine() {
    StopRoutine(idleRoutine);
    idleRoutine = {};
    idling = false;
}

// Width and height change by opposite steps, so their sum stays constant while the width swings
// between its starting value and 0.05 less. At speed 0.05 one way takes about a second. The random
// speed keeps neighbouring pieces from moving in step.
Routine VegetablesCandyItems::AnimationIdelStart() {
    float low = xScale - 0.05f;
    float high = xScale;
    float speed = Rng().Range(0.02f, 0.07f);
    bool shrinking = true;
    while (!breakable) {
        co_await NextFixedTick();
        // Tested again because clearing may begin during the wait, and the scale must then be left
        // alone.
        if (breakable) {
            break;
        }
        float step = speed * Time().fixedDeltaTime;
        if (shrinking) {
            if (xScale > low) {
                xScale -= step;
                yScale += step;
            } else {
                shrinking = false;
            }
        } else if (xScale < high) {
            xScale += step;
            yScale -= step;
        } else {
            shrinking = true;
        }
        Object().localScale = {xScale, yScale, 1.0f};
    }
}

// Operations are registered under text names, so renaming a method does not rename its operation;
// whatever refers to it by text depends on the exact spelling here.
void RegisterPiecesBehaviours() {
    ComponentTypes::Register<VegetablesCandyItems>("VegetablesCandyItems")
        .Operation("SetShowedAppeared", &VegetablesCandyItems::SetShowedAppeared)
        .Operation("StartIdelAnimation", &VegetablesCandyItems::StartIdelAnimation)
        .Operation("SetAnimationBreakDownCompleted", &VegetablesCandyItems::SetAnimationBreakDownCompleted);
    RegisterColourBlindShape();
}

} // namespace qf
