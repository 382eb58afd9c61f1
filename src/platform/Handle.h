#pragma once
// Generational handles: the way game code refers to objects and components that can be destroyed.
// A handle is a slot index plus the generation the slot had when the handle was made; once the
// target is destroyed the slot's generation moves on and every old handle reads as empty.
//
// What stays valid, and until when: a handle names its target until the target is destroyed or the
// world that made it ends (or is reset). Each world has its own slot table, told apart by a tag in
// the high bits of the handle's generation (the slot stays a plain index, dense per world), and
// lookups go to the table of the world in use on this thread: the world made last, or the one whose
// frame, scene build or object creation runs. A handle is a plain value, so keeping it past its
// target or its world is safe: a stale handle reads empty, and so does one of another world. (A tag
// comes round again only after 255 more worlds, never while its world is alive; a slot's
// generations come round after 16 million reuses.)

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

// A world's slot table, behind every handle its objects and components give out. The world owns
// it and puts it in use (Install); while no world is in use, lookups find nothing.
class HandleTable {
public:
    HandleTable();
    ~HandleTable();
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // The table new targets take their slots from on this thread (one kept for objects made while
    // no world is in use); Install(nullptr) leaves no world's table in use.
    static HandleTable& Current() { return current != nullptr ? *current : Spare(); }
    static void Install(HandleTable* table) {
        current = table;
        currentView = table != nullptr ? &table->view : &kNoView;
    }
    bool InUse() const { return current == this; }

    // Inline: every object and component takes a slot when made and gives it back when destroyed.
    Handle Acquire(Tracked* target) {
        std::uint32_t index;
        if (freeSlots.empty()) {
            index = AppendSlot();
        } else {
            index = freeSlots.back();
            freeSlots.pop_back();
        }
        HandleEntry& entry = entries[index];
        entry.target = target;
        return entry.current;
    }
    // Runs for every use of every Ref. The table's room is a power of two, so masking the slot keeps
    // any handle inside it without a test of its own; a slot past the table lands on an entry whose
    // own slot differs, a handle of another world differs in its generation's tag, and slot 0's
    // entry never matches, so all of them read as nothing.
    static Tracked* Lookup(Handle handle) {
        const View& table = *currentView;
        const HandleEntry& entry = table.entries[handle.slot & table.slotMask];
        return entry.current == handle ? entry.target : nullptr;
    }

    // Forgets every slot and takes a new tag, keeping the room: the table numbers slots as a new one
    // would, and every handle it gave before reads empty. Only for a table no live target uses.
    void Clear();

    // A generation counts in its low bits; its high ones are the table's tag.
    static constexpr unsigned kTagShift = 24;
    static constexpr std::uint32_t kCountMask = (1u << kTagShift) - 1;
    std::uint32_t Tag() const { return tag; }

private:
    friend class Tracked;
    // What a lookup reads: plain data, so the one used while no world is in use is a constant.
    struct View {
        const HandleEntry* entries;
        std::uint32_t slotMask; // the room less one, a power of two less one
    };

    explicit HandleTable(std::uint32_t fixedTag);
    // Only a target gives its slot back, once (Tracked::ReleaseHandle): the handle is its own, from
    // Acquire, so the slot is in the table and still has the handle's generation.
    void Release(Handle handle) {
        HandleEntry& entry = entries[handle.slot];
        entry.target = nullptr;
        // The count skips 0 on wrap, so a default handle can never match (nor one of the spare table).
        std::uint32_t count = (entry.current.generation + 1) & kCountMask;
        entry.current.generation = tagBits | (count == 0 ? 1 : count);
        freeSlots.push_back(handle.slot);
    }

    [[gnu::noinline]] std::uint32_t AppendSlot();
    static HandleTable& Spare();

    std::vector<HandleEntry> entries = std::vector<HandleEntry>(1);
    View view{entries.data(), 0};
    std::uint32_t slotCount = 1; // slots handed out so far, slot 0 included
    std::uint32_t tag = 0;       // 1 to 255 for a world's table, 0 for the spare one
    std::uint32_t tagBits = 0;   // tag << kTagShift
    // Freed slots, taken again latest freed first.
    std::vector<std::uint32_t> freeSlots;

    static constexpr HandleEntry kNoEntry{};
    static constexpr View kNoView{&kNoEntry, 0};
    // Constant-initialised, so reading them is one thread-local load with no guard.
    static constinit thread_local HandleTable* current;
    static constinit thread_local const View* currentView;
};

// Base of everything a handle can point at. The handle is released when the target is destroyed
// (which may be before its memory is freed: destruction is marked at once and freed at a safe point).
class Tracked : public PooledAllocation {
public:
    Tracked() : table(&HandleTable::Current()), handle(table->Acquire(this)) {}
    virtual ~Tracked() { ReleaseHandle(); }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    Handle GetHandle() const { return handle; }
    bool IsReleased() const { return released; }

protected:
    friend class World;
    void ReleaseHandle() {
        if (!released) {
            table->Release(handle);
            released = true;
        }
    }

private:
    // The table the slot came from, so it goes back there whichever world is in use then.
    HandleTable* table;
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
