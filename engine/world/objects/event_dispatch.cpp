/*
 * Finds an object's handler for an event and runs it with the nesting count raised and the event
 * context published, undoing both afterwards. The entry points differ in their guards:
 * PerformEvent applies none of its own, while the others consult Event_MayRun or the pending room
 * change first. EventPassScope enters once for many runs of one handler and shares the same count.
 * Timeline moments publish a context but leave the count alone.
 */
#include "engine/world/objects/event_dispatch.h"

#include "engine/core/code/code_record.h"
#include "engine/core/code/script_call.h"
#include "engine/core/report/error_context.h"
#include "engine/core/report/runtime_error.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/objects/event_context_scope.h"
#include "engine/world/objects/event_room.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {
namespace {

// Raised by RunHandler and EventPassScope; each raise needs its matching decrement, or later
// events reach the limit too early.
std::int32_t g_depth = 0;

inline bool RunHandler(CInstance* self, CInstance* other, const CEvent* event, std::int32_t type,
                       std::int32_t subtype) {
    // The count rises before the test, so 32 nested handlers may run and the 33rd is refused,
    // giving its level back.
    if (++g_depth > kMaxDispatchDepth) {
        Code_RuntimeError(
            "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting");
        --g_depth;
        return false;
    }
    bool result;
    {
        // The owner is the object that defines the handler, which may be a parent of self's
        // object; Event_Inherited climbs from it.
        EventContextScope scope(type, subtype, event->owner);
        result = CEvent_Execute(event, self, other);
    }
    --g_depth;
    return result;
}

/// PerformEvent.
inline bool Dispatch(CInstance* self, CInstance* other, std::int32_t objectIndex, std::int32_t type,
                     std::int32_t subtype) {
    const CObject* object = Object_Get(objectIndex);
    if (object == nullptr) return false;
    const CEvent* event = object->events.Find(type, subtype);
    return event != nullptr && RunHandler(self, other, event, type, subtype);
}

} // namespace

std::int32_t Event_DispatchDepth() {
    return g_depth;
}

bool PerformEvent(CInstance* self, CInstance* other, std::int32_t objectIndex, std::int32_t type,
                  std::int32_t subtype) {
    return Dispatch(self, other, objectIndex, type, subtype);
}

bool Event_PerformFound(CInstance* self, const CEvent* event, std::int32_t type, std::int32_t subtype) {
    return Event_MayRun(self, type) && RunHandler(self, self, event, type, subtype);
}

EventPassScope::EventPassScope(const CEvent* event, std::int32_t type, std::int32_t subtype)
    : m_event(event), m_type(type), m_subtype(subtype) {
    // With 32 levels in use the scope stays unentered: the empty m_context tells the destructor to
    // undo nothing and PerformGuarded to take the full route.
    if (g_depth >= kMaxDispatchDepth) return;
    ++g_depth;
    m_context.emplace(type, subtype, event->owner);
    // Clean-up depends on the error flag, which Perform's direct way does not test beforehand, so
    // m_direct stays null for it.
    if (type != EV_CLEANUP) m_direct = CEvent_NativeFunction(event);
}

EventPassScope::~EventPassScope() {
    if (!m_context) return;
    m_context.reset();
    --g_depth;
}

bool EventPassScope::PerformGuarded(CInstance* self) const {
    if (!m_context) return Event_PerformFound(self, m_event, m_type, m_subtype);
    // RunHandler is left out because the scope already holds the level and context; using it would
    // count the run twice.
    return Event_MayRun(self, m_type) && CEvent_Execute(m_event, self, self);
}

bool Event_PerformObject(CInstance* self, CInstance* other, std::int32_t objectIndex, std::int32_t type,
                         std::int32_t subtype) {
    // Event_MayRun can read self's flags, so a null self skips the guard and goes straight to the
    // lookup.
    if (self != nullptr && !Event_MayRun(self, type)) return false;
    return Dispatch(self, other, objectIndex, type, subtype);
}

bool Event_Perform(CInstance* self, CInstance* other, std::int32_t type, std::int32_t subtype) {
    if (self == nullptr || !Event_MayRun(self, type)) return false;
    return Dispatch(self, other, self->GetObjectIndex(), type, subtype);
}

void Event_PerformAll(std::int32_t type, std::int32_t subtype) {
    if (Event_RoomChangePending()) return;
    InstanceList* list = Rooms().Room_InstanceList();
    if (list == nullptr) return;
    for (CInstance* instance = list->head; instance != nullptr;) {
        CInstance* next = instance->listNext; // the handler may unlink this one
        // Asked again for each instance, because an earlier handler in this loop may have
        // requested a room change.
        if (Instance_IsActive(instance) && Event_MayRun(instance, type)) {
            Dispatch(instance, instance, instance->GetObjectIndex(), type, subtype);
        }
        instance = next;
    }
}

void Event_RunMoment(CInstance* self, CInstance* other, std::int32_t timeline, std::int32_t moment) {
    if (Event_RoomChangePending()) return;
    const CTimeLine* record = TimeLine_Get(timeline);
    if (record == nullptr) return;
    const TimelineMomentCode code = record->GetMomentCode(moment);
    if (code.event == nullptr && code.script < 0) return;
    EventContextScope scope(kEventTypeMoment, record->GetMoment(moment), timeline);
    // A script takes precedence over an event; its return value is discarded, so it is freed here.
    if (code.script >= 0) {
        RValue result = RValue_MakeReal(0.0);
        Script_Execute(code.script, self, other, 0, &result, nullptr);
        RValue_Free(&result);
    } else {
        CEvent_Execute(code.event, self, other);
    }
}

bool Event_User(CInstance* self, CInstance* other, std::int32_t n) {
    return Event_Perform(self, other, EV_OTHER, n + EV_USER0);
}

bool Event_Inherited(CInstance* self, CInstance* other) {
    const ErrorEventContext& context = Error_EventContext();
    // Starts from the handler's owner, not self's object. If C inherits B's handler and B's parent
    // is A, this runs A's; starting from C would find B's handler again and recurse.
    const CObject* current = Object_Get(context.eventObject);
    if (current == nullptr || !Object_Exists(current->parentIndex)) return false;
    return Event_PerformObject(self, other, current->parentIndex, context.eventType, context.eventNumber);
}

} // namespace vornak
