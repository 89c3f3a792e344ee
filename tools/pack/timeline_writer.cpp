/*
 * Writes timelines as records that hold a table of moments, each moment pointing to an action list
 * appended after the record.
 */
#include "tools/pack/timeline_writer.h"

#include "engine/data/chunk_tags.h"
#include "tools/pack/record_writing.h"

namespace vornak::pack {

ChunkBuilder WriteTimelines(std::span<const std::optional<TimelineRecord>> timelines) {
    using namespace timeline_layout;
    ChunkBuilder c(chunk::kTmln);
    OffsetList(c, timelines, [&](const std::optional<TimelineRecord>& t) {
        if (!t) return false;
        // The whole moment table is reserved at once, so the action lists appended in the loop
        // cannot come between its rows.
        const size_t at = NewRecord(c, kMoments + kMomentSize * t->moments.size());
        c.StringAt(at + kName, t->name);
        c.U32At(at + kMomentCount, static_cast<uint32_t>(t->moments.size()));
        for (size_t i = 0; i < t->moments.size(); ++i) {
            const size_t moment = at + kMoments + kMomentSize * i;
            c.U32At(moment + kMomentStep, static_cast<uint32_t>(t->moments[i].step));
            // Each moment gets a list of its own, built from its single code id.
            const size_t actions = NewRecord(c, action_layout::kListSize);
            ActionList(c, actions, t->moments[i].codeId);
            c.OffsetAt(moment + kMomentActions, actions);
        }
        return true;
    });
    return c;
}

} // namespace vornak::pack
