#include "platform/Routine.h"

#include "platform/FrameClock.h"

#include <cstdio>
#include <cstdlib>

namespace qf {

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    if (auto next = finished.promise().continuation) {
        return next;
    }
    RoutineScheduler::CurrentReturned();
    return coro::noop_coroutine();
}

constinit thread_local RoutineScheduler* RoutineScheduler::currentScheduler = nullptr;
constinit thread_local RoutineHandle RoutineScheduler::currentRoutine{};

RoutineScheduler::RoutineScheduler(const FrameClock& frameClock) : clock(frameClock) {
    records.emplace_back();
    tops.emplace_back();
    names.emplace_back();
    recordCount = 1;
}

RoutineScheduler::~RoutineScheduler() {
    for (std::uint32_t i = 1; i < records.size(); ++i) {
        if (records[i].inUse && tops[i]) {
            tops[i].destroy();
        }
    }
}

void RoutineScheduler::Clear() {
    for (std::uint32_t i = 1; i < records.size(); ++i) {
        if (records[i].inUse && tops[i]) {
            tops[i].destroy();
        }
    }
    records.resize(1);
    tops.resize(1);
    names.resize(1);
    recordCount = 1;
    freeRecords.clear();
    frameWaiters.clear();
    fixedWaiters.clear();
    endWaiters.clear();
    resuming.clear();
    conditions.clear();
    freeConditions.clear();
    active = 0;
}

RoutineHandle RoutineScheduler::Start(Routine routine, std::string_view name) {
    RoutineHandle handle = Create(std::move(routine), name);
    Begin(handle);
    return handle;
}

RoutineHandle RoutineScheduler::Create(Routine routine, std::string_view name) {
    Routine::Handle frame = routine.Release();
    if (!frame) {
        return {};
    }
    std::uint32_t index;
    if (!freeRecords.empty()) {
        index = freeRecords.back();
        freeRecords.pop_back();
    } else {
        index = recordCount++;
        records.emplace_back();
        tops.emplace_back();
        names.emplace_back();
    }
    Record& record = records[index];
    record.inUse = true;
    record.running = false;
    record.stopped = false;
    record.returned = false;
    tops[index] = frame;
    record.leaf = frame;
    // A freed slot keeps its name, and slots are used again newest first, so a routine started
    // again often finds its own name there already.
    std::string& slotName = names[index];
    if (slotName != name) {
        slotName.assign(name);
    }
    ++active;
    return {index, record.generation};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) {
        return;
    }
    Record& record = records[handle.index];
    record.stopped = true;
    if (!record.running) {
        Free(handle.index);
    }
    // A running routine is freed by Resume once it suspends.
}

void RoutineScheduler::Free(std::uint32_t index) {
    Record& record = records[index];
    coro::coroutine_handle<> top = tops[index];
    tops[index] = {};
    record.leaf = {};
    record.inUse = false;
    if (++record.generation == 0) {
        record.generation = 1;
    }
    freeRecords.push_back(index);
    --active;
    // Destroying the top frame destroys any routine it awaits, through the awaiter it holds.
    if (top) {
        top.destroy();
    }
}

void RoutineScheduler::Resume(RoutineHandle handle) {
    if (IsRunning(handle)) {
        ResumeRunning(handle);
    }
}

void RoutineScheduler::ResumeRunning(RoutineHandle handle) {
    RoutineScheduler* previousScheduler = currentScheduler;
    RoutineHandle previousRoutine = currentRoutine;
    currentScheduler = this;
    currentRoutine = handle;
    records[handle.index].running = true;
    coro::coroutine_handle<> leaf = records[handle.index].leaf;
    leaf.resume();
    currentScheduler = previousScheduler;
    currentRoutine = previousRoutine;
    // The vector may have grown while the routine ran: index again.
    Record& record = records[handle.index];
    record.running = false;
    if (record.stopped || record.returned) {
        Free(handle.index);
    }
}

void RoutineScheduler::WaitedOutsideScheduler() {
    // A routine can only wait while the scheduler runs it; anything else is a programming error.
    std::fprintf(stderr, "A routine waited outside the routine scheduler\n");
    std::abort();
}

void ConditionAwaiter::await_suspend(coro::coroutine_handle<> leaf) {
    RoutineScheduler::SuspendCurrent(leaf, WaitKind::Until, 0.0, &condition);
}

void RoutineScheduler::WaitFrames(RoutineHandle handle, WaitKind kind, double seconds,
                                  std::function<bool()>* condition) {
    Waiter waiter{handle, kind, 0, 0.0, clock.frameCount};
    if (condition != nullptr && *condition) {
        waiter.condition = KeepCondition(std::move(*condition));
    }
    if (kind == WaitKind::GameSeconds) {
        waiter.wakeAt = clock.gameTime + seconds;
    } else if (kind == WaitKind::RealSeconds) {
        waiter.wakeAt = clock.realTime + seconds;
    }
    frameWaiters.push_back(waiter);
}

void RoutineScheduler::ResumeFrameWaiters() {
    std::vector<Waiter>& list = frameWaiters;
    const std::size_t due = list.size();
    if (due == 0) {
        return;
    }
    // The list is read by index, since the routines resumed may add waits to it (and so move it);
    // those wait for the next round. The ones still waiting move up in place, keeping their order.
    std::size_t kept = 0;
    constexpr double epsilon = 1e-9;
    for (std::size_t i = 0; i < due; ++i) {
        const Waiter waiter = list[i];
        if (!StillWaiting(waiter.routine)) {
            DropCondition(waiter.condition);
            continue;
        }
        bool ready = true;
        if (waiter.registeredFrame >= clock.frameCount) {
            ready = false;
        } else if (waiter.kind == WaitKind::GameSeconds) {
            ready = clock.gameTime + epsilon >= waiter.wakeAt;
        } else if (waiter.kind == WaitKind::RealSeconds) {
            ready = clock.realTime + epsilon >= waiter.wakeAt;
        } else if (waiter.kind == WaitKind::Until) {
            ready = waiter.condition == 0 || conditions[waiter.condition - 1]();
        }
        if (ready) {
            DropCondition(waiter.condition);
            // A condition may have stopped its own routine.
            if (waiter.kind != WaitKind::Until || StillWaiting(waiter.routine)) {
                ResumeRunning(waiter.routine);
            }
        } else {
            list[kept++] = waiter;
        }
    }
    // Those that arrived during the round follow the ones still waiting.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(due));
}

inline void RoutineScheduler::ResumeListed(RoutineHandle handle) {
    currentRoutine = handle;
    records[handle.index].running = true;
    records[handle.index].leaf.resume();
    // The vector may have grown while the routine ran: index again.
    Record& record = records[handle.index];
    record.running = false;
    if (record.stopped || record.returned) {
        Free(handle.index);
    }
}

void RoutineScheduler::ResumeAll(std::vector<TickWaiter>& list) {
    // Waits registered while this list runs land in `list` again and wait for the next round.
    std::vector<TickWaiter>& due = resuming;
    due.swap(list);
    // Only routines run in this loop, and a routine started inside one puts back what it found:
    // the current scheduler is set once for the whole list.
    RoutineScheduler* previousScheduler = currentScheduler;
    RoutineHandle previousRoutine = currentRoutine;
    currentScheduler = this;
    for (const TickWaiter& waiter : due) {
        if (!StillWaiting(waiter.routine)) {
            continue;
        }
        // A step that waits on keeps the routine's place, where its resume would have waited again.
        if (waiter.step != nullptr && waiter.step(waiter.subject)) {
            list.push_back(waiter);
        } else {
            ResumeListed(waiter.routine);
        }
    }
    currentScheduler = previousScheduler;
    currentRoutine = previousRoutine;
    due.clear();
}

std::uint32_t RoutineScheduler::KeepCondition(std::function<bool()> condition) {
    if (!freeConditions.empty()) {
        std::uint32_t slot = freeConditions.back();
        freeConditions.pop_back();
        conditions[slot] = std::move(condition);
        return slot + 1;
    }
    conditions.push_back(std::move(condition));
    return static_cast<std::uint32_t>(conditions.size());
}

void RoutineScheduler::DropCondition(std::uint32_t condition) {
    if (condition == 0) {
        return;
    }
    // Emptied at once: what the condition captured goes with the wait.
    conditions[condition - 1] = nullptr;
    freeConditions.push_back(condition - 1);
}

} // namespace qf
