#pragma once
// Registers the advertising behaviours by their scene names (screens/AdsLinks.h links the popups
// to them).

namespace qf {

void RegisterAdsBehaviours();

} // namespace qf
