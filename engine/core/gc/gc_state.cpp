/*
 * Keeps the single state record that the collector's functions share, together with the accessors
 * that read and set it. GC_Init stores function pointers in a link, and code outside the collector
 * reaches the state through those. The mark bitset is resized and cleared here before use. Two
 * checks guard the collector's assumptions: one handles an object found in a table entry that is
 * not its own, the other ends the process when game code is running.
 */
#include "engine/core/gc/gc_state.h"

#include <cstring>

#include "engine/core/gc/collector_link.h"
#include "engine/core/gc/gc_barrier.h"
#include "engine/core/gc/gc_collector.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/objects/object_table.h"
#include "engine/core/report/console.h"
#include "engine/core/report/process_exit.h"
#include "engine/core/report/stack_trace.h"

namespace vornak {
namespace {

bool Enabled() {
    return GC_State().enabled;
}
std::uint32_t Epoch() {
    return GC_State().epoch;
}
void WidenGeneration0(std::int32_t slot) {
    GC_State().generations[0].Widen(slot);
}
bool DisposeMethodsEnabled() {
    return GC_State().disposeMethodsEnabled;
}

} // namespace

GCMarkBitset::~GCMarkBitset() {
    if (m_words != nullptr) MemoryManager_Free(m_words);
}

void GCMarkBitset::Prepare(std::int32_t bitCount) {
    // Rounds up to whole words: 33 to 64 entries all need 2, so a change within that range reuses
    // the buffer.
    const std::int32_t words = (bitCount + 31) / 32;
    if (words != m_wordCount) {
        if (m_words != nullptr) MemoryManager_Free(m_words);
        const size_t bytes = static_cast<size_t>(words) * sizeof(std::uint32_t);
        m_words = static_cast<std::uint32_t*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, false));
        // A null result is accepted when no words were asked for.
        if (m_words == nullptr && bytes != 0) OutOfMemoryHandler(bytes);
        m_wordCount = words;
    }
    // Bits left from an earlier collection would make unreachable objects look marked.
    if (m_words != nullptr) std::memset(m_words, 0, static_cast<size_t>(words) * sizeof(std::uint32_t));
    m_bitCount = bitCount;
}

namespace {

/// Out of line, so that the registers its construction needs are saved only on the first call,
/// not on every one of the collector link's checks.
[[gnu::noinline]] GCState& MakeState() {
    static GCState state;
    return state;
}

} // namespace

GCState& GC_State() {
    static GCState& state = MakeState();
    return state;
}

void GC_RequireNoGameCode(const char* where) {
    if (StackTrace_Head() == nullptr) return;
    DebugConsole().Output("%s: called while game code \"%s\" is running\n", where, StackTrace_Head()->name);
    Process_Exit(-1);
}

// Differs from the script: only the wrong entry is released, and an object already out of the
// table is not reclaimed again, so GC_Finish cannot loop on it.
bool GC_ReleaseWrongEntry(WZObjectBase* object, std::int32_t slot) {
    DebugConsole().Output("Entry in wrong slot - entry = %d, actual = %d\n", object->tableSlot, slot);
    ObjectTable_Release(slot);
    // Out of the table already (perhaps reclaimed through its own entry): never reclaim twice.
    if (object->tableSlot < 0 || ObjectTable_Get(object->tableSlot) == object) return false;
    GC_RemoveFromGenerations(object);
    // From here on, a further stray entry for the same object fails the test above, so it is not
    // reclaimed twice.
    object->tableSlot = -1;
    return true;
}

void GC_Init(bool enabled) {
    GCState& state = GC_State();
    state.enabled = enabled;
    // Done once: Reset leaves the numbers alone.
    for (std::int32_t i = 0; i < kGCGenerationCount; ++i)
        state.generations[i].number = i;
    CollectorLink link{};
    // The callbacks read the state when called, not a copy, so a later change of epoch or switch
    // is seen at once.
    link.enabled = Enabled;
    link.epoch = Epoch;
    link.widenGeneration0 = WidenGeneration0;
    link.writeBarrier = GC_WriteBarrier;
    link.pushContainer = GC_PushContainer;
    link.popContainer = GC_PopContainer;
    link.currentContainer = GC_CurrentContainer;
    link.disposeMethodsEnabled = DisposeMethodsEnabled;
    link.forgetObject = GC_RemoveFromGenerations;
    Collector_SetLink(link);
}

void GC_AdoptGlobalObject(WZObjectBase* object) {
    GCState& state = GC_State();
    state.globalObject = object;
    // Null clears the stored pointer and touches no generation.
    if (object == nullptr) return;
    object->generation = kGCGenerationCount - 1;
    // The switch is read now, so GC_Init has to come first for the object to be remembered.
    if (state.enabled) state.generations[kGCGenerationCount - 1].remembered.Add(object);
}

WZObjectBase* GC_GlobalObject() {
    return GC_State().globalObject;
}

bool GC_IsEnabled() {
    return GC_State().enabled;
}

void GC_SetMultithreaded(bool requested) {
    GC_State().multithreadRequested = requested;
}

bool GC_MultithreadedInEffect() {
    return GC_State().multithreadInEffect;
}

// The index is not checked and must be 0 to 3. The reference is to the live record, so its values
// change with later collections.
const GCGeneration& GC_Generation(std::int32_t generation) {
    return GC_State().generations[generation];
}

std::uint32_t GC_Epoch() {
    return GC_State().epoch;
}

std::int32_t GC_NextGeneration() {
    return GC_State().nextGeneration;
}

} // namespace vornak
