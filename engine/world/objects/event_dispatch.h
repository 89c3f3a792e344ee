#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/code/code_record.h"
#include "engine/core/report/runtime_error.h"
#include "engine/world/instances/instance.h"
#include "engine/world/objects/event_context_scope.h"
#include "engine/world/objects/event_map.h"
#include "engine/world/objects/event_room.h"
#include "engine/world/objects/event_types.h"

/// The event dispatcher: every event that reaches an instance runs through PerformEvent, which
/// finds the handler in the object's flattened map, limits nesting, and publishes the current
/// event (Error_EventContext: event_type, event_number, event_object) while the handler runs.
/// Main thread only.
namespace vornak {

/// Nested dispatches beyond this are refused as runaway recursion.
constexpr std::int32_t kMaxDispatchDepth = 32;

/// PerformEvent calls now running.
std::int32_t Event_DispatchDepth();

/// Runs the handler that object `objectIndex` holds for (type, subtype) with `self` as self;
/// false when there is none, when the nesting limit is hit (a runtime error) or when the
/// handler's code failed.
bool PerformEvent(CInstance* self, CInstance* other, std::int32_t objectIndex, std::int32_t type,
                  std::int32_t subtype);
/// Event_Perform with self as other, for a handler already found in self's object's map:
/// guards, nesting limit, event context, code. One call per instance for the event passes.
bool Event_PerformFound(CInstance* self, const CEvent* event, std::int32_t type, std::int32_t subtype);

/// The nesting level and event context that Event_PerformFound enters and leaves around each
/// run, entered once by a pass for all the instances it runs one handler on. When the nesting
/// limit leaves no room it enters nothing, and each run goes through Event_PerformFound, which
/// raises the limit's error as before. A handler compiled to a native event function is found
/// once for the scope and called directly, as Code_Execute would call it.
class EventPassScope {
  public:
    EventPassScope(const CEvent* event, std::int32_t type, std::int32_t subtype);
    ~EventPassScope();
    EventPassScope(const EventPassScope&) = delete;
    EventPassScope& operator=(const EventPassScope&) = delete;

    /// Event_PerformFound(self, event, type, subtype) inside the scope. Inline: a pass makes
    /// one call per instance, and the call would cost as much as the guards.
    [[gnu::always_inline]] bool Perform(CInstance* self) const;

  private:
    /// Perform with every guard tested in turn.
    bool PerformGuarded(CInstance* self) const;

    const CEvent* m_event;
    std::int32_t m_type, m_subtype;
    /// The handler's native event function when the scope is entered and the type's only guard
    /// is the room change (all but clean-up); null otherwise, and Perform takes the guarded way.
    EventFn m_direct = nullptr;
    std::optional<EventContextScope> m_context; ///< none when the nesting limit left no room
};

/// The native event function that Code_Execute calls for the event's code while profiling is off,
/// or null when it runs anything else (no code, bytecode, a constant record).
inline EventFn CEvent_NativeFunction(const CEvent* event) {
    const CCode* code = event->code;
    if (code == nullptr || code->Kind() <= 0 || code->Kind() == CODE_KIND_CONSTANT) return nullptr;
    const CompiledFunction* compiled = code->CompiledEntry();
    return compiled != nullptr ? compiled->event : nullptr;
}

/// Runs the event's code (none: nothing, true).
inline bool CEvent_Execute(const CEvent* event, CInstance* self, CInstance* other) {
    if (event->code == nullptr) return true;
    return Code_Execute(self, other, event->code, nullptr, nullptr) && !Code_ErrorFlag();
}

/// Whether a room change (or the game's end) is pending.
inline bool Event_RoomChangePending() {
    return Event_Room().PendingRoom() != -1;
}

/// Whether the guards let (type) run on `self` now: clean-up not while an error is pending;
/// while a room change is pending only create, destroy, alarm, other and pre-create, and only
/// on persistent instances or in a persistent room.
inline bool Event_MayRun(const CInstance* self, std::int32_t type) {
    if (type == EV_CLEANUP) return !Code_ErrorFlag();
    if (!Event_RoomChangePending()) return true;
    const bool persistent =
        (self->instanceFlags & kInstancePersistent) != 0 || Event_Room().RoomIsPersistent();
    return persistent && (type == EV_CREATE || type == EV_DESTROY || type == EV_ALARM || type == EV_OTHER ||
                          type == EV_PRE_CREATE);
}

inline bool EventPassScope::Perform(CInstance* self) const {
    // Code_Execute's own steps for a native handler, once Event_MayRun has passed; profiling
    // times the run in the guarded way.
    if (m_direct != nullptr && !Event_RoomChangePending() && Code_ExecutionEnabled() &&
        !Profiler_ActiveThisFrame()) [[likely]] {
        Code_ClearErrorFlag();
        m_direct(self, self);
        return !Code_ErrorFlag();
    }
    return PerformGuarded(self);
}

/// The guarded PerformEvent.
bool Event_PerformObject(CInstance* self, CInstance* other, std::int32_t objectIndex, std::int32_t type,
                         std::int32_t subtype);
/// The guarded PerformEvent under self's own object; false for a null self.
bool Event_Perform(CInstance* self, CInstance* other, std::int32_t type, std::int32_t subtype);
/// The event on every active instance of the current room, each as its own self and other;
/// nothing while a room change is pending.
void Event_PerformAll(std::int32_t type, std::int32_t subtype);
/// Runs moment `moment` of timeline `timeline` (nothing while a room change is pending) under
/// the event context (timeline, 100000, step). Moments do not count towards the nesting limit.
void Event_RunMoment(CInstance* self, CInstance* other, std::int32_t timeline, std::int32_t moment);

/// event_user(n): other event n + 10.
bool Event_User(CInstance* self, CInstance* other, std::int32_t n);
/// event_inherited(): the running event of the parent of the object that defines the running
/// handler; false when that object has no parent.
bool Event_Inherited(CInstance* self, CInstance* other);

} // namespace vornak
