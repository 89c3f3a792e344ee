#pragma once

#include <cstdint>

/// The render-target stack: surface_set_target redirects drawing into a surface and
/// surface_reset_target returns to what was drawn into before, with its viewport and view.
/// Main thread only.
namespace vornak {

constexpr std::int32_t kRenderTargetStackDepth = 17;
constexpr std::int32_t kRenderTargetSlots = 4;

/// Slot 0 pushes an entry (viewport, view, targets) and, for a surface other than the current
/// target, draws into it with a 2-D view of its whole rectangle. The device has one colour
/// target, so slots 1..3 are refused. False (with a runtime error for a missing surface or a
/// full stack) when nothing was pushed.
bool Surface_PushTarget(std::int32_t slot, std::int32_t id);
inline bool Surface_SetTarget(std::int32_t id) {
    return Surface_PushTarget(0, id);
}
/// Pops one entry and restores what it saved; an empty stack is a runtime error and false.
bool Surface_ResetTarget();
/// The current target of slot 0 (-1: the back buffer).
std::int32_t Surface_GetTarget();
/// -1 for a slot outside 0..3.
std::int32_t Surface_GetTargetExt(std::int32_t slot);
/// One of the current targets.
bool Surface_IsCurrentTarget(std::int32_t id);
/// A current target or one saved in any stack entry.
bool Surface_IsTarget(std::int32_t id);
std::int32_t RenderTarget_Depth();

/// The frame drawing's own target set-up: while installed, a pop that empties the stack calls
/// it to bind the frame's target again, then restores the saved viewport and view (the camera
/// that was in force with its matrices). Null while no frame is drawn.
using FrameTargetSetup = void (*)();
void RenderTarget_SetFrameSetup(FrameTargetSetup setup);

/// Empties the stack and makes the back buffer every slot's target (display start).
void RenderTarget_Reset();

} // namespace vornak
