/*
 * Walks the scene tree to turn local transforms into world ones, look up objects by name, move
 * them between parents and attach components. An object stores only its local transform, so world
 * values are recomputed up the parent chain on each call and nothing needs invalidating after a
 * move. Changes to the tag, own active flag, parent or component list are also passed to the
 * owning world, which holds the root list and the tag lists. Once an object is destroyed, tag
 * changes no longer reach the world, and activation and reparenting do nothing.
 */
#include "platform/SceneObject.h"

#include "platform/World.h"

#include <cmath>

namespace qf {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Turns v about the z axis, leaving z alone: 90 degrees takes (1, 0) to about (0, 1). The zero
// case returns v exactly, with no trigonometry or rounding.
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0.0f) {
        return v;
    }
    float c = std::cos(degrees * kDegreesToRadians);
    float s = std::sin(degrees * kDegreesToRadians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

} // namespace

SceneObject::SceneObject(World& owner, std::string_view objectName) : world(&owner), name(objectName) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string_view value) {
    if (value == tag) {
        return;
    }
    if (!destroyed) {
        // Must run before the assignment, while the object still carries the old tag; TagAdded
        // then sees the new one.
        world->TagRemoved(*this);
    }
    tag.assign(value.data(), value.size());
    if (!destroyed) {
        world->TagAdded(*this);
    }
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf || destroyed) {
        return;
    }
    activeSelf = active;
    ++world->treeChanges;
    world->RefreshSubtree(*this);
}

// Each ancestor applies scale, then rotation, then offset. Under a parent at (10, 0, 0) with scale
// 2 and rotation 90, local (3, 0, 0) becomes (6, 0, 0), then (0, 6, 0), then world (10, 6, 0).
Vec3 SceneObject::WorldPosition() const {
    Vec3 position = localPosition;
    for (const SceneObject* p = parent; p != nullptr; p = p->parent) {
        Vec3 scaled{position.x * p->localScale.x, position.y * p->localScale.y, position.z * p->localScale.z};
        position = Rotate(scaled, p->localRotation) + p->localPosition;
    }
    return position;
}

void SceneObject::SetWorldPosition(Vec3 position) {
    if (parent == nullptr) {
        localPosition = position;
        return;
    }
    Vec3 origin = parent->WorldPosition();
    Vec3 scale = parent->WorldScale();
    // Undoes the parent's steps in reverse: world (10, 6, 0) under a parent at (10, 0, 0),
    // rotation 90, scale 2 gives (0, 6, 0), then (6, 0, 0), then local (3, 0, 0).
    Vec3 local = Rotate(position - origin, -parent->WorldRotation());
    // A zero scale flattens that axis, so no local value could reach the target; 0 is stored
    // instead of dividing by zero.
    localPosition = {scale.x != 0.0f ? local.x / scale.x : 0.0f, scale.y != 0.0f ? local.y / scale.y : 0.0f,
                     scale.z != 0.0f ? local.z / scale.z : 0.0f};
}

Vec3 SceneObject::WorldScale() const {
    Vec3 scale = localScale;
    for (const SceneObject* p = parent; p != nullptr; p = p->parent) {
        scale = {scale.x * p->localScale.x, scale.y * p->localScale.y, scale.z * p->localScale.z};
    }
    return scale;
}

void SceneObject::WorldPositionAndScale(Vec3& position, Vec3& scale) const {
    // Worked on locals and stored once: through the references, every step would go to memory.
    Vec3 worldPosition = localPosition;
    Vec3 worldScale = localScale;
    for (const SceneObject* p = parent; p != nullptr; p = p->parent) {
        Vec3 scaled{worldPosition.x * p->localScale.x, worldPosition.y * p->localScale.y,
                    worldPosition.z * p->localScale.z};
        worldPosition = Rotate(scaled, p->localRotation) + p->localPosition;
        worldScale = {worldScale.x * p->localScale.x, worldScale.y * p->localScale.y,
                      worldScale.z * p->localScale.z};
    }
    position = worldPosition;
    scale = worldScale;
}

// Angles simply add because all rotations share one axis. The sum is not wrapped, so 270 under 180
// gives 450.
float SceneObject::WorldRotation() const {
    float rotation = localRotation;
    for (const SceneObject* p = parent; p != nullptr; p = p->parent) {
        rotation += p->localRotation;
    }
    return rotation;
}

SceneObject::ChildFrame SceneObject::FrameForChildren() const {
    ChildFrame frame;
    // Starts at this object, not its parent, since its own transform also applies to its children.
    // With position 5 and scale 2 under a parent at 10 with scale 3, origin is 5 * 3 + 10 = 25 and
    // scale is 6, so a child at 1 lands at 31.
    for (const SceneObject* p = this; p != nullptr; p = p->parent) {
        const Vec3& s = p->localScale;
        const Vec3& t = p->localPosition;
        frame.origin = {frame.origin.x * s.x + t.x, frame.origin.y * s.y + t.y, frame.origin.z * s.z + t.z};
        frame.scale = {frame.scale.x * s.x, frame.scale.y * s.y, frame.scale.z * s.z};
        // Absolute values stop opposite offsets from cancelling: -5 under a parent at 10 with
        // scale 3 gives origin -5 but reach 25.
        frame.reach = {frame.reach.x * std::fabs(s.x) + std::fabs(t.x),
                       frame.reach.y * std::fabs(s.y) + std::fabs(t.y),
                       frame.reach.z * std::fabs(s.z) + std::fabs(t.z)};
        frame.rotated = frame.rotated || p->localRotation != 0.0f;
    }
    return frame;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    // Refusing itself and its descendants keeps the tree free of cycles, which would make the
    // parent walks endless. Passing the current parent changes nothing, sibling order included.
    if (destroyed || newParent == parent || newParent == this ||
        (newParent && newParent->IsDescendantOf(this))) {
        return;
    }
    if (newParent != nullptr && newParent->destroyed) {
        return;
    }
    // Read before detaching, while the old parent chain is still in place. Only position can be
    // kept; world scale and rotation follow the new parent.
    Vec3 worldPosition = WorldPosition();
    ++world->parentChanges;
    ++world->treeChanges;
    // Ownership passes through self, which keeps this object alive between the two lists.
    auto self = world->Detach(*this);
    world->AttachTo(std::move(self), newParent);
    if (keepWorldPosition) {
        SetWorldPosition(worldPosition);
    }
    world->RefreshSubtree(*this);
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent != nullptr ? parent->children : world->roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Empty parts are skipped, so "/A//B" equals "A/B", and a path with no names yields nullptr. Each
// step commits to the first live child of that name, without trying a later namesake if the rest
// fails.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        const SceneObject* next = nullptr;
        for (const auto& child : current->children) {
            if (!child->destroyed && child->name == part) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<SceneObject*>(current == this ? nullptr : current);
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        if (!child->destroyed && child->name == childName) {
            return child.get();
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view childName) const {
    // All direct children are checked before any is entered, so a later child wins over a matching
    // grandchild under an earlier one.
    for (const auto& child : children) {
        if (!child->destroyed && child->name == childName) {
            return child.get();
        }
    }
    for (const auto& child : children) {
        if (auto* found = child->FindDescendant(childName)) {
            return found;
        }
    }
    return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
    for (const SceneObject* p = parent; p != nullptr; p = p->parent) {
        if (p == ancestor) {
            return true;
        }
    }
    return false;
}

Component* SceneObject::AddComponent(const ComponentType& type) {
    if (!type.create) {
        return nullptr;
    }
    UseWorld();
    auto component = type.create();
    Component* raw = component.get();
    Attach(std::move(component), type);
    return raw;
}

void SceneObject::UseWorld() const {
    world->Use();
}

void SceneObject::Attach(std::unique_ptr<Component>&& component, const ComponentType& type) {
    // Owner and type are set before the world is told, so it receives a fully linked component.
    component->owner = this;
    component->type = &type;
    components.push_back(std::move(component));
    world->OnComponentAttached(*components.back());
}

bool SceneObject::SendOperation(std::string_view operation, const OperationArg& arg) {
    bool handled = false;
    // An operation may add components: walk by index over the ones present now.
    std::size_t count = components.size();
    // The second bound covers an operation that shrinks the list.
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        handled |= components[i]->CallOperation(operation, arg);
    }
    return handled;
}

void SceneObject::KeepAcrossScenes() {
    if (destroyed) {
        return;
    }
    if (parent != nullptr) {
        SetParent(nullptr, true);
    }
    keepAcrossScenes = true;
}

} // namespace qf
