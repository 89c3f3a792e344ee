#pragma once

#include "engine/app/view_source.h"

/// The window-coordinate conversions' view of the running room: its size, which of its view
/// slots draw to the screen, and the cameras those views look through. The application surface
/// and back buffer are the window's. Installed at start-up. Main thread only.
namespace vornak {

class RoomViewSource : public WindowViewSource {
  public:
    bool hasRoom() const override;
    int32_t roomWidth() const override;
    int32_t roomHeight() const override;
    bool viewDrawsToScreen(int32_t view) const override;
    bool cameraMode() const override;
    bool cameraInverseViewProjection(int32_t camera, std::array<float, 16>& matrix) override;
};

/// Installs the one source (idempotent).
void RoomViewSource_Install();

} // namespace vornak
