#pragma once
// The world: the scene tree, the frame loop and the services a behaviour can rely on (time, input,
// camera, audio, resources, the seeded generator). One per running game (or per test). It owns every
// object; front ends own the world and hand it a real-time delta per frame.
//
// A world owns what it runs: its slot table for handles, its block pool, its counts and its
// scheduler, and it is handed the registry of component types it builds from scene data (the
// engine's own when none is given). Making a world resets the statics its registry's types keep for
// their world. Several worlds may live at once; the one in use on this thread (the latest made, or
// the one whose frame, scene build or object creation runs, see Use) is the one handles are looked
// up in, so objects and handles of one are never seen from another.
//
// Frame order, the same in every front end:
//   1 pending first-frame calls   2 fixed ticks due (callbacks, then routines waiting for a tick)
//   3 input, posted work, HTTP answers   4 every-frame callbacks
//   5 routines waiting for the next frame, seconds or a condition; delayed destroys due
//   6 animation                   7 late callbacks        8 draw (the front end's hook)
//   9 end-of-frame routines, then a requested scene load
// Destruction marks objects at once (their handles read empty, their routines stop) and frees them
// between steps, so no step ever walks a half-destroyed object.
//
// The code is kept by concept behind this one front: World.cpp (services, scenes, lookups by name),
// WorldObjects.cpp (creating, activating and destroying objects), WorldTags.cpp (the tag index),
// WorldPointTest.cpp (what is under a point), WorldInput.cpp (pointer dispatch and hover) and
// WorldFrame.cpp (the frame loop's steps and callback lists); WorldParts.h is theirs alone.

#include "platform/Audio.h"
#include "platform/BlockPool.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Event.h"
#include "platform/FrameClock.h"
#include "platform/HttpClient.h"
#include "platform/Input.h"
#include "platform/MainLoopQueue.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/WorldCounts.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class AdSdk;
class Animator;
class Body2D;
class TouchArea;

class World {
public:
    explicit World(Resources resources = Resources(), std::uint64_t seed = 0x5eed,
                   std::shared_ptr<const ComponentRegistry> registry = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Starts the world again as if it were just made with `seed`: every object is destroyed and freed,
    // the clock, input, camera, in-memory store and lists start afresh, handles given so far read
    // empty, and the registry's statics are reset. What it keeps is the room it grew: its pool's
    // blocks, its tables' and lists' capacity, the parsed resources. The services a front end handed
    // over (audio, store, HTTP, ads, hooks) stay. Not from inside a frame.
    void Reset(std::uint64_t seed);

    // Puts this world in use on this thread: its handles are the ones looked up, its pool and counts
    // the ones used. The world's own entry points do this themselves; code holding two worlds calls
    // it before reading refs of the other. The three tables are only ever put in use together, so
    // a world whose handle table is in use needs nothing done: the scene build asks for every
    // object and component it makes.
    void Use() {
        if (!tables.handles.InUse()) {
            tables.Install();
        }
    }
    const ComponentRegistry& Components() const { return *registry; }
    // The registry itself, to make another world of the same kind (a restart).
    const std::shared_ptr<const ComponentRegistry>& SharedComponents() const { return registry; }

    // Objects. Created active, at the roots when parent is nullptr.
    SceneObject* CreateObject(std::string_view name, SceneObject* parent = nullptr);
    // Builds the template at resource path `templatePath` (a scene-data object, e.g. "templates/Cell")
    // under `parent`; nullptr when the template is missing or malformed (one log line says why).
    SceneObject* Instantiate(std::string_view templatePath, SceneObject* parent = nullptr);
    // Destroys the object and its children now (delay 0) or after `delaySeconds` of game time.
    void Destroy(SceneObject* object, float delaySeconds = 0.0f);
    void Destroy(Ref<SceneObject> object, float delaySeconds = 0.0f) { Destroy(object.Get(), delaySeconds); }
    // Destroys every child of `object` now (the board node between levels), in one sweep.
    void DestroyChildren(SceneObject* object);

    // Lookups include inactive objects. Paths are names joined by "/" from a root object.
    SceneObject* FindObject(std::string_view name) const;
    SceneObject* FindPath(std::string_view path) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    // Every live object with the tag, in no particular (but repeatable) order.
    const std::vector<SceneObject*>& FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent() const {
        for (const auto& root : roots) {
            if (auto* found = root->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (const auto& root : roots) {
            root->GetComponentsInChildren(found);
        }
        return found;
    }
    std::size_t RootCount() const { return roots.size(); }
    SceneObject* Root(std::size_t index) const { return index < roots.size() ? roots[index].get() : nullptr; }

    // Scenes: loaded from "scenes/<name>" at the end of the frame; objects kept across scenes stay.
    void LoadScene(std::string name);
    // Loads at once (start-up and tests). False when the scene data is missing or malformed.
    bool LoadSceneNow(std::string_view name);
    const std::string& SceneName() const { return sceneName; }
    // True while a scene's objects are being built and told they are created and enabled.
    bool LoadingScene() const { return loadingScene; }
    Event<const std::string&> sceneLoaded;

    // The frame loop.
    void Frame(float realDeltaSeconds);
    void SetDrawHook(std::function<void()> hook) { drawHook = std::move(hook); }
    void ApplicationPaused(bool paused);
    void ApplicationQuit();
    // Frees objects destroyed since the last safe point (the frame loop does this itself). Called
    // many times a frame, mostly with nothing to do: that case is answered inline. The graveyard is
    // not looked at: both ways into it, Destroy and DestroyChildren, mark the lists dirty as they
    // fill it, so a filled graveyard always finds them dirty.
    void FlushDestroyed() {
        if (listsDirty || callListsDirty) {
            FlushDestroyedNow();
        }
    }

    // Services.
    const FrameClock& Clock() const { return clock; }
    void SetTimeScale(float scale) { clock.timeScale = scale < 0.0f ? 0.0f : scale; }
    float TimeScale() const { return clock.timeScale; }
    void SetFixedDeltaTime(float seconds) { clock.fixedDeltaTime = seconds; }
    Input& GetInput() { return input; }
    Camera& GetCamera() { return camera; }
    const Camera& GetCamera() const { return camera; }
    Random& Rng() { return random; }
    Resources& GetResources() { return resources; }
    AudioOutput& Audio() { return *audio; }
    void SetAudio(AudioOutput* output) { audio = output != nullptr ? output : &noAudio; }
    RoutineScheduler& Routines() { return routines; }
    // The persistent store: an in-memory one until the front end hands over the player's file store
    // (borrowed; it must outlive the world).
    PrefStore& Prefs() { return *prefs; }
    void SetPrefs(PrefStore* store) { prefs = store != nullptr ? store : &memoryPrefs; }

    // Work posted from other threads runs at the start of the every-frame step (shared, so an SDK
    // thread may keep it past the world's end; posts then are dropped).
    MainLoopQueue& MainLoop() { return *mainLoop; }
    std::shared_ptr<MainLoopQueue> MainLoopShared() const { return mainLoop; }
    // The HTTP client (borrowed): one with no network until the front end hands over another.
    // Its answers are handed out once a frame, with the main-loop work.
    HttpClient& Http() { return *http; }
    void SetHttp(HttpClient* client) { http = client != nullptr ? client : &offlineHttp; }
    // The advertising SDK (borrowed); nullptr when the build has none.
    AdSdk* Ads() const { return adSdk; }
    void SetAdSdk(AdSdk* sdk) { adSdk = sdk; }

    // Gravity for 2D bodies, in world units per second squared.
    Vec2 gravity{0.0f, -9.81f};

    // Frame pacing requests a front end honours: the frame rate it aims for (0: as fast as the display
    // allows) and whether it waits for the display's vertical sync.
    int targetFrameRate = 60;
    bool vsync = true;
    // Puts the main thread to sleep; the headless front end only advances its virtual clock.
    void SleepMainThread(int milliseconds);
    void SetSleepHook(std::function<void(int)> hook) { sleepHook = std::move(hook); }

    // Asks the front end to quit the application / open a web address in the system browser. The
    // headless front end records the requests (tests read them); the desktop one acts on them.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    void OpenUrl(std::string url);
    void SetOpenUrlHook(std::function<void(const std::string&)> hook) { openUrlHook = std::move(hook); }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }

    // Counts live objects moved to another parent: while it stands, every live object keeps the
    // ancestors it had (a destroyed ancestor takes its whole subtree with it).
    std::uint64_t ParentChanges() const { return parentChanges; }
    // Counts objects switched on or off by themselves, destroyed, or moved to another parent: while it
    // stands, every live object keeps its own active flag and its ancestors.
    std::uint64_t TreeChanges() const { return treeChanges; }

    // The topmost active object whose touch area holds the world point (nullptr if none).
    // With widgetsOnly, only widget touch areas count.
    SceneObject* PointTest(Vec3 worldPoint, bool widgetsOnly = false) const;
    // Whether `a` comes after `b` in the tree's depth-first order, the order objects draw in.
    bool ComesAfter(const SceneObject& a, const SceneObject& b) const;
    bool PointerOverWidget() const;

    // True while anything may still change on screen (the desktop front end skips drawing idle frames).
    bool NeedsRedraw() const { return redrawRequested; }
    void RequestRedraw() { redrawRequested = true; }
    void ClearRedraw() { redrawRequested = false; }

    // Scene-data construction: objects built inside a batch get their created/enabled calls when the
    // outermost batch ends, after all their settings are applied.
    void BeginBatch() { ++batchDepth; }
    void EndBatch();

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Animator;
    friend class Body2D;

    void OnComponentAttached(Component& component);
    void UpdateDelivery(Behaviour& behaviour);
    void RefreshSubtree(SceneObject& object);
    void MarkDestroyed(SceneObject& object);
    void RunFirstFrameCalls();
    void RunFixedTicks();
    void RunInput();
    // The point test's list, drawn up again when objects turned active or inactive since.
    const std::vector<TouchArea*>& UsableAreas() const;
    // Tells the objects the pointer left and entered; true when a hover callback of theirs ran.
    bool UpdateHover(SceneObject* hit);
    // Whether a move's hover could call anything, now or at the next event: the object hovered now, or
    // an active one, has a component whose type overrides a hover callback. (Only a hover component
    // added at run time to an object already under the pointer goes unseen.)
    bool HoverHeard() const;
    void RunDelayedDestroys();
    void RunAnimation();
    void ListBusy(Animator& animator);
    void FlushDestroyedNow();
    // Frees the dead waiting in the graveyard, and any their destructors add.
    void FreeGraveyard();
    void CompactLists();
    void CompactCallLists();
    void FrameCallsChanged(Behaviour& behaviour);
    void LateCallsChanged(Behaviour& behaviour);
    // Puts a behaviour back in its place in a call list ordered by first frame, `cursor` being the
    // list's running step.
    void Rejoin(std::vector<Behaviour*>& list, std::size_t& cursor, Behaviour& behaviour);
    // The world's own tables, and the live worlds' order of making: when the world in use ends, the
    // latest made of those left is put in use.
    struct Tables {
        Tables();
        ~Tables();
        Tables(const Tables&) = delete;
        Tables& operator=(const Tables&) = delete;
        void Install();
        HandleTable handles;
        BlockPool blocks;
        WorldCounts counts;
    };
    void TagAdded(SceneObject& object);
    void TagRemoved(SceneObject& object);
    void CompactTagLists() const;
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void AttachTo(std::unique_ptr<SceneObject> object, SceneObject* parent);

    // First, so everything else is freed into them, and they go last.
    Tables tables;
    std::shared_ptr<const ComponentRegistry> registry;
    FrameClock clock;
    Resources resources;
    Random random;
    Input input;
    Camera camera;
    NoAudio noAudio;
    AudioOutput* audio = &noAudio;
    PrefStore memoryPrefs = PrefStore::InMemory();
    PrefStore* prefs = &memoryPrefs;
    std::shared_ptr<MainLoopQueue> mainLoop = std::make_shared<MainLoopQueue>();
    OfflineHttpClient offlineHttp;
    HttpClient* http = &offlineHttp;
    AdSdk* adSdk = nullptr;
    RoutineScheduler routines;
    std::function<void()> drawHook;

    ObjectList roots;
    std::vector<std::unique_ptr<SceneObject>> graveyard;
    // An empty list keeping the room of the last graveyard freed: the next dead go into it, so
    // flushing allocates no list again.
    std::vector<std::unique_ptr<SceneObject>> freeing;
    std::vector<Behaviour*> firstFrameQueue;
    // Behaviours whose type overrides OnFrame, in the order of their first frames; those that stopped
    // their frame calls leave at the next compaction and rejoin in their place (Behaviour::SetFrameCalls).
    std::vector<Behaviour*> frameList;
    std::uint64_t nextCallOrder = 1;
    // The frame step's place in frameList while it runs, kept pointing at the same behaviour when one
    // rejoins ahead of it; the late step's in lateList likewise.
    std::size_t frameCursor = kNoCursor;
    std::size_t lateCursor = kNoCursor;
    static constexpr std::size_t kNoCursor = ~std::size_t{0};
    std::vector<Behaviour*> fixedList;
    // Behaviours whose type overrides OnLateFrame, kept as frameList is (Behaviour::SetLateCalls).
    std::vector<Behaviour*> lateList;
    // Behaviours whose type overrides a hover callback, live or awaiting the next compaction.
    std::vector<Behaviour*> hoverListeners;
    std::uint64_t hoverListenersAdded = 0;
    // HoverHeard's last answers: a listener found active, asked first while it stays so, and the
    // counts at which none was, an answer that holds until an object turns active or a listener joins.
    mutable Ref<Behaviour> activeHoverListener;
    mutable std::uint64_t noHoverListenerAt = 0;
    mutable std::uint64_t noHoverListenerAdded = 0;
    // Animators that may have work, in the order they were attached: idle ones leave the list at
    // the animation step and join it again when something wakes them (Animator::Wake).
    std::vector<Animator*> busyAnimators;
    std::uint64_t nextAnimatorOrder = 1;
    // The engine's component types that attaching sorts into the lists above, looked up once.
    const ComponentType* animatorType;
    const ComponentType* bodyType;
    const ComponentType* touchAreaType;
    std::vector<Body2D*> bodies;
    // Every touch area in the world, so the point test need not walk the whole tree.
    std::vector<TouchArea*> touchAreas;
    // The point test's own list: the areas of touchAreas whose objects were active when it was drawn
    // up, and those attached to active objects since, in the same order. The hidden map and popups
    // stay out of it. Only an area's object coming into the hierarchy's active part makes an area
    // usable that the list may lack, so it is drawn up again once areaActivations has moved on; an
    // area whose object went inactive stays in it until then, passed by as the test passes by the
    // unusable.
    mutable std::vector<TouchArea*> usableAreas;
    mutable std::uint64_t usableAreasAt = 0;
    std::uint64_t areaActivations = 1; // counts objects with a touch area turning active in the hierarchy
    std::uint64_t activeChanges = 1;   // counts objects turning active or inactive in the hierarchy
    std::uint64_t parentChanges = 1;   // never reset, so a count kept from before a reset stays stale
    std::uint64_t treeChanges = 1;     // as parentChanges
    std::function<void(int)> sleepHook;
    std::function<void(const std::string&)> openUrlHook;
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
    // Entries are never erased, so an object may keep a pointer to its tag's list (and the world to
    // the last one it added to).
    std::map<std::string, std::vector<SceneObject*>, std::less<>> tagIndex;
    const std::string* lastTag = nullptr;
    std::vector<SceneObject*>* lastTagList = nullptr;
    // Tag lists holding objects destroyed since they were last compacted (CompactTagLists, at the
    // safe point or when a list is asked for): mutable, since a lookup compacts them first.
    mutable std::vector<std::vector<SceneObject*>*> staleTagLists;
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<SceneObject*> batchObjects;
    std::vector<Input::Queued> inputBatch; // the events being applied by RunInput
    Ref<SceneObject> pressedObject;
    Ref<SceneObject> hoveredObject;
    std::string sceneName;
    std::string pendingScene;
    double fixedAccumulator = 0.0;
    int batchDepth = 0;
    bool loadingScene = false;
    bool listsDirty = false;
    bool callListsDirty = false; // only behaviours that stopped their frame or late calls are to leave
    bool redrawRequested = true;
};

} // namespace qf
