/*
 * Times nested sections of engine work and accumulates them as a call tree held in one shared
 * state object. A frame runs from FrameBegin to FrameEnd, with the step bracketed inside it; in
 * between, Push walks to or creates a child of the current node, and Pop adds the elapsed time to
 * that node and returns to its parent. The clock time Push spends on the tree is summed per frame
 * and subtracted from the measurements. FrameEnd adds to the totals, and depending on the mode
 * appends a per-frame sample or triggers a timed dump. Send writes everything gathered to a buffer
 * and starts the tree again.
 */
#include "engine/vm/profiler/profiler.h"

#include <string_view>

#include "engine/core/timing/timing.h"
#include "engine/io/buffers/buffer.h"
#include "engine/io/files/save_area.h"
#include "engine/vm/profiler/profiler_state.h"
#include "engine/world/variables/variable_services.h"

namespace vornak {

namespace detail {

ProfilerState& Profiler_State() {
    static ProfilerState state;
    return state;
}

} // namespace detail

namespace {

// Indexed directly by section id, so the order here must follow the ids; swapping two entries
// would mislabel both.
constexpr const char* kSectionNames[kProfileSectionCount] = {
    "HandleCollision",
    "Collision_Instance",
    "Compute_BoundingBox",
    "PreciseCollision",
    "HandleStep",
    "HandleInstanceMovement",
    "PhysicsWorldUpdate",
    "UpdateActiveLists",
    "HandleAlarm",
    "HandleMouse",
    "HandleOther",
    "ParticleSystem_UpdateAll",
    "DrawRoom",
    "DrawTheRoom",
    "GraphicsFlush",
    "SpriteDraw",
    "SpriteDrawSimple",
    "SoundTick",
    "ProcessMessages",
    "Mainloop_Process",
    "RoomSpeedSync",
    "DoAStep",
    "RoundTrip",
    "ProfileCode",
    "TickDebugger",
    "Start_Frame",
    "End_Frame",
};

constexpr uint32_t kKeyIdMask = 0x0FFFFFFF;

detail::ProfilerState& State() {
    return detail::Profiler_State();
}

uint64_t Clock() {
    return static_cast<uint64_t>(Timing_Time());
}

/// The clock with the profiler's own cost of this frame taken out.
uint64_t ProfiledClock() {
    return Clock() - State().overhead;
}

// Kind must fit in 4 bits. Kind 1 with id 5 gives 0x10000005; a negative id keeps only its low 28
// bits, so -1 becomes 0x0FFFFFFF.
uint32_t KeyOf(int32_t kind, int32_t id) {
    return (static_cast<uint32_t>(kind) << 28) | (static_cast<uint32_t>(id) & kKeyIdMask);
}

// The stack and the current position hold node indexes, so they are reset together with the tree.
// Index 0 is the root, which Pop never charges because ChildOf never returns it.
void ResetTree(detail::ProfilerState& state) {
    state.stack.clear();
    state.nodes.clear();
    state.nodes.push_back(ProfileNode{});
    state.current = 0;
}

/// The current node's child with `key`, linked in as the last child when new.
int32_t ChildOf(detail::ProfilerState& state, uint32_t key) {
    // Stays -1 when the current node has no children, in which case the new node becomes its first
    // child instead of a sibling.
    int32_t last = -1;
    for (int32_t child = state.nodes[static_cast<size_t>(state.current)].firstChild; child >= 0;
         child = state.nodes[static_cast<size_t>(child)].nextSibling) {
        if (state.nodes[static_cast<size_t>(child)].key == key) return child;
        last = child;
    }
    const auto added = static_cast<int32_t>(state.nodes.size());
    // Appending can move the whole vector, which is why nodes link to each other by index and no
    // reference is held across this call.
    state.nodes.push_back(ProfileNode{key});
    if (last < 0)
        state.nodes[static_cast<size_t>(state.current)].firstChild = added;
    else
        state.nodes[static_cast<size_t>(last)].nextSibling = added;
    return added;
}

// Adds three words per frame (frame time, step time, node count), then three words per node in
// creation order. With only the root present the node words are left out, so a reader must check
// the count first.
void AppendFrameSample(detail::ProfilerState& state, uint64_t frameTime) {
    const auto count = static_cast<uint32_t>(state.nodes.size());
    state.samples.push_back(static_cast<uint32_t>(frameTime));
    state.samples.push_back(static_cast<uint32_t>(state.lastStepTime));
    state.samples.push_back(count);
    if (count <= 1) return;
    for (ProfileNode& node : state.nodes) {
        const uint32_t kind = node.key >> 28, id = node.key & kKeyIdMask;
        state.samples.push_back(kind * 100000 + id);
        state.samples.push_back(static_cast<uint32_t>(node.frameTime));
        // Cleared so that the next sample holds that frame's time alone; the node's running total
        // is kept separately.
        node.frameTime = 0;
        // Sibling index in the high half, first child in the low half, 16 bits each. No link (-1)
        // becomes 0xFFFF, so first child 5 without a sibling gives 0xFFFF0005.
        state.samples.push_back((static_cast<uint32_t>(node.nextSibling) << 16) |
                                (static_cast<uint32_t>(node.firstChild) & 0xFFFF));
    }
}

void WriteU32(IBuffer& buffer, uint32_t value) {
    buffer.Write(buffer_u32, BufferValue::FromInt64(value));
}
void WriteS32(IBuffer& buffer, int32_t value) {
    buffer.Write(buffer_s32, BufferValue::FromInt32(value));
}
void WriteMilliseconds(IBuffer& buffer, uint64_t microseconds) {
    buffer.Write(buffer_f32, BufferValue::FromReal(static_cast<double>(microseconds) / 1000.0));
}

} // namespace

const char* Profiler_SectionName(int32_t section) {
    return section >= 0 && section < kProfileSectionCount ? kSectionNames[section] : nullptr;
}

namespace {

// Returns the depth from before the push. Handing that value to Profiler_PopTo closes this section
// along with anything still open inside it.
int32_t OpenSection(int32_t kind, int32_t id) {
    const int32_t depth = Profiler_Depth();
    Profiler_Push(kind, id);
    return depth;
}

} // namespace

void Profiler_Init(const char* dumpPath, int32_t intervalSeconds, std::string gameFile) {
    detail::ProfilerState& state = State();
    state = detail::ProfilerState{};
    state.created = true;
    state.dumping = dumpPath != nullptr;
    state.sampling = dumpPath == nullptr && !ShellVariables().HeaderVersion2();
    state.dumpInterval = intervalSeconds;
    state.gameFile = std::move(gameFile);
    state.stack.reserve(10);
    state.nodes.reserve(128);
    ResetTree(state);
    // Measuring starts with the next Profiler_FrameBegin, even when the profile is enabled below.
    detail::g_profilingActive = false;
    Profiler_SetSectionEntries(OpenSection, Profiler_PopTo);
    if (state.sampling) state.samples.reserve(32768);
    if (state.dumping) {
        state.enabled = true;
        const std::string_view path(dumpPath);
        state.dumpPath = path.find('/') == std::string_view::npos ? SaveArea_Global().MakeSavePath(path, 1024)
                                                                  : std::string(path);
    }
}

bool Profiler_Created() {
    return State().created;
}

void Profiler_Push(int32_t kind, int32_t id) {
    detail::ProfilerState& state = State();
    const uint64_t before = Clock();
    const int32_t node = ChildOf(state, KeyOf(kind, id));
    state.current = node;
    state.stack.push_back({kind, id, node, 0});
    const uint64_t after = Clock();
    state.overhead += after - before;
    // Start is stored on the profiled clock. If the push begins at 1000 and ends at 1003 with no
    // earlier overhead, overhead becomes 3 and start is 1000.
    state.stack.back().start = after - state.overhead;
}

void Profiler_Pop() {
    detail::ProfilerState& state = State();
    if (state.stack.empty()) return;
    const detail::ProfileStackEntry entry = state.stack.back();
    state.stack.pop_back();
    // Only overhead added since the push is deducted. With start 1000 and overhead grown from 3 to
    // 5 by a nested push, closing at 1050 gives 45. Time in nested sections is included.
    const uint64_t elapsed = Clock() - (state.overhead + entry.start);
    ProfileNode& node = state.nodes[static_cast<size_t>(entry.node)];
    node.calls += 1;
    node.time += elapsed;
    node.frameTime += elapsed;
    state.current = state.stack.empty() ? 0 : state.stack.back().node;
}

int32_t Profiler_Depth() {
    return static_cast<int32_t>(State().stack.size());
}

void Profiler_PopTo(int32_t depth) {
    while (static_cast<int32_t>(State().stack.size()) > depth)
        Profiler_Pop();
}

void Profiler_FrameBegin() {
    detail::ProfilerState& state = State();
    if (!state.created || !state.enabled || state.paused) {
        detail::g_profilingActive = false;
        // Zero marks that there is no previous frame, so a disabled or paused stretch is not added
        // to the time between frames.
        state.frameStart = 0;
        return;
    }
    detail::g_profilingActive = true;
    state.frameOpen = true;
    // Stored start times depend on the overhead so far, so entries left on the stack cannot
    // outlive this reset and are dropped with it.
    state.overhead = 0;
    state.stack.clear();
    state.current = 0;
    const uint64_t now = Clock();
    // Measured from one frame's start to the next on the raw clock, so it covers the earlier frame
    // as well as the gap after it.
    if (state.frameStart != 0) state.totalBetweenFrames += now - state.frameStart;
    state.frameStart = now;
}

void Profiler_StepBegin() {
    if (!detail::g_profilingActive) return;
    detail::ProfilerState& state = State();
    state.stepOpen = true;
    state.stepStart = ProfiledClock();
    state.lastStepTime = 0;
    Profiler_Push(kProfileSection, kSectionDoAStep);
}

void Profiler_StepEnd() {
    detail::ProfilerState& state = State();
    // Tests the step's own flag, not the active switch, so a step begun before profiling was
    // turned off still has its section closed.
    if (!state.stepOpen) return;
    state.stepOpen = false;
    Profiler_Pop();
    state.lastStepTime = ProfiledClock() - state.stepStart;
    state.totalStepTime += state.lastStepTime;
}

void Profiler_FrameEnd() {
    detail::ProfilerState& state = State();
    // Cleared before the early return, since Profiler_Send answers with a bare zero for as long as
    // a frame counts as open.
    state.frameOpen = false;
    if (!detail::g_profilingActive) return;
    state.frameCount += 1;
    const uint64_t frameTime = ProfiledClock() - state.frameStart;
    state.totalFrameTime += frameTime;
    if (state.sampling) AppendFrameSample(state, frameTime);
    if (!state.dumping || state.dumpInterval <= 0) return;
    const int64_t now = Timing_Time();
    // The first counted frame only starts the interval; the earliest timed dump comes a full
    // interval later.
    if (!state.hasLastDump) {
        state.hasLastDump = true;
        state.lastDump = now;
    } else if (now - state.lastDump >= int64_t{state.dumpInterval} * 1000000) {
        Profiler_Dump();
        state.lastDump = now;
    }
}

// Turning off takes effect at once and leaves the running frame uncounted; turning on waits for
// the next Profiler_FrameBegin.
void Profiler_SetEnabled(bool on) {
    State().enabled = on;
    if (!on) detail::g_profilingActive = false;
}

void Profiler_SetPaused(bool on) {
    State().paused = on;
    if (on) detail::g_profilingActive = false;
}

void Profiler_Send(IBuffer& buffer) {
    detail::ProfilerState& state = State();
    if (state.frameOpen || state.frameCount < 1) {
        WriteS32(buffer, 0);
        return;
    }
    WriteS32(buffer, state.frameCount);
    WriteMilliseconds(buffer, state.totalFrameTime);
    WriteMilliseconds(buffer, state.totalStepTime);
    WriteMilliseconds(buffer, state.totalBetweenFrames);
    // Nodes are written in vector order because their child and sibling links are positions in
    // that order. A lone root is sent as a count of 1 with no node data.
    const auto count = static_cast<int32_t>(state.nodes.size());
    WriteS32(buffer, count);
    if (count > 1) {
        for (const ProfileNode& node : state.nodes) {
            WriteU32(buffer, (node.key >> 28) * 100000 + (node.key & kKeyIdMask));
            WriteU32(buffer, node.calls);
            WriteU32(buffer, static_cast<uint32_t>(node.time));
            WriteS32(buffer, node.firstChild);
            WriteS32(buffer, node.nextSibling);
        }
    }
    if (state.sampling) {
        WriteU32(buffer, 1);
        buffer.WriteBytes(buffer_u8, reinterpret_cast<const uint8_t*>(state.samples.data()),
                          static_cast<int32_t>(state.samples.size() * sizeof(uint32_t)));
        state.samples.clear();
    } else {
        WriteU32(buffer, 0);
    }
    state.frameCount = 0;
    state.totalFrameTime = state.totalStepTime = state.totalBetweenFrames = 0;
    // Invalidates every node index, which is acceptable only because an open frame was turned away
    // at the top.
    ResetTree(state);
}

void Profiler_DumpIfEnabled() {
    const detail::ProfilerState& state = State();
    if (state.created && state.dumping && !state.dumpPath.empty()) Profiler_Dump();
}

void Profiler_Free() {
    State() = detail::ProfilerState{};
    detail::g_profilingActive = false;
}

// Refers to the live tree: a later push may move its storage, and sending or freeing the profile
// empties it.
const std::vector<ProfileNode>& Profiler_Nodes() {
    return State().nodes;
}

int32_t Profiler_FrameCount() {
    return State().frameCount;
}

const std::string& Profiler_DumpPath() {
    return State().dumpPath;
}

} // namespace vornak
