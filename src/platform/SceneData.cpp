#include "platform/SceneData.h"

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/World.h"

#include <nlohmann/json.hpp>

namespace qf {

namespace {

using json = nlohmann::json;

struct BuildContext {
    World& world;
    std::string_view source;
    std::vector<Settings::Fixup> fixups;
    int templateDepth = 0;
};

bool ReadVec3(const json& value, Vec3& out) {
    if (value.is_number()) {
        float v = value.get<float>();
        out = {v, v, v};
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
    out = {value[0].get<float>(), value[1].get<float>(), value.size() > 2 ? value[2].get<float>() : out.z};
    return true;
}

bool Fail(BuildContext& context, const std::string& why) {
    Log::Write("Scene data " + std::string(context.source) + " is malformed: " + why);
    return false;
}

bool ApplyFields(BuildContext& context, const json& description, SceneObject& object, bool fromTemplate);

SceneObject* BuildObject(BuildContext& context, const json& description, SceneObject* parent) {
    if (!description.is_object()) {
        Fail(context, "an object description is not a JSON object");
        return nullptr;
    }
    SceneObject* object = nullptr;
    bool fromTemplate = false;
    if (auto it = description.find("template"); it != description.end()) {
        fromTemplate = true;
        if (!it->is_string()) {
            Fail(context, "\"template\" is not a text");
            return nullptr;
        }
        if (context.templateDepth > 16) {
            Fail(context, "templates nest too deeply at " + it->get<std::string>());
            return nullptr;
        }
        auto templateData = context.world.GetResources().LoadJson(it->get<std::string>());
        if (!templateData) {
            Fail(context, "template " + it->get<std::string>() + " not found");
            return nullptr;
        }
        ++context.templateDepth;
        object = BuildObject(context, *templateData, parent);
        --context.templateDepth;
        if (object == nullptr) {
            return nullptr;
        }
    } else {
        std::string name = description.value("name", std::string("Object"));
        object = context.world.CreateObject(std::move(name), parent);
    }
    if (!ApplyFields(context, description, *object, fromTemplate)) {
        context.world.Destroy(object);
        return nullptr;
    }
    return object;
}

bool ApplyFields(BuildContext& context, const json& description, SceneObject& object, bool fromTemplate) {
    if (auto it = description.find("name"); it != description.end() && it->is_string()) {
        object.SetName(it->get<std::string>());
    }
    if (auto it = description.find("tag"); it != description.end() && it->is_string()) {
        object.SetTag(it->get<std::string>());
    }
    if (auto it = description.find("position");
        it != description.end() && !ReadVec3(*it, object.localPosition)) {
        return Fail(context, "bad position on " + object.Name());
    }
    if (auto it = description.find("scale"); it != description.end() && !ReadVec3(*it, object.localScale)) {
        return Fail(context, "bad scale on " + object.Name());
    }
    if (auto it = description.find("rotation"); it != description.end()) {
        if (!it->is_number()) {
            return Fail(context, "bad rotation on " + object.Name());
        }
        object.localRotation = it->get<float>();
    }
    if (auto it = description.find("components"); it != description.end()) {
        if (!it->is_array()) {
            return Fail(context, "\"components\" of " + object.Name() + " is not a list");
        }
        for (const auto& entry : *it) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                return Fail(context, "a component of " + object.Name() + " has no type");
            }
            std::string typeName = entry["type"].get<std::string>();
            const ComponentType* type = ComponentTypes::Find(typeName);
            Component* component = nullptr;
            if (fromTemplate && type != nullptr) {
                // On a template instance, settings for a component the template already has
                // override that component's settings instead of adding a second one.
                for (std::size_t i = 0; i < object.ComponentCount() && component == nullptr; ++i) {
                    if (&object.ComponentAt(i)->Type() == type) {
                        component = object.ComponentAt(i);
                    }
                }
            }
            if (type == nullptr ||
                (component == nullptr && (component = object.AddComponent(*type)) == nullptr)) {
                Log::Write("Scene data " + std::string(context.source) + ": unknown component type " +
                           typeName + " on " + object.Name());
                continue;
            }
            Settings settings(entry, object, context.fixups);
            component->ApplySettings(settings);
        }
    }
    if (auto it = description.find("children"); it != description.end()) {
        if (!it->is_array()) {
            return Fail(context, "\"children\" of " + object.Name() + " is not a list");
        }
        for (const auto& child : *it) {
            if (BuildObject(context, child, &object) == nullptr) {
                return false;
            }
        }
    }
    // "active" last, so children of an inactive object are built under it inactive.
    if (auto it = description.find("active"); it != description.end()) {
        if (!it->is_boolean()) {
            return Fail(context, "bad active flag on " + object.Name());
        }
        object.SetActive(it->get<bool>());
    }
    return true;
}

} // namespace

SceneObject* SceneData::Build(World& world, const nlohmann::json& description, SceneObject* parent,
                              std::string_view source) {
    BuildContext context{world, source, {}};
    world.BeginBatch();
    SceneObject* object = BuildObject(context, description, parent);
    if (object != nullptr) {
        for (auto& fixup : context.fixups) {
            fixup();
        }
    }
    world.EndBatch();
    return object;
}

bool SceneData::BuildScene(World& world, const nlohmann::json& scene, std::string_view source) {
    BuildContext context{world, source, {}};
    auto objects = scene.find("objects");
    if (!scene.is_object() || objects == scene.end() || !objects->is_array()) {
        return Fail(context, "no \"objects\" list");
    }
    world.BeginBatch();
    bool ok = true;
    for (const auto& description : *objects) {
        if (BuildObject(context, description, nullptr) == nullptr) {
            ok = false;
            break;
        }
    }
    if (ok) {
        for (auto& fixup : context.fixups) {
            fixup();
        }
    }
    world.EndBatch();
    return ok;
}

} // namespace qf
