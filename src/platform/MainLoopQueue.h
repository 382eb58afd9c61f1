#pragma once
// Work handed to the main loop from any thread: an outside service (an ad SDK, a network worker)
// posts a call, and the world runs it at the start of its next frame's every-frame step. Shared by
// the world and whoever posts, so a post that comes after the world has gone is dropped unharmed.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace qf {

class MainLoopQueue {
public:
    // Queues `work` for the next frame. Safe from any thread; never runs it at once.
    void Post(std::function<void()> work);
    // Runs what was posted before this call, in posting order (the world's frame does this).
    // Work posted while it runs waits for the next frame. Returns how many calls ran.
    std::size_t RunPending();
    // Drops everything still queued and refuses later posts (the world is going away).
    void Close();
    bool Empty() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;
    bool closed = false;
};

} // namespace qf
