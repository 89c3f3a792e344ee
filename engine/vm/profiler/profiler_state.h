#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vm/profiler/profiler.h"

/// The profiler's state, shared by its frame bookkeeping and its dump writer.
namespace vornak::detail {

struct ProfileStackEntry {
    int32_t kind = 0;
    int32_t id = 0;
    int32_t node = 0;
    uint64_t start = 0;
};

struct ProfilerState {
    bool created = false;
    bool enabled = false;
    bool paused = false;
    bool frameOpen = false;
    bool stepOpen = false; ///< the step's section was pushed (profiling was active at its start)
    bool sampling = false;
    bool dumping = false;
    uint64_t overhead = 0;
    std::vector<ProfileStackEntry> stack;
    std::vector<ProfileNode> nodes;
    int32_t current = 0;
    int32_t frameCount = 0;
    uint64_t frameStart = 0;
    uint64_t totalFrameTime = 0;
    uint64_t totalBetweenFrames = 0;
    uint64_t stepStart = 0;
    uint64_t lastStepTime = 0;
    uint64_t totalStepTime = 0;
    std::vector<uint32_t> samples;
    std::string dumpPath;
    std::string gameFile;
    int32_t dumpInterval = 0;
    int64_t lastDump = 0;
    bool hasLastDump = false;
    std::vector<std::string> codeNames; ///< by code index, built at the first dump
};

ProfilerState& Profiler_State();

} // namespace vornak::detail
