#pragma once

#include <cstdint>

/// What script code needs of the event dispatcher to run events itself (event_perform,
/// event_user, event_perform_object, event_inherited). The room system installs its dispatcher;
/// the default runs nothing. Main thread only.
namespace vornak {

class CInstance;

/// Event type of the user events: event_user(n) runs subtype n + 10 of this type.
constexpr std::int32_t kEventTypeOther = 7;
constexpr std::int32_t kEventUserSubtypeBase = 10;

class EventServices {
  public:
    virtual ~EventServices() = default;
    /// Event_Perform: runs self's handler (its object's, or the nearest ancestor's) for
    /// (type, subtype), `other` as the other instance.
    virtual void Event_Perform(CInstance* self, CInstance* other, std::int32_t type, std::int32_t subtype);
    /// Event_PerformObject: runs `object`'s handler for (type, subtype) on self.
    virtual void Event_PerformObject(CInstance* self, CInstance* other, std::int32_t object, std::int32_t type,
                                     std::int32_t subtype);
};

/// The installed dispatcher; null restores the default. Answers the previous one.
EventServices* Event_SetServices(EventServices* services);
EventServices& Events();

} // namespace vornak
