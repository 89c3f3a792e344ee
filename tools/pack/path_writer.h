#pragma once

#include "engine/data/path_chunk.h"
#include "tools/pack/chunk_builder.h"

#include <optional>
#include <span>

namespace vornak::pack {

/// PATH: the mirror of ReadPaths.
ChunkBuilder WritePaths(std::span<const std::optional<PathRecord>> paths);

} // namespace vornak::pack
