/*
 * Loads a template's JSON and walks its component array until the piece component turns up, then
 * returns the length of that component's picture array.
 */
#include "pieces/PieceArtColours.h"

#include "platform/Resources.h"

#include <nlohmann/json.hpp>

namespace qf {

int PieceArtColours(const Resources& resources, std::string_view templatePath) {
    auto document = resources.LoadJson(templatePath);
    if (!document || !document->is_object()) {
        return 0;
    }
    auto components = document->find("components");
    if (components == document->end() || !components->is_array()) {
        return 0;
    }
    for (const nlohmann::json& component : *components) {
        if (!component.is_object() || component.value("type", std::string()) != "VegetablesCandyItems") {
            continue;
        }
        auto list = component.find("vegetables");
        // The first matching component settles the answer: without a proper array it gives 0, and
        // later components are not consulted.
        return list != component.end() && list->is_array() ? static_cast<int>(list->size()) : 0;
    }
    return 0;
}

} // namespace qf
