/*
 * Keeps the table of functions through which script objects reach the name tables and the script
 * runtime. Until a link is installed each entry is a stub that does nothing or answers no, so
 * callers can call through it without testing for null.
 */
#include "engine/core/objects/object_runtime_link.h"

#include "engine/core/code/link_member.h"

namespace vornak {
namespace {

std::int32_t NoSlot(WZObjectBase*, const char*) {
    return -1;
}
bool NotCallable(const RValue*) {
    return false;
}
void CallNothing(WZObjectBase*, RValue*, const RValue*, std::int32_t, RValue*) {}
void NoRegex(void*, void*) {}
void NoAccessors(WZObjectBase*) {}

constexpr ObjectRuntimeLink kNoRuntime{NoSlot, NoSlot, NotCallable, CallNothing, NoRegex, NoAccessors};

} // namespace

// Initialised from a constant, so it is usable even by static constructors in other files.
ObjectRuntimeLink g_objectRuntimeLink = kNoRuntime;

ObjectRuntimeLink ObjectRuntime_SetLink(const ObjectRuntimeLink& link) {
    // Copied before the members change, so a caller can pass the result back to restore the
    // earlier set.
    const ObjectRuntimeLink previous = g_objectRuntimeLink;
    LinkMember_Set(g_objectRuntimeLink.findSlot, link.findSlot, kNoRuntime.findSlot);
    LinkMember_Set(g_objectRuntimeLink.findOrAddSlot, link.findOrAddSlot, kNoRuntime.findOrAddSlot);
    LinkMember_Set(g_objectRuntimeLink.isCallable, link.isCallable, kNoRuntime.isCallable);
    LinkMember_Set(g_objectRuntimeLink.callIfCallable, link.callIfCallable, kNoRuntime.callIfCallable);
    LinkMember_Set(g_objectRuntimeLink.freeRegex, link.freeRegex, kNoRuntime.freeRegex);
    LinkMember_Set(g_objectRuntimeLink.addBuiltinAccessors, link.addBuiltinAccessors,
                   kNoRuntime.addBuiltinAccessors);
    return previous;
}

} // namespace vornak
