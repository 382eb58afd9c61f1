/*
 * Turns the world's draw list into boxes measured in window pixels and compares them to report
 * layout faults as lines of text. Collect runs once per check; what follows uses its list together
 * with the scene tree, and new lines are appended to the caller's findings. Position in that list
 * is also stacking order, so a later entry is drawn above an earlier one. WidenNumbers stands
 * apart: it rewrites the label texts in place, so it has to run before a check that is meant to
 * see the widened numbers.
 */
#include "layout/LayoutProbe.h"

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/SceneObject.h"
#include "platform/ScreenFit.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

namespace qf {

namespace {

// Less than a pixel apart is rounding, not a fault.
constexpr float kSlack = 1.0f;

// Edges in pixels with y growing downwards, so top is the smaller number. Outside and Overlap
// depend on that direction for the sign of their differences.
struct Box {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

// The axis-aligned bounds of a `width` × `height` box turned `degrees` about its centre.
Box Turned(float centreX, float centreY, float width, float height, float degrees) {
    float radians = degrees * 3.14159265f / 180.0f;
    // The absolute values keep both extents positive at every angle. A 100 by 20 box turned 90
    // degrees has c = 0 and s = 1, so the half width is 10 and the half height 50: a box 20 wide
    // and 100 high.
    float c = std::fabs(std::cos(radians));
    float s = std::fabs(std::sin(radians));
    float halfWidth = 0.5f * (width * c + height * s);
    float halfHeight = 0.5f * (width * s + height * c);
    return {centreX - halfWidth, centreY - halfHeight, centreX + halfWidth, centreY + halfHeight};
}

// One visible picture or text. `order` is the index in the draw list, where skipped items leave
// gaps, so it is not the index in the collected vector; both rise together, but they must not be
// mixed.
struct Shown {
    const SceneObject* object = nullptr;
    const TextLabel* label = nullptr; // set for text
    Box box;
    std::size_t order = 0; // place in the drawing order
};

// Climbs to the root and puts each parent's name in front, which gives root-first paths such as
// "CommonCanvas/PlayCard".
std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* at = object.Parent(); at != nullptr; at = at->Parent()) {
        path = at->Name() + "/" + path;
    }
    return path;
}

const SceneObject* RootOf(const SceneObject& object) {
    const SceneObject* at = &object;
    while (at->Parent() != nullptr) {
        at = at->Parent();
    }
    return at;
}

// What an object belongs to on screen: the popup under a root canvas, a screen-fitted frame inside
// a scrolling root (the map's counters stay put while the map moves under them), or else its root.
const SceneObject* GroupOf(const SceneObject& object) {
    // For CommonCanvas/PlayCard/Title the climb passes Title and stops at PlayCard, because
    // PlayCard's parent is a root with a Canvas. Callers compare the returned pointers, so two
    // objects share a group only when they end at the same object.
    const SceneObject* at = &object;
    while (at->Parent() != nullptr) {
        const SceneObject* parent = at->Parent();
        if (parent->Parent() == nullptr && parent->GetComponent<Canvas>() != nullptr) {
            return at;
        }
        // A ScreenFit on the root itself is passed over here; its objects end up grouped under the
        // root anyway.
        if (parent->Parent() != nullptr && parent->GetComponent<ScreenFit>() != nullptr) {
            return parent;
        }
        at = parent;
    }
    return at;
}

bool UnderScreenFit(const SceneObject& object) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at->GetComponent<ScreenFit>() != nullptr) {
            return true;
        }
    }
    return false;
}

// An object also holds itself, so a picture on the text's own object counts as holding the text.
bool Holds(const SceneObject& outer, const SceneObject& inner) {
    for (const SceneObject* at = &inner; at != nullptr; at = at->Parent()) {
        if (at == &outer) {
            return true;
        }
    }
    return false;
}

// Popups, the level's counters and whatever is screen-fitted are meant for the screen; the map and
// the board scroll and fit.
bool MeantForScreen(const SceneObject& object) {
    const SceneObject* root = RootOf(object);
    return root->GetComponent<Canvas>() != nullptr || root->Name() == "Level" || UnderScreenFit(object);
}

std::string Px(float value) {
    std::ostringstream out;
    out << std::lround(value);
    return out.str();
}

std::string Describe(const Shown& shown) {
    if (shown.label != nullptr) {
        return "text \"" + shown.label->text + "\" (" + PathOf(*shown.object) + ")";
    }
    return "picture " + PathOf(*shown.object);
}

// The two sizes are written even when the result is false, and are negative when there is a gap.
// Spans 0..100 and 90..150 give 100 - 90 = 10. An overlap of one pixel or less in either direction
// does not count.
bool Overlap(const Box& a, const Box& b, float& width, float& height) {
    width = std::min(a.right, b.right) - std::max(a.left, b.left);
    height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > kSlack && height > kSlack;
}

// How far `inner` pokes out of `outer` on each side, as "left 12 px, top 3 px"; empty when inside.
std::string Outside(const Box& inner, const Box& outer) {
    std::string sides;
    // A positive `by` means the inner box sticks out on that side: an inner left of -12 against an
    // outer left of 0 gives 0 - (-12) = 12, reported as "left 12 px".
    auto side = [&](const char* name, float by) {
        if (by > kSlack) {
            sides += (sides.empty() ? "" : ", ") + std::string(name) + " " + Px(by) + " px";
        }
    };
    side("left", outer.left - inner.left);
    side("right", inner.right - outer.right);
    side("top", outer.top - inner.top);
    side("bottom", inner.bottom - outer.bottom);
    return sides;
}

// Each edge may fall short by up to kSlack, so a backdrop that rounding leaves half a pixel inside
// the window still covers it.
bool Covers(const Box& box, const Box& window) {
    return box.left <= window.left + kSlack && box.top <= window.top + kSlack &&
           box.right >= window.right - kSlack && box.bottom >= window.bottom - kSlack;
}

// Every picture and text the window draws now, in drawing order, with its box in window pixels.
std::vector<Shown> Collect(const World& world, TextMeasure& measure,
                           std::map<const SceneObject*, std::size_t>& pictureOf) {
    const Camera& camera = world.GetCamera();
    // World units per pixel, so dividing a world size by it gives pixels.
    float unit = camera.UnitsPerPixel();
    DrawList list;
    list.Build(world);
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < list.Items().size(); ++i) {
        const DrawItem& item = list.Items()[i];
        Vec2 centre = camera.WorldToScreen(item.position);
        if (item.sprite != nullptr) {
            const Sprite& sprite = *item.sprite;
            float width = std::fabs(item.size.x) / unit;
            float height = std::fabs(item.size.y) / unit;
            // These draw nothing a player could see, so they must neither serve as a widget nor
            // cross a text. A partly filled picture is kept with its full box; fillAmount does not
            // shrink it.
            if (sprite.color.a <= 0.0f || sprite.picture.empty() || item.fillAmount <= 0.0f || width < 0.5f ||
                height < 0.5f) {
                continue;
            }
            Shown picture{&sprite.Object(), nullptr, Turned(centre.x, centre.y, width, height, item.rotation),
                          i};
            // The index is taken before the push, so it is that of the entry about to be added.
            // emplace keeps an existing key, so an object that draws several pictures is
            // represented by the first, lowest one.
            pictureOf.emplace(picture.object, shown.size());
            shown.push_back(picture);
            continue;
        }
        const TextLabel& label = *item.label;
        if (label.color.a <= 0.0f || label.text.empty()) {
            continue;
        }
        float pixels = TextMeasure::WantedPixels(label.fontSize, item.fontScale, unit);
        TextMeasure::Box measured;
        // The outline is part of the measurement only when it is visible. A text that cannot be
        // measured is left out of all the checks.
        if (!measure.Measure(label.text, pixels, label.outlineColor.a > 0.0f, measured)) {
            continue;
        }
        TextMeasure::Placed placed = TextMeasure::Place(measured, pixels, centre, label.align);
        // The grow margin lies on both sides of the text: 80 pixels wide with a grow of 2 gives
        // 84. The centre still comes from the size without it, so the box widens evenly.
        float width = placed.width + 2.0f * placed.grow;
        float height = placed.height + 2.0f * placed.grow;
        shown.push_back({&label.Object(), &label,
                         Turned(placed.left + placed.width * 0.5f, placed.top + placed.height * 0.5f, width,
                                height, item.rotation),
                         i});
    }

    return shown;
}

} // namespace

// Runs three passes over one collected list: texts against their widget and their group, then
// items against the window, then the open cards against each other.
void LayoutProbe::Check(const World& world, const std::string& state,
                        const std::vector<std::string>& cardsOpened, LayoutFindings& findings) {
    const Camera& camera = world.GetCamera();
    std::string head = state + " at " + std::to_string(camera.screenWidth) + "x" +
                       std::to_string(camera.screenHeight) + ": ";
    Box window{0.0f, 0.0f, static_cast<float>(camera.screenWidth), static_cast<float>(camera.screenHeight)};

    std::map<const SceneObject*, std::size_t> pictureOf; // an object's first picture in `shown`
    std::vector<Shown> shown = Collect(world, measure, pictureOf);

    for (std::size_t t = 0; t < shown.size(); ++t) {
        const Shown& text = shown[t];
        if (text.label == nullptr) {
            continue;
        }
        // Its widget: the nearest picture on the object or above it.
        const Shown* widget = nullptr;
        // The search starts at the text's own object, so a picture there wins over one on a
        // parent. The pointer into `shown` stays valid because the vector no longer changes after
        // Collect.
        for (const SceneObject* at = text.object; at != nullptr && widget == nullptr; at = at->Parent()) {
            if (auto found = pictureOf.find(at); found != pictureOf.end()) {
                widget = &shown[found->second];
            }
        }
        if (widget != nullptr) {
            std::string out = Outside(text.box, widget->box);
            if (!out.empty()) {
                findings.layout.push_back(head + Describe(text) + " leaves its widget " +
                                          PathOf(*widget->object) + " by " + out);
            }
        }
        const SceneObject* group = GroupOf(*text.object);
        // The limit is the widget's place, not the text's. With the widget at 4 and the text at 9,
        // a picture at 6 is reported although it is drawn below the text, because it comes between
        // the text and its widget.
        std::size_t above = widget != nullptr ? widget->order : text.order;
        for (std::size_t o = 0; o < shown.size(); ++o) {
            const Shown& other = shown[o];
            // Only items of the same group are compared, since one popup may lie over another or
            // over the map.
            if (o == t || GroupOf(*other.object) != group) {
                continue;
            }
            float width = 0.0f;
            float height = 0.0f;
            if (other.label != nullptr) {
                // `o > t` reports a pair of texts once instead of once from each side.
                if (o > t && Overlap(text.box, other.box, width, height)) {
                    findings.layout.push_back(head + Describe(text) + " overlaps " + Describe(other) +
                                              " by " + Px(width) + "x" + Px(height) + " px");
                }
            } else if (other.order > above && !Holds(*other.object, *text.object) &&
                       Overlap(text.box, other.box, width, height)) {
                findings.layout.push_back(head + Describe(text) + " is crossed by " + Describe(other) +
                                          " by " + Px(width) + "x" + Px(height) + " px");
            }
        }
    }

    for (const Shown& item : shown) {
        // A picture that covers the whole window is a backdrop and may run past the edges. A text
        // gets no such exception.
        if (!MeantForScreen(*item.object) || (item.label == nullptr && Covers(item.box, window))) {
            continue;
        }
        std::string out = Outside(item.box, window);
        if (!out.empty()) {
            findings.window.push_back(head + Describe(item) + " is outside the window by " + out);
        }
    }

    // Cards: each draws wholly above the cards opened before it, over a dim that covers the window
    // and takes the touches meant for what is behind.
    std::vector<const SceneObject*> cards;
    for (const std::string& path : cardsOpened) {
        const SceneObject* card = world.FindPath(path);
        if (card == nullptr || !card->ActiveInHierarchy()) {
            // A card that is not open is reported and left out of `cards`, so the others keep
            // their opening order and are not compared with it.
            findings.layout.push_back(head + "card " + path + " is not open");
            continue;
        }
        cards.push_back(card);
    }
    for (std::size_t c = 0; c < cards.size(); ++c) {
        // The size of the list stands for "nothing found", as no index can reach it.
        std::size_t first = shown.size();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // A card matches only if GroupOf can return it, as it does for an object directly
            // under a root canvas.
            if (GroupOf(*shown[i].object) == cards[c]) {
                first = std::min(first, i);
            }
        }
        if (first == shown.size()) {
            findings.layout.push_back(head + "card " + PathOf(*cards[c]) + " draws nothing");
            continue;
        }
        const Shown& bottom = shown[first];
        const auto* area = bottom.object->GetComponent<TouchArea>();
        // The lowest item of the card has to be the dim. The null test on `area` comes before its
        // use, and the loop below keeps that protection by testing `dims` first.
        bool dims = bottom.label == nullptr && Covers(bottom.box, window) && area != nullptr && area->widget;
        // The centres of the first and last pixel, for 720x1280 the points (0.5, 0.5) and (719.5,
        // 1279.5), show that the touch area spans the window. They are converted because Contains
        // is given world positions.
        for (Vec2 corner : {Vec2{0.5f, 0.5f}, Vec2{window.right - 0.5f, window.bottom - 0.5f}}) {
            dims = dims && area->Contains(camera.ScreenToWorld(corner));
        }
        if (!dims) {
            findings.layout.push_back(head + "card " + PathOf(*cards[c]) +
                                      " does not dim what is behind it (it draws first " + Describe(bottom) +
                                      ")");
        }
        for (std::size_t b = 0; b < c; ++b) {
            std::size_t mixed = 0;
            std::string example;
            // Counting starts at the newer card's lowest item, so whatever it finds of an older
            // card is drawn above that item. With `first` at 10 and older items at 8, 11 and 12,
            // `mixed` becomes 2 and the example is item 12.
            for (std::size_t i = first; i < shown.size(); ++i) {
                if (GroupOf(*shown[i].object) == cards[b]) {
                    ++mixed;
                    example = Describe(shown[i]);
                }
            }
            if (mixed > 0) {
                findings.layout.push_back(head + "card " + PathOf(*cards[c]) + " opened over " +
                                          PathOf(*cards[b]) + " draws under " + std::to_string(mixed) +
                                          " of its items (" + example + ")");
            }
        }
    }
}

void LayoutProbe::CheckScrolled(const World& world, const std::string& state, const std::string& root,
                                bool top, bool bottom, LayoutFindings& findings) {
    const Camera& camera = world.GetCamera();
    std::string head = state + " at " + std::to_string(camera.screenWidth) + "x" +
                       std::to_string(camera.screenHeight) + ": ";
    Box window{0.0f, 0.0f, static_cast<float>(camera.screenWidth), static_cast<float>(camera.screenHeight)};
    std::map<const SceneObject*, std::size_t> pictureOf;
    // The map is filled only because Collect needs somewhere to put it; no widgets are looked up
    // here.
    for (const Shown& item : Collect(world, measure, pictureOf)) {
        if (RootOf(*item.object)->Name() != root || UnderScreenFit(*item.object)) {
            continue;
        }
        // Left and right stay at the window's edges. An open side moves a billion pixels away, so
        // its difference in Outside is far below zero and is not reported.
        Box held = window;
        // The sides the content scrolls past are not held.
        held.top = top ? window.top : -1e9f;
        held.bottom = bottom ? window.bottom : 1e9f;
        std::string out = Outside(item.box, held);
        if (!out.empty()) {
            findings.window.push_back(head + Describe(item) + " is cut by the window by " + out);
        }
    }
}

void LayoutProbe::WidenNumbers(World& world) {
    for (TextLabel* label : world.FindComponents<TextLabel>()) {
        if (!label->Object().ActiveInHierarchy()) {
            continue;
        }
        std::string& text = label->text;
        std::size_t start = text.find_first_of("0123456789");
        if (start == std::string::npos) {
            continue;
        }
        // `end` is npos when the digits run to the end of the text. "12 coins" gives start 0 and
        // end 2.
        std::size_t end = text.find_first_not_of("0123456789", start);
        if (end != std::string::npos && text.find_first_of("0123456789", end) != std::string::npos) {
            continue; // two numbers ("1:30"): a format of its own, left as it is
        }
        const std::string& name = label->Object().Name();
        auto named = [&](const char* part) { return name.find(part) != std::string::npos; };
        // The first match decides, and the case of the letters counts. "$12" on a label named
        // "PriceText" becomes "$9999", and "Level 7" on a label with none of these names becomes
        // "Level 999".
        std::size_t digits = named("Price")                     ? 4
                             : named("Score")                   ? 9
                             : named("Lives") || named("Lifes") ? 1
                                                                : 3;
        text.replace(start, end == std::string::npos ? std::string::npos : end - start,
                     std::string(digits, '9'));
    }
}

} // namespace qf
