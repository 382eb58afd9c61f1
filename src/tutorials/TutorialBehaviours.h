#pragma once
// Registers the tutorials' component types and their operations with the names scene data uses.

namespace qf {

void RegisterTutorialBehaviours();

} // namespace qf
