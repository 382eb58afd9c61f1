/*
 * Reads each comfort setting as an int, any value but 0 meaning on, and saves in the same call
 * that writes.
 */
#include "media/ComfortOptions.h"

#include "platform/PrefStore.h"

namespace qf {

bool ComfortOptions::ReducedMotion(const PrefStore& store) {
    return store.GetInt(kReducedMotionKey, 0) != 0;
}

bool ComfortOptions::ColourBlindShapes(const PrefStore& store) {
    return store.GetInt(kColourBlindKey, 0) != 0;
}

void ComfortOptions::Set(PrefStore& store, std::string_view key, bool on) {
    store.SetInt(key, on ? 1 : 0);
    store.Save();
}

} // namespace qf
