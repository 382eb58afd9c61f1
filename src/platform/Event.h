#pragma once
// Handler lists raised synchronously, in the order the handlers were added. Raising a list with no
// handler does nothing. A handler may add or remove handlers while the list is raised: the raise in
// progress calls the handlers that were there when it began, except those removed meanwhile.
// Event<> is a parameterless list; Event<Sender*, const Args&> is a (sender, args) list.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qf {

template <class... Params>
class Event {
public:
    using Handler = std::function<void(Params...)>;
    using Id = int;

    Id Add(Handler handler) {
        Id id = nextId++;
        entries.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return id;
    }

    void Remove(Id id) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                entries.erase(it);
                return;
            }
        }
    }

    void Clear() {
        for (auto& entry : entries) {
            entry->live = false;
        }
        entries.clear();
    }

    void Raise(Params... params) const {
        if (entries.empty()) {
            return;
        }
        auto snapshot = entries;
        for (const auto& entry : snapshot) {
            if (entry->live) {
                entry->handler(params...);
            }
        }
    }

    std::size_t HandlerCount() const { return entries.size(); }

private:
    struct Entry {
        Id id;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    Id nextId = 1;
};

// Removes its handler when it goes out of scope; for listeners that die before the list does.
template <class... Params>
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(Event<Params...>& list, typename Event<Params...>::Handler handler)
        : list(&list), id(list.Add(std::move(handler))) {}
    EventSubscription(EventSubscription&& other) noexcept
        : list(std::exchange(other.list, nullptr)), id(other.id) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            list = std::exchange(other.list, nullptr);
            id = other.id;
        }
        return *this;
    }
    ~EventSubscription() { Reset(); }
    void Reset() {
        if (list != nullptr) {
            list->Remove(id);
            list = nullptr;
        }
    }

private:
    Event<Params...>* list = nullptr;
    typename Event<Params...>::Id id = 0;
};

} // namespace qf
