/*
 * Polls the level controller every frame and frames the board while a booster waiting for a tap or
 * swap is armed. OnFrame works out which kind should show and calls Show only when that differs
 * from `shown`; Show switches the four edge children and the tip on or off. While something is
 * shown, FitToBoard places the edges again each frame, so they follow the board and the camera,
 * and the pulse sets their alpha.
 */
#include "screens/RaiseBoostAim.h"

#include "level/Level_Director.h"
#include "platform/Camera.h"
#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qf {

namespace {

constexpr std::array<const char*, 4> kEdges{"Top", "Bottom", "Left", "Right"};

// The kinds that wait for the player's tap or swap on the board.
bool WaitsForTheBoard(RaiseBoostType kind) {
    return kind == RaiseBoostType::Bomb || kind == RaiseBoostType::Random_Color ||
           kind == RaiseBoostType::Hand;
}

} // namespace

void RaiseBoostAim::ApplySettings(const Settings& settings) {
    settings.ReadComponent("tip", tip);
    settings.Read("bombTip", bombTip);
    settings.Read("colourTip", colourTip);
    settings.Read("handTip", handTip);
    settings.Read("edgeWidth", edgeWidth);
    settings.Read("pulsesPerSecond", pulsesPerSecond);
}

void RaiseBoostAim::OnCreated() {
    // `shown` already starts as None, so OnFrame would see no change and leave the edges and tip
    // as the scene has them; this call hides them from the start.
    Show(RaiseBoostType::None);
}

void RaiseBoostAim::OnFrame() {
    const Level_Director* director = Level_Director::thisScriptAccess.Get();
    // Stays None outside play, so leaving play hides the frame even if the booster is still armed.
    RaiseBoostType armed = RaiseBoostType::None;
    if (director != nullptr && director->gameSituation == GameSituationManager::play &&
        WaitsForTheBoard(director->ActivatedRaiseBooster())) {
        armed = director->ActivatedRaiseBooster();
    }
    if (armed != shown) {
        Show(armed);
    }
    if (shown == RaiseBoostType::None) {
        return;
    }
    FitToBoard();
    pulse += Time().realDeltaTime * pulsesPerSecond;
    // Keeps only the fraction, so the phase stays in 0 to 1: 1.03 becomes 0.03 and the cosine
    // carries on without a jump.
    pulse -= std::floor(pulse);
    // Alpha swings between 1.0 (phase 0) and 0.6 (phase 0.5); at 1.2 pulses per second one swing
    // takes about 0.83 s.
    float alpha = 0.8f + 0.2f * std::cos(pulse * 6.2831853f);
    for (const char* name : kEdges) {
        if (SceneObject* edge = Object().Find(name)) {
            if (auto* sprite = edge->GetComponent<Sprite>()) {
                sprite->color.a = alpha;
            }
        }
    }
}

void RaiseBoostAim::Show(RaiseBoostType kind) {
    shown = kind;
    // Each newly armed kind starts its pulse at full alpha.
    pulse = 0.0f;
    bool visible = kind != RaiseBoostType::None;
    for (const char* name : kEdges) {
        if (SceneObject* edge = Object().Find(name)) {
            edge->SetActive(visible);
        }
    }
    if (TextLabel* label = tip.Get()) {
        label->Object().SetActive(visible);
        label->text = kind == RaiseBoostType::Bomb           ? bombTip
                      : kind == RaiseBoostType::Random_Color ? colourTip
                      : kind == RaiseBoostType::Hand         ? handTip
                                                             : std::string();
    }
}

void RaiseBoostAim::FitToBoard() {
    const Level_Director* director = Level_Director::thisScriptAccess.Get();
    const SceneObject* board = director != nullptr ? director->playArea.Get() : nullptr;
    const RectMask* mask = board != nullptr ? board->GetComponent<RectMask>() : nullptr;
    // Without a level, a board or its mask there is nothing to fit to, and the edges keep their
    // last place.
    if (mask == nullptr) {
        return;
    }
    Vec2 low;
    Vec2 high;
    mask->WorldBox(low, high);
    float half = 0.5f * edgeWidth;
    // A board as wide (or tall) as the window keeps its frame on screen, over its outer cells.
    const Camera& camera = GetWorld().GetCamera();
    float seenHalfHeight = camera.orthographicSize;
    float seenHalfWidth = seenHalfHeight * camera.Aspect();
    // An edge is centred a quarter of its thickness outside the box and reaches half a thickness
    // further, 0.75 in all. With edgeWidth 0.32 that is 0.24, so a box limited by this inset puts
    // the edge's outer side exactly on the window's border. Changing the offsets below means
    // changing this factor too.
    float inset = 0.75f * edgeWidth;
    low.x = std::max(low.x, camera.position.x - seenHalfWidth + inset);
    high.x = std::min(high.x, camera.position.x + seenHalfWidth - inset);
    low.y = std::max(low.y, camera.position.y - seenHalfHeight + inset);
    high.y = std::min(high.y, camera.position.y + seenHalfHeight - inset);
    // One thickness longer than the box, half at each end, so neighbouring edges overlap at the
    // corners.
    float width = high.x - low.x + edgeWidth;
    float height = high.y - low.y + edgeWidth;
    float midX = 0.5f * (low.x + high.x);
    float midY = 0.5f * (low.y + high.y);
    float z = Object().WorldPosition().z;
    struct Place {
        const char* name;
        Vec3 at;
        float length;
    };
    for (const Place& place : {Place{"Top", {midX, high.y + half * 0.5f, z}, width},
                               Place{"Bottom", {midX, low.y - half * 0.5f, z}, width},
                               Place{"Left", {low.x - half * 0.5f, midY, z}, height},
                               Place{"Right", {high.x + half * 0.5f, midY, z}, height}}) {
        SceneObject* edge = Object().Find(place.name);
        Sprite* sprite = edge != nullptr ? edge->GetComponent<Sprite>() : nullptr;
        if (sprite == nullptr) {
            continue;
        }
        edge->SetWorldPosition(place.at);
        // The side edges are the same lengthwise sprite turned by 90 degrees, which is why `size`
        // below has the length first for all four.
        bool upright = place.name[0] == 'L' || place.name[0] == 'R';
        edge->localRotation = upright ? 90.0f : 0.0f;
        sprite->size = {place.length, edgeWidth};
    }
}

} // namespace qf
