#include "platform/SceneData.h"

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
    struct Part {
        std::string typeName;
        const ComponentType* type = nullptr; // nullptr: unknown when compiled, looked up again when built
        const json* settings = nullptr;
        // What the component shares between the objects built from this part (Settings::Shared).
        mutable Settings::SharedData shared;
    };
    std::vector<Part> components;
    std::vector<std::shared_ptr<const CompiledObject>> children;
    std::shared_ptr<const json> document;
};

constexpr int kMostTemplateNesting = 16;

std::shared_ptr<const CompiledObject> Compile(const json& description, const Resources& resources, int depth,
                                              std::string& error);

// The compiled form of the template at `path`, made once per resources.
std::shared_ptr<const CompiledObject> CompiledTemplate(const std::string& path, const Resources& resources,
                                                       int depth, std::string& error) {
    return resources.Derived<CompiledObject>("template:" + path,
                                             [&]() -> std::shared_ptr<const CompiledObject> {
                                                 auto document = resources.LoadJson(path);
                                                 if (!document) {
                                                     error = "template " + path + " not found";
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
            compiled->base = CompiledTemplate(value.get<std::string>(), resources, depth + 1, error);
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
                part.type = ComponentTypes::Find(part.typeName);
                part.settings = &entry;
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
    std::vector<Settings::Fixup> fixups;
};

SceneObject* BuildObject(BuildContext& context, const CompiledObject& compiled, SceneObject* parent) {
    SceneObject* object = compiled.base
                              ? BuildObject(context, *compiled.base, parent)
                              : context.world.CreateObject(compiled.name.value_or("Object"), parent);
    if (compiled.name) {
        object->SetName(*compiled.name);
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
        const ComponentType* type = part.type != nullptr ? part.type : ComponentTypes::Find(part.typeName);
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
        Settings settings(*part.settings, *object, context.fixups, &part.shared);
        component->ApplySettings(settings);
    }
    for (const auto& child : compiled.children) {
        BuildObject(context, *child, object);
    }
    // "active" last, so children of an inactive object are built under it inactive.
    if (compiled.active) {
        object->SetActive(*compiled.active);
    }
    return object;
}

void Fail(std::string_view source, const std::string& why) {
    Log::Write("Scene data " + std::string(source) + " is malformed: " + why);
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

SceneObject* SceneData::BuildTemplate(World& world, const std::string& path, SceneObject* parent) {
    std::string error;
    auto compiled = CompiledTemplate(path, world.GetResources(), 0, error);
    if (!compiled) {
        Fail(path, error);
        return nullptr;
    }
    return Build(world, compiled, parent, path);
}

SceneObject* SceneData::Build(World& world, const std::shared_ptr<const void>& compiledObject,
                              SceneObject* parent, std::string_view source) {
    const auto& compiled = *static_cast<const CompiledObject*>(compiledObject.get());
    BuildContext context{world, source, {}};
    world.BeginBatch();
    SceneObject* object = BuildObject(context, compiled, parent);
    for (auto& fixup : context.fixups) {
        fixup();
    }
    world.EndBatch();
    return object;
}

bool SceneData::BuildScene(World& world, const nlohmann::json& scene, std::string_view source) {
    auto objects = scene.is_object() ? scene.find("objects") : scene.end();
    if (!scene.is_object() || objects == scene.end() || !objects->is_array()) {
        Fail(source, "no \"objects\" list");
        return false;
    }
    // Everything is checked before anything is built, so a malformed scene builds nothing.
    std::vector<std::shared_ptr<const CompiledObject>> compiled;
    for (const auto& description : *objects) {
        std::string error;
        auto one = Compile(description, world.GetResources(), 0, error);
        if (!one) {
            Fail(source, error);
            return false;
        }
        compiled.push_back(std::move(one));
    }
    BuildContext context{world, source, {}};
    world.BeginBatch();
    for (const auto& one : compiled) {
        BuildObject(context, *one, nullptr);
    }
    for (auto& fixup : context.fixups) {
        fixup();
    }
    world.EndBatch();
    return true;
}

} // namespace qf
