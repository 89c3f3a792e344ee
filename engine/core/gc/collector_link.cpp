/*
 * Supplies harmless default functions for the collector link and lets a collector replace them one
 * member at a time. Script objects call through g_collectorLink, which starts out filled with the
 * defaults, so its callers need no check for a missing collector.
 */
#include "engine/core/gc/collector_link.h"

#include "engine/core/code/link_member.h"

namespace vornak {
namespace {

bool Disabled() {
    return false;
}
std::uint32_t EpochZero() {
    return 0;
}
void NoWiden(std::int32_t) {}
void NoBarrier(WZObjectBase*, WZObjectBase*) {}
void NoPush(WZObjectBase*) {}
void NoPop() {}
WZObjectBase* NoContainer() {
    return nullptr;
}
bool DisposeMethodsOn() {
    return true;
}
void NoForget(WZObjectBase*) {}

// The initialisers follow the member order of CollectorLink. NoPush and NoForget have the same
// signature, so exchanging them would still compile.
constexpr CollectorLink kDisabledCollector{Disabled, EpochZero,   NoWiden,          NoBarrier, NoPush,
                                           NoPop,    NoContainer, DisposeMethodsOn, NoForget};

} // namespace

// Copied from a constexpr value, so the link is usable before dynamic initialisers run.
CollectorLink g_collectorLink = kDisabledCollector;

CollectorLink Collector_SetLink(const CollectorLink& link) {
    // Taken before the first member changes, so handing the answer back to this function restores
    // the former set.
    const CollectorLink previous = g_collectorLink;
    LinkMember_Set(g_collectorLink.enabled, link.enabled, kDisabledCollector.enabled);
    LinkMember_Set(g_collectorLink.epoch, link.epoch, kDisabledCollector.epoch);
    LinkMember_Set(g_collectorLink.widenGeneration0, link.widenGeneration0,
                   kDisabledCollector.widenGeneration0);
    LinkMember_Set(g_collectorLink.writeBarrier, link.writeBarrier, kDisabledCollector.writeBarrier);
    LinkMember_Set(g_collectorLink.pushContainer, link.pushContainer, kDisabledCollector.pushContainer);
    LinkMember_Set(g_collectorLink.popContainer, link.popContainer, kDisabledCollector.popContainer);
    LinkMember_Set(g_collectorLink.currentContainer, link.currentContainer,
                   kDisabledCollector.currentContainer);
    LinkMember_Set(g_collectorLink.disposeMethodsEnabled, link.disposeMethodsEnabled,
                   kDisabledCollector.disposeMethodsEnabled);
    LinkMember_Set(g_collectorLink.forgetObject, link.forgetObject, kDisabledCollector.forgetObject);
    return previous;
}

} // namespace vornak
