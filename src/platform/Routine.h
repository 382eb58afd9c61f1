#pragma once
// Staged routines: C++20 coroutines that suspend on the main thread and resume later.
//
// Lifecycle. A routine is started by a behaviour (Behaviour::StartRoutine) and runs at once until
// its first wait. It is owned by that behaviour: it stops when the behaviour's object is destroyed
// or deactivated, when stopped by handle or by name, or when it returns. A stopped routine never
// resumes; its frame (and the locals in it) is destroyed at once, or, when it is stopped from inside
// itself, as soon as it next suspends.
//
// Waits: WaitSeconds (game time, frozen at time scale 0), WaitRealSeconds, NextFrame, NextFixedTick,
// FixedTicksWhile (fixed ticks, stepped in place until a step says to resume), EndOfFrame,
// Until(condition). Every wait lasts at least until the next frame's routine step (or the next
// fixed tick). `co_await OtherRoutine()` runs another routine inside this one to its end.
//
// Hazards. Anything may be destroyed while a routine waits: keep Refs, never raw pointers or
// references to scene objects, across a co_await, and test the Ref after it. `this` of the owning
// behaviour is safe, since the routine cannot outlive it.

#include "platform/BlockPool.h"
#include "platform/Coroutine.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qf {

class RoutineScheduler;

struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    // Compared as one 64-bit word, as handles to objects are: pieces test theirs many times a pass.
    constexpr std::uint64_t Key() const { return static_cast<std::uint64_t>(generation) << 32 | index; }
    constexpr bool operator==(const RoutineHandle& other) const { return Key() == other.Key(); }
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        // Defined in Routine.cpp, out of line: clang 14 crashes splitting an optimised coroutine whose
        // body can reach its end before its first wait (while (test) co_await ...) once this is inlined
        // into it.
        coro::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    // Frames come from the block pool: routines start and end many times a turn.
    struct promise_type : PooledAllocation {
        coro::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Awaiting a routine runs it inside the awaiting one, which resumes when it returns.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(coro::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & { return Awaiter{handle}; }
    Awaiter operator co_await() && { return Awaiter{handle}; }

    // Hands the frame to the scheduler, which then owns it.
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Reset() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};

// The waits a routine can co_await.
enum class WaitKind { NextFrame, GameSeconds, RealSeconds, Until, FixedTick, EndOfFrame };

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    inline void await_suspend(coro::coroutine_handle<> leaf);
    void await_resume() const noexcept {}
};

// An Until wait. Kept apart from the others, so that the waits made most often carry no condition.
struct ConditionAwaiter {
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> leaf);
    void await_resume() const noexcept {}
};

inline WaitAwaiter WaitSeconds(double seconds) {
    return {WaitKind::GameSeconds, seconds};
}
inline WaitAwaiter WaitRealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds};
}
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0.0};
}
inline WaitAwaiter NextFixedTick() {
    return {WaitKind::FixedTick, 0.0};
}
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0};
}
inline ConditionAwaiter Until(std::function<bool()> condition) {
    return {std::move(condition)};
}

// A wait of fixed ticks that calls `step(subject)` at each one, where the routine's own resume
// would come in the tick's order: while it returns true the routine goes on waiting, unresumed, and
// the first false resumes it in that same place. For the many ticks of a fall or an animation that
// only move a piece or test a flag, that call costs far less than a resume. A step only reads and
// writes plain state: it starts, stops and waits for no routine.
struct FixedStepAwaiter {
    bool (*step)(void*);
    void* subject;

    bool await_ready() const noexcept { return false; }
    inline void await_suspend(coro::coroutine_handle<> leaf);
    void await_resume() const noexcept {}
};

// `Step` is called as std::invoke(Step, subject); the subject lives at least as long as the wait,
// as the routine's own locals and its behaviour do.
template <auto Step, class Subject>
FixedStepAwaiter FixedTicksWhile(Subject& subject) {
    return {[](void* stepped) -> bool { return std::invoke(Step, *static_cast<Subject*>(stepped)); },
            static_cast<void*>(&subject)};
}

struct FrameClock;

// Runs routines: keeps their frames and their waits. One per world; owned by it.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine and runs it to its first wait. The returned handle reads as not running once
    // the routine has returned or been stopped.
    RoutineHandle Start(Routine routine, std::string_view name = {});
    // The two halves of Start, for owners that must record the handle before the routine first runs.
    RoutineHandle Create(Routine routine, std::string_view name = {});
    // `handle` is the one Create just gave: running, unless Create was given no routine.
    void Begin(RoutineHandle handle) {
        if (handle.index != 0) {
            ResumeRunning(handle);
        }
    }
    void Stop(RoutineHandle handle);
    // Asked many times a frame (behaviours stop routines by name), so answered inline.
    bool IsRunning(RoutineHandle handle) const { return Valid(handle) && !records[handle.index].stopped; }
    const std::string* NameOf(RoutineHandle handle) const {
        return Valid(handle) ? &names[handle.index] : nullptr;
    }

    // The world calls these at their places in the frame.
    void ResumeFrameWaiters();
    // Inline, for most fixed ticks and frame ends find their list empty.
    void ResumeFixedTickWaiters() {
        if (!fixedWaiters.empty()) {
            ResumeAll(fixedWaiters);
        }
    }
    void ResumeEndOfFrameWaiters() {
        if (!endWaiters.empty()) {
            ResumeAll(endWaiters);
        }
    }

    std::size_t ActiveCount() const { return active; }
    // Ends every routine without resuming it and forgets every slot, as a new scheduler would be
    // (a world reset between runs). Not from inside a routine.
    void Clear();

    // Used by the awaiters: the routine running now suspends on this wait; `condition`, an Until wait's,
    // may be moved from. Inline, for the falls wait on the next fixed tick many times a move.
    static void SuspendCurrent(coro::coroutine_handle<> leaf, WaitKind kind, double seconds,
                               std::function<bool()>* condition = nullptr);
    // The same for a fixed-tick wait stepped in place (FixedTicksWhile).
    static void SuspendCurrentStepping(coro::coroutine_handle<> leaf, bool (*step)(void*), void* subject);
    // Used by a top frame as it ends, so that the resume that ran it frees it without asking the frame.
    static void CurrentReturned() {
        if (currentScheduler != nullptr) {
            currentScheduler->records[currentRoutine.index].returned = true;
        }
    }

private:
    // A routine's slot; its name is kept apart in `names`, so the slots the resume loop reads are small.
    struct Record {
        std::uint32_t generation = 1;
        bool inUse = false;
        bool running = false;
        bool stopped = false;
        bool returned = false; // its top frame has run to its end
        coro::coroutine_handle<> leaf;
    };
    // A wait on the next fixed tick or the end of frame: nothing to test, but a fixed tick's may have
    // a step.
    struct TickWaiter {
        RoutineHandle routine;
        bool (*step)(void*) = nullptr;
        void* subject = nullptr;
    };
    // A frame step's wait. Plain data, so that the list moves waiters by copying bytes; an Until
    // condition lives in `conditions`, and `condition` is its slot plus one (zero: none).
    struct Waiter {
        RoutineHandle routine;
        WaitKind kind;
        std::uint32_t condition = 0;
        double wakeAt = 0.0;
        std::uint64_t registeredFrame = 0;
    };

    void Resume(RoutineHandle handle);
    void ResumeRunning(RoutineHandle handle); // the caller checked IsRunning
    // Resumes a routine from one of the wait lists, whose loop has made this the current scheduler.
    void ResumeListed(RoutineHandle handle);
    void Free(std::uint32_t index);
    bool Valid(RoutineHandle handle) const {
        return handle.index != 0 && handle.index < recordCount && records[handle.index].inUse &&
               records[handle.index].generation == handle.generation;
    }
    // The test for a handle in a wait list. Create made it, so its slot exists, and a generation
    // that still matches means the slot was not freed since; a waiting routine that is stopped is
    // freed at once, and a stopped one that suspends is not listed, so a match is a routine to resume.
    bool StillWaiting(RoutineHandle handle) const {
        return records[handle.index].generation == handle.generation;
    }
    // Resumes every routine in `list` still running, in order, or steps it in place of the resume;
    // those that wait again, or whose step says to wait on, land in a new list.
    void ResumeAll(std::vector<TickWaiter>& list);
    // The waits tested at the frame step, apart from the two kinds a routine waits on most.
    void WaitFrames(RoutineHandle handle, WaitKind kind, double seconds, std::function<bool()>* condition);
    [[noreturn]] static void WaitedOutsideScheduler();
    // The running routine's scheduler, with the routine's leaf noted for its resume; nullptr when
    // the routine was stopped, as its resume then frees it as soon as control comes back.
    static RoutineScheduler* Suspending(coro::coroutine_handle<> leaf);
    std::uint32_t KeepCondition(std::function<bool()> condition);
    void DropCondition(std::uint32_t condition);

    const FrameClock& clock;
    std::vector<Record> records;
    // By record index, apart from the slots as the names are: a top frame is read only to free it.
    std::vector<coro::coroutine_handle<>> tops;
    std::vector<std::string> names; // by record index
    std::uint32_t recordCount = 0;  // records.size(), kept for the handle checks
    std::vector<std::uint32_t> freeRecords;
    std::vector<Waiter> frameWaiters;
    // The next fixed tick's and the end of frame's waits, apart from the frame step's.
    std::vector<TickWaiter> fixedWaiters;
    std::vector<TickWaiter> endWaiters;
    std::vector<TickWaiter> resuming;
    // A deque, so that a condition being called stays where it is while it makes more waits.
    std::deque<std::function<bool()>> conditions;
    std::vector<std::uint32_t> freeConditions;
    std::size_t active = 0;

    // The scheduler resuming a routine now on this thread, and that routine: set around each resume
    // and put back after it, so a world only ever sees its own, and a routine of one world resumed
    // inside another's hands the other back its own when it waits.
    static constinit thread_local RoutineScheduler* currentScheduler;
    static constinit thread_local RoutineHandle currentRoutine;
};

inline RoutineScheduler* RoutineScheduler::Suspending(coro::coroutine_handle<> leaf) {
    RoutineScheduler* scheduler = currentScheduler;
    if (scheduler == nullptr) {
        WaitedOutsideScheduler();
    }
    Record& record = scheduler->records[currentRoutine.index];
    record.leaf = leaf;
    return record.stopped ? nullptr : scheduler;
}

inline void RoutineScheduler::SuspendCurrent(coro::coroutine_handle<> leaf, WaitKind kind, double seconds,
                                             std::function<bool()>* condition) {
    RoutineScheduler* scheduler = Suspending(leaf);
    if (scheduler == nullptr) {
        return;
    }
    RoutineHandle handle = currentRoutine;
    // The fixed tick and end of frame waits test nothing: their lists hold the handle, with no step.
    if (kind == WaitKind::FixedTick) {
        scheduler->fixedWaiters.push_back({handle});
    } else if (kind == WaitKind::EndOfFrame) {
        scheduler->endWaiters.push_back({handle});
    } else {
        scheduler->WaitFrames(handle, kind, seconds, condition);
    }
}

inline void WaitAwaiter::await_suspend(coro::coroutine_handle<> leaf) {
    RoutineScheduler::SuspendCurrent(leaf, kind, seconds);
}

inline void RoutineScheduler::SuspendCurrentStepping(coro::coroutine_handle<> leaf, bool (*step)(void*),
                                                     void* subject) {
    if (RoutineScheduler* scheduler = Suspending(leaf)) {
        scheduler->fixedWaiters.push_back({currentRoutine, step, subject});
    }
}

inline void FixedStepAwaiter::await_suspend(coro::coroutine_handle<> leaf) {
    RoutineScheduler::SuspendCurrentStepping(leaf, step, subject);
}

} // namespace qf
