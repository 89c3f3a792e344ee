#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vornak {

class ChunkReader;

/// One moment of a timeline: the step it runs at and the code id of its first action (-1
/// for none).
struct TimelineMoment {
    int32_t step = 0;
    int32_t codeId = -1;
    bool operator==(const TimelineMoment&) const = default;
};

/// One record of the timeline chunk ("TMLN").
struct TimelineRecord {
    std::string_view name;
    std::vector<TimelineMoment> moments;
    bool operator==(const TimelineRecord&) const = default;
};

/// The timeline chunk's layout, shared by reader and writer. Each moment's offset leads to an
/// action list (code_ids.h).
namespace timeline_layout {
inline constexpr uint32_t kName = 0;
inline constexpr uint32_t kMomentCount = 4;
inline constexpr uint32_t kMoments = 8;
inline constexpr uint32_t kMomentStep = 0;
inline constexpr uint32_t kMomentActions = 4;
inline constexpr uint32_t kMomentSize = 8;
} // namespace timeline_layout

/// Reads the timeline chunk; moment code ids must be -1 or below `codeCount`. Throws DataError.
std::vector<std::optional<TimelineRecord>> ReadTimelines(const ChunkReader& chunk, uint32_t codeCount);

} // namespace vornak
