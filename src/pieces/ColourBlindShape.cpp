/*
 * Shows a colour's shape on a piece while the colour-blind setting is on. Each late frame works
 * out the wanted shape from the piece and the setting, builds the mark the first time one is
 * needed, and changes its picture or visibility only when the wanted shape differs from the shown
 * one.
 */
#include "pieces/ColourBlindShape.h"

#include "media/ComfortOptions.h"
#include "pieces/PieceBoard.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/ComponentType.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace qf {

namespace {

struct ShapeArt {
    SharedList<std::string> shapes;
    std::shared_ptr<const ColourBlindShape::ShapeSource> source;
};

} // namespace

void ColourBlindShape::ApplySettings(const Settings& settings) {
    auto art = settings.Shared<ShapeArt>([&] {
        // Starts from the component's present values, so whatever the settings leave out is kept.
        ShapeArt read{shapes, source};
        std::vector<std::string> list;
        if (settings.Read("shapes", list)) {
            read.shapes = SharedList<std::string>(std::move(list));
        }
        ShapeSource given;
        if (settings.Read("shapeTemplate", given.shapeTemplate)) {
            // The parent is read only together with a template; without one the earlier source
            // stays whole.
            settings.Read("shapeParent", given.shapeParent);
            read.source = std::make_shared<const ShapeSource>(std::move(given));
        }
        return read;
    });
    shapes = art->shapes;
    source = art->source;
}

void ColourBlindShape::OnCreated() {
    piece = Object().GetComponent<VegetablesCandyItems>();
}

SceneObject* ColourBlindShape::BuildShape() {
    if (shapeTried || !source) {
        return nullptr;
    }
    // Set before the steps that can fail, so a missing parent or template is not tried again every
    // frame.
    shapeTried = true;
    SceneObject* parent = source->shapeParent.empty() ? &Object() : Object().Find(source->shapeParent);
    if (parent == nullptr) {
        return nullptr;
    }
    SceneObject* mark = GetWorld().Instantiate(source->shapeTemplate, parent);
    if (mark == nullptr) {
        return nullptr;
    }
    // Hidden until OnLateFrame has given it a picture.
    mark->SetActive(false);
    shape = mark;
    picture = mark->GetComponent<Sprite>();
    return mark;
}

void ColourBlindShape::OnFirstFrame() {
    // A board played without its pictures (the simulator's) never shows a shape: its late calls,
    // one per piece every frame, would have nothing to do.
    const PieceBoard* director = PieceBoard::currentBoard.Get();
    if (director != nullptr && !director->presentationRoutines) {
        SetLateCalls(false);
    }
}

// Returns an index into shapes, or -1 for no shape: with 6 shapes, COLOR 5 gives 5 and COLOR 6
// gives -1. The store is read last, only for pieces that could show one.
int ColourBlindShape::Wanted(const VegetablesCandyItems& owner) const {
    if (owner.atAMomentType == VegetablesItem::BOMB || owner.atAMomentType == VegetablesItem::INGREDIENT ||
        !owner.colourChosen || owner.COLOR < 0 || static_cast<std::size_t>(owner.COLOR) >= shapes.size()) {
        return -1;
    }
    return ComfortOptions::ColourBlindShapes(Prefs()) ? owner.COLOR : -1;
}

void ColourBlindShape::OnLateFrame() {
    const VegetablesCandyItems* owner = piece.Get();
    if (owner == nullptr) {
        return;
    }
    const int wanted = Wanted(*owner);
    SceneObject* mark = shape.Get();
    // A piece that never wants a shape never builds one. Once built, the mark passes this test
    // even at -1, so that it can be hidden below.
    if (mark == nullptr && (wanted < 0 || (mark = BuildShape()) == nullptr)) {
        return;
    }
    // Done before the unchanged check, as the sorting order can change while the shape stays the
    // same.
    if (wanted >= 0) {
        // Drawn with the piece: a piece the hand tutorial lifts above its dim takes its shape along.
        const Sprite* body = mark->Parent() != nullptr ? mark->Parent()->GetComponent<Sprite>() : nullptr;
        Sprite* sprite = picture.Get();
        if (body != nullptr && sprite != nullptr && sprite->sortingOrder != body->sortingOrder) {
            sprite->sortingOrder = body->sortingOrder;
        }
    }
    if (wanted == shown) {
        return;
    }
    shown = wanted;
    // The picture is replaced before the mark is activated, so the previous shape does not appear.
    if (wanted >= 0) {
        if (Sprite* sprite = picture.Get()) {
            sprite->picture = shapes[static_cast<std::size_t>(wanted)];
        }
    }
    mark->SetActive(wanted >= 0);
}

void RegisterColourBlindShape() {
    ComponentTypes::Register<ColourBlindShape>("ColourBlindShape");
}

} // namespace qf
