/*
 * Turns the timeline chunk's offset list into records, each a name and its moments in stored
 * order. A moment pairs its step with the code that ReadFirstActionCode takes from the moment's
 * action list, given `codeCount`.
 */
#include "engine/data/timeline_chunk.h"

#include "engine/data/chunk_reader.h"
#include "engine/data/code_ids.h"
#include "engine/data/record_reading.h"

namespace vornak {

std::vector<std::optional<TimelineRecord>> ReadTimelines(const ChunkReader& chunk, uint32_t codeCount) {
    using namespace timeline_layout;
    return ReadOffsetList<TimelineRecord>(chunk, chunk.Begin(), kMoments, "timeline", [&](uint32_t at) {
        TimelineRecord t;
        t.name = chunk.StringIn(at + kName, "timeline name");
        const uint32_t count = chunk.Count(at + kMomentCount, kMomentSize, "moment count");
        t.moments.resize(count);
        for (uint32_t i = 0; i < count; ++i) {
            // Moments lie inline, one after another, so the position follows from the index alone.
            const size_t moment = at + kMoments + static_cast<size_t>(kMomentSize) * i;
            const uint32_t actions =
                chunk.RecordOffset(moment + kMomentActions, action_layout::kListSize, "moment action list");
            // A moment without an action list is refused, not kept without code.
            if (actions == 0) chunk.Fail(moment + kMomentActions, "moment action list is missing (offset 0)");
            t.moments[i] = {static_cast<int32_t>(chunk.Word(moment + kMomentStep)),
                            ReadFirstActionCode(chunk, actions, codeCount)};
        }
        return t;
    });
}

} // namespace vornak
