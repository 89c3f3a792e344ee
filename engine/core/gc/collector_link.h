#pragma once

#include <cstdint>

namespace vornak {

class WZObjectBase;

/// What script objects need of the garbage collector. The collector installs its functions
/// here; until then (and whenever the game data leaves it off) the defaults are those of a
/// disabled collector: epoch 0, no barrier, no container stack, dispose methods enabled.
/// Main thread only.
struct CollectorLink {
    /// Whether the game data enabled the collector.
    bool (*enabled)();
    /// The current collection epoch.
    std::uint32_t (*epoch)();
    /// Widens generation 0's slot range to take in a newly registered object's table slot.
    void (*widenGeneration0)(std::int32_t slot);
    /// GC_WriteBarrier: `container` now holds a reference to `object`.
    void (*writeBarrier)(WZObjectBase* container, WZObjectBase* object);
    /// GC_PushContainer, GC_PopContainer, GC_CurrentContainer.
    void (*pushContainer)(WZObjectBase* object);
    void (*popContainer)();
    WZObjectBase* (*currentContainer)();
    /// False while the collector disposes of everything at shutdown.
    bool (*disposeMethodsEnabled)();
    /// An object leaves the object table: the collector drops it from its remembered sets.
    void (*forgetObject)(WZObjectBase* object);
};

extern CollectorLink g_collectorLink;

/// Installs `link` (a null member keeps the default for it) and answers the previous set.
CollectorLink Collector_SetLink(const CollectorLink& link);

/// Pushes an object as the collector's current container for a scope.
class CollectorContainerScope {
  public:
    explicit CollectorContainerScope(WZObjectBase* object) { g_collectorLink.pushContainer(object); }
    ~CollectorContainerScope() { g_collectorLink.popContainer(); }
    CollectorContainerScope(const CollectorContainerScope&) = delete;
    CollectorContainerScope& operator=(const CollectorContainerScope&) = delete;
};

} // namespace vornak
