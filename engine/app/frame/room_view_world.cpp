/*
 * Turns a visible view slot of the current room into the area it shows. View picks the camera or
 * the rectangle calculation by layer version; turned and camera views get four corners plus a
 * whole-number box around them.
 */
#include "engine/app/frame/room_view_world.h"

#include "engine/gfx/cameras/camera_manager.h"
#include "engine/gfx/device/angle_units.h"
#include "engine/world/layers/layer_manager.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"

#include <algorithm>
#include <cmath>

namespace vornak {
namespace {

/// The rectangle test's bounds enclose the quadrilateral, which then decides.
void EncloseCorners(ViewArea* area) {
    // Rounds outwards so the box never cuts off part of the shape: corners spanning 10.2 to 49.1
    // give left 10 and right 50.
    const auto [left, right] = std::minmax_element(std::begin(area->cornerX), std::end(area->cornerX));
    const auto [top, bottom] = std::minmax_element(std::begin(area->cornerY), std::end(area->cornerY));
    area->left = static_cast<std::int32_t>(std::floor(*left));
    area->right = static_cast<std::int32_t>(std::ceil(*right));
    area->top = static_cast<std::int32_t>(std::floor(*top));
    area->bottom = static_cast<std::int32_t>(std::ceil(*bottom));
    area->quad = true;
}

/// The region the view's camera shows: clip-space corners through its inverse view-projection.
/// A missing camera shows nothing.
void CameraArea(std::int32_t id, ViewArea* area) {
    CCamera* camera = CameraManager_GetCamera(id);
    if (camera == nullptr) return;
    // The camera is brought up to date first, as the matrix read below depends on it.
    if (camera->rebuildPending()) camera->FollowTarget();
    const float* m = camera->inverseViewProjection().m;
    constexpr float kClipX[4] = {-1, 1, 1, -1};
    constexpr float kClipY[4] = {1, 1, -1, -1};
    // Each corner is transformed with z 0 and w 1, and without a perspective divide; m[12] and
    // m[13] are the translation.
    for (int c = 0; c < 4; ++c) {
        area->cornerX[c] = m[0] * kClipX[c] + m[4] * kClipY[c] + m[12];
        area->cornerY[c] = m[1] * kClipX[c] + m[5] * kClipY[c] + m[13];
    }
    EncloseCorners(area);
}

void LegacyArea(const RoomViewSlot& view, ViewArea* area) {
    // A practically unturned view stays a plain rectangle and sets no corners.
    if (view.angle <= 0.0001f) {
        area->left = static_cast<std::int32_t>(std::nearbyint(view.xview));
        area->top = static_cast<std::int32_t>(std::nearbyint(view.yview));
        // The far edge is rounded from the sum, not from rounded parts: x 0.6 with width 10.6
        // gives 1 to 11, where adding the rounded parts would give 12.
        area->right = static_cast<std::int32_t>(std::nearbyint(view.xview + view.wview));
        area->bottom = static_cast<std::int32_t>(std::nearbyint(view.yview + view.hview));
        return;
    }
    // The sign is flipped before turning about the centre. A 200 by 100 view at 0, 0 with angle 90
    // has its centre at 100, 50; its first corner lands at about 50, 150 and the box spans roughly
    // x 50 to 150, y -50 to 150.
    const float a = -view.angle * kDegreesToRadians;
    const float cosA = std::cos(a), sinA = std::sin(a);
    const float halfW = view.wview / 2, halfH = view.hview / 2;
    const float cx = view.xview + halfW, cy = view.yview + halfH;
    constexpr float kSignX[4] = {-1, 1, 1, -1};
    constexpr float kSignY[4] = {-1, -1, 1, 1};
    for (int c = 0; c < 4; ++c) {
        const float dx = kSignX[c] * halfW, dy = kSignY[c] * halfH;
        area->cornerX[c] = cx + dx * cosA - dy * sinA;
        area->cornerY[c] = cy + dx * sinA + dy * cosA;
    }
    EncloseCorners(area);
}

} // namespace

bool RoomViewWorldServices::ViewsEnabled() const {
    const CRoom* room = Room_Current();
    return room != nullptr && room->enableViews;
}

// False leaves `area` untouched; true means it was reset and then filled, though a missing camera
// leaves it at the reset values.
bool RoomViewWorldServices::View(std::int32_t k, ViewArea* area) {
    const CRoom* room = Room_Current();
    if (room == nullptr || k < 0 || k >= kRoomViewCount) return false;
    const RoomViewSlot& view = room->views[static_cast<size_t>(k)];
    if (!view.visible) return false;
    *area = ViewArea{};
    if (Layer_Version2()) {
        CameraArea(view.camera, area);
    } else {
        LegacyArea(view, area);
    }
    return true;
}

} // namespace vornak
