#pragma once

#include "engine/data/timeline_chunk.h"
#include "tools/pack/chunk_builder.h"

#include <optional>
#include <span>

namespace vornak::pack {

/// TMLN: the mirror of ReadTimelines; each moment's action list follows its timeline.
ChunkBuilder WriteTimelines(std::span<const std::optional<TimelineRecord>> timelines);

} // namespace vornak::pack
