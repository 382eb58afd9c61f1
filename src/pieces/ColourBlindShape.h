#pragma once
// The colour-blind shapes: while the player has them on, a piece of a plain colour (plain, striped
// or package) carries the shape of its colour (`shapes`, one picture per colour) on its `shape`
// object, so that pieces of one colour can be told from another by form alone. Colour bombs and
// ingredients, which have no colour, carry none. The shape follows the setting, the piece's colour
// and its kind from one frame to the next. The shape object is built from `shapeTemplate` below the
// piece's `shapeParent` the first time the piece has a shape to show: most pieces never do, and
// every piece of the board is built and destroyed many times a level.

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/SharedList.h"

#include <memory>
#include <string>

namespace qf {

class SceneObject;
class Sprite;
class VegetablesCandyItems;

class ColourBlindShape : public Behaviour {
public:
    // The shape's template and its parent's path below the piece, shared by every piece of a description.
    struct ShapeSource {
        std::string shapeTemplate;
        std::string shapeParent;
    };
    SharedList<std::string> shapes;
    // Empty until the piece first shows a shape.
    Ref<SceneObject> shape;

    // The colour whose shape is shown, -1 for none.
    int ShownShape() const { return shown; }

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    int Wanted(const VegetablesCandyItems& piece) const;
    // Builds the shape object once; nullptr when it cannot be built.
    SceneObject* BuildShape();
    std::shared_ptr<const ShapeSource> source;
    bool shapeTried = false;
    Ref<VegetablesCandyItems> piece;
    Ref<Sprite> picture;
    int shown = -1;
};

void RegisterColourBlindShape();

} // namespace qf
