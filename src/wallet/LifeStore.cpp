/*
 * Takes the refill price from the settings and writes it as bare digits on the price label each
 * time the popup is enabled.
 */
#include "wallet/LifeStore.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"

#include <string>

namespace qf {

void LifeStore::ApplySettings(const Settings& settings) {
    settings.Read("CostIfRefill", CostIfRefill);
}

void LifeStore::OnEnabled() {
    SceneObject* priceObject = Object().Find(kPriceLabelPath);
    TextLabel* price = priceObject != nullptr ? priceObject->GetComponent<TextLabel>() : nullptr;
    // A missing object and an object without a TextLabel both end here, and the label stays
    // unwritten.
    if (price == nullptr) {
        Log::Write(std::string("The life store has no price label \"") + kPriceLabelPath + "\".");
        return;
    }
    price->text = std::to_string(CostIfRefill);
}

} // namespace qf
