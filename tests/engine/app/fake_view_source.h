/*
 * Answers questions about the room, views, cameras and surfaces from public fields, so a test
 * changes a field and the next call sees it. It starts with a 1000 by 500 room, no view drawn to
 * the screen and camera mode off.
 */
#pragma once

#include <array>
#include <map>

#include "engine/app/window/view_source.h"

namespace vornak {

/// A room with views and cameras, an application surface and a GUI transform, all set by hand.
class FakeViewSource final : public ViewSource {
  public:
    bool hasRoom() const override { return room; }
    int32_t roomWidth() const override { return roomW; }
    int32_t roomHeight() const override { return roomH; }
    // The range is checked before the index is used, so views -1 and 8 answer false instead of
    // reading outside the array.
    bool viewDrawsToScreen(int32_t view) const override { return view >= 0 && view < 8 && screenViews[view]; }
    bool cameraMode() const override { return cameras; }
    bool cameraInverseViewProjection(int32_t camera, std::array<float, 16>& matrix) override {
        const auto found = inverseViewProjection.find(camera);
        // A camera without an entry leaves the caller's matrix untouched.
        if (found == inverseViewProjection.end()) return false;
        matrix = found->second;
        return true;
    }
    AppSurfaceInfo appSurface() const override { return surface; }
    void enableAppSurfaceKeepingAspect() override { surface.available = surface.keepAspect = true; }
    int32_t backBufferWidth() const override { return backW; }
    int32_t backBufferHeight() const override { return backH; }
    std::array<float, 16> windowToGui() const override { return gui; }

    bool room = true;
    int32_t roomW = 1000, roomH = 500;
    std::array<bool, 8> screenViews{};
    bool cameras = false;
    std::map<int32_t, std::array<float, 16>> inverseViewProjection;
    AppSurfaceInfo surface;
    int32_t backW = 800, backH = 600;
    // The identity matrix, so window and GUI positions are equal until a test sets another.
    std::array<float, 16> gui{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

} // namespace vornak
