/*
 * Holds the profiling switch, off at start, and the two section entries that BuiltinSection calls
 * while it is on.
 */
#include "engine/core/profile_switch.h"

namespace vornak {

namespace detail {
bool g_profilingActive = false;
BuiltinSectionOpen g_builtinSectionOpen = nullptr;
SectionCloseTo g_sectionCloseTo = nullptr;
} // namespace detail

void Profiler_SetBuiltinSections(BuiltinSectionOpen open, SectionCloseTo closeTo) {
    detail::g_builtinSectionOpen = open;
    detail::g_sectionCloseTo = closeTo;
}

} // namespace vornak
