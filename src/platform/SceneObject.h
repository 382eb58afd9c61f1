#pragma once
// An object of the scene tree: a name, a tag, an active flag, a local transform (position, scale,
// rotation about the view axis in degrees), a parent, children and components.
// Objects are created and destroyed only through their world (World::CreateObject, Instantiate,
// Destroy), which owns them; children die with their parent. Pointers returned here are valid until
// the end of the current frame step only: keep a Ref<SceneObject> across frames and waits.

#include "platform/Behaviour.h"
#include "platform/BlockPool.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qf {

class World;
class SceneObject;

// The children of an object, or the roots of a world, in order.
using ObjectList = std::vector<std::unique_ptr<SceneObject>, PooledAllocator<std::unique_ptr<SceneObject>>>;

class SceneObject final : public Tracked {
public:
    ~SceneObject() override;

    World& GetWorld() const { return *world; }

    const std::string& Name() const { return name; }
    void SetName(std::string_view value) { name.assign(value.data(), value.size()); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string_view value);
    // Whether the object is an entry of `list`, one of the world's lists by tag (FindAllWithTag).
    bool ListedIn(const std::vector<SceneObject*>& list) const { return tagList == &list; }

    // Own flag and the effective one (false when any ancestor is inactive).
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    bool IsDestroyed() const { return destroyed; }

    // Local transform, relative to the parent.
    Vec3 localPosition;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    float localRotation = 0.0f;

    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    Vec3 WorldScale() const;
    // WorldPosition and WorldScale in one walk up the parents (the point test asks for both).
    void WorldPositionAndScale(Vec3& position, Vec3& scale) const;
    float WorldRotation() const;

    // Where this object's children are placed, for quick bounds on many siblings at once: a child at
    // local position l lands near origin + l * scale (when nothing on the way up rotates), and `reach`
    // bounds every magnitude met on the way up, so rounding error stays far below reach / 1000.
    struct ChildFrame {
        Vec3 origin;
        Vec3 scale{1.0f, 1.0f, 1.0f};
        Vec3 reach;
        bool rotated = false;
    };
    ChildFrame FrameForChildren() const;

    SceneObject* Parent() const { return parent; }
    // Moves this object under `newParent` (nullptr: to the scene's roots). With keepWorldPosition the
    // object stays where it is on screen.
    void SetParent(SceneObject* newParent, bool keepWorldPosition = false);
    std::size_t ChildCount() const { return children.size(); }
    SceneObject* Child(std::size_t index) const {
        return index < children.size() ? children[index].get() : nullptr;
    }
    int SiblingIndex() const;
    // A descendant by "A/B/C" path of names, active or not; nullptr when there is none.
    SceneObject* Find(std::string_view path) const;
    // The first child with this name: Find for a path of one name.
    SceneObject* FindChild(std::string_view childName) const;
    // The first descendant (depth first, this object excluded) with this name.
    SceneObject* FindDescendant(std::string_view childName) const;
    bool IsDescendantOf(const SceneObject* ancestor) const;
    // Whether scene data left this object's children to be built later (SceneData::BuildDeferredChildren).
    bool HasDeferredChildren() const { return deferredChildren != nullptr; }
    // Scene data's own: the compiled description of those children, kept with the object until taken.
    void KeepDeferredChildren(std::shared_ptr<const void> compiled) {
        deferredChildren = std::move(compiled);
    }
    std::shared_ptr<const void> TakeDeferredChildren() { return std::move(deferredChildren); }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        UseWorld(); // the component takes its handle from its object's world
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), ComponentTypes::Of<T>());
        return raw;
    }
    Component* AddComponent(const ComponentType& type);
    template <class T>
    T* GetComponent() const {
        // A component of exactly type T is found by its registered type, without a dynamic cast;
        // one of a type derived from T needs the cast.
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>) {
            const ComponentType* exact = &ComponentTypes::Of<T>();
            for (const auto& c : components) {
                if (&c->Type() == exact) {
                    return static_cast<T*>(c.get());
                }
            }
        }
        for (const auto& c : components) {
            const ComponentType& type = c->Type();
            if (type.template KnownNotA<T>()) {
                continue;
            }
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
            type.template RememberNotA<T>();
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = true) const {
        if (auto* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children) {
            if (!includeInactive && !child->activeSelf) {
                continue;
            }
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from T: a component is one exactly when its registered type is T's.
            CollectExactly(&ComponentTypes::Of<T>(), out);
            return;
        }
        for (const auto& c : components) {
            const ComponentType& type = c->Type();
            if (type.template KnownNotA<T>()) {
                continue;
            }
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                out.push_back(typed);
            } else {
                type.template RememberNotA<T>();
            }
        }
        for (const auto& child : children) {
            child->GetComponentsInChildren(out);
        }
    }
    std::size_t ComponentCount() const { return components.size(); }
    // Room for this many components and children, so building from scene data grows no list.
    void Reserve(std::size_t componentCount, std::size_t childCount) {
        components.reserve(componentCount);
        children.reserve(childCount);
    }
    Component* ComponentAt(std::size_t index) const {
        return index < components.size() ? components[index].get() : nullptr;
    }

    // Calls the named operation on every component of this object that has it (animation events,
    // buttons). Returns whether any did.
    bool SendOperation(std::string_view operation, const OperationArg& arg = {});

    // Kept when the scene changes (root objects only: a child is moved to the roots first).
    void KeepAcrossScenes();
    bool KeptAcrossScenes() const { return keepAcrossScenes; }

private:
    template <class T>
    void CollectExactly(const ComponentType* exact, std::vector<T*>& out) const {
        for (const auto& c : components) {
            if (&c->Type() == exact) {
                out.push_back(static_cast<T*>(c.get()));
            }
        }
        for (const auto& child : children) {
            child->CollectExactly(exact, out);
        }
    }

    friend class World;
    void UseWorld() const;
    SceneObject(World& world, std::string_view name);
    void Attach(std::unique_ptr<Component>&& component, const ComponentType& type);
    void RefreshActive(bool parentActive) { activeInHierarchy = parentActive && activeSelf; }

    World* world;
    std::string name;
    std::string tag;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyed = false;
    bool keepAcrossScenes = false;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*>* tagList = nullptr; // the world's list for this tag, while listed
    ObjectList children;
    // The compiled description whose children are still to be built; empty once they are.
    std::shared_ptr<const void> deferredChildren;
    std::vector<std::unique_ptr<Component>, PooledAllocator<std::unique_ptr<Component>>> components;
};

} // namespace qf
