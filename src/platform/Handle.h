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

    // Compared as one 64-bit word: handles are compared all over the turn's hot loops.
    constexpr std::uint64_t Key() const { return static_cast<std::uint64_t>(generation) << 32 | slot; }
    constexpr bool operator==(const Handle& other) const { return Key() == other.Key(); }
};

// A slot of the table: its target and the handle that reads it now, laid out as a Handle is, so a
// lookup compares the two in one step.
struct HandleEntry {
    Tracked* target = nullptr;
    Handle current{0, 1}; // slot 0 is never handed out, and no handle of generation 1 names it
};

// The slot table behind every handle. Owned by nobody; lives for the whole process.
class HandleTable {
public:
    // Inline: every object and component takes a slot when made and gives it back when destroyed.
    static Handle Acquire(Tracked* target) {
        std::uint32_t slot;
        if (freeSlots.empty()) {
            slot = AppendSlot();
        } else {
            slot = freeSlots.back();
            freeSlots.pop_back();
        }
        HandleEntry& entry = entries[slot];
        entry.target = target;
        return entry.current;
    }
    // Runs for every use of every Ref. The table's room is a power of two, so masking the slot
    // keeps any handle inside it without a test of its own; a slot past the table lands on an
    // entry whose own slot differs, and slot 0's entry never matches, so both read as nothing.
    static Tracked* Lookup(Handle handle) {
        const HandleEntry& entry = entries[handle.slot & slotMask];
        return entry.current == handle ? entry.target : nullptr;
    }

private:
    friend class Tracked;
    // Only a target gives its slot back, once (Tracked::ReleaseHandle): the handle is its own, from
    // Acquire, so the slot is in the table and still has the handle's generation.
    static void Release(Handle handle) {
        HandleEntry& entry = entries[handle.slot];
        entry.target = nullptr;
        // Skip generation 0 on wrap so a default handle can never match.
        if (++entry.current.generation == 0) {
            entry.current.generation = 1;
        }
        freeSlots.push_back(handle.slot);
    }

    [[gnu::noinline]] static std::uint32_t AppendSlot();

    // Plain inline statics, so a lookup is a mask, a compare and a load.
    static inline std::vector<HandleEntry> entries = std::vector<HandleEntry>(1);
    static inline std::uint32_t slotMask = 0;  // entries.size() - 1, a power of two less one
    static inline std::uint32_t slotCount = 1; // slots handed out so far, slot 0 included
    // Freed slots, taken again latest freed first.
    static inline std::vector<std::uint32_t> freeSlots;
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
