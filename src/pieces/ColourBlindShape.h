#pragma once
// The colour-blind shapes: while the player has them on, a piece of a plain colour (plain, striped
// or package) carries the shape of its colour (`shapes`, one picture per colour) on its `shape`
// object, so that pieces of one colour can be told from another by form alone. Colour bombs and
// ingredients, which have no colour, carry none. The shape follows the setting, the piece's colour
// and its kind from one frame to the next.

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/SharedList.h"

#include <string>

namespace qf {

class SceneObject;
class Sprite;
class VegetablesCandyItems;

class ColourBlindShape : public Behaviour {
public:
    SharedList<std::string> shapes;
    Ref<SceneObject> shape;

    // The colour whose shape is shown, -1 for none.
    int ShownShape() const { return shown; }

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    int Wanted(const VegetablesCandyItems& piece) const;
    Ref<VegetablesCandyItems> piece;
    Ref<Sprite> picture;
    int shown = -1;
};

void RegisterColourBlindShape();

} // namespace qf
