#pragma once
// Decides how much of a frame can come from a picture kept from earlier frames: the leading items
// of the draw list (backdrop, cells, board outline) that look exactly as they did. The renderer
// keeps those drawn in a texture and draws only the rest each frame. Needs no renderer, so the rules
// are checked on their own.

#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Widgets.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qf {

class StillPrefix {
public:
    struct Plan {
        std::size_t kept = 0; // the first `kept` items come from the kept picture
        bool rebuild = false; // the kept picture must be drawn again (with those items) first
    };

    // A longer still run is drawn into the kept picture only when it adds this many items, so a
    // board whose pieces settle one by one does not redraw the picture every frame.
    static constexpr std::size_t kGrowBy = 8;

    // Entry i is a hash of the view and of items 0..i, everything that shapes their pixels.
    static void Hash(const DrawList& list, const Camera& camera, std::vector<std::uint64_t>& out) {
        out.clear();
        std::uint64_t value = 0xcbf29ce484222325ull;
        auto bytes = [&value](const void* data, std::size_t size) {
            const auto* p = static_cast<const unsigned char*>(data);
            for (std::size_t i = 0; i < size; ++i) {
                value = (value ^ p[i]) * 0x100000001b3ull;
            }
        };
        auto number = [&bytes](const auto& v) { bytes(&v, sizeof v); };
        auto text = [&](const std::string& s) {
            number(s.size());
            bytes(s.data(), s.size());
        };
        auto colour = [&](const Color& c) {
            number(c.r);
            number(c.g);
            number(c.b);
            number(c.a);
        };
        number(camera.position.x);
        number(camera.position.y);
        number(camera.orthographicSize);
        number(camera.screenWidth);
        number(camera.screenHeight);
        for (const DrawItem& item : list.Items()) {
            number(item.position.x);
            number(item.position.y);
            number(item.size.x);
            number(item.size.y);
            number(item.rotation);
            number(item.fillAmount);
            number(item.fontScale);
            number(item.clipped);
            if (item.clipped) {
                number(item.clipMin.x);
                number(item.clipMin.y);
                number(item.clipMax.x);
                number(item.clipMax.y);
            }
            if (item.sprite != nullptr) {
                text(item.sprite->picture);
                colour(item.sprite->color);
                number(item.sprite->flipX);
            } else if (item.label != nullptr) {
                text(item.label->text);
                colour(item.label->color);
                colour(item.label->outlineColor);
                number(item.label->fontSize);
                number(item.label->align);
            }
            out.push_back(value);
        }
    }

    // The plan for a frame with these hashes (from Hash). Assumes the plan is carried out.
    Plan Next(const std::vector<std::uint64_t>& hashes) {
        std::size_t still = 0;
        std::size_t common = std::min(previous.size(), hashes.size());
        while (still < common && previous[still] == hashes[still]) {
            ++still;
        }
        previous = hashes;
        bool valid = kept > 0 && kept <= hashes.size() && hashes[kept - 1] == keptHash;
        if (valid && still < kept + kGrowBy) {
            return {kept, false};
        }
        // Items unchanged since the last frame are likely to stay so; ones that just changed are not.
        if (still == 0) {
            Forget();
            return {};
        }
        kept = still;
        keptHash = hashes[kept - 1];
        return {kept, true};
    }

    // Drops the kept picture (its texture was lost, or could not be drawn).
    void Forget() {
        kept = 0;
        keptHash = 0;
    }

private:
    std::vector<std::uint64_t> previous;
    std::size_t kept = 0;
    std::uint64_t keptHash = 0;
};

} // namespace qf
