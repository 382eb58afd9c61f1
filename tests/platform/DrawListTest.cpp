/*
 * Checks what a draw list makes of a world: which items it holds, in what order and with which
 * final transform, and when its signature changes. The fixture owns one world and one list; a test
 * puts objects and widgets into the world, builds the list and then reads it, and repeats the
 * build after a change. Order is compared through picture names and label texts, while transforms,
 * fill and signature are read from the list itself.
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
    // Hands back the sprite, not the object; callers reach the transform through the sprite's
    // Object().
    Sprite* AddSprite(const char* name, const char* picture, SceneObject* parent = nullptr) {
        SceneObject* object = world.CreateObject(name, parent);
        auto* sprite = object->AddComponent<Sprite>();
        sprite->picture = picture;
        return sprite;
    }
    // Builds the list anew on each call, so the names reflect the world as it stands now. An item
    // without a sprite is read as a label, and its text stands in for a picture name.
    std::vector<std::string> Pictures() {
        list.Build(world);
        std::vector<std::string> names;
        for (const DrawItem& item : list.Items()) {
            names.push_back(item.sprite != nullptr ? item.sprite->picture : item.label->text);
        }
        return names;
    }
    World world;
    DrawList list;
};

TEST_F(DrawListTest, OrdersBySortingOrderThenFartherZThenTreeOrderWithCanvasesOnTop) {
    SceneObject* canvas = world.CreateObject("CommonCanvas");
    canvas->AddComponent<Canvas>();
    // Has the lowest sorting order of the scene and still comes last: being under a canvas counts
    // before the order.
    AddSprite("Popup", "ui_panel", canvas)->sortingOrder = -5;
    Sprite* piece = AddSprite("Piece", "piece_0");
    piece->Object().localPosition.z = -0.2f; // in front of the cell
    AddSprite("Cell", "cell_light");
    AddSprite("Later", "cell_dark");
    AddSprite("Effect", "fx_ring")->sortingOrder = 4;
    SceneObject* label = world.CreateObject("Title");
    label->AddComponent<TextLabel>()->text = "Level 1";
    // The cells and the title share sorting order and depth, so tree order decides between them.
    // The piece was made before them but is nearer at z -0.2, so it follows them, and order 4 puts
    // the ring after it.
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"cell_light", "cell_dark", "Level 1", "piece_0",
                                                    "fx_ring", "ui_panel"}));
}

TEST_F(DrawListTest, SkipsInactiveSubtreesAndAppliesParentTransforms) {
    SceneObject* board = world.CreateObject("Board");
    board->localPosition = {1.0f, 2.0f, 0.0f};
    board->localScale = {2.0f, -1.0f, 1.0f};
    board->localRotation = 90.0f;
    Sprite* piece = AddSprite("Piece", "piece_3", board);
    piece->size = {0.5f, 0.5f};
    piece->Object().localPosition = {1.0f, 0.0f, 0.0f};
    SceneObject* hidden = world.CreateObject("Hidden", board);
    AddSprite("HiddenChild", "bomb", hidden);
    // Only the parent is switched off; the child must vanish with it.
    hidden->SetActive(false);

    EXPECT_EQ(Pictures(), std::vector<std::string>{"piece_3"});
    const DrawItem& item = list.Items().front();
    // Scale, then turn, then move: (1, 0) times (2, -1) is (2, 0), a turn by 90 degrees makes it
    // (0, 2), and adding (1, 2) gives (1, 4).
    EXPECT_NEAR(item.position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(item.position.y, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(item.size.x, 1.0f);
    // The sign of the parent's scale is kept: 0.5 * -1 = -0.5.
    EXPECT_FLOAT_EQ(item.size.y, -0.5f);
    EXPECT_FLOAT_EQ(item.rotation, 90.0f);
}

TEST_F(DrawListTest, ImageFillIsClampedAndCarried) {
    SceneObject* bar = world.CreateObject("Bar");
    auto* image = bar->AddComponent<Image>();
    image->picture = "ui_loading_bar_fill";
    // 1.5 is past full, so the item must carry 1; 0.25 is within range and passes unchanged.
    image->fillAmount = 1.5f;
    list.Build(world);
    EXPECT_FLOAT_EQ(list.Items().front().fillAmount, 1.0f);
    image->fillAmount = 0.25f;
    list.Build(world);
    EXPECT_FLOAT_EQ(list.Items().front().fillAmount, 0.25f);
}

// Anything a behaviour changes without asking for a redraw must still change the signature.
TEST_F(DrawListTest, SignatureChangesWithEveryVisibleChangeAndOnlyThen) {
    Sprite* piece = AddSprite("Piece", "piece_0");
    SceneObject* labelObject = world.CreateObject("Score");
    auto* label = labelObject->AddComponent<TextLabel>();
    label->text = "100";
    list.Build(world);
    // The reference for the whole test. The second build changes nothing in the world, so it must
    // give the same value.
    const std::uint64_t still = list.Signature();
    list.Build(world);
    EXPECT_EQ(list.Signature(), still);

    // The lambdas capture nothing, as plain function pointers require, so the world and both
    // widgets come in as arguments. Each undo has to restore the exact value held when the
    // reference was taken, such as 720 for the screen width, or the second check fails.
    struct Change {
        const char* what;
        void (*apply)(World&, Sprite&, TextLabel&);
        void (*undo)(World&, Sprite&, TextLabel&);
    };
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
    // Undoing each change before the next keeps the cases apart, so a failure names the one change
    // that caused it.
    for (const Change& change : changes) {
        change.apply(world, *piece, *label);
        list.Build(world);
        EXPECT_NE(list.Signature(), still) << change.what;
        change.undo(world, *piece, *label);
        list.Build(world);
        EXPECT_EQ(list.Signature(), still) << change.what << " undone";
    }
}

} // namespace
} // namespace qf
