#pragma once

#include "engine/app/frame/room_view_world.h"

/// The room services the program installs: the rooms with their views, and the particle systems
/// following the rooms (placed again at room start with the effects cleared, taken off the
/// layers at room end, moved to the layer of a new depth after each pass), and the drawing area
/// fitted to each room entered (engine/gfx/draw/drawing_area.h). Main thread only.
namespace vornak {

class RunnerRoomServices final : public RoomViewWorldServices {
  public:
    void ApplyParticleDepthChanges() override;
    void ParticlesRoomStart() override;
    void ParticlesRoomEnd() override;
    void FitScreenToViews() override;
};

} // namespace vornak
