#pragma once

namespace vornak {

/// Makes the current room's active instances roots of the garbage collector: each collection
/// gathers them in list order. Called once at start-up; a second call adds nothing.
void Instance_RegisterCollectorRoots();

} // namespace vornak
