#pragma once
// Input as the game sees it: one pointer (mouse or first touch) with pressed/held/released states
// and a screen position, and keys. Front ends queue raw events; the world applies them at the input
// step of each frame, so the states below are stable for the whole frame. A frame takes the queue up
// to its first press or release, so each press and release is seen in a frame of its own, at its
// own place, however many arrive between two frames.

#include "platform/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace qf {

enum class Key : std::uint8_t {
    Unknown,
    Space,
    Escape, // also the device back key
    Return,
    F1,
    F2,
    F3,
    F11,
    W,
    L,
    A,
    D,
    S,
    R,
    Left,
    Right,
    Up,
    Down,
    LeftControl,
    U,
    Count // key states are bits of one 32-bit word: at most 32 keys
};
static_assert(static_cast<unsigned>(Key::Count) <= 32);

// The key for a name such as "Space", "Escape", "F2", "W"; Key::Unknown when there is none.
Key KeyFromName(std::string_view name);

enum class PointerAction : std::uint8_t { Press, Move, Release };

struct PointerEvent {
    PointerAction action;
    Vec2 screenPosition;
};

struct KeyEvent {
    Key key;
    bool down;
};

class Input {
public:
    // Front ends call these at any time; events apply at the next input step.
    void QueuePointer(PointerAction action, Vec2 screenPosition) {
        queue.push_back({true, {action, screenPosition}, {}});
    }
    void QueueKey(Key key, bool down) { queue.push_back({false, {}, {key, down}}); }

    // The pointer this frame.
    bool PointerPressedThisFrame() const { return pressedThisFrame; }
    bool PointerReleasedThisFrame() const { return releasedThisFrame; }
    bool PointerHeld() const { return held; }
    Vec2 PointerScreenPosition() const { return position; }

    bool KeyPressedThisFrame(Key key) const { return Bit(keysPressed, key); }
    bool KeyReleasedThisFrame(Key key) const { return Bit(keysReleased, key); }
    bool KeyHeld(Key key) const { return Bit(keysHeld, key); }
    bool BackPressedThisFrame() const { return KeyPressedThisFrame(Key::Escape); }

    bool HasQueuedEvents() const { return !queue.empty(); }
    // Whether this frame's input step saw a press, a release or a key go down or up: most frames see
    // none, and what only answers those can pass them by with one look.
    bool AnyChangeThisFrame() const {
        return pressedThisFrame || releasedThisFrame || (keysPressed | keysReleased) != 0;
    }

private:
    friend class World;
    struct Queued {
        bool isPointer;
        PointerEvent pointer;
        KeyEvent key;
    };
    static bool Bit(std::uint32_t set, Key key) { return (set >> static_cast<unsigned>(key)) & 1u; }
    static void SetBit(std::uint32_t& set, Key key) { set |= 1u << static_cast<unsigned>(key); }
    static void ClearBit(std::uint32_t& set, Key key) { set &= ~(1u << static_cast<unsigned>(key)); }

    std::vector<Queued> queue;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool held = false;
    Vec2 position;
    std::uint32_t keysPressed = 0;
    std::uint32_t keysReleased = 0;
    std::uint32_t keysHeld = 0;
};

} // namespace qf
