#pragma once
// Generational handles: the way game code refers to objects and components that can be destroyed.
// A handle is a slot index plus the generation the slot had when the handle was made; once the
// target is destroyed the slot's generation moves on and every old handle reads as empty.
// The slot table is process-wide (like an engine's object table), so handles stay valid to test
// even after the world that made their target is gone.

#include "platform/BlockPool.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace qf {

class Tracked;

struct Handle {
    std::uint32_t slot = 0; // slot 0 is never used: a default handle is empty
    std::uint32_t generation = 0;

    constexpr bool operator==(const Handle&) const = default;
};

struct HandleEntry {
    Tracked* target = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0; // while free: the slot freed before it (0 ends the list)
};

// The slot table behind every handle. Owned by nobody; lives for the whole process.
class HandleTable {
public:
    // Inline: every object and component takes a slot when made and gives it back when destroyed.
    static Handle Acquire(Tracked* target) {
        std::uint32_t slot = firstFree;
        if (slot == 0) {
            slot = AppendSlot();
        } else {
            firstFree = entries[slot].nextFree;
        }
        HandleEntry& entry = entries[slot];
        entry.target = target;
        return {slot, entry.generation};
    }
    // Runs for every use of every Ref: one compare against the slot count, then the entry. Slot 0
    // needs no test of its own: it is never handed out, so its target stays null.
    static Tracked* Lookup(Handle handle) {
        if (handle.slot >= slotCount) {
            return nullptr;
        }
        const HandleEntry& entry = entries[handle.slot];
        return entry.generation == handle.generation ? entry.target : nullptr;
    }

private:
    friend class Tracked;
    // Only a target gives its slot back, once (Tracked::ReleaseHandle): the handle is its own, from
    // Acquire, so the slot is in the table and still has the handle's generation.
    static void Release(Handle handle) {
        HandleEntry& entry = entries[handle.slot];
        entry.target = nullptr;
        // Skip generation 0 on wrap so a default handle can never match.
        if (++entry.generation == 0) {
            entry.generation = 1;
        }
        entry.nextFree = firstFree;
        firstFree = handle.slot;
    }

    [[gnu::noinline]] static std::uint32_t AppendSlot();

    // Plain inline statics, so a lookup is a bounds check and a load.
    static inline std::vector<HandleEntry> entries = std::vector<HandleEntry>(1);
    static inline std::uint32_t slotCount = 1; // entries.size(), kept as the lookup's bound
    // The free slots are a list threaded through the entries, the latest freed first.
    static inline std::uint32_t firstFree = 0;
};

// Base of everything a handle can point at. The handle is released when the target is destroyed
// (which may be before its memory is freed: destruction is marked at once and freed at a safe point).
class Tracked : public PooledAllocation {
public:
    Tracked() : handle(HandleTable::Acquire(this)) {}
    virtual ~Tracked() { ReleaseHandle(); }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    Handle GetHandle() const { return handle; }
    bool IsReleased() const { return released; }

protected:
    friend class World;
    void ReleaseHandle() {
        if (!released) {
            HandleTable::Release(handle);
            released = true;
        }
    }

private:
    Handle handle;
    bool released = false;
};

// A typed handle. Reads as empty (false, Get() == nullptr) once its target is destroyed.
// Never keep the pointer from Get() across a wait; keep the Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) {
        if (target != nullptr && !target->IsReleased()) {
            handle = target->GetHandle();
        }
    }
    Ref(const T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<const T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(HandleTable::Lookup(handle)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { handle = {}; }
    Handle GetHandle() const { return handle; }

    // Two refs are equal when they point at the same live target, or are both empty.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    Handle handle;
};

} // namespace qf
