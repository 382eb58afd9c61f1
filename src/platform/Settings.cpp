/*
 * Looks up named members of a component's JSON and converts them into the caller's fields. Plain
 * values are converted at once, while references to objects are queued as fixups, because their
 * targets may not be built yet; running a fixup searches for the path and stores the result
 * through a function that knows the field's type. Lookups use the flat member list when one was
 * given, otherwise the document itself. The queued fixups hold bare pointers to the fields and
 * views of the path text, so both must stay where they are until the fixups have run.
 */
#include "platform/Settings.h"

#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <nlohmann/json.hpp>

namespace qf {

namespace {

using json = nlohmann::json;

const json* FindMember(const json& data, std::string_view key) {
    if (!data.is_object()) {
        return nullptr;
    }
    // A component's settings are a handful of keys: a scan that compares lengths first does less
    // than the ordered compares of a tree search.
    const auto& members = data.get_ref<const json::object_t&>();
    // A scan's cost grows with the number of members, so beyond eight the map's own search takes
    // over.
    if (members.size() > 8) {
        auto it = members.find(key);
        return it == members.end() ? nullptr : &it->second;
    }
    for (const auto& [name, value] : members) {
        if (name.size() == key.size() && std::string_view(name) == key) {
            return &value;
        }
    }
    return nullptr;
}

bool ReadArg(const json& value, OperationArg& arg) {
    // Integers are tested first because is_number accepts them as well: 3 becomes an int, 3.0 a
    // float. A boolean becomes the int 1 or 0; null, arrays and objects are refused with `arg`
    // untouched.
    if (value.is_number_integer()) {
        arg = value.get<int>();
    } else if (value.is_number()) {
        arg = value.get<float>();
    } else if (value.is_string()) {
        arg = value.get<std::string>();
    } else if (value.is_boolean()) {
        arg = value.get<bool>() ? 1 : 0;
    } else {
        return false;
    }
    return true;
}

} // namespace

Settings::Settings(const nlohmann::json& settingsData, SceneObject& ownerObject, FixupList& pendingFixups,
                   SharedData* sharedSlot, const MemberList* memberList)
    : data(settingsData), owner(ownerObject), fixups(pendingFixups), shared(sharedSlot), members(memberList) {
}

Settings::MemberList Settings::ListMembers(const nlohmann::json& data) {
    MemberList list;
    if (data.is_object()) {
        list.reserve(data.size());
        for (auto it = data.begin(); it != data.end(); ++it) {
            // Both the key's view and the value's pointer refer into `data`; changing or
            // destroying the document would leave them dangling.
            list.emplace_back(it.key(), &it.value());
        }
    }
    return list;
}

const json* Settings::Lookup(std::string_view key) const {
    // A null list means none was given. An empty one is an answer in itself: there are no members,
    // and the document isn't searched.
    if (members == nullptr) {
        return FindMember(data, key);
    }
    for (const auto& [name, value] : *members) {
        if (name.size() == key.size() && name == key) {
            return value;
        }
    }
    return nullptr;
}

bool Settings::Has(std::string_view key) const {
    return Lookup(key) != nullptr;
}

bool Settings::Read(std::string_view key, int& value) const {
    const json* v = Lookup(key);
    if (v == nullptr || !v->is_number()) {
        return false;
    }
    // A fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    value = v->is_number_integer() ? v->get<int>() : static_cast<int>(v->get<double>());
    return true;
}

bool Settings::Read(std::string_view key, float& value) const {
    const json* v = Lookup(key);
    if (v == nullptr || !v->is_number()) {
        return false;
    }
    value = v->get<float>();
    return true;
}

bool Settings::Read(std::string_view key, bool& value) const {
    const json* v = Lookup(key);
    if (v == nullptr || !v->is_boolean()) {
        return false;
    }
    value = v->get<bool>();
    return true;
}

bool Settings::Read(std::string_view key, std::string& value) const {
    const json* v = Lookup(key);
    if (v == nullptr || !v->is_string()) {
        return false;
    }
    value = v->get<std::string>();
    return true;
}

bool Settings::Read(std::string_view key, Vec2& value) const {
    const json* v = Lookup(key);
    if (v == nullptr || !v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        return false;
    }
    value = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    return true;
}

bool Settings::Read(std::string_view key, Vec3& value) const {
    const json* v = Lookup(key);
    if (v == nullptr || !v->is_array() || v->size() < 2 || v->size() > 3) {
        return false;
    }
    // Every item is checked before the write, so an array with one wrong entry can't leave the
    // field half changed.
    for (const auto& item : *v) {
        if (!item.is_number()) {
            return false;
        }
    }
    // With two numbers z becomes 0; the field's earlier z isn't kept.
    value = {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() > 2 ? (*v)[2].get<float>() : 0.0f};
    return true;
}

bool Settings::Read(std::string_view key, Color& value) const {
    const json* v = Lookup(key);
    return v != nullptr && ReadColour(*v, value);
}

bool Settings::ReadColour(const nlohmann::json& given, Color& value) {
    const json* v = &given;
    if (v->is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string& text = v->get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
            return false;
        }
        unsigned long bits = 0;
        // Each digit moves the earlier ones up four bits, so "#ff8000" ends as 0xff8000. A
        // character that is no hex digit refuses the whole text before `value` is touched.
        for (std::size_t i = 1; i < text.size(); ++i) {
            char c = text[i];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) {
                return false;
            }
            bits = bits * 16 + static_cast<unsigned long>(digit);
        }
        // Six digits carry no alpha, so a full one is added below them: 0xff8000 becomes
        // 0xff8000ff. Both forms then have red in the top byte, and this one unpacks to red 1,
        // green 128 / 255, blue 0, alpha 1.
        if (text.size() == 7) {
            bits = (bits << 8) | 0xffu;
        }
        value = {((bits >> 24) & 0xff) / 255.0f, ((bits >> 16) & 0xff) / 255.0f,
                 ((bits >> 8) & 0xff) / 255.0f, (bits & 0xff) / 255.0f};
        return true;
    }
    if (!v->is_array() || v->size() < 3 || v->size() > 4) {
        return false;
    }
    for (const auto& item : *v) {
        if (!item.is_number()) {
            return false;
        }
    }
    // Numbers in an array are taken as given, neither divided by 255 nor clamped; a missing fourth
    // one means opaque.
    value = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
             v->size() > 3 ? (*v)[3].get<float>() : 1.0f};
    return true;
}

// Checks the whole list before clearing `value`, so one wrong item leaves the old list as it was.
// An empty array passes and empties the list.
template <class T>
static bool ReadList(const json* v, std::vector<T>& value, bool (*check)(const json&)) {
    if (v == nullptr || !v->is_array()) {
        return false;
    }
    for (const auto& item : *v) {
        if (!check(item)) {
            return false;
        }
    }
    value.clear();
    value.reserve(v->size());
    for (const auto& item : *v) {
        if constexpr (std::is_same_v<T, std::string>) {
            value.push_back(item.get_ref<const std::string&>());
        } else {
            value.push_back(item.get<T>());
        }
    }
    return true;
}

bool Settings::Read(std::string_view key, std::vector<int>& value) const {
    // Stricter than reading a single int: [1, 2.0] is refused because 2.0 is stored as a float.
    return ReadList<int>(Lookup(key), value, [](const json& j) { return j.is_number_integer(); });
}

bool Settings::Read(std::string_view key, std::vector<float>& value) const {
    return ReadList<float>(Lookup(key), value, [](const json& j) { return j.is_number(); });
}

bool Settings::Read(std::string_view key, std::vector<std::string>& value) const {
    return ReadList<std::string>(Lookup(key), value, [](const json& j) { return j.is_string(); });
}

bool Settings::Read(std::string_view key, std::vector<OperationBinding>& value) const {
    const json* v = Lookup(key);
    if (v == nullptr || !v->is_array()) {
        return false;
    }
    // Gathered aside and moved over at the end, so a refused entry leaves the caller's bindings
    // whole.
    std::vector<OperationBinding> bindings;
    bindings.reserve(v->size());
    for (const auto& item : *v) {
        // An entry that isn't an object gets the end iterator as well, so one test refuses both it
        // and an object with no "operation".
        auto operation = item.is_object() ? item.find("operation") : item.end();
        if (operation == item.end() || !operation->is_string()) {
            return false;
        }
        OperationBinding binding;
        binding.operation = operation->get_ref<const std::string&>();
        if (auto target = item.find("target"); target != item.end()) {
            binding.target = target->get<std::string>();
        }
        // An absent "arg" leaves the binding's default in place, which Slider::SetValue relies on
        // to know where to put its value. One that is present but unusable, such as null, refuses
        // the list.
        if (auto arg = item.find("arg"); arg != item.end() && !ReadArg(*arg, binding.arg)) {
            return false;
        }
        bindings.push_back(std::move(binding));
    }
    value = std::move(bindings);
    return true;
}

void Settings::Fixup::operator()() const {
    SceneObject* origin = from.Get();
    // `target` may be a field of a component on this object, so once the object is gone nothing
    // may be written through it.
    if (origin == nullptr) {
        return;
    }
    SceneObject* found = FindObjectAt(*origin, path, oneName);
    if (found == nullptr) {
        Log::Write("Scene data: " + origin->Name() + " refers to " + std::string(path) +
                   ", which does not exist");
    }
    // Also called with null, so that a path that names nothing empties the reference instead of
    // leaving an earlier one.
    assign(target, found);
}

SceneObject* Settings::FindObjectAt(SceneObject& origin, std::string_view path, bool oneName) {
    if (path == ".") {
        return &origin;
    }
    if (!path.empty() && path[0] == '/') {
        return origin.GetWorld().FindPath(path.substr(1));
    }
    // FindChild is the narrower search, for a path already known to be a single name.
    return oneName ? origin.FindChild(path) : origin.Find(path);
}

void Settings::RefersTo(const json& path, void* target, void (*assign)(void*, SceneObject*),
                        bool oneName) const {
    // get_ref yields the document's own string. A copy made by get would die at the end of this
    // statement and leave the fixup's view dangling. It needs a string value, which the callers
    // check first.
    fixups.push_back({Ref<SceneObject>(owner), path.get_ref<const std::string&>(), target, assign, oneName});
}

Settings::Path Settings::FindPath(std::string_view key) const {
    const json* v = Lookup(key);
    if (v == nullptr || !v->is_string()) {
        return {};
    }
    const std::string& text = v->get_ref<const std::string&>();
    // "Left" is one name; "A/B" and "/Left" hold a slash, and "." stands for the origin itself, so
    // these go through the general search.
    return {v, !text.empty() && text != "." && text.find('/') == std::string::npos};
}

namespace {

// The cast is unchecked: `target` must be the address of a Ref<SceneObject>, as it is in
// ReadObject and ReadObjects.
void AssignObject(void* target, SceneObject* object) {
    *static_cast<Ref<SceneObject>*>(target) = object;
}

} // namespace

void Settings::ReadObject(std::string_view key, Ref<SceneObject>& value) const {
    ReadObject(FindPath(key), value);
}

void Settings::ReadObject(Path path, Ref<SceneObject>& value) const {
    if (path.text != nullptr) {
        RefersTo(*path.text, &value, AssignObject, path.oneName);
    }
}

void Settings::ReadObjects(std::string_view key, std::vector<Ref<SceneObject>>& value) const {
    const json* v = Lookup(key);
    if (v == nullptr || !v->is_array()) {
        return;
    }
    // Sized in full before any reference is queued, because each fixup keeps the address of an
    // element and later growth could move them. Entries that aren't text stay as empty Refs, so
    // indexes still match the data.
    value.assign(v->size(), Ref<SceneObject>());
    for (std::size_t i = 0; i < v->size(); ++i) {
        if ((*v)[i].is_string()) {
            RefersTo((*v)[i], &value[i], AssignObject);
        }
    }
}

} // namespace qf
