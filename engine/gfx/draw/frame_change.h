#pragma once

#include "engine/gfx/surfaces/app_surface.h"

#include <array>
#include <cstdint>

/// Whether a frame shows anything the screen does not show already. A frame whose events drew
/// nothing (no vertices, no clears of their own) on the same set-up as the frame before it
/// shows exactly what that frame showed: the frame loop neither presents it nor waits for it,
/// so a room that shows nothing (the boot's) runs its steps as fast as they come. Main thread
/// only.
namespace vornak {

class CRoom;

/// What decides the picture of a frame in which no event draws: the targets' sizes, where the
/// frame's surface lands, the room's clears and colours and the ports its views fill.
struct FrameSetup {
    const CRoom* room = nullptr;
    std::array<int32_t, 8> targets{}; ///< back buffer and surface sizes, the surface's area
    std::array<uint32_t, 6> room_look{};
    /// Per view slot: visible, port x, y, width, height and its own surface.
    std::array<std::array<int32_t, 6>, 8> views{};
    bool operator==(const FrameSetup&) const = default;
};

/// The set-up of the frame now drawn (room null: no room).
FrameSetup FrameChange_Setup(const CRoom* room, uint32_t windowColour, int32_t backWidth, int32_t backHeight,
                             int32_t width, int32_t height, const SurfaceArea& area);

/// Counts what is drawn from its construction on: vertex batches and clears. The open batch is
/// drawn first, so that what came before is not counted.
class FrameDrawCount {
  public:
    FrameDrawCount();
    /// How many batches and clears were sent since construction (the open batch drawn first).
    uint64_t Sent() const;

  private:
    uint64_t m_start;
};

/// Ends a frame: it is unchanged when its events drew nothing and the frame before it, drawn on
/// the same set-up, drew nothing either.
void FrameChange_EndFrame(const FrameSetup& setup, bool eventsDrew);
/// The frame just drawn, changed, did not reach the screen: the next one cannot count on it.
void FrameChange_NotShown();
/// Something was drawn over the frame after its events (the shown virtual keys): it is changed,
/// and the next one cannot count on it.
void FrameChange_DrawnOver();
/// Forgets every frame drawn so far (a new display, a test).
void FrameChange_Reset();
/// Whether the last frame's events drew nothing: this one may well show the same, so it puts
/// off what only a changed frame needs.
bool FrameChange_LastWasPlain();
/// Whether the last frame drawn was unchanged.
bool FrameChange_Unchanged();
/// Whether the last frame drawn was unchanged; forgets it, so that a frame without a draw pass
/// counts as changed.
bool FrameChange_TakeUnchanged();

} // namespace vornak
