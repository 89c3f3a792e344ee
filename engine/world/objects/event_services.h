#pragma once

#include <cstdint>

#include "engine/world/objects/event_types.h"

namespace vornak {

class CInstance;

/// What the instance life cycle and the collision pass need of the object table and the event
/// dispatcher: a seam that tests replace. The defaults are the object table and the guarded
/// dispatcher. Main thread only.
class EventServices {
  public:
    virtual ~EventServices() = default;
    /// Event_Perform: runs the event of self's object with `other` as other, through the
    /// dispatcher's guards; nothing when the object has no such event.
    virtual void Event_Perform(CInstance* self, CInstance* other, std::int32_t type, std::int32_t subtype);
    /// Whether the object (or an ancestor it inherits from) has the event.
    virtual bool Object_HasEvent(std::int32_t objectIndex, std::int32_t type, std::int32_t subtype);
    /// The number of object slots (indices 0 .. count - 1).
    virtual std::int32_t Object_Count();
};

/// The installed services; null restores the defaults. Answers the previous ones.
EventServices* Event_SetServices(EventServices* services);
EventServices& Events();

} // namespace vornak
