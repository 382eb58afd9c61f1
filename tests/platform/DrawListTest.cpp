/*
 * Builds small scenes in a world, has a draw list gather their sprites, labels and images, and
 * checks the resulting items. The checks cover drawing order, world transforms, image fill, mask
 * boxes and the signature that tells one frame's content from another's. The tests edit components
 * directly and then call Build, since the items and the signature describe the scene as it stood
 * at the last build. One world and one list are shared by the helpers and the body of each test,
 * and are made anew for each test.
 */
#include "platform/DrawList.h"

#include "platform/Widgets.h"
#include "platform/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qf {
namespace {

class DrawListTest : public ::testing::Test {
protected:
    // Returns the component and not its object, so a caller can set a field such as sortingOrder
    // in the same statement. With no parent given, a null one is passed on to the world.
    Sprite* AddSprite(const char* name, const char* picture, SceneObject* parent = nullptr) {
        SceneObject* object = world.CreateObject(name, parent);
        auto* sprite = object->AddComponent<Sprite>();
        sprite->picture = picture;
        return sprite;
    }
    // Rebuilds the list before reading it, so a test may look at list.Items() straight afterwards
    // without a Build of its own. An item with no sprite is read through its label, which lets one
    // vector of strings show the order of both kinds.
    std::vector<std::string> Pictures() {
        list.Build(world);
        std::vector<std::string> names;
        for (const DrawItem& item : list.Items()) {
            names.push_back(item.sprite != nullptr ? item.sprite->picture : item.label->text);
        }
        return names;
    }
    World world;
    // Declared after the world, so it is destroyed first: its items hold pointers to components of
    // that world.
    DrawList list;
};

TEST_F(DrawListTest, OrdersBySortingOrderThenFartherZThenTreeOrderWithCanvasesOnTop) {
    SceneObject* canvas = world.CreateObject("CommonCanvas");
    canvas->AddComponent<Canvas>();
    // The lowest sorting order in the scene, yet expected last: being under a canvas outweighs the
    // order number.
    AddSprite("Popup", "ui_panel", canvas)->sortingOrder = -5;
    Sprite* piece = AddSprite("Piece", "piece_0");
    // Made before both cells, so tree order alone would draw it first. The smaller z puts it after
    // everything else of sorting order 0, the label included.
    piece->Object().localPosition.z = -0.2f; // in front of the cell
    AddSprite("Cell", "cell_light");
    AddSprite("Later", "cell_dark");
    // At z = 0 it is farther away than the piece, so only its higher sorting order can place it
    // later.
    AddSprite("Effect", "fx_ring")->sortingOrder = 4;
    SceneObject* label = world.CreateObject("Title");
    label->AddComponent<TextLabel>()->text = "Level 1";
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"cell_light", "cell_dark", "Level 1", "piece_0",
                                                    "fx_ring", "ui_panel"}));
}

TEST_F(DrawListTest, SkipsInactiveSubtreesAndAppliesParentTransforms) {
    SceneObject* board = world.CreateObject("Board");
    // The child's local (1, 0) is scaled by (2, -1) to (2, 0), turned 90 degrees to (0, 2), then
    // moved by (1, 2) to (1, 4). Turning before scaling would end at (1, 1) instead.
    board->localPosition = {1.0f, 2.0f, 0.0f};
    board->localScale = {2.0f, -1.0f, 1.0f};
    board->localRotation = 90.0f;
    Sprite* piece = AddSprite("Piece", "piece_3", board);
    piece->size = {0.5f, 0.5f};
    piece->Object().localPosition = {1.0f, 0.0f, 0.0f};
    SceneObject* hidden = world.CreateObject("Hidden", board);
    AddSprite("HiddenChild", "bomb", hidden);
    // Only the parent is switched off; the sprite's own object is left as it was, so its absence
    // shows that the whole subtree is skipped.
    hidden->SetActive(false);

    EXPECT_EQ(Pictures(), std::vector<std::string>{"piece_3"});
    const DrawItem& item = list.Items().front();
    EXPECT_NEAR(item.position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(item.position.y, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(item.size.x, 1.0f);
    // The mirrored axis keeps its sign: 0.5 times -1 gives a negative height, not an absolute one.
    EXPECT_FLOAT_EQ(item.size.y, -0.5f);
    EXPECT_FLOAT_EQ(item.rotation, 90.0f);
}

TEST_F(DrawListTest, ImageFillIsClampedAndCarried) {
    SceneObject* bar = world.CreateObject("Bar");
    auto* image = bar->AddComponent<Image>();
    image->picture = "ui_loading_bar_fill";
    // Above the full amount, so the item must carry 1; the 0.25 set later is in range and must
    // pass through unchanged.
    image->fillAmount = 1.5f;
    list.Build(world);
    EXPECT_FLOAT_EQ(list.Items().front().fillAmount, 1.0f);
    image->fillAmount = 0.25f;
    list.Build(world);
    EXPECT_FLOAT_EQ(list.Items().front().fillAmount, 0.25f);
}

// A board: the mask on its node clips the pieces below it, in world units with the node's transform;
// the cells opt out, a nested mask clips to the overlap, and graphics elsewhere carry no clip.
TEST_F(DrawListTest, MaskedItemsCarryTheirMaskBoxInWorldUnits) {
    SceneObject* board = world.CreateObject("Board");
    board->localPosition = {-3.0f, 4.0f, 0.0f};
    board->localScale = {2.0f, 2.0f, 1.0f};
    auto* mask = board->AddComponent<RectMask>();
    mask->size = {4.0f, 3.0f};
    mask->offset = {1.0f, -1.0f};
    Sprite* cell = AddSprite("Cell", "cell_light", board);
    cell->maskable = false;
    SceneObject* piece = world.CreateObject("Piece", board);
    auto* pieceSprite = AddSprite("Sprite", "piece_0", piece);
    // The distinct sorting orders -5, 0, 2 and 3 fix which item sits at which index, and the
    // checks below rely on that.
    pieceSprite->sortingOrder = 2;
    SceneObject* beam = world.CreateObject("Beam", board);
    beam->localPosition = {3.0f, 0.0f, 0.0f};
    auto* beamMask = beam->AddComponent<RectMask>(); // 2 wide round world x = 3, overlapping the board's
    beamMask->size = {1.0f, 10.0f};
    AddSprite("BeamSprite", "fx_stripe_beam", beam)->sortingOrder = 3;
    AddSprite("Backdrop", "map_bg_1")->sortingOrder = -5;

    // An assertion that ends the test on failure, as the indexing below needs exactly these four
    // items.
    ASSERT_EQ(Pictures(), (std::vector<std::string>{"map_bg_1", "cell_light", "piece_0", "fx_stripe_beam"}));
    const std::vector<DrawItem>& items = list.Items();
    EXPECT_FALSE(items[0].clipped);
    EXPECT_FALSE(items[1].clipped);
    // Centre (-3 + 2 * 1, 4 + 2 * -1) = (-1, 2), 8 by 6.
    ASSERT_TRUE(items[2].clipped);
    // Half of 8 by 6 is 4 by 3, so the box runs from -1 - 4 = -5 to -1 + 4 = 3 in x and from 2 - 3
    // = -1 to 2 + 3 = 5 in y.
    EXPECT_FLOAT_EQ(items[2].clipMin.x, -5.0f);
    EXPECT_FLOAT_EQ(items[2].clipMin.y, -1.0f);
    EXPECT_FLOAT_EQ(items[2].clipMax.x, 3.0f);
    EXPECT_FLOAT_EQ(items[2].clipMax.y, 5.0f);
    // The beam's own box spans x 2 to 4 and y -6 to 14 in the world; the board's cuts it to x <= 3.
    ASSERT_TRUE(items[3].clipped);
    EXPECT_FLOAT_EQ(items[3].clipMin.x, 2.0f);
    EXPECT_FLOAT_EQ(items[3].clipMin.y, -1.0f);
    EXPECT_FLOAT_EQ(items[3].clipMax.x, 3.0f);
    EXPECT_FLOAT_EQ(items[3].clipMax.y, 5.0f);

    // The clip follows the board as it slides, and what it cuts shapes the signature.
    const std::uint64_t before = list.Signature();
    // A shift of 15 from -3, which takes the box from -5..3 to 10..18.
    board->localPosition.x = 12.0f;
    list.Build(world);
    EXPECT_FLOAT_EQ(list.Items()[2].clipMin.x, 10.0f);
    EXPECT_FLOAT_EQ(list.Items()[2].clipMax.x, 18.0f);
    // The board goes back first, so that the mask's new height is the only difference left when
    // the signatures are compared.
    board->localPosition.x = -3.0f;
    mask->size.y = 3.5f;
    list.Build(world);
    EXPECT_NE(list.Signature(), before);
    mask->size.y = 3.0f;
    pieceSprite->maskable = false;
    list.Build(world);
    EXPECT_FALSE(list.Items()[2].clipped);
    EXPECT_NE(list.Signature(), before);
    pieceSprite->maskable = true;
    list.Build(world);
    // With height and maskable both restored, the signature must return to its first value, so it
    // depends on the present scene and not on the edits made on the way.
    EXPECT_EQ(list.Signature(), before);
}

// Anything a behaviour changes without asking for a redraw must still change the signature.
TEST_F(DrawListTest, SignatureChangesWithEveryVisibleChangeAndOnlyThen) {
    Sprite* piece = AddSprite("Piece", "piece_0");
    SceneObject* labelObject = world.CreateObject("Score");
    auto* label = labelObject->AddComponent<TextLabel>();
    label->text = "100";
    list.Build(world);
    const std::uint64_t still = list.Signature();
    // A second build of an untouched scene must give the same value, or the comparisons below
    // would prove nothing.
    list.Build(world);
    EXPECT_EQ(list.Signature(), still);

    struct Change {
        const char* what;
        // Plain function pointers: the lambdas capture nothing and get the objects they change as
        // arguments.
        void (*apply)(World&, Sprite&, TextLabel&);
        void (*undo)(World&, Sprite&, TextLabel&);
    };
    // Each undo writes the starting value out by hand, such as 5 for orthographicSize and 720 for
    // screenWidth, so these must match the values the scene begins with.
    const Change changes[] = {
        {"moved", [](World&, Sprite& s, TextLabel&) { s.Object().localPosition.x = 0.01f; },
         [](World&, Sprite& s, TextLabel&) { s.Object().localPosition.x = 0.0f; }},
        {"scaled", [](World&, Sprite& s, TextLabel&) { s.Object().localScale.x = 1.1f; },
         [](World&, Sprite& s, TextLabel&) { s.Object().localScale.x = 1.0f; }},
        {"turned", [](World&, Sprite& s, TextLabel&) { s.Object().localRotation = 5.0f; },
         [](World&, Sprite& s, TextLabel&) { s.Object().localRotation = 0.0f; }},
        {"faded", [](World&, Sprite& s, TextLabel&) { s.color.a = 0.5f; },
         [](World&, Sprite& s, TextLabel&) { s.color.a = 1.0f; }},
        {"repictured", [](World&, Sprite& s, TextLabel&) { s.picture = "piece_1"; },
         [](World&, Sprite& s, TextLabel&) { s.picture = "piece_0"; }},
        {"flipped", [](World&, Sprite& s, TextLabel&) { s.flipX = true; },
         [](World&, Sprite& s, TextLabel&) { s.flipX = false; }},
        {"retexted", [](World&, Sprite&, TextLabel& l) { l.text = "110"; },
         [](World&, Sprite&, TextLabel& l) { l.text = "100"; }},
        {"outlined", [](World&, Sprite&, TextLabel& l) { l.outlineColor.a = 1.0f; },
         [](World&, Sprite&, TextLabel& l) { l.outlineColor.a = 0.0f; }},
        {"reordered", [](World&, Sprite& s, TextLabel&) { s.sortingOrder = 9; },
         [](World&, Sprite& s, TextLabel&) { s.sortingOrder = 0; }},
        {"hidden", [](World&, Sprite& s, TextLabel&) { s.Object().SetActive(false); },
         [](World&, Sprite& s, TextLabel&) { s.Object().SetActive(true); }},
        {"camera moved", [](World& w, Sprite&, TextLabel&) { w.GetCamera().position.y = 1.0f; },
         [](World& w, Sprite&, TextLabel&) { w.GetCamera().position.y = 0.0f; }},
        {"zoomed", [](World& w, Sprite&, TextLabel&) { w.GetCamera().orthographicSize = 7.0f; },
         [](World& w, Sprite&, TextLabel&) { w.GetCamera().orthographicSize = 5.0f; }},
        {"resized", [](World& w, Sprite&, TextLabel&) { w.GetCamera().screenWidth = 800; },
         [](World& w, Sprite&, TextLabel&) { w.GetCamera().screenWidth = 720; }},
    };
    for (const Change& change : changes) {
        change.apply(world, *piece, *label);
        list.Build(world);
        EXPECT_NE(list.Signature(), still) << change.what;
        // Undone before the next case, so that each change is measured alone against the same
        // starting signature.
        change.undo(world, *piece, *label);
        list.Build(world);
        EXPECT_EQ(list.Signature(), still) << change.what << " undone";
    }
}

} // namespace
} // namespace qf
