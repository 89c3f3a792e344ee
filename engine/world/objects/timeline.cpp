/*
 * Answers which timed moments lie at, before or after a position, and keeps the process-wide table
 * of timelines that hold them. The searches are binary and need ascending steps: AddMoment inserts
 * in order, while Load takes the record's order as it stands. A loaded moment carries an event and
 * an added one a script index; GetMomentCode hands out both fields. Deleting a timeline empties
 * its slot without shifting the others, so an index held elsewhere keeps its meaning until the
 * table is reloaded or freed.
 */
#include "engine/world/objects/timeline.h"

#include <algorithm>

#include "engine/core/code/code_record.h"
#include "engine/data/timeline_chunk.h"
#include "engine/world/objects/event_map.h"

namespace vornak {
namespace {

// Two parallel vectors: slot i of one belongs to slot i of the other, so they must grow, shrink
// and clear together. A null timeline marks an empty slot.
struct TimeLineTable {
    std::vector<std::unique_ptr<CTimeLine>> timelines;
    std::vector<std::string> names;
};

TimeLineTable& TimeLines() {
    static TimeLineTable table;
    return table;
}

} // namespace

CTimeLine::CTimeLine() = default;
// Defined here because the header only forward-declares CEvent, and destroying the moments'
// unique_ptr<CEvent> needs the complete type.
CTimeLine::~CTimeLine() = default;

void CTimeLine::Load(const TimelineRecord& record, bool hasEventCode) {
    Clear();
    for (const TimelineMoment& moment : record.moments) {
        auto event = std::make_unique<CEvent>();
        event->owner = -1;
        // Without event code the event object is still made, so GetMomentCode answers a non-null
        // event for a loaded moment either way.
        if (hasEventCode) event->code = CCode_Get(CCode_Add(moment.codeId, 0));
        m_moments.push_back(Moment{moment.step, std::move(event), -1});
    }
}

void CTimeLine::AddMoment(std::int32_t step, std::int32_t script) {
    const auto at = std::lower_bound(m_moments.begin(), m_moments.end(), step,
                                     [](const Moment& m, std::int32_t s) { return m.step < s; });
    // With steps 10 and 30, adding 20 stops at 30 and goes in before it; adding 30 finds the step
    // taken and changes nothing.
    if (at != m_moments.end() && at->step == step) return;
    m_moments.insert(at, Moment{step, nullptr, script});
}

void CTimeLine::DeleteMoment(std::int32_t step) {
    const std::int32_t index = FindMoment(step);
    if (index >= 0) m_moments.erase(m_moments.begin() + index);
}

void CTimeLine::Clear() {
    m_moments.clear();
}

std::int32_t CTimeLine::FindMoment(std::int32_t step) const {
    const std::int32_t index = FirstAtOrAfter(step);
    return index < GetMomentCount() && m_moments[static_cast<std::size_t>(index)].step == step ? index : -1;
}

// With steps 10, 20 and 30, position 20 gives 1, 20.5 gives 2 and 31 gives 3, which is one past
// the last index.
std::int32_t CTimeLine::FirstAtOrAfter(double position) const {
    const auto at = std::lower_bound(m_moments.begin(), m_moments.end(), position,
                                     [](const Moment& m, double p) { return m.step < p; });
    return static_cast<std::int32_t>(at - m_moments.begin());
}

// With steps 10, 20 and 30, upper_bound for 20 stops at index 2, so the answer is 1; for 5 it
// stops at 0 and the answer is -1.
std::int32_t CTimeLine::LastAtOrBefore(double position) const {
    const auto after = std::upper_bound(m_moments.begin(), m_moments.end(), position,
                                        [](double p, const Moment& m) { return p < m.step; });
    return static_cast<std::int32_t>(after - m_moments.begin()) - 1;
}

TimelineMomentCode CTimeLine::GetMomentCode(std::int32_t index) const {
    if (index < 0 || index >= GetMomentCount()) return {};
    const Moment& moment = m_moments[static_cast<std::size_t>(index)];
    // The event pointer is borrowed and dies with its moment.
    return {moment.event.get(), moment.script};
}

std::int32_t CTimeLine::GetMoment(std::int32_t index) const {
    // A moment may itself be at step 0, so callers must check the index to tell the two apart.
    if (index < 0 || index >= GetMomentCount()) return 0;
    return m_moments[static_cast<std::size_t>(index)].step;
}

void TimeLine_InitTable() {
    TimeLine_FreeAll();
}

bool TimeLine_LoadAll(const std::vector<std::optional<TimelineRecord>>& records, bool hasEventCode) {
    TimeLineTable& table = TimeLines();
    TimeLine_FreeAll();
    table.timelines.resize(records.size());
    table.names.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i]) continue;
        table.timelines[i] = std::make_unique<CTimeLine>();
        table.timelines[i]->Load(*records[i], hasEventCode);
        table.names[i] = std::string(records[i]->name);
    }
    return true;
}

std::int32_t TimeLine_Add() {
    TimeLineTable& table = TimeLines();
    // Taken before the push, so it is the new slot's index. Slots emptied by TimeLine_Delete are
    // not reused.
    const std::int32_t index = TimeLine_Count();
    table.timelines.push_back(std::make_unique<CTimeLine>());
    table.names.push_back("__newtimeline" + std::to_string(index));
    return index;
}

bool TimeLine_Delete(std::int32_t index) {
    if (!TimeLine_Exists(index)) return false;
    TimeLines().timelines[static_cast<std::size_t>(index)].reset();
    TimeLines().names[static_cast<std::size_t>(index)].clear();
    return true;
}

CTimeLine* TimeLine_Get(std::int32_t index) {
    if (index < 0 || index >= TimeLine_Count()) return nullptr;
    return TimeLines().timelines[static_cast<std::size_t>(index)].get();
}

bool TimeLine_Exists(std::int32_t index) {
    return TimeLine_Get(index) != nullptr;
}

const char* TimeLine_GetName(std::int32_t index) {
    return TimeLine_Exists(index) ? TimeLines().names[static_cast<std::size_t>(index)].c_str()
                                  : "<undefined>";
}

std::int32_t TimeLine_FindByName(std::string_view name) {
    for (std::int32_t i = 0; i < TimeLine_Count(); ++i) {
        // Empty slots have empty names; the existence test keeps a search for an empty name from
        // matching them.
        if (TimeLine_Exists(i) && TimeLines().names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

// Counts empty slots too, which makes it the upper bound for valid indices.
std::int32_t TimeLine_Count() {
    return static_cast<std::int32_t>(TimeLines().timelines.size());
}

std::int32_t TimeLine_CountExisting() {
    const auto& timelines = TimeLines().timelines;
    return static_cast<std::int32_t>(
        std::count_if(timelines.begin(), timelines.end(), [](const auto& t) { return t != nullptr; }));
}

void TimeLine_FreeAll() {
    TimeLines().timelines.clear();
    TimeLines().names.clear();
}

} // namespace vornak
