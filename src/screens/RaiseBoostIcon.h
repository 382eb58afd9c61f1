#pragma once
// One booster button: on the level card it picks a booster to place when the level starts, in the
// level's HUD it arms a booster for the board; either way it shows how many the player owns and
// opens the booster store when none are left. Its look lives in named children: "Indicator" (the
// count badge "Indicator/Image/Count", the check mark "Indicator/Image/Check" and the "Plus" mark
// "Indicator/Plus") and "Lock".

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "rules/RaiseBoostType.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace qf {

class Level_Director;
class TextLabel;

class RaiseBoostIcon : public Behaviour {
public:
    static constexpr const char* kStorePopup = "RaiseEbilityBoostStore";
    static constexpr const char* kInformationPopup = "RaiseEbilityBoostInformation";
    // What a pre-level pick places: packages, striped pieces, colour bombs.
    static constexpr int kPickedPackages = 5;
    static constexpr int kPickedStripes = 5;
    static constexpr int kPickedColourBombs = 1;

    RaiseBoostType type = RaiseBoostType::None;
    // The label showing the count.
    Ref<TextLabel> raiseBoostCount;
    // The pre-level booster is picked (its check mark shows).
    bool scan = false;
    // How far the armed in-level button stands out of the row, in HUD units, and how much it grows.
    float raisedBy = 0.22f;
    float raisedScale = 1.18f;

    void InitializeBoost();
    void Scan();
    void UnScan();
    void SealRaiseBoost();
    void UnSealRaiseBoost();
    bool boostLocked() const;
    // The count as last shown (the label's text as a number; the stored count without a label).
    int RaiseBoostCounter() const;
    void ShowPlus_GBIC(bool show);
    void ShowOpenBoostStore(RaiseBoostType boosType);
    // Disarms the level's booster without using it, and unlocks every in-level button.
    void UnCheckBoost();
    // The button's click.
    void RaiseBoostActivate();
    // Opens the booster help from the level card.
    void ShowBoostInformation();

    // Stands the button out of its row while its booster is armed, or puts it back.
    void SetRaised(bool raised);
    bool Raised() const { return raisedNow; }

    // The in-level buttons of `director` follow its armed booster: the armed one raised, the others
    // locked; all back to normal when none is armed.
    static void FollowArmedBooster(Level_Director& director, bool sealed, RaiseBoostType active);

    void ApplySettings(const Settings& settings) override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    void ShowChild(std::string_view path, bool shown);
    // Whether ShowChild(path, shown) would find the child it keeps for `path` without a search and
    // find it already showing (or hiding) as asked.
    bool KeptAndShowing(std::string_view path, bool shown) const;
    bool IsInLevelButtonOf(const Level_Director& director) const;
    // The children ShowChild found, by the path constant it was given: every frame shows or hides
    // the same few, and a search by path costs more than the rest of the frame's work.
    struct FoundChild {
        const char* path = nullptr;
        Ref<SceneObject> child;
        std::uint64_t parentsAt = 0; // the world's parent changes when it was last known below
    };
    std::array<FoundChild, 4> foundChildren;
    // The count as last read from the store, with the store's stamp and the kind it was read for.
    int storedCount = 0;
    std::array<char, 12> countDigits{'0'}; // storedCount written out, for the label
    std::size_t countLength = 1;
    std::uint64_t countStamp = 0;
    RaiseBoostType countType = RaiseBoostType::None;
    bool labelWritten = false;
    // The badges as the last frame left them: both kept and showing the count's sign `badgesOwned`,
    // at the world's tree changes `badgesSettledAt`.
    bool badgesSettled = false;
    bool badgesOwned = false;
    std::uint64_t badgesSettledAt = 0;
    bool raisedNow = false;
};

} // namespace qf
