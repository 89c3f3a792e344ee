/*
 * Walks an object's listed instances and then the pending ones, ending as soon as the visitor
 * answers false.
 */
#pragma once

#include "engine/world/instance_array.h"

namespace vornak {

template <typename Visit, typename Match>
bool Target_WalkObject(std::int32_t objectIndex, bool bothPending, Match match, Visit&& visit) {
    struct Context {
        Visit* visit;
        bool stopped;
    } context{&visit, false};
    // The lambda captures nothing, as the callback is a plain function pointer; the visitor and
    // the stop mark travel through context.
    Targets().Object_ForEachInstance(
        objectIndex,
        [](CInstance* instance, void* raw) {
            auto* walk = static_cast<Context*>(raw);
            if ((*walk->visit)(instance)) return true;
            walk->stopped = true;
            return false;
        },
        &context);
    if (context.stopped) return true;
    const std::int32_t lists = bothPending ? 2 : 1;
    for (std::int32_t which = 0; which < lists; ++which) {
        const InstanceArray* pending = Targets().Room_PendingList(which);
        if (pending == nullptr) continue;
        // Count is read again each round, so entries appended by a visit are reached too.
        for (std::int32_t i = 0; i < pending->Count(); ++i) {
            CInstance* instance = (*pending)[i];
            if (match(instance) && !visit(instance)) return true;
        }
    }
    return false;
}

} // namespace vornak
