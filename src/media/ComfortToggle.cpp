/*
 * Flips one saved comfort setting and mirrors it in a check mark, reading the store anew each time
 * instead of keeping a copy.
 */
#include "media/ComfortToggle.h"

#include "media/AuralSound.h"
#include "media/ComfortOptions.h"
#include "platform/PrefStore.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/World.h"

namespace qf {

void ComfortToggle::ApplySettings(const Settings& settings) {
    settings.Read("key", key);
    settings.ReadObject("check", check);
}

bool ComfortToggle::IsOn() const {
    return !key.empty() && Prefs().GetInt(key, 0) != 0;
}

void ComfortToggle::OnEnabled() {
    ShowValue();
}

void ComfortToggle::Toggle() {
    if (key.empty()) {
        return;
    }
    AuralSound::PlayOn(&AuralSound::touch);
    // A key never saved reads as off, so the first tap stores 1 and the second 0.
    ComfortOptions::Set(Prefs(), key, !IsOn());
    ShowValue();
}

void ComfortToggle::ShowValue() {
    if (SceneObject* mark = check.Get()) {
        mark->SetActive(IsOn());
    }
}

} // namespace qf
