#pragma once
// Small ids for the names of one animator controller (its states or its parameters), numbered in
// the order they were first given. A controller names only a handful, so a look-up walks the list
// and compares the characters of names of the right length only.

#include <string>
#include <string_view>
#include <vector>

namespace qf {

class AnimatorNameTable {
public:
    // The name's id, giving it the next one when it is new.
    int Intern(std::string_view name) {
        int id = Find(name);
        if (id >= 0) {
            return id;
        }
        names.emplace_back(name);
        return static_cast<int>(names.size()) - 1;
    }
    // -1 when the name has no id.
    int Find(std::string_view name) const {
        for (std::size_t id = 0; id < names.size(); ++id) {
            if (names[id].size() == name.size() && name.compare(names[id]) == 0) {
                return static_cast<int>(id);
            }
        }
        return -1;
    }
    const std::string& Name(int id) const { return names[static_cast<std::size_t>(id)]; }
    std::size_t Size() const { return names.size(); }

private:
    std::vector<std::string> names;
};

} // namespace qf
