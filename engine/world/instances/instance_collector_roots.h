#pragma once

namespace vornak {

/// Makes the current room's instances roots of the garbage collector: each collection gathers
/// the active ones in list order, then the deactivated ones, then the layer-script instance.
/// Called once at start-up; a second call adds nothing.
void Instance_RegisterCollectorRoots();

} // namespace vornak
