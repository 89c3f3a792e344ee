#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/timing/profile_switch.h"

/// The frame profiler: timed sections that engine code brackets its work in, accumulated as a
/// call tree over frames, written as a text dump and sent to an attached debugger. Times are
/// microseconds of the engine clock minus the profiler's own cost. Main thread only.
namespace vornak {

class IBuffer;

/// The section's dump name, or null outside the table.
const char* Profiler_SectionName(int32_t section);

/// One call-tree node: the key holds the kind in its top 4 bits and the id in the low 28.
struct ProfileNode {
    uint32_t key = 0;
    uint32_t calls = 0;
    uint64_t time = 0;
    uint64_t frameTime = 0;
    int32_t firstChild = -1;
    int32_t nextSibling = -1;
};

/// Creates the profiler. With `dumpPath` the profile is enabled from the start and written there
/// every `intervalSeconds` (0: only at shutdown); a path without a folder lands in the save
/// area. `gameFile` heads the dump.
void Profiler_Init(const char* dumpPath, int32_t intervalSeconds, std::string gameFile);
bool Profiler_Created();

void Profiler_Push(int32_t kind, int32_t id);
void Profiler_Pop();

void Profiler_FrameBegin();
void Profiler_FrameEnd();
/// Bracket the frame's step; nothing in frames that profiling is not active in.
void Profiler_StepBegin();
void Profiler_StepEnd();

void Profiler_SetEnabled(bool on);
void Profiler_SetPaused(bool on);

/// Appends the accumulated profile to a debugger reply and starts over; only a zero while a
/// frame is open or before any frame was counted.
void Profiler_Send(IBuffer& buffer);

/// Writes the dump file now (nothing outside dump mode).
void Profiler_Dump();
/// The shutdown dump, when dumping.
void Profiler_DumpIfEnabled();
void Profiler_Free();

/// The call tree as it stands (node 0 is the root), for the debugger and tests.
const std::vector<ProfileNode>& Profiler_Nodes();
int32_t Profiler_FrameCount();
/// The dump file's path as resolved at start-up ("" outside dump mode).
const std::string& Profiler_DumpPath();

/// The number of open sections.
int32_t Profiler_Depth();
/// Closes sections until `depth` are open: those a stopped run left open end with it.
void Profiler_PopTo(int32_t depth);

} // namespace vornak
