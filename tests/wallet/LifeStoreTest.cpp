/*
 * Checks that activating the life shop popup writes its current price into the label, and that a
 * popup lacking that label logs the missing path.
 */
#include "wallet/LifeStore.h"

#include "WalletFixture.h"
#include "platform/Log.h"

namespace qf {
namespace {

TEST_F(WalletTest, LifeStoreWritesItsPriceWhenShown) {
    SceneObject* popup = world.Instantiate("templates/LifeStore");
    ASSERT_NE(popup, nullptr);
    TextLabel* price = popup->Find("Image/BuyLife/Price")->GetComponent<TextLabel>();
    price->text.clear();
    popup->SetActive(true);
    EXPECT_EQ(price->text, "12");

    popup->SetActive(false);
    popup->GetComponent<LifeStore>()->CostIfRefill = 30;
    popup->SetActive(true);
    EXPECT_EQ(price->text, "30");
}

TEST_F(WalletTest, LifeStoreWithoutAPriceLabelSaysSo) {
    SceneObject* popup = world.CreateObject("LifeStore");
    // Inactive before the component is added, so its activation happens while the log is captured.
    popup->SetActive(false);
    popup->AddComponent<LifeStore>();
    LogCapture log;
    popup->SetActive(true);
    EXPECT_TRUE(log.Contains("Image/BuyLife/Price"));
}

} // namespace
} // namespace qf
