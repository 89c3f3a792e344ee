#pragma once

#include "engine/app/window/view_source.h"

/// The window-coordinate conversions' view of the running room: its size, which of its view
/// slots draw to the screen, and the cameras those views look through; and of the graphics
/// device: the back buffer and the application surface the draw pass places in it with its
/// aspect ratio kept. Installed at start-up. Main thread only.
namespace vornak {

class RoomViewSource : public WindowViewSource {
  public:
    bool hasRoom() const override;
    int32_t roomWidth() const override;
    int32_t roomHeight() const override;
    bool viewDrawsToScreen(int32_t view) const override;
    bool cameraMode() const override;
    bool cameraInverseViewProjection(int32_t camera, std::array<float, 16>& matrix) override;
    /// Available while the application surface exists, always keeping its aspect ratio.
    AppSurfaceInfo appSurface() const override;
    /// The device's back buffer; the window's client area without a device.
    int32_t backBufferWidth() const override;
    int32_t backBufferHeight() const override;
};

/// Installs the one source (idempotent).
void RoomViewSource_Install();

} // namespace vornak
