#pragma once

#include "engine/data/room_chunk.h"
#include "tools/pack/chunk_builder.h"

#include <optional>
#include <span>

namespace vornak::pack {

/// ROOM for data version `dataVersion`: the mirror of ReadRooms. Each room's lists and
/// layers follow its record. Throws PackError for rooms the layout cannot hold (more than 8
/// backgrounds or views, layers without a format level above 1, physics below data version
/// 6, layer data that does not match the layer's kind).
ChunkBuilder WriteRooms(std::span<const std::optional<RoomRecord>> rooms, uint8_t dataVersion);

} // namespace vornak::pack
