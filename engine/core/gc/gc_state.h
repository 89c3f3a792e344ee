#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/gc/gc_generation.h"
#include "engine/core/gc/gc_pointer_array.h"

namespace vornak {

struct SharedArray;

/// The collector's mark bitset: one bit per object-table entry, kept between collections and
/// reallocated only when the word count changes.
class GCMarkBitset {
  public:
    GCMarkBitset() = default;
    ~GCMarkBitset();
    GCMarkBitset(const GCMarkBitset&) = delete;
    GCMarkBitset& operator=(const GCMarkBitset&) = delete;

    /// Sizes the set for `bitCount` entries and clears it.
    void Prepare(std::int32_t bitCount);
    bool Test(std::int32_t bit) const { return (m_words[bit >> 5] >> (bit & 31)) & 1u; }
    std::uint32_t Word(std::int32_t index) const { return m_words[index]; }
    std::uint32_t* Words() const { return m_words; }
    std::int32_t BitCount() const { return m_bitCount; }

  private:
    std::uint32_t* m_words = nullptr;
    std::int32_t m_wordCount = 0;
    std::int32_t m_bitCount = 0;
};

/// Everything the collector keeps between calls. Main thread only; the reclaim queue is handed
/// to the collector thread between a post and its done signal (see gc_thread.h).
struct GCState {
    bool enabled = false;
    bool multithreadRequested = true;
    bool multithreadInEffect = false;
    bool disposeMethodsEnabled = true;
    std::uint32_t epoch = 0;
    GCGeneration generations[kGCGenerationCount];
    GCPointerArray containerStack;
    GCMarkBitset bitset;
    /// Marking: generations above the limit are not entered unless the force flag is set.
    std::int32_t markLimit = kGCGenerationCount;
    bool forceMark = false;
    std::int32_t markedCount = 0;
    GCPointerArray markStack;
    std::vector<SharedArray*> markArrays;
    /// The unreachable objects found by the sweep, and those whose dispose method runs.
    GCPointerArray doomed;
    GCPointerArray finalising;
    GCPointerArray reclaimQueue;
    std::int32_t nextGeneration = 0;
    std::int32_t stepFrame = 0;
    WZObjectBase* globalObject = nullptr;
};

GCState& GC_State();

/// An object found in table entry `slot`, which is not its own: reported ("Entry in wrong
/// slot"), and the entry released. Answers whether the caller should still reclaim the object
/// from there: not when its own entry holds it too (that entry decides) or it has left the
/// table already; otherwise yes, as an object that has left the table and the remembered sets.
bool GC_ReleaseWrongEntry(WZObjectBase* object, std::int32_t slot);

/// Ends the process (exit code -1, after a debug-console line naming `where`) when compiled
/// game code is on the stack: collections run only between events, so native locals of game
/// functions never need to be roots.
void GC_RequireNoGameCode(const char* where);

} // namespace vornak
