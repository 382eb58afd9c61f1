#include "platform/SceneData.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/World.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace qf {

namespace {

using json = nlohmann::json;

// An object description checked and read once: what the build applies, with no key lookups left.
// Component settings stay JSON (each component reads its own); `document` keeps them alive.
struct CompiledObject {
    std::shared_ptr<const CompiledObject> base; // the template this object starts from
    std::optional<std::string> name;
    std::optional<std::string> tag;
    int positionValues = 0; // 0 none, 1 one number for all axes, 2 x and y, 3 x, y and z
    Vec3 position;
    int scaleValues = 0;
    Vec3 scale;
    std::optional<float> rotation;
    std::optional<bool> active;
    // The children are built later, on request (SceneData::BuildDeferredChildren).
    bool deferChildren = false;
    bool deferInChain = false; // this or a template it starts from defers its children
    struct Part {
        std::string typeName;
        // The type the name found in the registry of the last world built from this part: a compiled
        // template is shared by every world made from the same resources, their registries may differ.
        mutable std::uint64_t resolvedIn = 0; // the registry's Serial(); 0: none yet
        mutable const ComponentType* type = nullptr;
        const json* settings = nullptr;
        Settings::MemberList members; // of *settings
        // What the component shares between the objects built from this part (Settings::Shared).
        mutable Settings::SharedData shared;
    };
    std::vector<Part> components;
    std::vector<std::shared_ptr<const CompiledObject>> children;
    // Components and children an object built from this has at most, its templates' included: the
    // build sizes its lists once.
    std::size_t componentTotal = 0;
    std::size_t childTotal = 0;
    // The list the last build from this resolved its references by path in, emptied: the next
    // build lists its own in that room instead of growing a new list.
    mutable Settings::FixupList fixupRoom;
    std::shared_ptr<const json> document;
};

// A scene document checked and read once: its root objects, and the document their settings are in.
struct CompiledScene {
    std::vector<std::shared_ptr<const CompiledObject>> objects;
    mutable Settings::FixupList fixupRoom; // as for CompiledObject
    std::shared_ptr<const json> document;
};

constexpr int kMostTemplateNesting = 16;

std::shared_ptr<const CompiledObject> Compile(const json& description, const Resources& resources, int depth,
                                              std::string& error);

// The compiled form of the template at `path`, made once per resources. `missing` tells a template
// that is not there from one that is malformed.
std::shared_ptr<const CompiledObject> CompiledTemplate(std::string_view path, const Resources& resources,
                                                       int depth, std::string& error,
                                                       bool* missing = nullptr) {
    return resources.Derived<CompiledObject>("template", path,
                                             [&]() -> std::shared_ptr<const CompiledObject> {
                                                 auto document = resources.LoadJson(path);
                                                 if (!document) {
                                                     error = "template " + std::string(path) + " not found";
                                                     if (missing != nullptr) {
                                                         *missing = true;
                                                     }
                                                     return nullptr;
                                                 }
                                                 auto compiled = Compile(*document, resources, depth, error);
                                                 if (!compiled) {
                                                     return nullptr;
                                                 }
                                                 auto owned = std::make_shared<CompiledObject>(*compiled);
                                                 owned->document = document;
                                                 return owned;
                                             });
}

bool ReadVec3(const json& value, int& count, Vec3& out) {
    if (value.is_number()) {
        float v = value.get<float>();
        out = {v, v, v};
        count = 1;
        return true;
    }
    if (!value.is_array() || value.size() < 2 || value.size() > 3) {
        return false;
    }
    for (const auto& item : value) {
        if (!item.is_number()) {
            return false;
        }
    }
    out = {value[0].get<float>(), value[1].get<float>(), value.size() > 2 ? value[2].get<float>() : 0.0f};
    count = static_cast<int>(value.size());
    return true;
}

std::shared_ptr<const CompiledObject> Compile(const json& description, const Resources& resources, int depth,
                                              std::string& error) {
    if (!description.is_object()) {
        error = "an object description is not a JSON object";
        return nullptr;
    }
    auto compiled = std::make_shared<CompiledObject>();
    std::string label = description.value("name", std::string("an object"));
    // One pass over the members: each key is compared once, unknown members are ignored.
    for (auto it = description.begin(); it != description.end(); ++it) {
        const std::string& key = it.key();
        const json& value = it.value();
        if (key == "template") {
            if (!value.is_string()) {
                error = "\"template\" is not a text";
                return nullptr;
            }
            if (depth >= kMostTemplateNesting) {
                error = "templates nest too deeply at " + value.get<std::string>();
                return nullptr;
            }
            compiled->base =
                CompiledTemplate(value.get_ref<const std::string&>(), resources, depth + 1, error);
            if (!compiled->base) {
                return nullptr;
            }
        } else if (key == "name") {
            if (value.is_string()) {
                compiled->name = value.get<std::string>();
            }
        } else if (key == "tag") {
            if (value.is_string()) {
                compiled->tag = value.get<std::string>();
            }
        } else if (key == "position") {
            if (!ReadVec3(value, compiled->positionValues, compiled->position)) {
                error = "bad position on " + label;
                return nullptr;
            }
        } else if (key == "scale") {
            if (!ReadVec3(value, compiled->scaleValues, compiled->scale)) {
                error = "bad scale on " + label;
                return nullptr;
            }
        } else if (key == "rotation") {
            if (!value.is_number()) {
                error = "bad rotation on " + label;
                return nullptr;
            }
            compiled->rotation = value.get<float>();
        } else if (key == "active") {
            if (!value.is_boolean()) {
                error = "bad active flag on " + label;
                return nullptr;
            }
            compiled->active = value.get<bool>();
        } else if (key == "deferChildren") {
            if (!value.is_boolean()) {
                error = "bad deferChildren flag on " + label;
                return nullptr;
            }
            compiled->deferChildren = value.get<bool>();
        } else if (key == "components") {
            if (!value.is_array()) {
                error = "\"components\" of " + label + " is not a list";
                return nullptr;
            }
            for (const auto& entry : value) {
                auto type = entry.is_object() ? entry.find("type") : entry.end();
                if (!entry.is_object() || type == entry.end() || !type->is_string()) {
                    error = "a component of " + label + " has no type";
                    return nullptr;
                }
                CompiledObject::Part part;
                part.typeName = type->get<std::string>();
                part.settings = &entry;
                part.members = Settings::ListMembers(entry);
                compiled->components.push_back(std::move(part));
            }
        } else if (key == "children") {
            if (!value.is_array()) {
                error = "\"children\" of " + label + " is not a list";
                return nullptr;
            }
            for (const auto& child : value) {
                auto built = Compile(child, resources, depth, error);
                if (!built) {
                    return nullptr;
                }
                compiled->children.push_back(std::move(built));
            }
        }
    }
    bool baseDefers = compiled->base && compiled->base->deferInChain;
    // An object keeps one list of children to build later.
    if (compiled->deferChildren && baseDefers) {
        error = label + " defers its children and so does its template";
        return nullptr;
    }
    compiled->deferInChain = compiled->deferChildren || baseDefers;
    compiled->componentTotal =
        compiled->components.size() + (compiled->base ? compiled->base->componentTotal : 0);
    compiled->childTotal = compiled->children.size() + (compiled->base ? compiled->base->childTotal : 0);
    return compiled;
}

void ApplyVec3(int count, Vec3 value, Vec3& target) {
    if (count == 1 || count == 3) {
        target = value;
    } else if (count == 2) {
        target = {value.x, value.y, target.z}; // two values keep the depth
    }
}

struct BuildContext {
    World& world;
    std::string_view source;
    Settings::FixupList fixups;
    // What holds the descriptions being built alive: an object deferring its children shares it.
    const std::shared_ptr<const void>& owner;
};

// `outermost` is the description the object is built for (this one, or one that starts from this
// template): its totals size the object's lists.
SceneObject* BuildObject(BuildContext& context, const CompiledObject& compiled, SceneObject* parent,
                         const CompiledObject& outermost) {
    SceneObject* object = nullptr;
    if (compiled.base) {
        object = BuildObject(context, *compiled.base, parent, outermost);
        if (compiled.name) {
            object->SetName(*compiled.name);
        }
    } else {
        object =
            context.world.CreateObject(compiled.name ? std::string_view(*compiled.name) : "Object", parent);
        object->Reserve(outermost.componentTotal, outermost.childTotal);
    }
    if (compiled.tag) {
        object->SetTag(*compiled.tag);
    }
    ApplyVec3(compiled.positionValues, compiled.position, object->localPosition);
    ApplyVec3(compiled.scaleValues, compiled.scale, object->localScale);
    if (compiled.rotation) {
        object->localRotation = *compiled.rotation;
    }
    for (const auto& part : compiled.components) {
        const ComponentRegistry& registry = context.world.Components();
        if (part.resolvedIn != registry.Serial()) {
            part.type = registry.Find(part.typeName);
            part.resolvedIn = registry.Serial();
        }
        const ComponentType* type = part.type;
        Component* component = nullptr;
        if (compiled.base && type != nullptr) {
            // On a template instance, settings for a component the template already has override
            // that component's settings instead of adding a second one.
            for (std::size_t i = 0; i < object->ComponentCount() && component == nullptr; ++i) {
                if (&object->ComponentAt(i)->Type() == type) {
                    component = object->ComponentAt(i);
                }
            }
        }
        if (type == nullptr ||
            (component == nullptr && (component = object->AddComponent(*type)) == nullptr)) {
            Log::Write("Scene data " + std::string(context.source) + ": unknown component type " +
                       part.typeName + " on " + object->Name());
            continue;
        }
        Settings settings(*part.settings, *object, context.fixups, &part.shared, &part.members);
        component->ApplySettings(settings);
    }
    // "active" before the children, so children of an inactive object are built under it inactive
    // and the change walks only what is built so far.
    if (compiled.active) {
        object->SetActive(*compiled.active);
    }
    if (compiled.deferChildren) {
        if (!compiled.children.empty()) {
            object->KeepDeferredChildren(std::shared_ptr<const void>(context.owner, &compiled));
        }
        return object;
    }
    for (const auto& child : compiled.children) {
        BuildObject(context, *child, object, *child);
    }
    return object;
}

void Fail(std::string_view source, const std::string& why) {
    Log::Write("Scene data " + std::string(source) + " is malformed: " + why);
}

// Runs `buildAll` as one batch and then resolves the references by path it left, once everything
// they may name exists. The list is the description's `room`, taken for the build and given back
// emptied before the batch ends: a build of the same description started by a component when the
// batch ends (a piece made as the board is created) finds it given back, and one started before
// finds it taken and grows its own.
template <class BuildAll>
void BuildInBatch(World& world, std::string_view source, Settings::FixupList& room,
                  const std::shared_ptr<const void>& owner, BuildAll buildAll) {
    BuildContext context{world, source, std::move(room), owner};
    room.clear();
    world.BeginBatch();
    buildAll(context);
    for (auto& fixup : context.fixups) {
        fixup();
    }
    context.fixups.clear();
    room = std::move(context.fixups);
    world.EndBatch();
}

} // namespace

SceneObject* SceneData::Build(World& world, const nlohmann::json& description, SceneObject* parent,
                              std::string_view source) {
    std::string error;
    auto compiled = Compile(description, world.GetResources(), 0, error);
    if (!compiled) {
        Fail(source, error);
        return nullptr;
    }
    return Build(world, compiled, parent, source);
}

SceneObject* SceneData::BuildTemplate(World& world, std::string_view path, SceneObject* parent) {
    std::string error;
    bool missing = false;
    auto compiled = CompiledTemplate(path, world.GetResources(), 0, error, &missing);
    if (!compiled) {
        if (missing) {
            Log::Write("Template " + std::string(path) + " not found");
        } else {
            Fail(path, error);
        }
        return nullptr;
    }
    // Moved into the owner the build holds, not copied: each copy of a shared pointer is an atomic
    // count, and a board instantiates its pieces' template hundreds of times a level.
    return Build(world, std::shared_ptr<const void>(std::move(compiled)), parent, path);
}

SceneObject* SceneData::Build(World& world, const std::shared_ptr<const void>& compiledObject,
                              SceneObject* parent, std::string_view source) {
    const auto& compiled = *static_cast<const CompiledObject*>(compiledObject.get());
    SceneObject* object = nullptr;
    BuildInBatch(world, source, compiled.fixupRoom, compiledObject,
                 [&](BuildContext& context) { object = BuildObject(context, compiled, parent, compiled); });
    return object;
}

bool SceneData::BuildDeferredChildren(World& world, SceneObject& object) {
    if (!object.HasDeferredChildren() || object.IsDestroyed()) {
        return false;
    }
    world.Use();
    // Taken first, so a build that asks again (a child's created call) finds nothing waiting.
    std::shared_ptr<const void> owner = object.TakeDeferredChildren();
    const auto& compiled = *static_cast<const CompiledObject*>(owner.get());
    BuildInBatch(world, object.Name(), compiled.fixupRoom, owner, [&](BuildContext& context) {
        for (const auto& child : compiled.children) {
            BuildObject(context, *child, &object, *child);
        }
    });
    return true;
}

namespace {

// Checks and reads every object of a scene document; nullptr (with `error` set) when one is malformed.
std::shared_ptr<CompiledScene> CompileScene(const json& scene, const Resources& resources,
                                            std::string& error) {
    auto objects = scene.is_object() ? scene.find("objects") : scene.end();
    if (!scene.is_object() || objects == scene.end() || !objects->is_array()) {
        error = "no \"objects\" list";
        return nullptr;
    }
    auto compiled = std::make_shared<CompiledScene>();
    for (const auto& description : *objects) {
        auto one = Compile(description, resources, 0, error);
        if (!one) {
            return nullptr;
        }
        compiled->objects.push_back(std::move(one));
    }
    return compiled;
}

} // namespace

bool SceneData::BuildScene(World& world, const std::shared_ptr<const nlohmann::json>& scene,
                           std::string_view path) {
    std::string error;
    const Resources& resources = world.GetResources();
    auto compiled =
        resources.Derived<CompiledScene>("scene", path, [&]() -> std::shared_ptr<const CompiledScene> {
            auto made = CompileScene(*scene, resources, error);
            if (made) {
                made->document = scene;
            }
            return made;
        });
    // Everything is checked before anything is built, so a malformed scene builds nothing.
    if (!compiled) {
        Fail(path, error);
        return false;
    }
    std::shared_ptr<const void> owner = compiled;
    BuildInBatch(world, path, compiled->fixupRoom, owner, [&](BuildContext& context) {
        for (const auto& one : compiled->objects) {
            BuildObject(context, *one, nullptr, *one);
        }
    });
    return true;
}

} // namespace qf
