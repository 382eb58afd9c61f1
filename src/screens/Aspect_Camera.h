#pragma once
// Fits the camera to the screen: on the map, the map spans 8 world units across; in a level, the
// board's pieces fit with room for the panels above and below, never closer than a size of 4.
// Lives on the player state's object (the player state adds it when missing) and refits whenever the
// map is shown or a level has been prepared.

#include "platform/Behaviour.h"
#include "platform/Event.h"

namespace qf {

class Aspect_Camera : public Behaviour {
public:
    // The pieces' area of the last fit: left x, top y, width, height; and the larger side.
    float fieldRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float fieldHeight = 0.0f;
    float fielgWidth = 0.0f;
    float fraq = 0.0f;

    void UpdateAspect();
    Routine Wait();

    // The camera sizes of the two fits, for a screen of `width` × `height` pixels.
    static float MapSize(int width, int height);
    static float BoardSize(float piecesWidth, float piecesHeight, int width, int height);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    EventSubscription<> onMap;
    EventSubscription<> onLevel;
};

} // namespace qf
