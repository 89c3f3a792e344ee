#pragma once

#include <cstdint>

/// The engine-wide switch that tells instrumented call sites whether to time their sections in
/// this frame, and the profiler's entries for the code below it (the call path, the world, the
/// drawing, physics). The profiler sets both. Main thread only.
namespace vornak {

enum ProfilerKind : int32_t {
    kProfileBuiltin = 0, ///< id: index in the built-in function table
    kProfileCode = 1,    ///< id: the code record's index
    kProfileSection = 6, ///< id: a ProfileSection
};

/// The engine's named sections; the numbers are part of the debugger protocol.
enum ProfileSection : int32_t {
    kSectionHandleCollision,
    kSectionCollisionInstance,
    kSectionComputeBoundingBox,
    kSectionPreciseCollision,
    kSectionHandleStep,
    kSectionHandleInstanceMovement,
    kSectionPhysicsWorldUpdate,
    kSectionUpdateActiveLists,
    kSectionHandleAlarm,
    kSectionHandleMouse,
    kSectionHandleOther,
    kSectionParticleSystemUpdateAll,
    kSectionDrawRoom,
    kSectionDrawTheRoom,
    kSectionGraphicsFlush,
    kSectionSpriteDraw,
    kSectionSpriteDrawSimple,
    kSectionSoundTick,
    kSectionProcessMessages,
    kSectionMainloopProcess,
    kSectionRoomSpeedSync,
    kSectionDoAStep,
    kSectionRoundTrip,
    kSectionProfileCode,
    kSectionTickDebugger,
    kSectionStartFrame,
    kSectionEndFrame,
    kProfileSectionCount
};

/// Opens the section (`kind`, `id`); answers how many sections were open before it, for the
/// matching close.
using SectionOpen = int32_t (*)(int32_t kind, int32_t id);
/// Closes sections until `depth` are open (a run stopped by an error may leave its inner
/// sections open).
using SectionCloseTo = void (*)(int32_t depth);

namespace detail {
extern bool g_profilingActive;
extern SectionOpen g_sectionOpen;
extern SectionCloseTo g_sectionCloseTo;
} // namespace detail

inline bool Profiler_ActiveThisFrame() {
    return detail::g_profilingActive;
}

/// Installs the profiler's entries; profiling is never active before they are.
void Profiler_SetSectionEntries(SectionOpen open, SectionCloseTo closeTo);

/// Times a section for the scope while profiling is active this frame; costs one branch on
/// entry and one on exit when it is not. Sections opened inside it and left open close with it.
class ProfileScope {
  public:
    ProfileScope(int32_t kind, int32_t id)
        : m_depth(Profiler_ActiveThisFrame() ? detail::g_sectionOpen(kind, id) : -1) {}
    ~ProfileScope() {
        if (m_depth >= 0 && Profiler_ActiveThisFrame()) [[unlikely]]
            detail::g_sectionCloseTo(m_depth);
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

  private:
    int32_t m_depth;
};

} // namespace vornak
