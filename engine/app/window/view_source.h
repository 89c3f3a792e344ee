#pragma once

#include <array>
#include <cstdint>

namespace vornak {

/// The application surface as the coordinate conversion needs it.
struct AppSurfaceInfo {
    bool available = false;  ///< the game draws to the application surface
    bool keepAspect = false; ///< it keeps its aspect ratio inside the window
    int32_t width = 0, height = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
};

/// What the window's coordinate conversion reads from the room, its views and cameras and from
/// the graphics device. The room and graphics code provide it; tests provide a fake.
class ViewSource {
  public:
    virtual ~ViewSource() = default;

    virtual bool hasRoom() const = 0;
    virtual int32_t roomWidth() const = 0;
    virtual int32_t roomHeight() const = 0;
    /// Whether room view slot `view` (0..7) is visible and draws to the screen (surface -1).
    virtual bool viewDrawsToScreen(int32_t view) const = 0;
    /// Version-2 mode: views go through cameras.
    virtual bool cameraMode() const = 0;
    /// The camera's inverse view-projection matrix (row vectors), brought up to date first;
    /// false when no such camera exists.
    virtual bool cameraInverseViewProjection(int32_t camera, std::array<float, 16>& matrix) = 0;

    virtual AppSurfaceInfo appSurface() const = 0;
    /// Switches the application surface on with its aspect ratio kept (start-up).
    virtual void enableAppSurfaceKeepingAspect() = 0;
    /// The back buffer's size, the window area the game draws into.
    virtual int32_t backBufferWidth() const = 0;
    virtual int32_t backBufferHeight() const = 0;
    /// The window-to-GUI transform (4 x 4, row vectors) that `device_mouse_x_to_gui` also uses.
    virtual std::array<float, 16> windowToGui() const = 0;
};

/// The window alone: no room, no views, no application surface, and the window's client size as
/// the back buffer. The default source, and the base of sources that know more.
class WindowViewSource : public ViewSource {
  public:
    bool hasRoom() const override;
    int32_t roomWidth() const override;
    int32_t roomHeight() const override;
    bool viewDrawsToScreen(int32_t view) const override;
    bool cameraMode() const override;
    bool cameraInverseViewProjection(int32_t camera, std::array<float, 16>& matrix) override;
    AppSurfaceInfo appSurface() const override;
    void enableAppSurfaceKeepingAspect() override;
    int32_t backBufferWidth() const override;
    int32_t backBufferHeight() const override;
    std::array<float, 16> windowToGui() const override;
};

/// Installs the source the conversions read; null restores the default, which knows no room and
/// no application surface and takes the window's client size as the back buffer.
void Window_SetViewSource(ViewSource* source);
ViewSource& Window_ViewSource();

} // namespace vornak
