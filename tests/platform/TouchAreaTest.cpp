#include "platform/Random.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <cmath>
#include <gtest/gtest.h>

namespace qf {
namespace {

// Touch areas under random chains of parents, probed right at their edges and far from them.
class TouchAreaTest : public ::testing::Test {
protected:
    // A chain of `depth` parents with random placement; the last one holds an area.
    TouchArea* MakeArea(int depth, bool rotate) {
        SceneObject* parent = nullptr;
        root = nullptr;
        for (int level = 0; level <= depth; ++level) {
            SceneObject* object = world.CreateObject("level", parent);
            object->localPosition = {rng.Range(-50.0f, 50.0f), rng.Range(-50.0f, 50.0f),
                                     rng.Range(-1.0f, 1.0f)};
            if (rng.Range(0, 4) == 0) {
                // Far out and nearly back again: large values that cancel.
                object->localPosition.x *= 1000.0f;
            }
            auto scaleOf = [&] { return rng.Range(0.05f, 4.0f) * (rng.Range(0, 5) == 0 ? -1.0f : 1.0f); };
            object->localScale = {scaleOf(), scaleOf(), 1.0f};
            if (rotate && level == depth / 2) {
                object->localRotation = rng.Range(-400.0f, 400.0f);
            }
            parent = object;
            root = root != nullptr ? root : object;
        }
        auto* area = parent->AddComponent<TouchArea>();
        area->size = {rng.Range(0.1f, 5.0f), rng.Range(0.1f, 5.0f)};
        area->offset = {rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f)};
        if (rng.Range(0, 3) == 0) {
            area->radius = rng.Range(0.1f, 3.0f);
        }
        return area;
    }

    World world;
    Random rng{17};
    SceneObject* root = nullptr;
};

TEST_F(TouchAreaTest, QuickMissNeverRejectsAPointTheFullTestContains) {
    int misses = 0;
    int farPoints = 0;
    for (int trial = 0; trial < 400; ++trial) {
        int depth = trial % 6;
        bool rotate = trial % 4 == 0 && depth > 0; // on a parent: an object's own turn leaves its centre
        TouchArea* area = MakeArea(depth, rotate);
        const SceneObject& object = area->Object();
        SceneObject::ChildFrame frame =
            object.Parent() != nullptr ? object.Parent()->FrameForChildren() : SceneObject::ChildFrame{};
        Vec3 centre;
        Vec3 scale;
        object.WorldPositionAndScale(centre, scale);
        float cx = centre.x + area->offset.x * scale.x;
        float cy = centre.y + area->offset.y * scale.y;
        float hx = area->radius > 0.0f ? area->radius * std::max(std::fabs(scale.x), std::fabs(scale.y))
                                       : 0.5f * area->size.x * std::fabs(scale.x);
        float hy = area->radius > 0.0f ? hx : 0.5f * area->size.y * std::fabs(scale.y);
        // The edges and corners exactly, a few steps of float either side, and points well outside.
        for (float sx : {-1.0f, 0.0f, 1.0f}) {
            for (float sy : {-1.0f, 0.0f, 1.0f}) {
                Vec3 edge{cx + sx * hx, cy + sy * hy, 0.0f};
                for (int step = -3; step <= 3; ++step) {
                    Vec3 point = edge;
                    for (int i = 0; i < std::abs(step); ++i) {
                        point.x = std::nextafter(point.x, step > 0 ? INFINITY : -INFINITY);
                        point.y = std::nextafter(point.y, step > 0 ? INFINITY : -INFINITY);
                    }
                    if (area->SurelyMisses(point, frame)) {
                        EXPECT_FALSE(area->Contains(point)) << "trial " << trial;
                    }
                }
                Vec3 far{cx + sx * 3.0f * hx + sx, cy + sy * 3.0f * hy + sy, 0.0f};
                if (sx != 0.0f || sy != 0.0f) {
                    bool missed = area->SurelyMisses(far, frame);
                    EXPECT_FALSE(missed && area->Contains(far));
                    if (rotate) {
                        EXPECT_FALSE(missed) << "a rotation on the way up leaves it to the full test";
                    } else {
                        ++farPoints;
                        misses += missed ? 1 : 0;
                    }
                }
            }
        }
        world.Destroy(root);
    }
    // The quick test is there to turn most far points away.
    EXPECT_GT(misses, farPoints * 3 / 4);
}

TEST_F(TouchAreaTest, PointTestFindsAreasWhoseParentsAlternate) {
    // Areas listed in turn under two boards far apart: each must be judged in its own board's frame.
    SceneObject* left = world.CreateObject("left");
    SceneObject* right = world.CreateObject("right");
    right->localPosition = {100.0f, 0.0f, 0.0f};
    right->localScale = {2.0f, 2.0f, 1.0f};
    std::vector<SceneObject*> pieces;
    for (int i = 0; i < 4; ++i) {
        for (SceneObject* board : {left, right}) {
            SceneObject* piece = world.CreateObject("piece", board);
            piece->localPosition = {static_cast<float>(i), 0.0f, 0.0f};
            piece->AddComponent<TouchArea>()->size = {0.9f, 0.9f};
            pieces.push_back(piece);
        }
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(world.PointTest({static_cast<float>(i), 0.2f, 0.0f}), pieces[2 * i]);
        EXPECT_EQ(world.PointTest({100.0f + 2.0f * i, 0.8f, 0.0f}), pieces[2 * i + 1]);
    }
    // Areas passed over, including one that opens its board's run, leave the rest judged as before.
    pieces[1]->SetActive(false);
    pieces[2]->GetComponent<TouchArea>()->widget = true;
    world.Destroy(pieces[4]);
    EXPECT_EQ(world.PointTest({100.0f, 0.0f, 0.0f}), nullptr);
    EXPECT_EQ(world.PointTest({102.0f, 0.0f, 0.0f}), pieces[3]);
    EXPECT_EQ(world.PointTest({2.0f, 0.0f, 0.0f}), nullptr);
    EXPECT_EQ(world.PointTest({1.0f, 0.0f, 0.0f}, true), pieces[2]);
    EXPECT_EQ(world.PointTest({102.0f, 0.0f, 0.0f}, true), nullptr);
    pieces[1]->SetActive(true);
    // Moving a board moves its pieces at the next test.
    right->localPosition = {50.0f, 0.0f, 0.0f};
    EXPECT_EQ(world.PointTest({50.0f, 0.0f, 0.0f}), pieces[1]);
    EXPECT_EQ(world.PointTest({56.0f, 0.0f, 0.0f}), pieces[7]);
    EXPECT_EQ(world.PointTest({106.0f, 0.0f, 0.0f}), nullptr);
    // A turned board's run of pieces lies off its unturned row: each gets the full test, in either mode.
    SceneObject* turned = world.CreateObject("turned");
    turned->localPosition = {0.0f, -50.0f, 0.0f};
    turned->localRotation = 90.0f;
    for (int i = 0; i < 3; ++i) {
        SceneObject* piece = world.CreateObject("piece", turned);
        piece->localPosition = {static_cast<float>(i), 0.0f, 0.0f};
        auto* area = piece->AddComponent<TouchArea>();
        area->size = {0.9f, 0.9f};
        area->widget = true;
        Vec3 centre = piece->WorldPosition();
        EXPECT_NEAR(std::fabs(centre.y + 50.0f), static_cast<float>(i), 1e-4f);
        EXPECT_EQ(world.PointTest(centre), piece) << i;
        EXPECT_EQ(world.PointTest(centre, true), piece) << i;
    }
}

TEST_F(TouchAreaTest, PointTestSeesAreasShownOrAddedAfterAnEarlierTest) {
    // The point test keeps its own list of usable areas between tests; every way an area becomes
    // usable must reach it.
    SceneObject* popup = world.CreateObject("popup");
    popup->SetActive(false);
    SceneObject* button = world.CreateObject("button", popup);
    button->AddComponent<TouchArea>()->widget = true;
    SceneObject* board = world.CreateObject("board");
    board->localPosition = {10.0f, 0.0f, 0.0f};
    EXPECT_EQ(world.PointTest({0.0f, 0.0f, 0.0f}), nullptr);

    popup->SetActive(true); // shown: its hidden area joins
    EXPECT_EQ(world.PointTest({0.0f, 0.0f, 0.0f}), button);
    popup->SetActive(false);
    EXPECT_EQ(world.PointTest({0.0f, 0.0f, 0.0f}), nullptr);
    popup->SetActive(true); // shown again after a test while hidden
    EXPECT_EQ(world.PointTest({0.0f, 0.0f, 0.0f}, true), button);

    SceneObject* piece = world.CreateObject("piece", board); // added to an active board
    piece->AddComponent<TouchArea>();
    EXPECT_EQ(world.PointTest({10.0f, 0.0f, 0.0f}), piece);

    board->SetActive(false);
    SceneObject* late = world.CreateObject("late", board); // added while hidden, then shown
    late->localPosition = {2.0f, 0.0f, 0.0f};
    late->AddComponent<TouchArea>();
    EXPECT_EQ(world.PointTest({12.0f, 0.0f, 0.0f}), nullptr);
    board->SetActive(true);
    EXPECT_EQ(world.PointTest({12.0f, 0.0f, 0.0f}), late);

    SceneObject* moved = world.CreateObject("moved", popup); // an area carried out of a hidden parent
    moved->localPosition = {0.0f, 5.0f, 0.0f};
    moved->AddComponent<TouchArea>();
    popup->SetActive(false);
    EXPECT_EQ(world.PointTest({0.0f, 5.0f, 0.0f}), nullptr);
    moved->SetParent(nullptr);
    EXPECT_EQ(world.PointTest({0.0f, 5.0f, 0.0f}), moved);

    world.Destroy(piece);
    world.Frame(0.1f); // the destroyed area leaves the lists at the frame's safe point
    EXPECT_EQ(world.PointTest({10.0f, 0.0f, 0.0f}), nullptr);
    EXPECT_EQ(world.PointTest({12.0f, 0.0f, 0.0f}), late);
}

} // namespace
} // namespace qf
