#pragma once

namespace vornak {

class CInstance;

/// CInstance_ComputeBoundingBox: the box from the collision sprite (mask, else sprite), its
/// origin, the scales and the angle, rounded to nearest (halves to even) in f32; a point box
/// without a sprite. Sets or clears the precise flag, clears the out-of-date flag and, with
/// `updateIndex`, hands the old and new box to the collision index.
void CInstance_ComputeBoundingBox(CInstance* instance, bool updateIndex);

/// Whether the instance's box needs computing again: it is marked out of date, or (unless a
/// skeleton poses it) was computed from its mask sprite's shape as it was before a change.
bool CInstance_BoxOutOfDate(const CInstance& instance);

} // namespace vornak
