/*
 * Maps sound roles to clip lists and plays them through one audio player. The kSlots table ties
 * each role name to a member of the class, and the constructor, the settings and SlotNamed all
 * walk it, so a role missing from the table gets no default clips, no settings and no lookup by
 * name. The static calls go through auralInstance, which OnCreated sets and OnDestroyed clears,
 * and do nothing while it is empty.
 */
#include "media/AuralSound.h"

#include "platform/AudioPlayer.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "platform/synth/Synth.h"

#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace qf {

Ref<AuralSound> AuralSound::auralInstance;

namespace {

// Names as views, so that a cue's lookup by name (each landing and clearing plays one) compares
// lengths first instead of measuring every name.
struct SlotName {
    std::string_view name;
    // A pointer to member names the slot without an object, so one constant table serves whichever
    // instance it is applied to.
    AuralSound::Slot AuralSound::*slot;
};

const SlotName kSlots[] = {
    {"touch", &AuralSound::touch},
    {"sizzle", &AuralSound::sizzle},
    {"fallingDrop", &AuralSound::fallingDrop},
    {"notify", &AuralSound::notify},
    {"pause", &AuralSound::pause},
    {"starSymbol", &AuralSound::starSymbol},
    {"gameFinish", &AuralSound::gameFinish},
    {"coins", &AuralSound::coins},
    {"breakDown", &AuralSound::breakDown},
    {"raiseBoostGrenade", &AuralSound::raiseBoostGrenade},
    {"raiseBoostColourReplace", &AuralSound::raiseBoostColourReplace},
    {"blast", &AuralSound::blast},
    {"getIngrediants", &AuralSound::getIngrediants},
    {"strippedBlast", &AuralSound::strippedBlast},
    {"done", &AuralSound::done},
    {"chunkBreakDown", &AuralSound::chunkBreakDown},
    {"falseContest", &AuralSound::falseContest},
    {"noMoreContest", &AuralSound::noMoreContest},
    {"showStrippedColourBomb", &AuralSound::showStrippedColourBomb},
    {"showPackage", &AuralSound::showPackage},
    {"breakDownPackage", &AuralSound::breakDownPackage},
    {"blastColourBomb", &AuralSound::blastColourBomb},
};

} // namespace

AuralSound::AuralSound() {
    // Every slot starts with the clips our synthesiser makes for it; scene data may name others. The
    // names never change, so they are worked out once and copied into each holder.
    static const std::vector<Slot> defaults = [] {
        std::vector<Slot> all;
        for (const auto& entry : kSlots) {
            all.push_back(SynthSlotEntries(entry.name));
        }
        return all;
    }();
    for (std::size_t i = 0; i < std::size(kSlots); ++i) {
        // Entry i of the defaults belongs to entry i of kSlots, since both follow the table's
        // order.
        this->*kSlots[i].slot = defaults[i];
    }
}

void AuralSound::ApplySettings(const Settings& settings) {
    for (const auto& entry : kSlots) {
        std::string single;
        // A slot may be given as a single name or as a list. A single name replaces the whole
        // default list with one entry; otherwise the value is read as a list.
        if (settings.Read(entry.name, single)) {
            this->*entry.slot = {single};
        } else {
            settings.Read(entry.name, this->*entry.slot);
        }
    }
}

void AuralSound::OnCreated() {
    // A duplicate leaves before it touches auralInstance or asks to be kept across scenes.
    if (auralInstance && auralInstance.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    auralInstance = this;
    Object().KeepAcrossScenes();
}

void AuralSound::OnDestroyed() {
    // Only the registered instance clears the reference; a duplicate being destroyed must leave
    // the live holder in place.
    if (auralInstance == this) {
        auralInstance.Reset();
    }
}

// Adds the player on first need, so an object set up without one still sounds.
AudioPlayer* AuralSound::Player() {
    AudioPlayer* player = Object().GetComponent<AudioPlayer>();
    return player != nullptr ? player : Object().AddComponent<AudioPlayer>();
}

void AuralSound::Play(const Slot& slot, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < slot.size()) {
        Player()->PlayOneShot(slot[static_cast<std::size_t>(index)]);
    }
}

void AuralSound::PlayRandom(const Slot& slot) {
    // An empty slot returns before drawing a number, so it does not advance the seeded generator.
    if (!slot.empty()) {
        Play(slot, Rng().Range(0, static_cast<int>(slot.size())));
    }
}

void AuralSound::PlayOn(const Slot AuralSound::*slot, int index) {
    if (AuralSound* sound = auralInstance.Get()) {
        sound->Play(sound->*slot, index);
    }
}

// Compares the name with each table entry in turn. Callers must test the result before handing it
// to PlayOn or PlayRandomOn, which apply the member pointer unchecked.
AuralSound::Slot AuralSound::*AuralSound::SlotNamed(std::string_view name) {
    for (const auto& entry : kSlots) {
        if (name == entry.name) {
            return entry.slot;
        }
    }
    return nullptr;
}

void AuralSound::PlayRandomOn(const Slot AuralSound::*slot) {
    if (AuralSound* sound = auralInstance.Get()) {
        sound->PlayRandom(sound->*slot);
    }
}

} // namespace qf
