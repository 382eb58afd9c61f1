#pragma once
// The settings of one component as scene data gives them. Each Read leaves the field as it is when
// the setting is absent or of the wrong kind, so a class's own defaults apply when nothing is set.
// References to objects and components are resolved after the whole scene or template is built.
// Borrowed: a Settings lives only during ApplySettings.

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qf {

class SceneObject;
struct OperationBinding;

class Settings {
public:
    // A reference to an object by path, resolved once the whole scene or template is built: `assign`
    // stores what `path` names (nullptr when nothing) into `target`. The path points into the scene
    // data, which outlives the build.
    struct Fixup {
        Ref<SceneObject> from;
        std::string_view path;
        void* target = nullptr;
        void (*assign)(void* target, SceneObject* found) = nullptr;
        bool oneName = false; // `path` is one name below `from`: only its children are looked at
        void operator()() const;
    };
    // A build's references, in the engine's pooled memory: a template instance has a few.
    using FixupList = std::vector<Fixup, PooledAllocator<Fixup>>;
    // The members of a settings object in a flat list, made once per description (ListMembers): a
    // scan of it that compares lengths first beats walking the document's ordered map.
    using MemberList = std::vector<std::pair<std::string_view, const nlohmann::json*>>;
    static MemberList ListMembers(const nlohmann::json& data);

    // `shared`, when given, is the description's store for Shared (it outlives every build of it);
    // `members`, when given, lists the members of `data` (and lives as long).
    Settings(const nlohmann::json& data, SceneObject& owner, FixupList& fixups,
             std::vector<std::pair<const void*, std::shared_ptr<const void>>>* shared = nullptr,
             const MemberList* members = nullptr);

    bool Has(std::string_view key) const;
    bool Read(std::string_view key, int& value) const;
    bool Read(std::string_view key, float& value) const;
    bool Read(std::string_view key, bool& value) const;
    bool Read(std::string_view key, std::string& value) const;
    bool Read(std::string_view key, Vec2& value) const;
    bool Read(std::string_view key, Vec3& value) const;
    bool Read(std::string_view key, Color& value) const;
    // A colour given on its own (an entry of a list): "#rrggbb", "#rrggbbaa" or [r, g, b(, a)].
    static bool ReadColour(const nlohmann::json& given, Color& value);
    bool Read(std::string_view key, std::vector<int>& value) const;
    bool Read(std::string_view key, std::vector<float>& value) const;
    bool Read(std::string_view key, std::vector<std::string>& value) const;
    bool Read(std::string_view key, std::vector<OperationBinding>& value) const;
    // Enums are written as their integer value.
    template <class E>
    requires std::is_enum_v<E>
    bool Read(std::string_view key, E& value) const {
        int raw = 0;
        if (!Read(key, raw)) {
            return false;
        }
        value = static_cast<E>(raw);
        return true;
    }

    // An object by path: "/A/B" from the scene's roots, "A/B" below the owner, "." the owner itself.
    // Resolved once the whole scene or template is built; left empty (one log line) if not found.
    void ReadObject(std::string_view key, Ref<SceneObject>& value) const;
    // The object such a path names from `origin`; nullptr when there is none. `oneName` says the path
    // is one child's name (no "/"), so only the children are looked at.
    static SceneObject* FindObjectAt(SceneObject& origin, std::string_view path, bool oneName = false);
    void ReadObjects(std::string_view key, std::vector<Ref<SceneObject>>& value) const;
    // A component of type T on the object at that path.
    template <class T>
    void ReadComponent(std::string_view key, Ref<T>& value) const {
        ReadComponent(FindPath(key), value);
    }

    // Where the path a setting names an object by sits in the data (none when the setting is absent
    // or not a text). Found once, in Shared, it serves every build of the description: ReadObject and
    // ReadComponent given it register the reference with no second look at the settings.
    struct Path {
        const nlohmann::json* text = nullptr;
        bool oneName = false; // a child's name, with no "/" in it
    };
    Path FindPath(std::string_view key) const;
    void ReadObject(Path path, Ref<SceneObject>& value) const;
    template <class T>
    void ReadComponent(Path path, Ref<T>& value) const {
        if (path.text != nullptr) {
            RefersTo(
                *path.text, &value,
                [](void* target, SceneObject* object) {
                    *static_cast<Ref<T>*>(target) = object ? object->GetComponent<T>() : nullptr;
                },
                path.oneName);
        }
    }

    // What a component makes from these settings alone (never from its object), made on the first
    // build of a compiled description and shared by every object built from it afterwards: the
    // picture tables every piece of a template has in common, say. Kept by T, so a class and its
    // base may each keep their own. The answer lives as long as the description, and at least until
    // ApplySettings returns.
    template <class T, class Make>
    const T* Shared(Make make) const {
        if (shared == nullptr && !unshared) {
            unshared = std::make_unique<SharedData>();
        }
        SharedData& store = shared != nullptr ? *shared : *unshared;
        for (const auto& [tag, data] : store) {
            if (tag == &SharedTag<T>::id) {
                return static_cast<const T*>(data.get());
            }
        }
        auto made = std::make_shared<const T>(make());
        const T* answer = made.get();
        store.emplace_back(&SharedTag<T>::id, std::move(made));
        return answer;
    }
    // Where a compiled description keeps what Shared made, by type.
    using SharedData = std::vector<std::pair<const void*, std::shared_ptr<const void>>>;

    // The raw document, for components with richer data (animation clips).
    const nlohmann::json& Data() const { return data; }
    SceneObject& Owner() const { return owner; }

private:
    void RefersTo(const nlohmann::json& path, void* target, void (*assign)(void*, SceneObject*),
                  bool oneName = false) const;
    const nlohmann::json* Lookup(std::string_view key) const;
    const nlohmann::json& data;
    SceneObject& owner;
    FixupList& fixups;
    SharedData* shared;
    const MemberList* members;
    // What Shared made for settings of no compiled description, made on the first ask.
    mutable std::unique_ptr<SharedData> unshared;

    template <class T>
    struct SharedTag {
        static constexpr char id = 0;
    };
};

} // namespace qf
