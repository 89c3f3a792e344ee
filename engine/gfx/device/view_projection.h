#pragma once

#include <cstdint>

/// Screen size, viewport, the legacy 2-D view with its projection, the visible region used for
/// culling, and the drawing depth. Main thread only.
namespace vornak {

struct VisibleRegion {
    int32_t left, top, right, bottom;
};

/// The far plane of the projections the views and cameras build.
inline constexpr float kFarPlane = 32000.0f;

struct ProjectionRecord {
    bool orthographic;
    float near, far;
};

/// The z of every vertex the 2-D drawing makes.
extern float GR_Depth;
/// Clamped to -16000..16000 with version-2 game data or a depth buffer; 0 otherwise.
void GR_SetDepth(float depth);

/// The largest screen the display allows (set from the monitor before the display starts;
/// 640 x 480 until then).
void GR_SetDisplayMaximum(int32_t width, int32_t height);
void GR_GetScreenSize(int32_t* width, int32_t* height);
/// Clamped to the display maximum; nothing happens when unchanged. Otherwise the viewport (with
/// a device) and the view projection cover the new size.
void GR_SetScreenSize(int32_t width, int32_t height);
/// Only with a device: draws the open batch, stores the rectangle and hands it to the device.
void GR_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
void GR_GetViewport(int32_t* x, int32_t* y, int32_t* width, int32_t* height);
/// Limits the following draws to a rectangle of the current target (in its pixels), until the
/// target changes; a negative side counts as 0.
void GR_SetScissor(int32_t x, int32_t y, int32_t width, int32_t height);

/// Stores the legacy view, sets the visible region and builds the view and projection matrices
/// (orthographic, or perspective with a depth buffer and the projection's depth-buffer flag).
/// The angle is in degrees.
void GR_SetViewProjection(float x, float y, float width, float height, float angle);
const ProjectionRecord& GR_GetProjectionRecord();
/// Stores the legacy view values (rectangle and angle in degrees) and sets the visible region
/// from them, without touching the matrices (cameras hand their own over).
void GR_SetViewValues(float x, float y, float width, float height, float angle);
/// The legacy view values: x, y, width, height, angle.
const float* GR_GetViewValues();

void GR_SetVisibleRegion(float x, float y, float width, float height, float angle);
const VisibleRegion& GR_GetVisibleRegion();
/// Marks the local visible region out of date (the drawing rectangle or the world matrix changed).
void Views_MarkChanged();
/// Recomputes the visible region in the space of the world matrix when it is out of date.
void GR_UpdateLocalVisibleRegion();
const VisibleRegion& GR_GetLocalVisibleRegion();

/// Back to the start values (before a new display starts).
void GR_ResetViewState();

} // namespace vornak
