#pragma once

#include "engine/world/rooms/room_world_services.h"

/// The room services with the current room's views, as the outside-view and view-boundary
/// events test them: version-2 views by the corners of their camera's region, older views by
/// their rectangle, turned about its centre when the view has an angle. Main thread only.
namespace vornak {

class RoomViewWorldServices : public RoomWorldServices {
  public:
    bool ViewsEnabled() const override;
    bool View(std::int32_t k, ViewArea* area) override;
};

} // namespace vornak
