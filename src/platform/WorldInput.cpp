// The input step: pointer presses, releases and clicks sent to what the point test hits, and hover
// enter and exit calls as the pointer moves.

#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/WorldParts.h"

namespace qf {

using world_parts::AsBehaviour;

void World::RunInput() {
    input.pressedThisFrame = false;
    input.releasedThisFrame = false;
    input.keysPressed = 0;
    input.keysReleased = 0;
    if (input.queue.empty()) {
        return; // most frames
    }
    // The queue swaps with a kept buffer, so neither allocates again frame after frame.
    std::vector<Input::Queued>& events = inputBatch;
    events.clear();
    events.swap(input.queue);
    // A frame takes the pointer's events up to its first press or release and leaves the rest for
    // the next: on a slow frame a quick swipe's press, moves and release all arrive together, and
    // the press must be seen where the finger came down, not where it has got to.
    std::size_t taken = 0;
    while (taken < events.size()) {
        const Input::Queued& event = events[taken++];
        redrawRequested = true;
        if (!event.isPointer) {
            if (event.key.down) {
                if (!Input::Bit(input.keysHeld, event.key.key)) {
                    Input::SetBit(input.keysPressed, event.key.key);
                }
                Input::SetBit(input.keysHeld, event.key.key);
            } else {
                Input::SetBit(input.keysReleased, event.key.key);
                Input::ClearBit(input.keysHeld, event.key.key);
            }
            continue;
        }
        input.position = event.pointer.screenPosition;
        Vec3 worldPoint = camera.ScreenToWorld(input.position);
        switch (event.pointer.action) {
        case PointerAction::Press: {
            input.pressedThisFrame = true;
            input.held = true;
            SceneObject* hit = PointTest(worldPoint);
            UpdateHover(hit);
            pressedObject = hit;
            if (hit != nullptr) {
                if (auto* slider = hit->GetComponent<Slider>()) {
                    slider->PointerAt(worldPoint);
                }
                for (std::size_t i = 0; i < hit->components.size(); ++i) {
                    if (auto* behaviour = AsBehaviour(hit->components[i].get());
                        behaviour && behaviour->enabledDelivered) {
                        behaviour->OnPointerDown();
                    }
                }
            }
            break;
        }
        case PointerAction::Move:
            // A slider pressed follows the pointer until the release.
            if (SceneObject* pressed = pressedObject.Get(); pressed != nullptr && input.held) {
                if (auto* slider = pressed->GetComponent<Slider>(); slider && pressed->activeInHierarchy) {
                    slider->PointerAt(worldPoint);
                }
            }
            // A move's point test serves the hover alone. When nothing hears hover, the object under
            // the pointer is left unknown (none) until the next press or release finds it.
            if (HoverHeard()) {
                UpdateHover(PointTest(worldPoint));
            } else {
                hoveredObject.Reset();
            }
            break;
        case PointerAction::Release: {
            input.releasedThisFrame = true;
            input.held = false;
            SceneObject* pressed = pressedObject.Get();
            pressedObject.Reset();
            SceneObject* hit = PointTest(worldPoint);
            // Hover callbacks may change what is under the pointer; when none ran, the hit stands.
            if (UpdateHover(hit)) {
                hit = PointTest(worldPoint);
            }
            if (pressed == nullptr || !pressed->activeInHierarchy) {
                break;
            }
            bool clicked = hit == pressed;
            for (std::size_t i = 0; i < pressed->components.size(); ++i) {
                if (auto* behaviour = AsBehaviour(pressed->components[i].get());
                    behaviour && behaviour->enabledDelivered) {
                    behaviour->OnPointerUp();
                    if (clicked && !behaviour->destroyed) {
                        behaviour->OnPointerClick();
                    }
                }
            }
            if (clicked && !pressed->destroyed) {
                if (auto* button = pressed->GetComponent<Button>()) {
                    button->Click();
                }
            }
            break;
        }
        }
        if (event.pointer.action != PointerAction::Move) {
            break;
        }
    }
    if (taken < events.size()) {
        input.queue.insert(input.queue.begin(), events.begin() + static_cast<std::ptrdiff_t>(taken),
                           events.end());
    }
}

namespace {

bool HearsHover(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (object.ComponentAt(i)->Type().callbacks & kCallsHover) {
            return true;
        }
    }
    return false;
}

// Calls the hover callback on the enabled behaviours of `object` whose type has one; true when any ran.
template <class Call>
bool CallHover(SceneObject& object, Call call) {
    bool called = false;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* behaviour = AsBehaviour(object.ComponentAt(i));
            behaviour && (behaviour->Type().callbacks & kCallsHover) && behaviour->IsActiveAndEnabled()) {
            call(*behaviour);
            called = true;
        }
    }
    return called;
}

} // namespace

bool World::HoverHeard() const {
    if (const SceneObject* hovered = hoveredObject.Get(); hovered != nullptr && HearsHover(*hovered)) {
        return true;
    }
    // Only an active object can be hit. Disabled listeners count too: one enabled before the next
    // event must find the hover as it would have been.
    auto heard = [](const Behaviour& listener) {
        return !listener.destroyed && listener.Object().activeInHierarchy;
    };
    if (const Behaviour* known = activeHoverListener.Get(); known != nullptr && heard(*known)) {
        return true;
    }
    // With none active, none can be until an object turns active or a new listener joins.
    if (noHoverListenerAt == activeChanges && noHoverListenerAdded == hoverListenersAdded) {
        return false;
    }
    for (const Behaviour* listener : hoverListeners) {
        if (heard(*listener)) {
            activeHoverListener = listener;
            return true;
        }
    }
    noHoverListenerAt = activeChanges;
    noHoverListenerAdded = hoverListenersAdded;
    return false;
}

bool World::UpdateHover(SceneObject* hit) {
    SceneObject* previous = hoveredObject.Get();
    if (previous == hit) {
        return false;
    }
    hoveredObject = hit;
    bool called = false;
    if (previous != nullptr) {
        called = CallHover(*previous, [](Behaviour& b) { b.OnPointerExit(); });
    }
    if (hit != nullptr && !hit->IsDestroyed()) {
        called = CallHover(*hit, [](Behaviour& b) { b.OnPointerEnter(); }) || called;
    }
    return called;
}

} // namespace qf
