#pragma once

#include <cstdint>

/// The engine-wide switch that tells instrumented call sites whether to time their sections in
/// this frame, and the profiler's entry for the built-in call path, which sits below the
/// profiler. The profiler sets both. Main thread only.
namespace vornak {

/// Opens the section of built-in `index`; answers how many sections were open before it, for
/// the matching close.
using BuiltinSectionOpen = int32_t (*)(int32_t index);
/// Closes sections until `depth` are open (a built-in stopped by an error may leave its inner
/// sections open).
using SectionCloseTo = void (*)(int32_t depth);

namespace detail {
extern bool g_profilingActive;
extern BuiltinSectionOpen g_builtinSectionOpen;
extern SectionCloseTo g_sectionCloseTo;
} // namespace detail

inline bool Profiler_ActiveThisFrame() {
    return detail::g_profilingActive;
}

/// Installs the profiler's entries; profiling is never active before they are.
void Profiler_SetBuiltinSections(BuiltinSectionOpen open, SectionCloseTo closeTo);

/// Times a built-in call for the scope while profiling is active this frame; costs one branch
/// on entry and one on exit when it is not.
class BuiltinSection {
  public:
    explicit BuiltinSection(int32_t index)
        : m_depth(Profiler_ActiveThisFrame() ? detail::g_builtinSectionOpen(index) : -1) {}
    ~BuiltinSection() {
        if (m_depth >= 0 && Profiler_ActiveThisFrame()) [[unlikely]]
            detail::g_sectionCloseTo(m_depth);
    }
    BuiltinSection(const BuiltinSection&) = delete;
    BuiltinSection& operator=(const BuiltinSection&) = delete;

  private:
    int32_t m_depth;
};

} // namespace vornak
