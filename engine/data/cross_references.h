#pragma once

#include "engine/data/data_error.h"

namespace vornak {

struct GameData;

/// Differs from the script: a dangling index fails the load rather than being used as given.
/// Checks, once every chunk is read, that each index by which a record names another record
/// names one that exists (an empty slot of an offset list does not): the room order; objects'
/// sprites, masks, parents and collision events; rooms' backgrounds, views, instances and
/// tiles; layers' sprites, tile sets, asset tiles and sprites, and instance ids (which must be
/// the room's own). Negative indices mean "none" and pass, as do parents above
/// object_layout::kMaxParentIndex; room-order entries and instance ids have no "none". Code
/// ids are checked as their chunks are read. The first dangling index fails the load with
/// "<record> names <kind> <index>, which does not exist". Linear in the records, but for one
/// sort of each layered room's instance ids.
LoadStatus GameData_CheckCrossReferences(const GameData& data);

} // namespace vornak
