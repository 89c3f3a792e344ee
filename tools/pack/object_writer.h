#pragma once

#include "engine/data/object_chunk.h"
#include "tools/pack/chunk_builder.h"

#include <optional>
#include <span>

namespace vornak::pack {

/// OBJT for data version `dataVersion`: the mirror of ReadObjects. Throws PackError for
/// settings the version's layout cannot hold (physics below version 6; friction, awake and
/// kinematic other than their defaults below version 9; a sprite marker on an index that
/// uses bits 28-31).
ChunkBuilder WriteObjects(std::span<const std::optional<ObjectRecord>> objects, uint8_t dataVersion);

} // namespace vornak::pack
