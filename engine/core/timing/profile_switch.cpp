/*
 * Holds the profiling switch and the two section entries, which must be set before the switch
 * turns on.
 */
#include "engine/core/timing/profile_switch.h"

namespace vornak {

namespace detail {
bool g_profilingActive = false;
SectionOpen g_sectionOpen = nullptr;
SectionCloseTo g_sectionCloseTo = nullptr;
} // namespace detail

void Profiler_SetSectionEntries(SectionOpen open, SectionCloseTo closeTo) {
    detail::g_sectionOpen = open;
    detail::g_sectionCloseTo = closeTo;
}

} // namespace vornak
