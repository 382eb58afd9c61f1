// The world's side of an object's life: creating and attaching it, delivering its behaviours'
// created/enabled calls as it turns active, destroying it (at once or after a delay) and freeing the
// dead at the next safe point, with the callback lists compacted.

#include "platform/Animator.h"
#include "platform/Body2D.h"
#include "platform/SceneData.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/WorldParts.h"

#include <algorithm>

namespace qf {

using world_parts::AsBehaviour;
using world_parts::AsExactly;

SceneObject* World::CreateObject(std::string_view name, SceneObject* parent) {
    Use();
    if (parent != nullptr && parent->destroyed) {
        parent = nullptr;
    }
    std::unique_ptr<SceneObject> object(new SceneObject(*this, name));
    SceneObject* raw = object.get();
    AttachTo(std::move(object), parent);
    raw->RefreshActive(parent == nullptr || parent->activeInHierarchy);
    if (batchDepth > 0) {
        batchObjects.push_back(raw);
    }
    redrawRequested = true;
    return raw;
}

SceneObject* World::Instantiate(std::string_view templatePath, SceneObject* parent) {
    Use();
    return SceneData::BuildTemplate(*this, templatePath, parent);
}

void World::AttachTo(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    object->parent = parent;
    if (parent != nullptr) {
        parent->children.push_back(std::move(object));
    } else {
        roots.push_back(std::move(object));
    }
}

std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    auto& siblings = object.parent != nullptr ? object.parent->children : roots;
    if (siblings.empty()) {
        return nullptr;
    }
    // One walk from the back, since what goes most often came late (the board's pieces come after
    // its cells): each sibling passed over moves one place back into the gap, so the rest keep their
    // order and no second pass shifts them.
    std::unique_ptr<SceneObject> carried = std::move(siblings.back());
    siblings.pop_back();
    std::size_t i = siblings.size();
    while (carried.get() != &object) {
        if (i == 0) {
            // Not among them: everything moved one place back, and the first goes in front again.
            siblings.insert(siblings.begin(), std::move(carried));
            return nullptr;
        }
        carried.swap(siblings[--i]);
    }
    carried->parent = nullptr;
    return carried;
}

void World::OnComponentAttached(Component& component) {
    const ComponentType* type = &component.Type();
    if (type->isBehaviour) {
        auto* behaviour = static_cast<Behaviour*>(&component);
        if (batchDepth == 0) {
            UpdateDelivery(*behaviour);
        }
        if (behaviour->Type().callbacks & kCallsHover) {
            hoverListeners.push_back(behaviour);
            ++hoverListenersAdded;
        }
    } else if (type == animatorType) {
        // A new animator has its default state to start: it begins in the busy list.
        auto* animator = static_cast<Animator*>(&component);
        animator->animationOrder = nextAnimatorOrder++;
        animator->listedBusy = true;
        busyAnimators.push_back(animator);
    } else if (type == bodyType) {
        bodies.push_back(static_cast<Body2D*>(&component));
    } else if (type == touchAreaType) {
        auto* area = static_cast<TouchArea*>(&component);
        touchAreas.push_back(area);
        // An inactive object's area joins the point test's list when the object turns active.
        if (component.Object().ActiveInHierarchy()) {
            usableAreas.push_back(area);
        }
    }
    redrawRequested = true;
}

void World::EndBatch() {
    if (--batchDepth > 0) {
        return;
    }
    // Objects were created parent first, so this delivers in tree order.
    std::vector<SceneObject*> built;
    built.swap(batchObjects);
    for (SceneObject* object : built) {
        if (object->destroyed) {
            continue;
        }
        for (std::size_t i = 0; i < object->components.size(); ++i) {
            if (auto* behaviour = AsBehaviour(object->components[i].get())) {
                UpdateDelivery(*behaviour);
            }
        }
    }
    // Every template instance is a batch: keep the list's room for the next one.
    if (batchObjects.empty()) {
        built.clear();
        batchObjects.swap(built);
    }
}

// Brings a behaviour's created/enabled/first-frame state in line with its object's active state.
void World::UpdateDelivery(Behaviour& behaviour) {
    if (behaviour.destroyed) {
        return;
    }
    bool shouldBeEnabled = behaviour.IsActiveAndEnabled();
    if (behaviour.Object().ActiveInHierarchy() && !behaviour.created) {
        behaviour.created = true;
        behaviour.OnCreated();
        if (behaviour.destroyed) {
            return;
        }
        shouldBeEnabled = behaviour.IsActiveAndEnabled();
    }
    if (shouldBeEnabled == behaviour.enabledDelivered) {
        return;
    }
    behaviour.enabledDelivered = shouldBeEnabled;
    if (shouldBeEnabled) {
        behaviour.OnEnabled();
        if (!behaviour.firstFrameDone && !behaviour.firstFrameQueued) {
            behaviour.firstFrameQueued = true;
            firstFrameQueue.push_back(&behaviour);
        }
    } else {
        behaviour.StopAllRoutines();
        behaviour.OnDisabled();
    }
}

void World::RefreshSubtree(SceneObject& object) {
    bool parentActive = object.parent == nullptr || object.parent->activeInHierarchy;
    bool was = object.activeInHierarchy;
    object.RefreshActive(parentActive);
    if (was != object.activeInHierarchy) {
        redrawRequested = true;
        ++activeChanges;
    }
    bool activated = !was && object.activeInHierarchy;
    // Components of this object first, then the children: parents are enabled before children.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component* component = object.components[i].get();
        if (auto* behaviour = AsBehaviour(component)) {
            if (batchDepth == 0 || behaviour->created) {
                UpdateDelivery(*behaviour);
            }
        } else if (!activated) {
            continue;
        } else if (auto* animator = AsExactly<Animator>(component)) {
            // The animation step let it go while its object was inactive.
            if (!animator->listedBusy && !animator->IsReleased()) {
                ListBusy(*animator);
            }
        } else if (&component->Type() == touchAreaType) {
            ++areaActivations; // an area the point test's list may lack
        }
        if (object.destroyed) {
            return;
        }
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        SceneObject* child = object.children[i].get();
        // A child switched off by itself was off before and stays off, and so does all below it:
        // there is nothing to tell them (a map button's hidden stars, a closed popup's panels).
        if (!child->activeSelf && !child->activeInHierarchy) {
            continue;
        }
        RefreshSubtree(*child);
    }
}

void World::Destroy(SceneObject* object, float delaySeconds) {
    if (object == nullptr || object->destroyed) {
        return;
    }
    if (delaySeconds > 0.0f) {
        delayedDestroys.push_back({Ref<SceneObject>(object), clock.gameTime + delaySeconds});
        return;
    }
    MarkDestroyed(*object);
    auto owned = Detach(*object);
    if (owned) {
        graveyard.push_back(std::move(owned));
    }
    listsDirty = true;
    redrawRequested = true;
}

void World::DestroyChildren(SceneObject* object) {
    Use();
    if (object == nullptr) {
        return;
    }
    // Mark each one (its listeners may destroy others), then move them all out at once.
    for (std::size_t i = 0; i < object->children.size(); ++i) {
        MarkDestroyed(*object->children[i]);
    }
    auto& children = object->children;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]->destroyed) {
            children[i]->parent = nullptr;
            graveyard.push_back(std::move(children[i]));
        } else {
            children[kept++] = std::move(children[i]);
        }
    }
    children.resize(kept);
    listsDirty = true;
    redrawRequested = true;
}

void World::MarkDestroyed(SceneObject& object) {
    if (object.destroyed) {
        return;
    }
    object.destroyed = true;
    ++treeChanges;
    // Most behaviours run no routine when they go: only those that do pay for stopping them.
    auto stopRoutines = [](Behaviour& behaviour) {
        if (!behaviour.routines.empty()) {
            behaviour.StopAllRoutines();
        }
    };
    // Children first go inactive with their parent, then each is told it is destroyed.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        if (auto* behaviour = AsBehaviour(object.components[i].get())) {
            stopRoutines(*behaviour);
            if (behaviour->enabledDelivered) {
                behaviour->enabledDelivered = false;
                behaviour->OnDisabled();
                stopRoutines(*behaviour);
            }
            if (behaviour->created) {
                behaviour->OnDestroyed();
                stopRoutines(*behaviour);
            }
            behaviour->destroyed = true;
        }
    }
    for (std::size_t i = 0; i < object.children.size(); ++i) {
        MarkDestroyed(*object.children[i]);
    }
    // Left in its tag's list until the lists are compacted: one pass then takes out every object of
    // the tag destroyed since, instead of one erase each.
    if (object.tagList != nullptr) {
        if (std::find(staleTagLists.begin(), staleTagLists.end(), object.tagList) == staleTagLists.end()) {
            staleTagLists.push_back(object.tagList);
        }
        object.tagList = nullptr;
    }
    for (auto& component : object.components) {
        component->ReleaseHandle();
    }
    object.ReleaseHandle();
    listsDirty = true;
}

void World::FlushDestroyedNow() {
    Use();
    if (listsDirty) {
        CompactLists();
    } else if (callListsDirty) {
        CompactCallLists();
    }
    FreeGraveyard();
}

void World::FreeGraveyard() {
    // Destructors may destroy more (a component's destructor never should, but a freed object's
    // children are already marked), so drain until empty.
    while (!graveyard.empty()) {
        auto dead = std::move(graveyard);
        graveyard = std::move(freeing);
        dead.clear();
        freeing = std::move(dead);
    }
}

void World::CompactCallLists() {
    auto leavesFrames = [](Behaviour* b) {
        if (b->destroyed || !b->frameCallsWanted) {
            b->frameListed = false;
            return true;
        }
        return false;
    };
    frameList.erase(std::remove_if(frameList.begin(), frameList.end(), leavesFrames), frameList.end());
    auto leavesLate = [](Behaviour* b) {
        if (b->destroyed || !b->lateCallsWanted) {
            b->lateListed = false;
            return true;
        }
        return false;
    };
    lateList.erase(std::remove_if(lateList.begin(), lateList.end(), leavesLate), lateList.end());
    callListsDirty = false;
}

void World::CompactLists() {
    auto dead = [](Behaviour* b) { return b->destroyed; };
    CompactCallLists();
    CompactTagLists();
    fixedList.erase(std::remove_if(fixedList.begin(), fixedList.end(), dead), fixedList.end());
    hoverListeners.erase(std::remove_if(hoverListeners.begin(), hoverListeners.end(), dead),
                         hoverListeners.end());
    firstFrameQueue.erase(std::remove_if(firstFrameQueue.begin(), firstFrameQueue.end(), dead),
                          firstFrameQueue.end());
    // Released components are still in memory here: the graveyard is freed after this.
    auto released = [](const Component* c) { return c->IsReleased(); };
    busyAnimators.erase(std::remove_if(busyAnimators.begin(), busyAnimators.end(), released),
                        busyAnimators.end());
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), released), bodies.end());
    touchAreas.erase(std::remove_if(touchAreas.begin(), touchAreas.end(), released), touchAreas.end());
    usableAreas.erase(std::remove_if(usableAreas.begin(), usableAreas.end(), released), usableAreas.end());
    listsDirty = false;
}

void World::RunDelayedDestroys() {
    if (delayedDestroys.empty()) {
        return;
    }
    std::vector<DelayedDestroy> due;
    for (std::size_t i = 0; i < delayedDestroys.size();) {
        if (!delayedDestroys[i].object) {
            delayedDestroys.erase(delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (clock.gameTime + 1e-9 >= delayedDestroys[i].at) {
            due.push_back(delayedDestroys[i]);
            delayedDestroys.erase(delayedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (auto& entry : due) {
        Destroy(entry.object.Get());
    }
}

} // namespace qf
