/*
 * Breaks the layers that lie on a cell and lets spreading blocks grow. A hit on a cell without a
 * breakable block is first passed to neighbours that have one, then the cell loses its own top
 * layer with a score popup and delayed destruction. GrowProsperous lays at most one new block per
 * call. InstallBlockers puts both into the controller's hooks.
 */
#include "level/Blockers.h"

#include "level/Level_Director.h"
#include "media/AuralSound.h"
#include "platform/Animator.h"
#include "platform/Body2D.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace qf {
namespace {

constexpr const char* kBrickRotate = "BrickRotate";
constexpr const char* kBrickRotateClip = "anims/BrickRotate";
constexpr int kFlyingOrder = 4;
constexpr float kLayerLifetime = 1.5f;

// Draws points from the square and rejects those outside the circle: (0.9, 0.9) gives 1.62 and is
// drawn again. About 79 percent are kept, so few rounds are usually needed.
Vec2 InsideUnitCircle(Random& random) {
    for (;;) {
        Vec2 point{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (point.x * point.x + point.y * point.y <= 1.0f) {
            return point;
        }
    }
}

// A broken wire or block spins away from the board under gravity.
void FlyOff(SceneObject& layer) {
    World& world = layer.GetWorld();
    AuralSound::PlayOn(&AuralSound::chunkBreakDown);
    auto* animator = layer.GetComponent<Animator>();
    if (animator == nullptr) {
        animator = layer.AddComponent<Animator>();
    }
    // The clip is added only once per animator; if it cannot be loaded, the layer flies off
    // without spinning.
    if (!animator->HasState(kBrickRotate)) {
        if (auto clip = world.GetResources().LoadAnimationClip(kBrickRotateClip)) {
            animator->AddClip(std::move(clip));
        }
    }
    if (animator->HasState(kBrickRotate)) {
        animator->Play(kBrickRotate);
    }
    if (auto* picture = layer.GetComponent<Graphic>()) {
        picture->sortingOrder = kFlyingOrder;
    }
    auto* body = layer.GetComponent<Body2D>();
    if (body == nullptr) {
        body = layer.AddComponent<Body2D>();
    }
    Random& random = world.Rng();
    // The circle's x lies between -1 and 1, so it picks the side and scales the push: -0.5 with
    // 120 gives -60.
    float sideways = InsideUnitCircle(random).x * static_cast<float>(random.Range(30, 200));
    float upwards = static_cast<float>(random.Range(100, 150));
    body->AddRelativeForce({sideways, upwards});
}

} // namespace

void Drums::BreakDownChunk() {
    // An unbreakable block returns before the loop below, so it neither loses a layer nor passes
    // the hit on.
    if (typeOrder == DrumTypeOrder::UNBREAKABLECHUNK) {
        return;
    }
    if (!IsHaveBreakableChunk()) {
        // Blocks take the hit of a neighbouring clear but do not pass it on.
        for (Drums* nearest : GetAllNearests()) {
            if (nearest->IsHaveBreakableChunk()) {
                nearest->BreakDownChunk();
            }
        }
    }
    if (chunk.empty()) {
        return;
    }
    Level_Director* board = director.Get();
    // The last entry is the top layer. Its object may come back null, hence the tests below; the
    // entry is removed either way.
    SceneObject* layer = chunk.back().Get();
    Vec3 place = Object().WorldPosition();
    auto popup = [&](int score) {
        if (board != nullptr && board->hooks.resultPopup) {
            board->hooks.resultPopup(score, place, 0);
        }
    };
    switch (typeOrder) {
    case DrumTypeOrder::CHUNK:
        if (board != nullptr) {
            if (layer != nullptr) {
                board->ScanReceivedAim(*layer);
            }
            popup(board->chunkResult);
            board->AimChunks(board->AimChunks() - 1);
        }
        if (layer != nullptr) {
            layer->SetActive(false);
        }
        break;
    case DrumTypeOrder::WIRECHUNK:
        popup(board != nullptr ? board->wireChunkResult : 0);
        break;
    case DrumTypeOrder::STIFFCHUNK:
        popup(board != nullptr ? board->stiffBlockResult : 0);
        break;
    case DrumTypeOrder::PROSPEROUSCHUNK:
        popup(board != nullptr ? board->prosperousChunkResult : 0);
        if (board != nullptr) {
            board->prosperousChunkBreakable = true;
        }
        break;
    default:
        break;
    }
    if (layer != nullptr) {
        if (typeOrder != DrumTypeOrder::CHUNK) {
            FlyOff(*layer);
        }
        // The delay gives a flying layer 1.5 seconds to be seen; a CHUNK layer is already hidden
        // by now.
        GetWorld().Destroy(layer, kLayerLifetime);
    }
    // Whatever lies under the removed layer counts as CHUNK. With a wire over one more layer, the
    // first hit leaves one entry and CHUNK; the second empties the list and the cell becomes
    // CLEAR.
    if (chunk.size() > 1) {
        typeOrder = DrumTypeOrder::CHUNK;
    }
    chunk.pop_back();
    if (chunk.empty()) {
        typeOrder = DrumTypeOrder::CLEAR;
    }
}

void Level_Director::GrowProsperous() {
    if (!prosperousLaid) {
        return;
    }
    for (int col = 0; col < mostColumns; ++col) {
        for (int row = mostRows - 1; row >= 0; --row) {
            Drums* spreading = DrumOnGrid(col, row);
            if (spreading == nullptr || spreading->typeOrder != DrumTypeOrder::PROSPEROUSCHUNK) {
                continue;
            }
            for (Drums* nearest : spreading->GetAllNearests()) {
                const VegetablesCandyItems* piece = nearest->Piece();
                if (nearest->typeOrder == DrumTypeOrder::CLEAR && piece != nullptr &&
                    piece->atAMomentType == VegetablesItem::NONE) {
                    ProduceChunks(nearest->column, nearest->row, nearest->Object(),
                                  DrumTypeOrder::PROSPEROUSCHUNK);
                    // Going on would let the scan meet the block just laid and spread from that
                    // one too.
                    return;
                }
            }
        }
    }
}

// A PieceCell handed to breakDownChunk must really be a Drums, since the cast is not checked.
void InstallBlockers(Level_Director& director) {
    // The hooks belong to the controller, so they never outlive it.
    director.hooks.breakDownChunk = [](PieceCell& cell) { static_cast<Drums&>(cell).BreakDownChunk(); };
    director.hooks.growProsperous = [&director] { director.GrowProsperous(); };
}

} // namespace qf
