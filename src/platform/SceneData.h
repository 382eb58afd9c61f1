#pragma once
// Scene data: scenes and templates written as JSON, in the role of an engine editor's files.
//
// An object is {"name", "tag", "active", "position": [x, y, z], "scale": [x, y, z] or a number,
// "rotation", "template": "templates/X" (start from that template, then apply these fields),
// "components": [{"type": "Sprite", ...settings}], "children": [objects], "deferChildren": true (the
// object is built without these children, kept compiled until BuildDeferredChildren builds them)}.
// A scene file is {"objects": [objects]}. A template file is one object.
// Components are created by their registered type name; unknown names log one line and are skipped.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace qf {

class SceneObject;
class World;

class SceneData {
public:
    // Builds one object (and its children) under `parent`. Returns nullptr and logs one line naming
    // `source` when the description is malformed.
    static SceneObject* Build(World& world, const nlohmann::json& description, SceneObject* parent,
                              std::string_view source);
    // Builds the template at resource path `path` under `parent`. The template is checked and read
    // once per resources and kept compiled, so later instances cost no parsing. A missing template
    // logs "Template <path> not found".
    static SceneObject* BuildTemplate(World& world, std::string_view path, SceneObject* parent);
    // Builds every object of the scene document read from resource path `path` at the roots,
    // compiled once per resources. False (and nothing built) when it is malformed.
    static bool BuildScene(World& world, const std::shared_ptr<const nlohmann::json>& scene,
                           std::string_view path);
    // Builds the children the scene data deferred on `object` under it, as one batch of their own, once.
    // False when it has none waiting (built already, or never deferred).
    static bool BuildDeferredChildren(World& world, SceneObject& object);

private:
    // `compiled` is a compiled description; an object deferring its children keeps it alive.
    static SceneObject* Build(World& world, const std::shared_ptr<const void>& compiled, SceneObject* parent,
                              std::string_view source);
};

} // namespace qf
