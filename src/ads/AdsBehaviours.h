#pragma once
// Registers the advertising behaviours by their scene names and fills the popups' links to them.

namespace qf {

void RegisterAdsBehaviours();
// The network flag and check for the title and popup buttons, and the complete card's interstitial.
void InstallAdsLinks();

} // namespace qf
