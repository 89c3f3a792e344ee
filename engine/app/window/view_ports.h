#pragma once

#include <cstdint>

namespace vornak {

constexpr int32_t kViewPortCount = 32;

/// Where a view was drawn: written by the draw pass, read by the mouse conversions. Records 0..7
/// correspond to the room's view slots.
struct ViewPortRecord {
    bool active = false;
    float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0; ///< room region
    float portX = 0, portY = 0, portWidth = 0, portHeight = 0; ///< application-surface pixels
    float angle = 0;                                           ///< degrees
    uint32_t flags = 0;
    int32_t camera = -1;
};

struct ViewPortPlacement {
    float portX, portY, portWidth, portHeight;
    float viewX, viewY, viewWidth, viewHeight;
    float angle;
    uint32_t flags;
    int32_t camera;
};

/// Activates record `index`; indices outside 0..31 are ignored.
void ViewPort_Set(int32_t index, const ViewPortPlacement& placement);
void ViewPort_Clear(int32_t index);
/// Clears every record and switches the application surface on with its aspect ratio kept.
void ViewPort_ClearAll();
/// The record at `index`; an inactive empty record outside 0..31.
const ViewPortRecord& ViewPort_Get(int32_t index);
int32_t ViewPort_ActiveCount();

} // namespace vornak
