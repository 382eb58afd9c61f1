/*
 * Posted calls collect under the lock, then run from a second list with it released, so running
 * work can post again without deadlock.
 */
#include "platform/MainLoopQueue.h"

namespace qf {

void MainLoopQueue::Post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!closed && work) {
        pending.push_back(std::move(work));
    }
}

std::size_t MainLoopQueue::RunPending() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (pending.empty()) {
            return 0;
        }
        running.swap(pending);
    }
    std::size_t ran = running.size();
    for (auto& work : running) {
        work();
    }
    running.clear();
    return ran;
}

void MainLoopQueue::Close() {
    // Declared outside the locked block, so the dropped calls are destroyed after unlocking, when
    // their destructors may post.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex);
        closed = true;
        dropped.swap(pending);
    }
}

bool MainLoopQueue::Empty() const {
    std::lock_guard<std::mutex> lock(mutex);
    return pending.empty();
}

} // namespace qf
