/*
 * Carries a world through making, resetting, scene changes and ending, and finds its objects by
 * name or path. The worlds alive on a thread share one list of tables, which decides whose
 * handles, pool and counts take over when the world in use ends. Work that frees objects first
 * puts its own world in use. Roots are marked destroyed while their trees still stand and freed
 * afterwards, so callbacks never meet freed neighbours.
 */
#include "platform/World.h"

#include "platform/Animator.h"
#include "platform/Body2D.h"
#include "platform/Log.h"
#include "platform/SceneData.h"
#include "platform/Widgets.h"

namespace qf {

namespace {

// The tables of the worlds alive on this thread, in the order they were made.
thread_local std::vector<void*> liveTables;

} // namespace

World::Tables::Tables() {
    liveTables.push_back(this);
    Install();
}

World::Tables::~Tables() {
    std::erase(liveTables, this);
    // Ending a world that is not in use leaves the current one alone. With A and then B made,
    // ending B while it is in use installs A, but ending A while B is in use changes nothing.
    if (&HandleTable::Current() == &handles) {
        if (liveTables.empty()) {
            HandleTable::Install(nullptr);
            BlockPool::Install(nullptr);
            WorldCounts::Install(nullptr);
        } else {
            // The cast is exact, since the constructor is the one place that adds to the list and
            // it adds a Tables pointer.
            static_cast<Tables*>(liveTables.back())->Install();
        }
    }
}

void World::Tables::Install() {
    HandleTable::Install(&handles);
    BlockPool::Install(&blocks);
    WorldCounts::Install(&counts);
}

World::World(Resources worldResources, std::uint64_t seed, std::shared_ptr<const ComponentRegistry> types)
    : registry(types != nullptr ? std::move(types) : ComponentRegistry::Engine()),
      resources(std::move(worldResources)), random(seed), routines(clock),
      animatorType(&ComponentTypes::Of<Animator>()), bodyType(&ComponentTypes::Of<Body2D>()),
      touchAreaType(&ComponentTypes::Of<TouchArea>()) {
    registry->ResetStatics();
}

void World::Reset(std::uint64_t seed) {
    Use();
    // Every object is told it goes as a destroy of each root would tell it, but the lists and the
    // tag index are emptied below in one go rather than compacted around the dead first.
    while (!roots.empty()) {
        MarkDestroyed(*roots.back());
        graveyard.push_back(std::move(roots.back()));
        roots.pop_back();
    }
    FreeGraveyard();
    routines.Clear();
    delayedDestroys.clear();
    batchObjects.clear();
    inputBatch.clear();
    firstFrameQueue.clear();
    frameList.clear();
    fixedList.clear();
    lateList.clear();
    hoverListeners.clear();
    busyAnimators.clear();
    bodies.clear();
    touchAreas.clear();
    usableAreas.clear();
    // The map entries stay and only their lists are emptied, which keeps the lists' capacity for
    // the next run.
    for (auto& [tag, list] : tagIndex) {
        list.clear();
    }
    staleTagLists.clear();
    lastTag = nullptr;
    lastTagList = nullptr;
    tables.handles.Clear();
    tables.counts.Clear();
    clock = FrameClock();
    random.Seed(seed);
    input = Input();
    camera = Camera();
    // A store handed over by the front end is left untouched.
    if (prefs == &memoryPrefs) {
        memoryPrefs = PrefStore::InMemory();
    }
    // Other threads may still hold the old queue. Closing it drops their later posts, and the new
    // queue starts with nothing from before.
    mainLoop->Close();
    mainLoop = std::make_shared<MainLoopQueue>();
    http->CancelAll();
    gravity = {0.0f, -9.81f};
    targetFrameRate = 60;
    vsync = true;
    openedUrls.clear();
    quitRequested = false;
    nextCallOrder = 1;
    frameCursor = kNoCursor;
    lateCursor = kNoCursor;
    hoverListenersAdded = 0;
    activeHoverListener.Reset();
    noHoverListenerAt = 0;
    noHoverListenerAdded = 0;
    nextAnimatorOrder = 1;
    // Zero differs from areaActivations restarting at 1, so the next point test draws up its list
    // afresh.
    usableAreasAt = 0;
    activeChanges = 1;
    areaActivations = 1;
    pressedObject.Reset();
    hoveredObject.Reset();
    sceneName.clear();
    pendingScene.clear();
    fixedAccumulator = 0.0;
    batchDepth = 0;
    loadingScene = false;
    listsDirty = false;
    callListsDirty = false;
    redrawRequested = true;
    registry->ResetStatics();
}

World::~World() {
    Use();
    // Nothing posted or answered after this may reach the world's objects.
    mainLoop->Close();
    http->CancelAll();
    // Tell every behaviour, then free: no object may see a half-torn world.
    while (!roots.empty()) {
        MarkDestroyed(*roots.back());
        graveyard.push_back(std::move(roots.back()));
        roots.pop_back();
    }
    // Freed here rather than by the member destructors, which would first destroy the lists
    // declared after the graveyard.
    graveyard.clear();
}

namespace {

// Searches in two passes, so a match in the list itself wins over a nested one: with roots A
// (holding a child B) and B, "B" gives the root. Destroyed objects are skipped along with all
// below them.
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

// "A/B/C" splits into root "A" and the rest "B/C", which Find resolves below it. When several
// roots share the name, a failed search under one moves on to the next. A leading slash would give
// an empty root name.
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

void World::LoadScene(std::string name) {
    // Only notes the name, so the last request before the load wins.
    pendingScene = std::move(name);
}

bool World::LoadSceneNow(std::string_view name) {
    Use();
    std::string path = "scenes/" + std::string(name);
    // Read before anything is destroyed, so a missing scene leaves the present one standing.
    auto scene = resources.LoadJson(path);
    if (!scene) {
        Log::Write("Scene " + std::string(name) + " not found");
        return false;
    }
    // Everything not kept goes, in reverse order of creation.
    for (std::size_t i = roots.size(); i-- > 0;) {
        // Going backwards keeps lower indexes valid as roots leave, and the size is checked again
        // in case a Destroy removes more than one.
        if (i < roots.size() && !roots[i]->keepAcrossScenes) {
            Destroy(roots[i].get());
        }
    }
    FlushDestroyed();
    sceneName = std::string(name);
    // Restoring the earlier value keeps the flag true for an outer load when this one runs inside
    // it.
    bool outerLoad = loadingScene;
    loadingScene = true;
    bool ok = SceneData::BuildScene(*this, scene, path);
    loadingScene = outerLoad;
    // Raised even when the build reports failure, since the old scene is gone by then.
    sceneLoaded.Raise(sceneName);
    return ok;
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
    // The list is gathered before any callback runs, so the flags are checked at each turn: an
    // earlier callback may have destroyed a later behaviour.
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
