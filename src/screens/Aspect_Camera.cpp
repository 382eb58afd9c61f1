#include "screens/Aspect_Camera.h"

#include "level/Level_Director.h"
#include "map/IMapCamera.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

#include <algorithm>
#include <limits>

namespace qf {

float Aspect_Camera::MapSize(int width, int height) {
    return width > 0 ? 8.0f / static_cast<float>(width) * static_cast<float>(height) * 0.5f : 5.0f;
}

float Aspect_Camera::BoardSize(float piecesWidth, float piecesHeight, int width, int height) {
    float byWidth =
        width > 0 ? piecesWidth * static_cast<float>(height) / static_cast<float>(width) * 0.5f + 1.5f : 0.0f;
    float byHeight = (piecesHeight + 5.0f) * 0.5f + 2.0f;
    return std::max({byWidth, byHeight, 4.0f});
}

void Aspect_Camera::OnEnabled() {
    onMap = EventSubscription<>(Level_Director::OnMapSituation, [this] { UpdateAspect(); });
    onLevel = EventSubscription<>(Level_Director::OnInsertInGame, [this] { UpdateAspect(); });
    // The player state adds this fitting after the level controller has shown the map: fit the view
    // that is up now, or the first map would keep the controller's fixed size until a level is left.
    UpdateAspect();
}

void Aspect_Camera::OnDisabled() {
    onMap.Reset();
    onLevel.Reset();
}

void Aspect_Camera::UpdateAspect() {
    StopRoutine("Wait");
    StartRoutine(Wait(), "Wait");
}

Routine Aspect_Camera::Wait() {
    while (!Level_Director::thisScriptAccess) {
        co_await NextFrame();
    }
    Camera& camera = GetWorld().GetCamera();
    if (Level_Director::thisScriptAccess->gameSituation == GameSituationManager::plan) {
        camera.orthographicSize = MapSize(camera.screenWidth, camera.screenHeight);
        // The map camera met its box at the size before: it shows what it was centred on at this one.
        if (IMapCamera* mapCamera =
                IMapCamera::LiveCount() > 0 ? GetWorld().FindComponent<IMapCamera>() : nullptr) {
            mapCamera->Refit();
        }
        co_return;
    }
    while (GetWorld().FindAllWithTag(VegetablesCandyItems::kGroupTag).empty()) {
        co_await NextFrame();
    }
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    for (const SceneObject* piece : GetWorld().FindAllWithTag(VegetablesCandyItems::kGroupTag)) {
        Vec3 p = piece->WorldPosition();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    fieldHeight = maxY - minY;
    fielgWidth = maxX - minX;
    fieldRect[0] = minX;
    fieldRect[1] = maxY;
    fieldRect[2] = fielgWidth;
    fieldRect[3] = fieldHeight;
    fraq = std::max(fielgWidth, fieldHeight);
    camera.orthographicSize = BoardSize(fielgWidth, fieldHeight, camera.screenWidth, camera.screenHeight);
}

} // namespace qf
