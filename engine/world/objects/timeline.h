#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Timelines: lists of moments, each a step with code that runs when an instance running the
/// timeline passes that step; and the process-wide timeline table. Main thread only.
namespace vornak {

struct CEvent;
struct TimelineRecord;

/// What a moment runs: compiled moment code (owned by the timeline) or a script by index.
struct TimelineMomentCode {
    const CEvent* event = nullptr;
    std::int32_t script = -1;
};

class CTimeLine {
  public:
    CTimeLine();
    ~CTimeLine();
    CTimeLine(const CTimeLine&) = delete;
    CTimeLine& operator=(const CTimeLine&) = delete;

    /// Replaces the moments with the record's, in stored order. `hasEventCode`: moments get
    /// code records.
    void Load(const TimelineRecord& record, bool hasEventCode);
    /// Inserts a moment running the script, keeping steps ascending; a step that already has a
    /// moment keeps it unchanged.
    void AddMoment(std::int32_t step, std::int32_t script);
    /// Removes the moment at exactly this step; nothing when there is none.
    void DeleteMoment(std::int32_t step);
    void Clear();

    /// Index of the moment at exactly this step, -1 when none.
    std::int32_t FindMoment(std::int32_t step) const;
    /// Index of the first moment whose step >= position (the count when none).
    std::int32_t FirstAtOrAfter(double position) const;
    /// Index of the last moment whose step <= position (-1 when none).
    std::int32_t LastAtOrBefore(double position) const;
    std::int32_t GetMomentCount() const { return static_cast<std::int32_t>(m_moments.size()); }
    /// Nothing for an index out of range.
    TimelineMomentCode GetMomentCode(std::int32_t index) const;
    /// The step of moment `index`, 0 when out of range.
    std::int32_t GetMoment(std::int32_t index) const;

  private:
    struct Moment {
        std::int32_t step;
        std::unique_ptr<CEvent> event;
        std::int32_t script;
    };
    std::vector<Moment> m_moments;
};

/// Empties the table.
void TimeLine_InitTable();
/// One timeline per chunk entry, an empty slot for a missing one.
bool TimeLine_LoadAll(const std::vector<std::optional<TimelineRecord>>& records, bool hasEventCode);
/// Appends an empty timeline "__newtimeline<index>"; answers its index.
std::int32_t TimeLine_Add();
/// Empties slot `index`; every other index keeps its timeline. False when there is none.
bool TimeLine_Delete(std::int32_t index);
CTimeLine* TimeLine_Get(std::int32_t index);
bool TimeLine_Exists(std::int32_t index);
/// "<undefined>" when missing.
const char* TimeLine_GetName(std::int32_t index);
/// First existing timeline with exactly this name, -1 when none.
std::int32_t TimeLine_FindByName(std::string_view name);
std::int32_t TimeLine_Count();
std::int32_t TimeLine_CountExisting();
void TimeLine_FreeAll();

} // namespace vornak
