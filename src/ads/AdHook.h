#pragma once
// A notification of the ad service that the scene binds to operations of its objects and code may
// listen to; raising it calls both.

#include "platform/Event.h"
#include "platform/Widgets.h"

#include <vector>

namespace qf {

struct AdHook {
    Event<> listeners;
    std::vector<OperationBinding> bindings;

    void Raise(Component& from) {
        listeners.Raise();
        if (!bindings.empty()) {
            InvokeBindings(from, bindings);
        }
    }
};

} // namespace qf
