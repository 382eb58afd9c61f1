#pragma once
// Fills the popups' links to the advertising behaviours: the network flag and check for the title
// and popup buttons, and the complete card's interstitial. The screens own the links, so the ads
// need not know the screens.

namespace qf {

void InstallAdsLinks();

} // namespace qf
