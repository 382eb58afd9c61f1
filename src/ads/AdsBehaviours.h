#pragma once
// Registers the advertising behaviours by their scene names.

namespace qf {

void RegisterAdsBehaviours();

} // namespace qf
