/*
 * Works out how large an area a room asks to be shown at and keeps it in one shared state, from
 * which the installed callback is given it. Installing a callback sends nothing by itself; the
 * stored size goes out at the next adjustment.
 */
#include "engine/gfx/draw/drawing_area.h"

#include <algorithm>

#include "engine/world/rooms/room.h"

namespace vornak {

namespace {

constexpr int32_t kSmallestArea = 8;

struct DrawingAreaState {
    DrawingArea area;
    WindowAdjustment adjust = nullptr;
};
DrawingAreaState g_state;

/// The visible views' extent, or 0 x 0 when no view is visible.
DrawingArea ViewPortExtent(const CRoom& room) {
    DrawingArea extent;
    for (const RoomViewSlot& view : room.views) {
        if (!view.visible) continue;
        // Measured from 0, not from the leftmost port: a single port at x 100 with width 320 gives
        // 420.
        extent.width = std::max({extent.width, kSmallestArea, view.xport + view.wport});
        extent.height = std::max({extent.height, kSmallestArea, view.yport + view.hport});
    }
    return extent;
}

} // namespace

void Room_FitScreenToViews(const CRoom* room) {
    if (room == nullptr) return;
    const DrawingArea views = room->enableViews ? ViewPortExtent(*room) : DrawingArea{};
    // One visible view makes the width at least 8, so 0 can only mean that none counted.
    g_state.area = views.width > 0 ? views : DrawingArea{room->width, room->height};
    GR_AdjustWindow();
}

DrawingArea GR_DrawingArea() {
    return g_state.area;
}

void GR_SetWindowAdjustment(WindowAdjustment adjust) {
    g_state.adjust = adjust;
}

void GR_AdjustWindow() {
    if (g_state.adjust != nullptr && g_state.area.width > 0 && g_state.area.height > 0)
        g_state.adjust(g_state.area.width, g_state.area.height);
}

void DrawingArea_Reset() {
    g_state.area = {};
}

} // namespace vornak
