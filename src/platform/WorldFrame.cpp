// The frame loop and its callback lists: first-frame calls, fixed ticks, every-frame and late calls,
// and the busy animators.

#include "platform/Animator.h"
#include "platform/Body2D.h"
#include "platform/World.h"

#include <algorithm>

namespace qf {

void World::Frame(float realDeltaSeconds) {
    Use();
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
    frameCursor = kNoCursor;
    FlushDestroyed();
    routines.ResumeFrameWaiters();
    RunDelayedDestroys();
    FlushDestroyed();
    RunAnimation();
    FlushDestroyed();
    for (lateCursor = 0; lateCursor < lateList.size(); ++lateCursor) {
        Behaviour* behaviour = lateList[lateCursor];
        if (behaviour->enabledDelivered && !behaviour->destroyed && behaviour->lateCallsWanted) {
            behaviour->OnLateFrame();
        }
    }
    lateCursor = kNoCursor;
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
        if (callbacks & (kCallsFrame | kCallsLateFrame)) {
            behaviour->callOrder = nextCallOrder++;
        }
        if ((callbacks & kCallsFrame) && behaviour->frameCallsWanted) {
            behaviour->frameListed = true;
            frameList.push_back(behaviour);
        }
        if ((callbacks & kCallsLateFrame) && behaviour->lateCallsWanted) {
            behaviour->lateListed = true;
            lateList.push_back(behaviour);
        }
        behaviour->OnFirstFrame();
    }
    firstFrameQueue.clear();
}

void World::Rejoin(std::vector<Behaviour*>& list, std::size_t& cursor, Behaviour& behaviour) {
    auto later = [](std::uint64_t order, const Behaviour* listed) { return order < listed->callOrder; };
    auto at = std::upper_bound(list.begin(), list.end(), behaviour.callOrder, later);
    // Rejoining behind the list's running step, it waits for the next frame, as it would have been
    // passed already; ahead of it, it is called in this one.
    if (cursor != kNoCursor && static_cast<std::size_t>(at - list.begin()) <= cursor) {
        ++cursor;
    }
    list.insert(at, &behaviour);
}

void World::FrameCallsChanged(Behaviour& behaviour) {
    if (!behaviour.frameCallsWanted) {
        // It leaves at the next compaction; until then the frame step passes it by.
        callListsDirty = true;
        return;
    }
    // Not listed yet: its first frame lists it. Still listed: it had not left.
    if (behaviour.destroyed || behaviour.callOrder == 0 || behaviour.frameListed ||
        !(behaviour.Type().callbacks & kCallsFrame)) {
        return;
    }
    behaviour.frameListed = true;
    Rejoin(frameList, frameCursor, behaviour);
}

void World::LateCallsChanged(Behaviour& behaviour) {
    if (!behaviour.lateCallsWanted) {
        callListsDirty = true; // as for frame calls
        return;
    }
    if (behaviour.destroyed || behaviour.callOrder == 0 || behaviour.lateListed ||
        !(behaviour.Type().callbacks & kCallsLateFrame)) {
        return;
    }
    behaviour.lateListed = true;
    Rejoin(lateList, lateCursor, behaviour);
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

void World::RunAnimation() {
    // Animators are advanced in the order they were attached. One woken during this step by an
    // event is advanced in it when it comes later in that order, as a walk over all would; ones
    // attached during the step start with the next. Destroyed ones stay in the list, released,
    // until the next safe point. Those that go idle keep their place, unlisted, until the step ends:
    // one pass then takes them all out (one erase each would move the rest of a long board's list
    // once per animator), and one woken again meanwhile takes its place back.
    const std::uint64_t attachedBefore = nextAnimatorOrder;
    std::size_t i = 0;
    bool unlisted = false;
    while (i < busyAnimators.size() && busyAnimators[i]->animationOrder < attachedBefore) {
        Animator* animator = busyAnimators[i];
        if (animator->IsReleased() || !animator->listedBusy) {
            ++i;
            continue;
        }
        // An inactive object's animator is listed again when the object becomes active.
        if (animator->Idle() || !animator->Object().ActiveInHierarchy()) {
            animator->listedBusy = false;
            animator->placeKept = true;
            unlisted = true;
            ++i;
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
    if (unlisted) {
        std::erase_if(busyAnimators, [](Animator* animator) {
            if (animator->IsReleased() || animator->listedBusy) {
                return false;
            }
            animator->placeKept = false;
            return true;
        });
    }
}

void World::ListBusy(Animator& animator) {
    animator.listedBusy = true;
    if (animator.placeKept) {
        animator.placeKept = false; // gone idle in this step: its place is still in the list
        return;
    }
    auto later = [](std::uint64_t order, const Animator* listed) { return order < listed->animationOrder; };
    busyAnimators.insert(
        std::upper_bound(busyAnimators.begin(), busyAnimators.end(), animator.animationOrder, later),
        &animator);
}

} // namespace qf
