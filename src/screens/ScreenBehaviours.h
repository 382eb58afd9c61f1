#pragma once
// Registers the screen flow's component types and their operations with the names scene data uses.

namespace qf {

void RegisterScreenBehaviours();

} // namespace qf
