/*
 * Runs mark-and-sweep collections by generation: it marks from a remembered set and the roots,
 * then walks the object table for entries left unmarked. GC_Step collects the chosen generation
 * through GC_Collect and lets Escalation choose the next from the recorded statistics, while
 * GC_Mark is a separate pass over the whole table. They share GCState, whose epoch advances before
 * marking so that a current visitedEpoch tells a reached object from a stale one.
 */
#include "engine/core/gc/gc_collect.h"

#include <algorithm>

#include "engine/core/gc/gc_mark.h"
#include "engine/core/gc/gc_state.h"
#include "engine/core/gc/gc_thread.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/objects/object_table.h"
#include "engine/core/timing/timing.h"

namespace vornak {
namespace {

// Generations end at kGCGenerationCount - 1, so this limit lies above every one of them.
constexpr std::int32_t kNoMarkLimit = kGCGenerationCount;
constexpr std::int32_t kEscalationFloor = 200;
constexpr std::int32_t kOldAge = 30;
constexpr std::int32_t kSweepFetchAhead = 16;

void MarkForced(GCState& state, WZObjectBase* object) {
    state.forceMark = true;
    WZObjectBase_Mark(object, state.bitset.Words(), state.bitset.BitCount());
}

/// The sweep's search: the unreachable objects of generations 0 .. g, found by walking the
/// collected slot range, in whole words where the words are fully marked.
void FindUnreachable(GCState& state, std::int32_t g, std::int32_t objectsAtStart) {
    std::int32_t low = 0x7FFFFFFF;
    std::int32_t high = -1;
    for (std::int32_t i = 0; i <= g; ++i) {
        low = std::min(low, state.generations[i].lowestSlot);
        high = std::max(high, state.generations[i].highestSlot);
    }
    // The bitset was sized from the table's capacity before marking; the clamp keeps Word and Test
    // inside it.
    high = std::min(high, state.bitset.BitCount() - 1);
    state.doomed.Clear();
    std::int32_t visited = 0;
    // Stops once as many occupied slots have been met as the table held at the start, which spares
    // walking an empty tail.
    for (std::int32_t slot = std::max(low, 0); slot <= high && visited < objectsAtStart;) {
        // A full word stands for 32 marked objects and needs no table reads. With high at 70, the
        // word at slot 32 may be skipped because it ends at 63, but the one at 64 may not, as it
        // ends at 95.
        if ((slot & 31) == 0 && slot + 31 <= high && state.bitset.Word(slot >> 5) == 0xFFFFFFFFu) {
            visited += 32;
            slot += 32;
            continue;
        }
        // An unmarked object is read below, most often a cache miss; fetch ahead.
        const std::int32_t ahead = slot + kSweepFetchAhead;
        if (ahead <= high && !state.bitset.Test(ahead)) {
            if (const WZObjectBase* later = ObjectTable_Get(ahead)) __builtin_prefetch(&later->generation);
        }
        if (state.bitset.Test(slot)) {
            // An object older than g can be alive and still unmarked, since marking was limited to
            // g; the generation test below leaves it alone.
            ++visited;
        } else if (WZObjectBase* object = ObjectTable_Get(slot)) {
            ++visited;
            // Instances belong to the room system and are never reclaimed here.
            if (object->generation <= g && object->objectKind != OBJECT_KIND_INSTANCE) {
                if (object->tableSlot == slot || GC_ReleaseWrongEntry(object, slot))
                    state.doomed.Push(object);
            }
        }
        ++slot;
    }
}

/// Multithreaded mode: unreachable plain objects with a callable "dispose" member get the call
/// and survive this collection, together with everything they reach, so a method that stores
/// its object somewhere reachable never leaves it pointing at reclaimed objects. The flag is
/// set only after all the marking, which would clear it.
void RunDisposeMethods(GCState& state) {
    state.finalising.Clear();
    for (WZObjectBase* object : state.doomed) {
        const RValue method = WZObjectBase_GetDisposeMethod(object);
        if (RValue_Kind(&method) != KIND_OBJECT) continue;
        WZObjectBase_CallDisposeMethod(object, &method);
        state.finalising.Push(object);
    }
    if (state.finalising.Count() == 0) return;
    // Marking the kept objects raises markedCount, which UpdateStatistics records as the live
    // count, so the earlier value is put back.
    const std::int32_t marked = state.markedCount;
    // Marking waits until every method has run, so that references stored by a later method are
    // followed as well.
    for (WZObjectBase* object : state.finalising)
        MarkForced(state, object);
    state.markedCount = marked;
    for (WZObjectBase* object : state.finalising)
        object->flags |= kObjectDisposeCalled;
}

// Script references are disposed of at once in either mode. With toThread set, other objects give
// up their table slot and class name here and wait in reclaimQueue until GC_Collect posts the
// batch after the sweep.
void Reclaim(GCState& state, WZObjectBase* object, bool toThread) {
    if (object->objectKind == OBJECT_KIND_SCRIPT_REF || !toThread) {
        WZObjectBase_Dispose(object, false);
        return;
    }
    WZObjectBase_ReleaseTableSlot(object);
    object->className = nullptr;
    state.reclaimQueue.Push(object);
}

/// Differs from the script: script references, which are deleted, go last, since a dispose
/// method run while disposing of a plain object may be one of them. Reclaims the doomed objects
/// that no dispose method kept.
void ReclaimDoomed(GCState& state, bool toThread) {
    for (const bool scriptReferences : {false, true}) {
        for (WZObjectBase* object : state.doomed) {
            if ((object->objectKind == OBJECT_KIND_SCRIPT_REF) != scriptReferences) continue;
            if (object->visitedEpoch == state.epoch) continue; // kept by a dispose method
            Reclaim(state, object, toThread);
        }
    }
    state.doomed.Clear();
}

void Sweep(GCState& state, std::int32_t g, std::int32_t objectsAtStart) {
    FindUnreachable(state, g, objectsAtStart);
    if (state.multithreadInEffect) RunDisposeMethods(state);
    // Read before ReclaimDoomed clears the list; objects kept by a dispose method are still in
    // this count.
    state.generations[g].freedCount = state.doomed.Count();
    ReclaimDoomed(state, state.multithreadInEffect);
}

void PromoteRememberedSets(GCState& state, std::int32_t g) {
    // For g = 3, set 1 moves into set 2 and then set 0 into set 1. The opposite order would carry
    // the objects of set 0 up two steps.
    for (std::int32_t k = g - 2; k >= 0; --k) {
        GCObjectSet& older = state.generations[k + 1].remembered;
        GCObjectSet& younger = state.generations[k].remembered;
        younger.ForEach([&older](WZObjectBase* object) { older.Add(object); });
        younger.Clear();
    }
}

struct CompactContext {
    GCState* state;
    std::int32_t promoteBelow;
};

void CompactVisit(WZObjectBase* object, void* context) {
    auto* compact = static_cast<CompactContext*>(context);
    if (object->generation < compact->promoteBelow) ++object->generation;
    compact->state->generations[object->generation].Widen(object->tableSlot);
}

void CompactTable(GCState& state, std::int32_t g) {
    // Promotion and compaction change which slots a generation occupies, so the ranges are emptied
    // here and CompactVisit widens them again for each object visited.
    for (GCGeneration& generation : state.generations)
        generation.ResetSlotRange();
    // The limit matches PromoteRememberedSets: at g = 2 only generation 0 moves up, at g = 3
    // generations 0 and 1 do.
    CompactContext context{&state, g - 1};
    ObjectTable_Compact(CompactVisit, &context);
}

void UpdateStatistics(GCState& state, std::int32_t g, std::int32_t frame, std::int32_t maxAge,
                      std::int64_t start) {
    GCGeneration& record = state.generations[g];
    const std::int32_t marked = state.markedCount;
    if (record.lastFrame == -1) {
        record.referenceLiveCount = marked;
        // A gap in frames means other generations may have been collected since. If generation 0
        // ran on frame 10, generation 1 on 11 and generation 0 again on 12, then oldestCollected
        // becomes 1 and the reference values are taken afresh from this collection.
        record.oldestCollected = g;
    } else if (frame > record.lastFrame + 1) {
        record.oldestCollected = g;
        for (std::int32_t h = g + 1; h < kGCGenerationCount; ++h) {
            if (state.generations[h].lastFrame <= record.lastFrame) continue;
            record.referenceLiveCount = marked;
            record.freedRatio =
                marked != 0 ? static_cast<float>(record.freedCount) / static_cast<float>(marked) : 4096.0f;
            record.previousMaxAge = record.maxAge;
            record.oldestCollected = h;
        }
    }
    // Must follow the loop above, which saves the old value as previousMaxAge.
    record.maxAge = maxAge;
    record.lastFrame = frame;
    record.liveCount = marked;
    record.duration = Timing_Time() - start;
}

/// How many generations past `g` the next step collects.
std::int32_t Escalation(GCState& state, std::int32_t g) {
    GCGeneration& record = state.generations[g];
    // Also keeps both divisors below, the reference and the live count, away from zero.
    if (record.referenceLiveCount == 0 || record.liveCount <= kEscalationFloor) return 0;
    std::int32_t escalation = 0;
    const float live = static_cast<float>(record.liveCount);
    // With a reference of 300, a live count of 650 gives about 2.17 and escalates.
    if (live / static_cast<float>(record.referenceLiveCount) > 2.0f) {
        escalation = 1;
    } else if (record.freedRatio > 0.0f) {
        const float freedShare = static_cast<float>(record.freedCount) / live;
        // With freedRatio 0.5, freeing 60 against 300 live gives a share of 0.2, which is 0.4 of
        // the ratio, and escalates.
        if (freedShare < 4.0f && freedShare / record.freedRatio < 0.5f) escalation = 1;
        // The ratio grows by a tenth on each pass, so even a steady share that began equal to it
        // falls below half after eight raises.
        record.freedRatio *= 1.1f;
    }
    if (escalation == 0 && g == 1 && state.generations[0].duration > 0 &&
        static_cast<double>(state.generations[1].duration) /
                static_cast<double>(state.generations[0].duration) >
            2.0) {
        escalation = 1;
    }
    // Age overrides the verdict reached above. If an older generation was collected but the
    // maximum age did not drop, the aim is one generation beyond that one.
    if ((g == 0 || g == 1) && record.maxAge > kOldAge) {
        escalation = record.oldestCollected > g && record.maxAge >= record.previousMaxAge
                         ? record.oldestCollected - g + 1
                         : 1;
        // From g = 0 with oldestCollected 3 the formula gives 4, cut to 2, so generation 2 comes
        // next.
        escalation = std::min(escalation, 2);
    }
    return escalation;
}

} // namespace

std::int64_t GC_Collect(std::int32_t g, std::int32_t frame, bool gatherRoots) {
    GCState& state = GC_State();
    if (!state.enabled || g < 0 || g >= kGCGenerationCount) return 0;
    GC_RequireNoGameCode("GC_Collect");
    ++state.epoch;
    // Tests the mode of the previous collection, before it is recomputed below, so that its batch
    // is caught up with even when threading has since been turned off.
    if (state.multithreadInEffect) {
        GC_CatchUpWithThread();
        GC_CollectThreadResults();
    }
    state.multithreadInEffect = state.multithreadRequested && GC_ThreadRunning();
    const std::int64_t start = Timing_Time();

    GCGeneration& generation = state.generations[g];
    state.bitset.Prepare(ObjectTable_Capacity());
    generation.roots.Clear();
    if (gatherRoots) GC_GatherRoots(&generation.roots);
    const std::int32_t objectsAtStart = ObjectTable_UsedCount();

    state.markLimit = g;
    state.markedCount = 0;
    std::int32_t maxAge = 0;
    generation.remembered.ForEach([&](WZObjectBase* object) {
        // The set can also hold older containers entered by the write barrier; their age stays out
        // of the statistic.
        if (object->generation == g) {
            maxAge = std::max(maxAge, static_cast<std::int32_t>(state.epoch - object->creationEpoch));
        }
        MarkForced(state, object);
    });
    for (WZObjectBase* root : generation.roots)
        MarkForced(state, root);
    // Lifted before the sweep, because RunDisposeMethods marks again and must keep what its
    // objects reach in any generation.
    state.markLimit = kNoMarkLimit;

    Sweep(state, g, objectsAtStart);
    if (state.multithreadInEffect) GC_PostReclaimBatch();
    // Compaction can change slot numbers, so it waits until the sweep has finished with the mark
    // bits, which are indexed by slot.
    if (g >= 2) {
        PromoteRememberedSets(state, g);
        CompactTable(state, g);
    }
    UpdateStatistics(state, g, frame, maxAge, start);
    return generation.duration;
}

void GC_Step() {
    GCState& state = GC_State();
    if (!state.enabled) return;
    GC_RequireNoGameCode("GC_Step");
    const std::int32_t g = state.nextGeneration;
    GC_Collect(g, state.stepFrame, true);
    const std::int32_t escalation = Escalation(state, g);
    state.nextGeneration = 0;
    if (escalation > 0) {
        state.nextGeneration = g + escalation;
        // Generation 3 plus 1 gives 4, which does not exist. The reference is raised to the
        // current live count, so the growth test starts again from a ratio of 1, and the next step
        // returns to generation 0.
        if (state.nextGeneration >= kGCGenerationCount) {
            GCGeneration& oldest = state.generations[kGCGenerationCount - 1];
            oldest.referenceLiveCount = oldest.liveCount;
            state.nextGeneration = 0;
        }
    }
    ++state.stepFrame;
}

bool GC_Mark(WZObjectBase* object) {
    GCState& state = GC_State();
    if (!state.enabled) return false;
    GC_RequireNoGameCode("GC_Mark");
    ++state.epoch;
    const std::int32_t capacity = ObjectTable_Capacity();
    GCMarkBitset bitset;
    bitset.Prepare(capacity);
    GCRootList roots;
    if (state.globalObject != nullptr) roots.Push(state.globalObject);
    GC_GatherRoots(&roots);
    state.markLimit = kNoMarkLimit;
    for (WZObjectBase* root : roots)
        WZObjectBase_Mark(root, bitset.Words(), bitset.BitCount());
    // Marking stamps what it reaches with the epoch raised above, so any other stamp means
    // unreachable. Nothing is disposed of on this path.
    if (object != nullptr) return object->visitedEpoch != state.epoch;
    state.doomed.Clear();
    for (std::int32_t slot = 0; slot < capacity; ++slot) {
        WZObjectBase* entry = ObjectTable_Get(slot);
        if (entry != nullptr && !bitset.Test(slot) && entry->objectKind != OBJECT_KIND_INSTANCE) {
            state.doomed.Push(entry);
        }
    }
    // The list is complete before the first disposal, so emptied slots cannot disturb the walk;
    // false disposes of each object here instead of queueing it.
    ReclaimDoomed(state, false);
    return false;
}

} // namespace vornak
