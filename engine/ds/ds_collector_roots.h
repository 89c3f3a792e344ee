#pragma once

namespace vornak {

/// Makes every data-structure container a root source of the garbage collector: each
/// collection gathers, under DsMutex, the objects held by every map, list, stack, queue, grid
/// and priority queue, in that order. Called once at start-up; a second call adds nothing.
void DS_RegisterCollectorRoots();

} // namespace vornak
