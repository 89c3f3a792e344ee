#pragma once

/// The skeleton_* and draw_skeleton* built-ins, in their registration order: those of the
/// calling instance's skeleton, then those of skeleton sprites.
namespace vornak {

void Skeleton_RegisterFunctions();

} // namespace vornak
