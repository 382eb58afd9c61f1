// The map path and the walking character on a small path of six waypoints, straight and curved,
// stepped by the virtual clock.

#include "map/MapBehaviours.h"
#include "map/PathOfLevelsMap.h"
#include "map/SplineCurve.h"
#include "map/WalkQuadWayPoints.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qf {
namespace {

// The two outer points only shape the bend, and the curve itself runs between the inner two:
// parameter 0 gives b and 1 gives c. The last check holds the stored-points form to the same
// result as the static one.
TEST(SplineCurve, RunsFromTheSecondPointToTheThird) {
    Vec2 a{-3.0f, 7.0f};
    Vec2 b{1.0f, 2.0f};
    Vec2 c{4.0f, -1.0f};
    Vec2 d{9.0f, 5.0f};
    EXPECT_EQ(SplineCurve::GetPoint(a, b, c, d, 0.0f), b);
    EXPECT_EQ(SplineCurve::GetPoint(a, b, c, d, 1.0f), c);
    // Four points evenly on a line: halfway is the middle of the two inner ones.
    Vec2 mid = SplineCurve::GetPoint({0.0f, 0.0f}, {1.0f, 2.0f}, {2.0f, 4.0f}, {3.0f, 6.0f}, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1.5f);
    EXPECT_FLOAT_EQ(mid.y, 3.0f);
    SplineCurve curve;
    curve.ApplyPoints(a, b, c, d);
    EXPECT_EQ(curve.GetPoint(0.25f), SplineCurve::GetPoint(a, b, c, d, 0.25f));
}

// Six waypoints: straight lengths 3, 4, 3, 4, 5 (19 units from the first to the last).
class PathWalk : public ::testing::Test {
protected:
    // Registers the template text, instantiates it and points path and walker at the new objects.
    // Objects are found by the name TestPath, so an earlier build must be destroyed before this
    // runs again in the same test. A failed ASSERT here leaves only this helper, not the test that
    // called it.
    void Build(bool curved, float speed) {
        world.GetResources().OverrideJson("templates/TestPath", R"({
            "name": "TestPath",
            "components": [{"type": "PathOfLevelsMap", "IsCurved": )" +
                                                                    std::string(curved ? "true" : "false") +
                                                                    R"(,
                            "Waypoints_PLC": ["W0", "W1", "W2", "W3", "W4", "W5"]}],
            "children": [
                {"name": "W0", "position": [0, 0]}, {"name": "W1", "position": [3, 0]},
                {"name": "W2", "position": [3, 4]}, {"name": "W3", "position": [0, 4]},
                {"name": "W4", "position": [0, 8]}, {"name": "W5", "position": [5, 8]},
                {"name": "Walker", "components": [{"type": "WalkQuadWayPoints", "Path": "/TestPath",
                                                   "Speed_MWC": )" + std::to_string(speed) +
                                                                    R"(}]}]})");
        SceneObject* root = world.Instantiate("templates/TestPath");
        ASSERT_NE(root, nullptr);
        path = root->GetComponent<PathOfLevelsMap>();
        walker = world.FindPath("TestPath/Walker")->GetComponent<WalkQuadWayPoints>();
        ASSERT_TRUE(path && walker);
    }
    // Looked up afresh on each call, so it follows the latest build. The result is dereferenced
    // unchecked, so Build must have succeeded first.
    SceneObject& Waypoint(int i) { return *world.FindPath("TestPath/W" + std::to_string(i)); }
    // Starts a walk and runs it to its end; the seconds it took, or -1 when it did not end.
    double WalkSeconds(int from, int to, double most = 30.0) {
        // The wait ends as soon as arrivals is above 0, so the count must be 0 on entry, or a
        // stale arrivedAt would be used. The callback notes the time itself, which makes the
        // result the moment of arrival.
        double start = frontEnd.Now();
        walker->Move_MWC(Waypoint(from), Waypoint(to), [&] {
            ++arrivals;
            arrivedAt = frontEnd.Now();
        });
        if (!frontEnd.RunUntil([&] { return arrivals > 0; }, most)) {
            return -1.0;
        }
        return arrivedAt - start;
    }

    World world{Resources(), 0x5eed, ComponentRegistry::Build([] {
                    RegisterEngineComponents();
                    RegisterMapBehaviours();
                })};
    // Declared after world, which it is built from, and therefore destroyed before it.
    HeadlessFrontEnd frontEnd{world};
    Ref<PathOfLevelsMap> path;
    Ref<WalkQuadWayPoints> walker;
    int arrivals = 0;
    double arrivedAt = 0.0;
};

TEST_F(PathWalk, SplineIndexesAreClampedButTheBase) {
    Build(true, 2.0f);
    // The four indexes are the point before, the start, the end and the point after, in walking
    // order. Forward from 0 they would be -1, 0, 1, 2, and the -1 is clamped to 0. Backward from 5
    // they would be 6, 5, 4, 3, and the 6 becomes 5.
    EXPECT_EQ(path->GetSplinePointIndexes_PLC(0, true), (std::array<int, 4>{0, 0, 1, 2}));
    EXPECT_EQ(path->GetSplinePointIndexes_PLC(4, true), (std::array<int, 4>{3, 4, 5, 5}));
    EXPECT_EQ(path->GetSplinePointIndexes_PLC(5, false), (std::array<int, 4>{5, 5, 4, 3}));
    EXPECT_EQ(path->GetSplinePointIndexes_PLC(1, false), (std::array<int, 4>{2, 1, 0, 0}));
    EXPECT_FLOAT_EQ(path->ObtainLength(1), 4.0f);
    // From W5 at (5, 8) back to W0 at (0, 0): 5 * 5 + 8 * 8 = 89.
    EXPECT_NEAR(path->ObtainLength(5), std::sqrt(89.0f), 1e-5f); // the last one's next is the first
    std::vector<Vec2> points = path->GetDivededPoints(1);
    // Eleven points make ten pieces, with both ends included: W1 at (3, 0) and W2 at (3, 4).
    ASSERT_EQ(points.size(), 11u);
    EXPECT_EQ(points.front(), (Vec2{3.0f, 0.0f}));
    EXPECT_NEAR(points.back().x, 3.0f, 1e-4f);
    EXPECT_NEAR(points.back().y, 4.0f, 1e-4f);
}

TEST_F(PathWalk, StraightAndCurvedWalksTakeTheTimeTheSpeedGivesAndArriveOnce) {
    const float frame = 1.0f / 60.0f;
    for (bool curved : {false, true}) {
        SCOPED_TRACE(curved ? "curved" : "straight");
        // Both passes share one fixture, and WalkSeconds needs the count back at 0.
        arrivals = 0;
        Build(curved, 2.0f);
        // The curved walk is held to the same time as the straight one, so its pace comes from the
        // straight lengths between waypoints, not from the longer bend.
        double seconds = WalkSeconds(0, 5);
        // 19 units at 2 units a second; each of the five segments may end up to two frames late.
        EXPECT_GE(seconds, 9.5 - frame);
        EXPECT_LE(seconds, 9.5 + 5 * 2 * frame + 1e-6);
        EXPECT_EQ(arrivals, 1);
        EXPECT_FALSE(walker->isRunning);
        Vec3 at = walker->Object().WorldPosition();
        // A curved walk may stop up to two frames short on each axis: 2 units a second * 1/60 * 2,
        // about 0.067 units. A straight one must end on W5.
        EXPECT_NEAR(at.x, 5.0f, curved ? 2.0f * frame * 2.0f : 1e-5f);
        EXPECT_NEAR(at.y, 8.0f, curved ? 2.0f * frame * 2.0f : 1e-5f);
        // One more second of frames would expose a callback that fires again after the walk has
        // ended.
        frontEnd.RunFor(1.0);
        EXPECT_EQ(arrivals, 1);
        // The next pass builds under the same name, so this tree, walker included, has to be gone
        // before its lookups.
        world.Destroy(&path->Object());
        world.FlushDestroyed();
    }
}

TEST_F(PathWalk, ACurvedWalkBendsThroughItsWaypoints) {
    Build(true, 2.0f);
    walker->Move_MWC(Waypoint(0), Waypoint(2), [&] { ++arrivals; });
    // Halfway along the first segment the curve already leans towards the turn up to W2.
    frontEnd.RunFor(0.75);
    Vec3 at = walker->Object().WorldPosition();
    EXPECT_GT(at.x, 1.0f);
    // W0 and W1 both lie at y 0, so a straight walk would stay there. Only the curve can bring y
    // below it.
    EXPECT_LT(at.y, 0.0f);
    ASSERT_TRUE(frontEnd.RunUntil([&] { return arrivals == 1; }, 10.0));
}

TEST_F(PathWalk, ABackwardWalkVisitsEveryWaypointDownToItsTarget) {
    Build(false, 3.0f);
    std::vector<int> heading;
    walker->Move_MWC(Waypoint(5), Waypoint(2), [&] { ++arrivals; });
    heading.push_back(walker->upComingInd);
    // At 3 units a second a frame covers 0.05 units, so polling once a frame misses no change of
    // heading. The walk is 5 + 4 + 3 = 12 units, about 4 seconds, and the limit of 20 only stops a
    // walk that never ends.
    while (arrivals == 0 && frontEnd.Now() < 20.0) {
        frontEnd.Step();
        if (walker->upComingInd != heading.back()) {
            heading.push_back(walker->upComingInd);
        }
    }
    EXPECT_EQ(heading, (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(walker->Object().WorldPosition(), Waypoint(2).WorldPosition());
}

TEST_F(PathWalk, AStepPastAWaypointLandsExactlyOnIt) {
    Build(false, 240.0f); // 4 units a frame: past W1, 3 units away
    walker->Move_MWC(Waypoint(0), Waypoint(5), [&] { ++arrivals; });
    frontEnd.Step();
    // The spare unit of the step is dropped, not carried into the next segment: the walker stands
    // at (3, 0), not (3, 1), already heading for W2.
    EXPECT_EQ(walker->Object().WorldPosition(), Waypoint(1).WorldPosition());
    EXPECT_EQ(walker->upComingInd, 2);
}

TEST_F(PathWalk, AWalkToWhereItStandsArrivesInsideTheCall) {
    Build(true, 2.0f);
    walker->Move_MWC(Waypoint(3), Waypoint(3), [&] { ++arrivals; });
    // No frame is stepped in between, so the callback has run before Move_MWC returns. Callers
    // must be ready for that.
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(walker->isRunning);
    EXPECT_EQ(walker->Object().WorldPosition(), Waypoint(3).WorldPosition());
}

TEST_F(PathWalk, ARequestDuringAWalkIsIgnored) {
    Build(false, 2.0f);
    int second = 0;
    walker->Move_MWC(Waypoint(0), Waypoint(2), [&] { ++arrivals; });
    // Ten frames cover about 0.33 of the first 3 units, so the second request comes mid-segment.
    frontEnd.Step(10);
    walker->Move_MWC(Waypoint(4), Waypoint(5), [&] { ++second; });
    ASSERT_TRUE(frontEnd.RunUntil([&] { return arrivals == 1; }, 10.0));
    EXPECT_EQ(second, 0);
    EXPECT_EQ(walker->Object().WorldPosition(), Waypoint(2).WorldPosition());
}

TEST_F(PathWalk, ACharacterWithoutSpeedNeverArrives) {
    for (bool curved : {false, true}) {
        SCOPED_TRACE(curved ? "curved" : "straight");
        arrivals = 0;
        Build(curved, 0.0f);
        // A negative result means that no arrival came within the 3 seconds.
        EXPECT_LT(WalkSeconds(0, 2, 3.0), 0.0);
        EXPECT_TRUE(walker->isRunning);
        Vec3 at = walker->Object().WorldPosition();
        // Catches a division by the zero speed, which would turn the position into infinity or
        // NaN.
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        world.Destroy(&path->Object());
        world.FlushDestroyed();
    }
}

TEST_F(PathWalk, PutAwayMidWalkTheCharacterIsAtItsTarget) {
    Build(true, 2.0f);
    walker->Move_MWC(Waypoint(0), Waypoint(3), [&] { ++arrivals; });
    frontEnd.Step(20);
    // Switching off the parent finishes the walk within this call: after 20 frames only about 0.67
    // of the 10 units are done, yet the callback has run and the walker is on W3. Once switched on
    // again, it must accept a new walk.
    path->Object().SetActive(false);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(walker->Object().WorldPosition(), Waypoint(3).WorldPosition());
    path->Object().SetActive(true);
    walker->Move_MWC(Waypoint(3), Waypoint(4), [&] { ++arrivals; });
    EXPECT_TRUE(frontEnd.RunUntil([&] { return arrivals == 2; }, 5.0));
}

} // namespace
} // namespace qf
