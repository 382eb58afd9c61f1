// The tag index: every live object with a tag, by tag, kept as tags are set and objects die.

#include "platform/World.h"
#include "platform/WorldParts.h"

namespace qf {

namespace {

const std::vector<SceneObject*> kNoObjects;

} // namespace

using world_parts::EraseValue;

void World::TagAdded(SceneObject& object) {
    if (object.tag.empty()) {
        return;
    }
    // Pieces come by the hundred with one tag: the last tag's list is at hand without a search.
    if (lastTag == nullptr || *lastTag != object.tag) {
        auto it = tagIndex.try_emplace(object.tag).first;
        lastTag = &it->first;
        lastTagList = &it->second;
    }
    lastTagList->push_back(&object);
    object.tagList = lastTagList;
}

void World::TagRemoved(SceneObject& object) {
    if (object.tagList != nullptr) {
        EraseValue(*object.tagList, &object);
        object.tagList = nullptr;
    }
}

void World::CompactTagLists() const {
    for (std::vector<SceneObject*>* list : staleTagLists) {
        std::erase_if(*list, [](const SceneObject* object) { return object->destroyed; });
    }
    staleTagLists.clear();
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    const auto& all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

const std::vector<SceneObject*>& World::FindAllWithTag(std::string_view tag) const {
    if (!staleTagLists.empty()) {
        CompactTagLists();
    }
    auto it = tagIndex.find(tag);
    return it == tagIndex.end() ? kNoObjects : it->second;
}

} // namespace qf
