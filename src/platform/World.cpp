#include "platform/World.h"

#include "platform/Animator.h"
#include "platform/Body2D.h"
#include "platform/Log.h"
#include "platform/SceneData.h"
#include "platform/Widgets.h"

#include <algorithm>
#include <tuple>

namespace qf {

namespace {

template <class T>
void EraseValue(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) {
        // Order matters for repeatable runs: keep it.
        list.erase(it);
    }
}

const std::vector<SceneObject*> kNoObjects;

// The world meets every component of every object on its hot paths: the component's registered
// type answers what it is without a dynamic cast.
Behaviour* AsBehaviour(Component* component) {
    return component->Type().isBehaviour ? static_cast<Behaviour*>(component) : nullptr;
}

template <class T>
T* AsExactly(Component* component) {
    return &component->Type() == &ComponentTypes::Of<T>() ? static_cast<T*>(component) : nullptr;
}

} // namespace

World::World(Resources worldResources, std::uint64_t seed)
    : resources(std::move(worldResources)), random(seed), routines(clock),
      animatorType(&ComponentTypes::Of<Animator>()), bodyType(&ComponentTypes::Of<Body2D>()),
      touchAreaType(&ComponentTypes::Of<TouchArea>()) {}

World::~World() {
    // Nothing posted or answered after this may reach the world's objects.
    mainLoop->Close();
    http->CancelAll();
    // Tell every behaviour, then free: no object may see a half-torn world.
    while (!roots.empty()) {
        MarkDestroyed(*roots.back());
        graveyard.push_back(std::move(roots.back()));
        roots.pop_back();
    }
    graveyard.clear();
}

SceneObject* World::CreateObject(std::string_view name, SceneObject* parent) {
    if (parent != nullptr && parent->destroyed) {
        parent = nullptr;
    }
    std::unique_ptr<SceneObject> object(new SceneObject(*this, name));
    SceneObject* raw = object.get();
    AttachTo(std::move(object), parent);
    raw->RefreshActive(parent == nullptr || parent->activeInHierarchy);
    if (batchDepth > 0) {
        batchObjects.push_back(raw);
    }
    redrawRequested = true;
    return raw;
}

SceneObject* World::Instantiate(std::string_view templatePath, SceneObject* parent) {
    return SceneData::BuildTemplate(*this, templatePath, parent);
}

void World::AttachTo(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    object->parent = parent;
    if (parent != nullptr) {
        parent->children.push_back(std::move(object));
    } else {
        roots.push_back(std::move(object));
    }
}

std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    auto& siblings = object.parent != nullptr ? object.parent->children : roots;
    if (siblings.empty()) {
        return nullptr;
    }
    // One walk from the back, since what goes most often came late (the board's pieces come after
    // its cells): each sibling passed over moves one place back into the gap, so the rest keep their
    // order and no second pass shifts them.
    std::unique_ptr<SceneObject> carried = std::move(siblings.back());
    siblings.pop_back();
    std::size_t i = siblings.size();
    while (carried.get() != &object) {
        if (i == 0) {
            // Not among them: everything moved one place back, and the first goes in front again.
            siblings.insert(siblings.begin(), std::move(carried));
            return nullptr;
        }
        carried.swap(siblings[--i]);
    }
    carried->parent = nullptr;
    return carried;
}

void World::OnComponentAttached(Component& component) {
    const ComponentType* type = &component.Type();
    if (type->isBehaviour) {
        auto* behaviour = static_cast<Behaviour*>(&component);
        if (batchDepth == 0) {
            UpdateDelivery(*behaviour);
        }
        if (behaviour->Type().callbacks & kCallsHover) {
            hoverListeners.push_back(behaviour);
            ++hoverListenersAdded;
        }
    } else if (type == animatorType) {
        // A new animator has its default state to start: it begins in the busy list.
        auto* animator = static_cast<Animator*>(&component);
        animator->animationOrder = nextAnimatorOrder++;
        animator->listedBusy = true;
        busyAnimators.push_back(animator);
    } else if (type == bodyType) {
        bodies.push_back(static_cast<Body2D*>(&component));
    } else if (type == touchAreaType) {
        auto* area = static_cast<TouchArea*>(&component);
        touchAreas.push_back(area);
        // An inactive object's area joins the point test's list when the object turns active.
        if (component.Object().ActiveInHierarchy()) {
            usableAreas.push_back(area);
        }
    }
    redrawRequested = true;
}

void World::EndBatch() {
    if (--batchDepth > 0) {
        return;
    }
    // Objects were created parent first, so this delivers in tree order.
    std::vector<SceneObject*> built;
    built.swap(batchObjects);
    for (SceneObject* object : built) {
        if (object->destroyed) {
            continue;
        }
        for (std::size_t i = 0; i < object->components.size(); ++i) {
            if (auto* behaviour = AsBehaviour(object->components[i].get())) {
                UpdateDelivery(*behaviour);
            }
        }
    }
    // Every template instance is a batch: keep the list's room for the next one.
    if (batchObjects.empty()) {
        built.clear();
        batchObjects.swap(built);
    }
}

// Brings a behaviour's created/enabled/first-frame state in line with its object's active state.
void World::UpdateDelivery(Behaviour& behaviour) {
    if (behaviour.destroyed) {
        return;
    }
    bool shouldBeEnabled = behaviour.IsActiveAndEnabled();
    if (behaviour.Object().ActiveInHierarchy() && !behaviour.created) {
        behaviour.created = true;
        behaviour.OnCreated();
        if (behaviour.destroyed) {
            return;
        }
        shouldBeEnabled = behaviour.IsActiveAndEnabled();
    }
    if (shouldBeEnabled == behaviour.enabledDelivered) {
        return;
    }
    behaviour.enabledDelivered = shouldBeEnabled;
    if (shouldBeEnabled) {
        behaviour.OnEnabled();
        if (!behaviour.firstFrameDone && !behaviour.firstFrameQueued) {
            behaviour.firstFrameQueued = true;
            firstFrameQueue.push_back(&behaviour);
        }
    } else {
        behaviour.StopAllRoutines();
        behaviour.OnDisabled();
    }
}

void World::RefreshSubtree(SceneObject& object) {
    bool parentActive = object.parent == nullptr || object.parent->activeInHierarchy;
    bool was = object.activeInHierarchy;
    object.RefreshActive(parentActive);
    if (was != object.activeInHierarchy) {
        redrawRequested = true;
        ++activeChanges;
    }
    bool activated = !was && object.activeInHierarchy;
    // Components of this object first, then the children: parents are enabled before children.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component* component = object.components[i].get();
        if (auto* behaviour = AsBehaviour(component)) {
            if (batchDepth == 0 || behaviour->created) {
                UpdateDelivery(*behaviour);
            }
        } else if (!activated) {
            continue;
        } else if (auto* animator = AsExactly<Animator>(component)) {
            // The animation step let it go while its object was inactive.
            if (!animator->listedBusy && !animator->IsReleased()) {
                ListBusy(*animator);
            }
        }
        if (object.destroyed) {
            return;
        }
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        SceneObject* child = object.children[i].get();
        // A child switched off by itself was off before and stays off, and so does all below it:
        // there is nothing to tell them (a map button's hidden stars, a closed popup's panels).
        if (!child->activeSelf && !child->activeInHierarchy) {
            continue;
        }
        RefreshSubtree(*child);
    }
}

void World::Destroy(SceneObject* object, float delaySeconds) {
    if (object == nullptr || object->destroyed) {
        return;
    }
    if (delaySeconds > 0.0f) {
        delayedDestroys.push_back({Ref<SceneObject>(object), clock.gameTime + delaySeconds});
        return;
    }
    MarkDestroyed(*object);
    auto owned = Detach(*object);
    if (owned) {
        graveyard.push_back(std::move(owned));
    }
    listsDirty = true;
    redrawRequested = true;
}

void World::DestroyChildren(SceneObject* object) {
    if (object == nullptr) {
        return;
    }
    // Mark each one (its listeners may destroy others), then move them all out at once.
    for (std::size_t i = 0; i < object->children.size(); ++i) {
        MarkDestroyed(*object->children[i]);
    }
    auto& children = object->children;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]->destroyed) {
            children[i]->parent = nullptr;
            graveyard.push_back(std::move(children[i]));
        } else {
            children[kept++] = std::move(children[i]);
        }
    }
    children.resize(kept);
    listsDirty = true;
    redrawRequested = true;
}

void World::MarkDestroyed(SceneObject& object) {
    if (object.destroyed) {
        return;
    }
    object.destroyed = true;
    // Most behaviours run no routine when they go: only those that do pay for stopping them.
    auto stopRoutines = [](Behaviour& behaviour) {
        if (!behaviour.routines.empty()) {
            behaviour.StopAllRoutines();
        }
    };
    // Children first go inactive with their parent, then each is told it is destroyed.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        if (auto* behaviour = AsBehaviour(object.components[i].get())) {
            stopRoutines(*behaviour);
            if (behaviour->enabledDelivered) {
                behaviour->enabledDelivered = false;
                behaviour->OnDisabled();
                stopRoutines(*behaviour);
            }
            if (behaviour->created) {
                behaviour->OnDestroyed();
                stopRoutines(*behaviour);
            }
            behaviour->destroyed = true;
        }
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        MarkDestroyed(*object.children[i]);
    }
    TagRemoved(object);
    for (auto& component : object.components) {
        component->ReleaseHandle();
    }
    object.ReleaseHandle();
    listsDirty = true;
}

void World::FlushDestroyedNow() {
    if (listsDirty) {
        CompactLists();
    } else if (frameListDirty) {
        CompactFrameList();
    }
    // Destructors may destroy more (a component's destructor never should, but a freed object's
    // children are already marked), so drain until empty.
    while (!graveyard.empty()) {
        auto dead = std::move(graveyard);
        graveyard = std::move(freeing);
        dead.clear();
        freeing = std::move(dead);
    }
}

void World::CompactFrameList() {
    auto leaves = [](Behaviour* b) {
        if (b->destroyed || !b->frameCallsWanted) {
            b->frameListed = false;
            return true;
        }
        return false;
    };
    frameList.erase(std::remove_if(frameList.begin(), frameList.end(), leaves), frameList.end());
    frameListDirty = false;
}

void World::CompactLists() {
    auto dead = [](Behaviour* b) { return b->destroyed; };
    CompactFrameList();
    fixedList.erase(std::remove_if(fixedList.begin(), fixedList.end(), dead), fixedList.end());
    lateList.erase(std::remove_if(lateList.begin(), lateList.end(), dead), lateList.end());
    hoverListeners.erase(std::remove_if(hoverListeners.begin(), hoverListeners.end(), dead),
                         hoverListeners.end());
    firstFrameQueue.erase(std::remove_if(firstFrameQueue.begin(), firstFrameQueue.end(), dead),
                          firstFrameQueue.end());
    // Released components are still in memory here: the graveyard is freed after this.
    auto released = [](const Component* c) { return c->IsReleased(); };
    busyAnimators.erase(std::remove_if(busyAnimators.begin(), busyAnimators.end(), released),
                        busyAnimators.end());
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), released), bodies.end());
    touchAreas.erase(std::remove_if(touchAreas.begin(), touchAreas.end(), released), touchAreas.end());
    usableAreas.erase(std::remove_if(usableAreas.begin(), usableAreas.end(), released), usableAreas.end());
    listsDirty = false;
}

void World::TagAdded(SceneObject& object) {
    if (object.tag.empty()) {
        return;
    }
    // Pieces come by the hundred with one tag: the last tag's list is at hand without a search.
    if (lastTag == nullptr || *lastTag != object.tag) {
        auto it = tagIndex.try_emplace(object.tag).first;
        lastTag = &it->first;
        lastTagList = &it->second;
    }
    lastTagList->push_back(&object);
    object.tagList = lastTagList;
}

void World::TagRemoved(SceneObject& object) {
    if (object.tagList != nullptr) {
        EraseValue(*object.tagList, &object);
        object.tagList = nullptr;
    }
}

namespace {

SceneObject* FindByName(const ObjectList& list, std::string_view name) {
    for (const auto& object : list) {
        if (!object->IsDestroyed() && object->Name() == name) {
            return object.get();
        }
    }
    for (const auto& object : list) {
        if (object->IsDestroyed()) {
            continue;
        }
        if (auto* found = object->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

SceneObject* World::FindObject(std::string_view name) const {
    return FindByName(roots, name);
}

SceneObject* World::FindPath(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots) {
        if (!root->destroyed && root->name == rootName) {
            if (slash == std::string_view::npos) {
                return root.get();
            }
            if (auto* found = root->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    const auto& all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

const std::vector<SceneObject*>& World::FindAllWithTag(std::string_view tag) const {
    auto it = tagIndex.find(tag);
    return it == tagIndex.end() ? kNoObjects : it->second;
}

void World::LoadScene(std::string name) {
    pendingScene = std::move(name);
}

bool World::LoadSceneNow(std::string_view name) {
    std::string path = "scenes/" + std::string(name);
    auto scene = resources.LoadJson(path);
    if (!scene) {
        Log::Write("Scene " + std::string(name) + " not found");
        return false;
    }
    // Everything not kept goes, in reverse order of creation.
    for (std::size_t i = roots.size(); i-- > 0;) {
        if (i < roots.size() && !roots[i]->keepAcrossScenes) {
            Destroy(roots[i].get());
        }
    }
    FlushDestroyed();
    sceneName = std::string(name);
    bool ok = SceneData::BuildScene(*this, scene, path);
    sceneLoaded.Raise(sceneName);
    return ok;
}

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
    if (usableAreasAt != activeChanges) {
        usableAreasAt = activeChanges;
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

void World::Frame(float realDeltaSeconds) {
    FlushDestroyed();
    clock.realDeltaTime = realDeltaSeconds;
    clock.realTime += realDeltaSeconds;
    float gameDelta = std::min(realDeltaSeconds, clock.maximumDeltaTime) * clock.timeScale;
    clock.deltaTime = gameDelta;
    clock.gameTime += gameDelta;
    ++clock.frameCount;

    if (!firstFrameQueue.empty()) {
        RunFirstFrameCalls();
    }
    FlushDestroyed();
    fixedAccumulator += gameDelta;
    RunFixedTicks();
    clock.deltaTime = gameDelta;
    RunInput();
    FlushDestroyed();
    mainLoop->RunPending();
    http->Poll();
    FlushDestroyed();

    for (frameCursor = 0; frameCursor < frameList.size(); ++frameCursor) {
        Behaviour* behaviour = frameList[frameCursor];
        if (behaviour->enabledDelivered && !behaviour->destroyed && behaviour->frameCallsWanted) {
            behaviour->OnFrame();
        }
    }
    frameCursor = kNoFrameCursor;
    FlushDestroyed();
    routines.ResumeFrameWaiters();
    RunDelayedDestroys();
    FlushDestroyed();
    RunAnimation();
    FlushDestroyed();
    for (std::size_t i = 0; i < lateList.size(); ++i) {
        Behaviour* behaviour = lateList[i];
        if (behaviour->enabledDelivered && !behaviour->destroyed) {
            behaviour->OnLateFrame();
        }
    }
    FlushDestroyed();
    if (drawHook) {
        drawHook();
    }
    routines.ResumeEndOfFrameWaiters();
    FlushDestroyed();
    if (!pendingScene.empty()) {
        std::string name = std::move(pendingScene);
        pendingScene.clear();
        LoadSceneNow(name);
    }
}

void World::RunFirstFrameCalls() {
    // A first-frame call may create objects; those created here get theirs in this same step.
    for (std::size_t i = 0; i < firstFrameQueue.size(); ++i) {
        Behaviour* behaviour = firstFrameQueue[i];
        if (behaviour->destroyed || behaviour->firstFrameDone) {
            continue;
        }
        if (!behaviour->enabledDelivered) {
            // Deactivated before its first frame: it is queued again when enabled.
            behaviour->firstFrameQueued = false;
            continue;
        }
        behaviour->firstFrameDone = true;
        behaviour->firstFrameQueued = false;
        std::uint32_t callbacks = behaviour->Type().callbacks;
        if (callbacks & kCallsFixedTick) {
            fixedList.push_back(behaviour);
        }
        if (callbacks & kCallsFrame) {
            behaviour->frameOrder = nextFrameOrder++;
            if (behaviour->frameCallsWanted) {
                behaviour->frameListed = true;
                frameList.push_back(behaviour);
            }
        }
        if (callbacks & kCallsLateFrame) {
            lateList.push_back(behaviour);
        }
        behaviour->OnFirstFrame();
    }
    firstFrameQueue.clear();
}

void World::FrameCallsChanged(Behaviour& behaviour) {
    if (!behaviour.frameCallsWanted) {
        // It leaves at the next compaction; until then the frame step passes it by.
        frameListDirty = true;
        return;
    }
    // Not listed yet: its first frame lists it. Still listed: it had not left.
    if (behaviour.destroyed || behaviour.frameOrder == 0 || behaviour.frameListed) {
        return;
    }
    behaviour.frameListed = true;
    auto later = [](std::uint64_t order, const Behaviour* listed) { return order < listed->frameOrder; };
    auto at = std::upper_bound(frameList.begin(), frameList.end(), behaviour.frameOrder, later);
    // Rejoining behind the running frame step, it waits for the next frame, as it would have been
    // passed already; ahead of it, it is called in this one.
    if (frameCursor != kNoFrameCursor && static_cast<std::size_t>(at - frameList.begin()) <= frameCursor) {
        ++frameCursor;
    }
    frameList.insert(at, &behaviour);
}

void World::RunFixedTicks() {
    constexpr int kMostTicksPerFrame = 10;
    int ticks = 0;
    const double step = clock.fixedDeltaTime;
    while (step > 0.0 && fixedAccumulator + 1e-9 >= step && ticks < kMostTicksPerFrame) {
        fixedAccumulator -= step;
        ++ticks;
        clock.fixedTime += step;
        clock.inFixedTick = true;
        clock.deltaTime = clock.fixedDeltaTime;
        for (std::size_t i = 0; i < fixedList.size(); ++i) {
            Behaviour* behaviour = fixedList[i];
            if (behaviour->enabledDelivered && !behaviour->destroyed) {
                behaviour->OnFixedTick();
            }
        }
        for (Body2D* body : bodies) {
            if (!body->IsReleased() && body->Object().ActiveInHierarchy()) {
                body->Step(clock.fixedDeltaTime, gravity);
            }
        }
        if (!bodies.empty()) {
            redrawRequested = true;
        }
        routines.ResumeFixedTickWaiters();
        clock.inFixedTick = false;
        FlushDestroyed();
    }
    if (ticks == kMostTicksPerFrame && fixedAccumulator > step) {
        fixedAccumulator = 0.0; // a long stall: drop the backlog rather than spiral
    }
}

void World::RunInput() {
    input.pressedThisFrame = false;
    input.releasedThisFrame = false;
    input.keysPressed = 0;
    input.keysReleased = 0;
    if (input.queue.empty()) {
        return; // most frames
    }
    // The queue swaps with a kept buffer, so neither allocates again frame after frame.
    std::vector<Input::Queued>& events = inputBatch;
    events.clear();
    events.swap(input.queue);
    for (const auto& event : events) {
        redrawRequested = true;
        if (!event.isPointer) {
            if (event.key.down) {
                if (!Input::Bit(input.keysHeld, event.key.key)) {
                    Input::SetBit(input.keysPressed, event.key.key);
                }
                Input::SetBit(input.keysHeld, event.key.key);
            } else {
                Input::SetBit(input.keysReleased, event.key.key);
                Input::ClearBit(input.keysHeld, event.key.key);
            }
            continue;
        }
        input.position = event.pointer.screenPosition;
        Vec3 worldPoint = camera.ScreenToWorld(input.position);
        switch (event.pointer.action) {
        case PointerAction::Press: {
            input.pressedThisFrame = true;
            input.held = true;
            SceneObject* hit = PointTest(worldPoint);
            UpdateHover(hit);
            pressedObject = hit;
            if (hit != nullptr) {
                if (auto* slider = hit->GetComponent<Slider>()) {
                    slider->PointerAt(worldPoint);
                }
                for (std::size_t i = 0; i < hit->components.size(); ++i) {
                    if (auto* behaviour = AsBehaviour(hit->components[i].get());
                        behaviour && behaviour->enabledDelivered) {
                        behaviour->OnPointerDown();
                    }
                }
            }
            break;
        }
        case PointerAction::Move:
            // A slider pressed follows the pointer until the release.
            if (SceneObject* pressed = pressedObject.Get(); pressed != nullptr && input.held) {
                if (auto* slider = pressed->GetComponent<Slider>(); slider && pressed->activeInHierarchy) {
                    slider->PointerAt(worldPoint);
                }
            }
            // A move's point test serves the hover alone. When nothing hears hover, the object under
            // the pointer is left unknown (none) until the next press or release finds it.
            if (HoverHeard()) {
                UpdateHover(PointTest(worldPoint));
            } else {
                hoveredObject.Reset();
            }
            break;
        case PointerAction::Release: {
            input.releasedThisFrame = true;
            input.held = false;
            SceneObject* pressed = pressedObject.Get();
            pressedObject.Reset();
            SceneObject* hit = PointTest(worldPoint);
            // Hover callbacks may change what is under the pointer; when none ran, the hit stands.
            if (UpdateHover(hit)) {
                hit = PointTest(worldPoint);
            }
            if (pressed == nullptr || !pressed->activeInHierarchy) {
                break;
            }
            bool clicked = hit == pressed;
            for (std::size_t i = 0; i < pressed->components.size(); ++i) {
                if (auto* behaviour = AsBehaviour(pressed->components[i].get());
                    behaviour && behaviour->enabledDelivered) {
                    behaviour->OnPointerUp();
                    if (clicked && !behaviour->destroyed) {
                        behaviour->OnPointerClick();
                    }
                }
            }
            if (clicked && !pressed->destroyed) {
                if (auto* button = pressed->GetComponent<Button>()) {
                    button->Click();
                }
            }
            break;
        }
        }
    }
}

namespace {

bool HearsHover(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (object.ComponentAt(i)->Type().callbacks & kCallsHover) {
            return true;
        }
    }
    return false;
}

// Calls the hover callback on the enabled behaviours of `object` whose type has one; true when any ran.
template <class Call>
bool CallHover(SceneObject& object, Call call) {
    bool called = false;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* behaviour = AsBehaviour(object.ComponentAt(i));
            behaviour && (behaviour->Type().callbacks & kCallsHover) && behaviour->IsActiveAndEnabled()) {
            call(*behaviour);
            called = true;
        }
    }
    return called;
}

} // namespace

bool World::HoverHeard() const {
    if (const SceneObject* hovered = hoveredObject.Get(); hovered != nullptr && HearsHover(*hovered)) {
        return true;
    }
    // Only an active object can be hit. Disabled listeners count too: one enabled before the next
    // event must find the hover as it would have been.
    auto heard = [](const Behaviour& listener) {
        return !listener.destroyed && listener.Object().activeInHierarchy;
    };
    if (const Behaviour* known = activeHoverListener.Get(); known != nullptr && heard(*known)) {
        return true;
    }
    // With none active, none can be until an object turns active or a new listener joins.
    if (noHoverListenerAt == activeChanges && noHoverListenerAdded == hoverListenersAdded) {
        return false;
    }
    for (const Behaviour* listener : hoverListeners) {
        if (heard(*listener)) {
            activeHoverListener = listener;
            return true;
        }
    }
    noHoverListenerAt = activeChanges;
    noHoverListenerAdded = hoverListenersAdded;
    return false;
}

bool World::UpdateHover(SceneObject* hit) {
    SceneObject* previous = hoveredObject.Get();
    if (previous == hit) {
        return false;
    }
    hoveredObject = hit;
    bool called = false;
    if (previous != nullptr) {
        called = CallHover(*previous, [](Behaviour& b) { b.OnPointerExit(); });
    }
    if (hit != nullptr && !hit->IsDestroyed()) {
        called = CallHover(*hit, [](Behaviour& b) { b.OnPointerEnter(); }) || called;
    }
    return called;
}

void World::RunDelayedDestroys() {
    if (delayedDestroys.empty()) {
        return;
    }
    std::vector<DelayedDestroy> due;
    for (std::size_t i = 0; i < delayedDestroys.size();) {
        if (!delayedDestroys[i].object) {
            delayedDestroys.erase(delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (clock.gameTime + 1e-9 >= delayedDestroys[i].at) {
            due.push_back(delayedDestroys[i]);
            delayedDestroys.erase(delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (auto& entry : due) {
        Destroy(entry.object.Get());
    }
}

void World::RunAnimation() {
    // Animators are advanced in the order they were attached. One woken during this step by an
    // event is advanced in it when it comes later in that order, as a walk over all would; ones
    // attached during the step start with the next. Destroyed ones stay in the list, released,
    // until the next safe point.
    const std::uint64_t attachedBefore = nextAnimatorOrder;
    std::size_t i = 0;
    while (i < busyAnimators.size() && busyAnimators[i]->animationOrder < attachedBefore) {
        Animator* animator = busyAnimators[i];
        if (animator->IsReleased()) {
            ++i;
            continue;
        }
        // An inactive object's animator is listed again when the object becomes active.
        if (animator->Idle() || !animator->Object().ActiveInHierarchy()) {
            animator->listedBusy = false;
            busyAnimators.erase(busyAnimators.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (animator->AdvanceBusy(animator->unscaledTime ? clock.realDeltaTime : clock.deltaTime)) {
            redrawRequested = true;
        }
        // Its events may have woken animators ahead of it in the list: find it again.
        if (busyAnimators[i] != animator) {
            i = static_cast<std::size_t>(std::find(busyAnimators.begin(), busyAnimators.end(), animator) -
                                         busyAnimators.begin());
        }
        ++i;
    }
}

void World::ListBusy(Animator& animator) {
    animator.listedBusy = true;
    auto later = [](std::uint64_t order, const Animator* listed) { return order < listed->animationOrder; };
    busyAnimators.insert(
        std::upper_bound(busyAnimators.begin(), busyAnimators.end(), animator.animationOrder, later),
        &animator);
}

void World::OpenUrl(std::string url) {
    openedUrls.push_back(url);
    if (openUrlHook) {
        openUrlHook(url);
    }
}

void World::SleepMainThread(int milliseconds) {
    if (sleepHook && milliseconds > 0) {
        sleepHook(milliseconds);
    }
}

void World::ApplicationPaused(bool paused) {
    for (Behaviour* behaviour : FindComponents<Behaviour>()) {
        if (behaviour->created && !behaviour->destroyed) {
            behaviour->OnApplicationPaused(paused);
        }
    }
}

void World::ApplicationQuit() {
    for (Behaviour* behaviour : FindComponents<Behaviour>()) {
        if (behaviour->created && !behaviour->destroyed) {
            behaviour->OnApplicationQuit();
        }
    }
    // Requests still on the way are dropped: none may answer into a game that is closing.
    http->CancelAll();
}

} // namespace qf
