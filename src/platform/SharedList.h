#pragma once
// A read-only list that objects built from the same description share instead of each keeping a
// copy (a piece's picture tables, say). Reads like a vector; a new list replaces the whole of it.

#include <cstddef>
#include <memory>
#include <vector>

namespace qf {

template <class T>
class SharedList {
public:
    SharedList() = default;
    SharedList(std::vector<T> values) : items(std::make_shared<const std::vector<T>>(std::move(values))) {}

    std::size_t size() const { return items ? items->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t index) const { return (*items)[index]; }
    const std::vector<T>& Items() const { return items ? *items : kEmpty; }
    typename std::vector<T>::const_iterator begin() const { return Items().begin(); }
    typename std::vector<T>::const_iterator end() const { return Items().end(); }

private:
    static inline const std::vector<T> kEmpty;
    std::shared_ptr<const std::vector<T>> items;
};

} // namespace qf
