// The point test: the topmost usable touch area under a world point, in the order things draw.

#include "platform/Widgets.h"
#include "platform/World.h"

#include <tuple>

namespace qf {

namespace {

// Whether the point test looks at `area` at all: released, inactive, and (when only widgets count)
// plain areas are passed by.
template <bool kWidgetsOnly>
bool Usable(const TouchArea& area) {
    if (area.IsReleased()) {
        return false;
    }
    const SceneObject& object = area.Object();
    return !object.IsDestroyed() && object.ActiveInHierarchy() && (!kWidgetsOnly || area.widget);
}

// The point test's quick pass: from `at`, steps over the areas placed surely away from the point in
// the unrotated frame of `parent` and those it may pass by, and stops at the first that needs more:
// another parent's, or one the point may be in. Most areas end here, in a loop that makes no calls
// and tests nothing that is the same for the whole pass. A sure miss is judged first, since it passes
// most areas by whether they are usable or not (a released one is still in memory until the lists
// are compacted).
template <bool kWidgetsOnly>
std::size_t PassSureMisses(const std::vector<TouchArea*>& areas, std::size_t at, const SceneObject* parent,
                           const TouchArea::Probe& probe) {
    for (; at < areas.size(); ++at) {
        const TouchArea* area = areas[at];
        if (area->Object().Parent() == parent && area->SurelyMissesUnrotated(probe)) {
            continue;
        }
        if (Usable<kWidgetsOnly>(*area)) {
            return at;
        }
    }
    return at;
}

// Without a frame to judge by (none yet, or a rotated one), only the areas passed by are stepped over.
template <bool kWidgetsOnly>
std::size_t PassUnusable(const std::vector<TouchArea*>& areas, std::size_t at) {
    while (at < areas.size() && !Usable<kWidgetsOnly>(*areas[at])) {
        ++at;
    }
    return at;
}

std::size_t PassQuickly(const std::vector<TouchArea*>& areas, std::size_t at, bool framed,
                        const SceneObject* parent, const TouchArea::Probe& probe, bool widgetsOnly) {
    if (!framed || probe.rotated) {
        return widgetsOnly ? PassUnusable<true>(areas, at) : PassUnusable<false>(areas, at);
    }
    return widgetsOnly ? PassSureMisses<true>(areas, at, parent, probe)
                       : PassSureMisses<false>(areas, at, parent, probe);
}

// Where an area's object stands in the drawing order, before z and the tree order: the way the draw
// list sorts, so that a touch finds what the player sees on top.
struct Rank {
    bool widget = false;
    bool underCanvas = false;
    int canvasOrder = 0;
    int sortingOrder = 0;
    bool operator<(const Rank& other) const {
        return std::tie(widget, underCanvas, canvasOrder, sortingOrder) <
               std::tie(other.widget, other.underCanvas, other.canvasOrder, other.sortingOrder);
    }
    bool operator==(const Rank& other) const = default;
};

Rank RankOf(const SceneObject& object, bool widget) {
    Rank rank;
    rank.widget = widget;
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (const auto* canvas = at->GetComponent<Canvas>()) {
            rank.underCanvas = true;
            rank.canvasOrder = canvas->sortingOrder;
            break;
        }
    }
    if (const auto* graphic = object.GetComponent<Graphic>()) {
        rank.sortingOrder = graphic->sortingOrder;
    }
    return rank;
}

} // namespace

const std::vector<TouchArea*>& World::UsableAreas() const {
    if (usableAreasAt != areaActivations) {
        usableAreasAt = areaActivations;
        usableAreas.clear();
        for (TouchArea* area : touchAreas) {
            if (Usable<false>(*area)) {
                usableAreas.push_back(area);
            }
        }
    }
    return usableAreas;
}

SceneObject* World::PointTest(Vec3 worldPoint, bool widgetsOnly) const {
    const std::vector<TouchArea*>& areas = UsableAreas();
    // Widgets win over the rest, then what draws on top: the higher canvas, then the higher sorting
    // order, then the nearest (lowest z), then what draws later.
    SceneObject* best = nullptr;
    Rank bestRank;
    float bestZ = 0.0f;
    // Areas mostly come in runs of siblings (the pieces of a board): their parent's frame is worked out
    // once, and the areas it places surely away from the point skip the full test.
    bool framed = false;
    const SceneObject* framedParent = nullptr;
    TouchArea::Probe probe;
    for (std::size_t at = 0;;) {
        at = PassQuickly(areas, at, framed, framedParent, probe, widgetsOnly);
        if (at == areas.size()) {
            break;
        }
        TouchArea* area = areas[at++];
        SceneObject& object = area->Object();
        if (!framed || object.parent != framedParent) {
            framed = true;
            framedParent = object.parent;
            probe = TouchArea::ProbeFor(worldPoint, framedParent != nullptr ? framedParent->FrameForChildren()
                                                                            : SceneObject::ChildFrame{});
            if (area->SurelyMisses(probe)) {
                continue;
            }
        }
        // An object answers with its first touch area only.
        if (!area->Contains(worldPoint) || object.GetComponent<TouchArea>() != area) {
            continue;
        }
        Rank rank = RankOf(object, area->widget);
        float z = object.WorldPosition().z;
        if (best == nullptr || bestRank < rank ||
            (rank == bestRank && (z < bestZ || (z == bestZ && ComesAfter(object, *best))))) {
            best = &object;
            bestRank = rank;
            bestZ = z;
        }
    }
    return best;
}

bool World::ComesAfter(const SceneObject& a, const SceneObject& b) const {
    auto pathOf = [](const SceneObject& object) {
        std::vector<const SceneObject*> path;
        for (const SceneObject* at = &object; at != nullptr; at = at->parent) {
            path.push_back(at);
        }
        std::reverse(path.begin(), path.end());
        return path;
    };
    std::vector<const SceneObject*> pathA = pathOf(a);
    std::vector<const SceneObject*> pathB = pathOf(b);
    std::size_t depth = 0;
    while (depth < pathA.size() && depth < pathB.size() && pathA[depth] == pathB[depth]) {
        ++depth;
    }
    if (depth == pathA.size()) {
        return false; // a is b or holds it
    }
    if (depth == pathB.size()) {
        return true; // b holds a, and a parent comes before its children
    }
    const auto& siblings = depth == 0 ? roots : pathA[depth - 1]->children;
    auto indexOf = [&](const SceneObject* object) {
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == object) {
                return i;
            }
        }
        return siblings.size();
    };
    return indexOf(pathA[depth]) > indexOf(pathB[depth]);
}

bool World::PointerOverWidget() const {
    return PointTest(camera.ScreenToWorld(input.PointerScreenPosition()), true) != nullptr;
}

} // namespace qf
