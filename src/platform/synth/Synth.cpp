/*
 * Turns clip names into rendered audio. The slot table decides which effect names exist, while the
 * recipe tables hold the code that builds them, and the two meet only through exact name matches.
 * SynthesizeAll walks the generated names and hands each to SynthesizeClip, which sends the two
 * music names to the loop renderers and looks up the rest as recipes. A slot added here therefore
 * needs a recipe for each of its entries.
 */
#include "platform/synth/Synth.h"

#include "platform/synth/MusicLoops.h"
#include "platform/synth/Recipes.h"

#include <array>

namespace qf {

namespace {

struct Slot {
    const char* name;
    int entries; // 0 for a plain slot, else the length of the list
};

// The sound slots in table order. Random-entry lists get several variants; indexed lists get one
// entry per index the game plays.
constexpr std::array<Slot, 22> kSlots = {{
    {"touch", 0},
    {"sizzle", 2},
    {"fallingDrop", 4},
    {"notify", 0},
    {"pause", 0},
    {"starSymbol", 3},
    {"gameFinish", 2},
    {"coins", 0},
    {"breakDown", 5},
    {"raiseBoostGrenade", 0},
    {"raiseBoostColourReplace", 0},
    {"blast", 0},
    {"getIngrediants", 0},
    {"strippedBlast", 0},
    {"done", 2},
    {"chunkBreakDown", 0},
    {"falseContest", 0},
    {"noMoreContest", 0},
    {"showStrippedColourBomb", 0},
    {"showPackage", 0},
    {"breakDownPackage", 0},
    {"blastColourBomb", 0},
}};

constexpr const char* kMapMusic = "music/map";
constexpr const char* kLevelMusic = "music/level";

// The interface table is searched first, so a name present in both tables resolves there. The
// result points into the static table.
const synth::NamedRecipe* FindRecipe(std::string_view name) {
    for (const auto* table : {&synth::InterfaceSounds(), &synth::BoardSounds()}) {
        for (const synth::NamedRecipe& recipe : *table) {
            if (name == recipe.name) {
                return &recipe;
            }
        }
    }
    return nullptr;
}

// {"breakDown", 5} expands to "breakDown/0" up to "breakDown/4". A list of one entry would still
// get the "/0" suffix, unlike a plain slot.
std::vector<std::string> EntriesOf(const Slot& slot) {
    if (slot.entries == 0) {
        return {slot.name};
    }
    std::vector<std::string> names;
    for (int i = 0; i < slot.entries; ++i) {
        names.push_back(std::string(slot.name) + "/" + std::to_string(i));
    }
    return names;
}

} // namespace

std::vector<std::string> SynthClipNames() {
    std::vector<std::string> names;
    for (const Slot& slot : kSlots) {
        for (std::string& name : EntriesOf(slot)) {
            names.push_back(std::move(name));
        }
    }
    names.emplace_back(kMapMusic);
    names.emplace_back(kLevelMusic);
    return names;
}

std::vector<std::string> SynthSlotEntries(std::string_view slot) {
    // Music is answered here because kSlots holds effects only.
    if (slot == "music") {
        return {kMapMusic, kLevelMusic};
    }
    for (const Slot& known : kSlots) {
        if (slot == known.name) {
            return EntriesOf(known);
        }
    }
    return {};
}

std::optional<SynthClip> SynthesizeClip(std::string_view name) {
    SynthClip clip;
    clip.name = std::string(name);
    clip.sampleRate = synth::kSampleRate;
    if (name == kMapMusic || name == kLevelMusic) {
        clip.channels = 2;
        clip.loop = true;
        clip.samples = name == kMapMusic ? synth::RenderMapMusic() : synth::RenderLevelMusic();
        return clip;
    }
    const synth::NamedRecipe* recipe = FindRecipe(name);
    if (recipe == nullptr) {
        return std::nullopt;
    }
    // The builder takes the table's own C string, since a string_view need not end in a null.
    synth::EffectBuilder builder(recipe->name);
    recipe->build(builder, recipe->variant);
    clip.channels = 1;
    clip.samples = synth::ToPcm(builder.Finish());
    return clip;
}

std::vector<SynthClip> SynthesizeAll() {
    std::vector<SynthClip> clips;
    for (const std::string& name : SynthClipNames()) {
        // A name without a recipe is left out, so positions in the result can differ from those in
        // SynthClipNames(); match clips by name.
        if (std::optional<SynthClip> clip = SynthesizeClip(name)) {
            clips.push_back(std::move(*clip));
        }
    }
    return clips;
}

} // namespace qf
