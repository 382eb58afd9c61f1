/*
 * Shows three packs of one booster kind and passes a chosen pack on to be bought. ApplySettings
 * fills a table indexed by the kind's enum value, and ShowPacks writes the current kind's row into
 * the popup's picture, message and button labels. BuyBoost_GBSC reads count and price back from
 * those labels, not from the table, so the text format written by ShowPacks and the parsing there
 * must change together.
 */
#include "screens/RaiseBoostStore.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "screens/AnimationDirector.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

namespace qf {

namespace {

TextLabel* LabelAt(SceneObject& popup, const std::string& path) {
    SceneObject* object = popup.Find(path);
    return object != nullptr ? object->GetComponent<TextLabel>() : nullptr;
}

// The whole text as a decimal integer, or nothing.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    // from_chars skips no spaces and stops at the first character that is not a digit, so "12 "
    // and "12a" both leave `end` short and give nothing.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::array<int, 3> ReadThree(const nlohmann::json& entry, const char* key) {
    std::array<int, 3> values{};
    auto list = entry.find(key);
    if (list != entry.end() && list->is_array()) {
        // Slots that are missing or not integers stay 0 and extra ones are ignored: [10, "a"]
        // gives 10, 0, 0.
        for (std::size_t i = 0; i < values.size() && i < list->size(); ++i) {
            if ((*list)[i].is_number_integer()) {
                values[i] = (*list)[i].get<int>();
            }
        }
    }
    return values;
}

} // namespace

void RaiseBoostStore::ApplySettings(const Settings& settings) {
    std::string kind;
    if (settings.Read("raiseBoostType", kind)) {
        raiseBoostType = RaiseBoostFromKey(kind);
    }
    settings.ReadComponent("iconImage", iconImage);
    settings.ReadComponent("messageText", messageText);
    auto list = settings.Data().find("raiseBoostItems");
    // Without a list in the settings the packs already held are kept.
    if (list == settings.Data().end() || !list->is_array()) {
        return;
    }
    // Each entry names its kind, so the list reads in any order; an entry without one takes its place.
    raiseBoostItems.assign(
        std::max<std::size_t>(list->size(), static_cast<std::size_t>(RaiseBoostType::None)),
        RaiseBoostItems{});
    // The table was just sized to cover every kind below None, even from a shorter list; kinds the
    // list leaves out keep a blank row, and of two entries for the same kind the later one wins.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        if (!entry.is_object()) {
            continue;
        }
        std::size_t at = i;
        if (auto kind = entry.find("type"); kind != entry.end() && kind->is_string()) {
            at = static_cast<std::size_t>(RaiseBoostFromKey(kind->get<std::string>()));
        }
        // A kind whose value lies past the table is skipped, not written out of bounds.
        if (at >= raiseBoostItems.size()) {
            continue;
        }
        RaiseBoostItems& items = raiseBoostItems[at];
        // A missing picture or message becomes empty, but one that is present must be a string,
        // since nlohmann's value() throws on another type.
        items.icon = entry.value("icon", std::string());
        items.boostMessage = entry.value("boostMessage", std::string());
        items.count = ReadThree(entry, "count");
        items.gemsRate = ReadThree(entry, "gemsRate");
    }
}

void RaiseBoostStore::PlanBoosts(RaiseBoostType boostType) {
    // Set before the popup is activated, because activation can run OnEnabled, which draws the
    // packs of the current kind. The ShowPacks call after it covers a popup that was already open.
    raiseBoostType = boostType;
    Object().SetActive(true);
    ShowPacks();
}

void RaiseBoostStore::OnEnabled() {
    // Opened some other way (the back key's reopening, a test), it still shows real packs.
    ShowPacks();
}

void RaiseBoostStore::ShowPacks() {
    auto index = static_cast<std::size_t>(raiseBoostType);
    // For a kind without a row the labels keep the text of the kind shown before.
    if (index >= raiseBoostItems.size()) {
        Log::Write(std::string("The booster store has no packs of ") + RaiseBoostKey(raiseBoostType));
        return;
    }
    const RaiseBoostItems& items = raiseBoostItems[index];
    if (Image* icon = iconImage.Get()) {
        icon->picture = items.icon;
    }
    if (TextLabel* message = messageText.Get()) {
        message->text = items.boostMessage;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        std::string button = "Image/BuyBoost";
        // The buttons are numbered from 1, so row entry 0 goes to "Image/BuyBoost1".
        button += std::to_string(i + 1);
        if (TextLabel* count = LabelAt(Object(), button + "/Count")) {
            // Written through a buffer: `"x" + std::to_string(...)` trips g++ 12's -O3 -Wrestrict
            // false alarm.
            char text[16] = {'x'};
            // Writes the digits straight after the 'x': a count of 5 gives "x5". The 16 characters
            // leave room for any int, and `written.ptr` marks the end, so no terminator is needed.
            auto written = std::to_chars(text + 1, text + sizeof text, items.count[i]);
            count->text.assign(text, written.ptr);
        }
        if (TextLabel* price = LabelAt(Object(), button + "/Price")) {
            price->text = std::to_string(items.gemsRate[i]);
        }
    }
}

void RaiseBoostStore::BuyBoost_GBSC(const std::string& buttonPath) {
    TextLabel* countLabel = LabelAt(Object(), buttonPath + "/Count");
    TextLabel* priceLabel = LabelAt(Object(), buttonPath + "/Price");
    if (countLabel == nullptr || priceLabel == nullptr) {
        Log::Write("The booster store has no pack at " + buttonPath);
        return;
    }
    std::string packText = countLabel->text;
    // Undoes the prefix ShowPacks writes: "x10" becomes "10", which then has to parse as a whole.
    std::erase(packText, 'x');
    std::optional<int> pack = WholeNumber(packText);
    std::optional<int> price = WholeNumber(priceLabel->text);
    if (!pack || !price) {
        Log::Write("The booster pack at " + buttonPath + " does not read as a count and a price");
        return;
    }
    // The purchase is carried out by the AnimationDirector on this same object; without one the
    // click has no effect. Its arguments are the kind, then the price, then the count, and
    // swapping the two ints would still compile.
    if (auto* menu = Object().GetComponent<AnimationDirector>()) {
        menu->PurchaseBoosts(raiseBoostType, *price, *pack);
    }
}

} // namespace qf
