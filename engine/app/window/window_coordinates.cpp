/*
 * Converts points between window pixels, application-surface pixels and room coordinates, in both
 * directions. A window point goes to the surface through the rectangle the surface fills, is made
 * relative to a view's port, and then passes through the camera matrix or the legacy view's size
 * and angle. The way back undoes these steps in reverse order, so a change to one direction needs
 * its counterpart. Placements come from the view port records and the rest from the installed
 * ViewSource, both read anew on each call.
 */
#include "engine/app/window/window_coordinates.h"

#include <cmath>
#include <numbers>

#include "engine/app/window/main_window.h"
#include "engine/app/window/view_ports.h"
#include "engine/app/window/view_source.h"
#include "engine/gfx/draw/gui_layer.h"
#include "engine/gfx/surfaces/app_surface.h"
#include "engine/world/rooms/room_settings.h"

namespace vornak {

namespace {

// Hands out the pointer itself by reference so that Window_SetViewSource can assign to it. The
// pointer does not own the source: whoever installs one must keep it alive until another, or null,
// takes its place.
ViewSource*& InstalledSource() {
    static ViewSource* source = nullptr;
    return source;
}

/// `value` x numerator / denominator.
/// Differs from the script: the plain value when the denominator is not positive (a minimised
/// window), so no division by zero reaches the conversion.
double Scaled(double value, double numerator, double denominator) {
    return denominator > 0 ? value * numerator / denominator : value;
}

/// The application surface's size (the back buffer's while it has none) and scale factors, as
/// both directions of the conversion read them.
AppSurfaceInfo ConversionSurface() {
    const ViewSource& source = Window_ViewSource();
    AppSurfaceInfo surface = source.appSurface();
    // One missing side replaces both, so width and height never come from two different sizes.
    if (surface.width <= 0 || surface.height <= 0) {
        surface.width = source.backBufferWidth();
        surface.height = source.backBufferHeight();
    }
    // ToSurface divides by these factors; 1 leaves the position unscaled.
    if (surface.scaleX == 0) surface.scaleX = 1.0f;
    if (surface.scaleY == 0) surface.scaleY = 1.0f;
    return surface;
}

/// Window position to application-surface pixels.
WindowPoint ToSurface(int32_t wx, int32_t wy) {
    const AppSurfaceRect rect = Window_GetAppSurfaceRect();
    const AppSurfaceInfo surface = ConversionSurface();
    // Taking x0 off twice relies on equal bars at both sides. With a client width of 800, x0 = 80
    // and a surface 320 wide at scale 1, the span is 640, and wx = 400 gives 320 * 320 / 640 =
    // 160.
    const double x =
        Scaled(wx - rect.x0, surface.width, Window_GetClientWidth() - 2.0 * rect.x0) / surface.scaleX;
    const double y =
        Scaled(wy - rect.y0, surface.height, Window_GetClientHeight() - 2.0 * rect.y0) / surface.scaleY;
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

int32_t RoundHalfAway(double value) {
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3, where a bare cast would give 2
    // and -2.
    return static_cast<int32_t>(std::lround(value));
}

void ThroughCamera(const ViewPortRecord& port, double px, double py, int32_t& rx, int32_t& ry) {
    std::array<float, 16> m{};
    // Without such a camera the port-relative pixels themselves are the answer.
    if (!Window_ViewSource().cameraInverseViewProjection(port.camera, m)) {
        rx = static_cast<int32_t>(px);
        ry = static_cast<int32_t>(py);
        return;
    }
    // Port pixels become the range -1 to 1: in a port 400 wide, px = 300 gives 0.5. The caller has
    // already turned away ports of zero width or height.
    const double nx = px / port.portWidth * 2 - 1;
    const double ny = py / port.portHeight * 2 - 1;
    // The row vector (nx, ny, 0, 1) times the matrix, x and y parts only. With m[0] = 200, m[4] =
    // 0, m[12] = 200 and nx = 0.5 the sum is 300.5, cut to 300.
    rx = static_cast<int32_t>(m[4] * ny + m[0] * nx + m[12] + 0.5);
    ry = static_cast<int32_t>(m[5] * ny + m[1] * nx + m[13] + 0.5);
}

void ThroughLegacyView(const ViewPortRecord& port, double px, double py, int32_t& rx, int32_t& ry) {
    const double sx = px * port.viewWidth / port.portWidth;
    const double sy = py * port.viewHeight / port.portHeight;
    // An unturned view needs only scaling and the view's origin, so the sines and cosines are
    // skipped.
    if (std::fabs(port.angle) < 0.0001) {
        rx = RoundHalfAway(port.viewX + sx);
        ry = RoundHalfAway(port.viewY + sy);
        return;
    }
    const double t = -port.angle * std::numbers::pi / 180.0;
    const double dx = sx - port.viewWidth / 2.0;
    const double dy = sy - port.viewHeight / 2.0;
    // The point turns about the view's centre, not its corner. At an angle of 90, t is -pi/2, so
    // dx = 10, dy = 0 lands on the centre's x and 10 past its y.
    rx = RoundHalfAway(std::cos(t) * dx + port.viewX + port.viewWidth / 2.0 + std::sin(t) * dy);
    ry = RoundHalfAway(port.viewY + port.viewHeight / 2.0 - std::sin(t) * dx + std::cos(t) * dy);
}

bool IsScreenView(int32_t index) {
    // Both tests are needed: the record tells that the view was placed, the source that it is
    // visible and goes to the screen and not to another surface.
    return ViewPort_Get(index).active && Window_ViewSource().viewDrawsToScreen(index);
}

bool AnyScreenView() {
    for (int32_t index = 0; index < kRoomViewCount; ++index)
        if (IsScreenView(index)) return true;
    return false;
}

bool Contains(const ViewPortRecord& port, int32_t wx, int32_t wy, int32_t rx, int32_t ry) {
    // Camera views are tested in surface pixels against the port, legacy views in room units
    // against the view region, so rx and ry must come from this same view's conversion. Far edges
    // are left out: a port at 0 with width 320 holds 319, and 320 falls to a neighbour starting
    // there.
    if (Window_ViewSource().cameraMode()) {
        const WindowPoint p = ToSurface(wx, wy);
        return p.x >= port.portX && p.x < port.portX + port.portWidth && p.y >= port.portY &&
               p.y < port.portY + port.portHeight;
    }
    return rx >= port.viewX && rx < port.viewX + port.viewWidth && ry >= port.viewY &&
           ry < port.viewY + port.viewHeight;
}

/// Walks the screen views from the highest index down, converting through each; returns the
/// first that contains the point, -1 when none does (the outputs then hold the last conversion).
int32_t FindScreenView(int32_t wx, int32_t wy, int32_t& rx, int32_t& ry) {
    // Going downwards lets the higher index win where views overlap.
    for (int32_t index = kRoomViewCount - 1; index >= 0; --index) {
        if (!IsScreenView(index)) continue;
        Window_ToViewRoomCoords(index, wx, wy, rx, ry);
        if (Contains(ViewPort_Get(index), wx, wy, rx, ry)) return index;
    }
    return -1;
}

struct SurfacePoint {
    double x, y;
};

/// Application-surface pixels to window pixels (the inverse of the surface scaling).
WindowPoint FromSurface(SurfacePoint p) {
    const AppSurfaceRect rect = Window_GetAppSurfaceRect();
    const AppSurfaceInfo surface = ConversionSurface();
    const double spanX = Window_GetClientWidth() - 2.0 * rect.x0;
    const double spanY = Window_GetClientHeight() - 2.0 * rect.y0;
    // Reverses ToSurface's example: 160 * 640 / 320 = 320, and adding x0 = 80 below gives 400
    // again. A surface without a size leaves the value unscaled.
    const double wx = surface.width > 0 ? p.x * surface.scaleX * spanX / surface.width : p.x;
    const double wy = surface.height > 0 ? p.y * surface.scaleY * spanY / surface.height : p.y;
    return {static_cast<int32_t>(wx + rect.x0), static_cast<int32_t>(wy + rect.y0)};
}

/// Room to port-relative pixels through a legacy view, undoing its turn about the view centre.
SurfacePoint InverseLegacyView(const ViewPortRecord& port, double rx, double ry) {
    const double cx = port.viewX + port.viewWidth / 2.0, cy = port.viewY + port.viewHeight / 2.0;
    const double t = -port.angle * std::numbers::pi / 180.0;
    const double a = rx - cx, b = ry - cy;
    // The same t as in ThroughLegacyView with the signs of the two sine terms swapped, which makes
    // this its exact inverse. The view's sides are divisors below, and InverseView has checked
    // that they are not zero.
    const double dx = std::cos(t) * a - std::sin(t) * b, dy = std::sin(t) * a + std::cos(t) * b;
    return {(dx + port.viewWidth / 2.0) * port.portWidth / port.viewWidth,
            (dy + port.viewHeight / 2.0) * port.portHeight / port.viewHeight};
}

/// Room to port-relative pixels through the camera: the inverse view-projection's plane part
/// solved for the normalised position.
bool InverseCamera(const ViewPortRecord& port, double rx, double ry, SurfacePoint& out) {
    std::array<float, 16> m{};
    if (!Window_ViewSource().cameraInverseViewProjection(port.camera, m)) return false;
    const double det = double{m[0]} * m[5] - double{m[4]} * m[1];
    // A determinant this close to zero means the matrix flattens the plane to a line or a point,
    // so no single position answers the room point.
    if (std::fabs(det) < 1e-12) return false;
    const double a = rx - m[12], b = ry - m[13];
    // Cramer's rule for m[0] * nx + m[4] * ny = a and m[1] * nx + m[5] * ny = b, the sums
    // ThroughCamera forms without its rounding.
    const double nx = (a * m[5] - b * m[4]) / det, ny = (b * m[0] - a * m[1]) / det;
    // Back from -1..1 to port pixels: nx = 0.5 in a port 400 wide gives 300.
    out = {(nx + 1) / 2 * port.portWidth, (ny + 1) / 2 * port.portHeight};
    return true;
}

bool InverseView(const ViewPortRecord& port, double rx, double ry, SurfacePoint& out) {
    if (port.portWidth == 0 || port.portHeight == 0) return false;
    if (Window_ViewSource().cameraMode()) return InverseCamera(port, rx, ry, out);
    // Checked after the camera branch because only the legacy path divides by the view's size.
    if (port.viewWidth == 0 || port.viewHeight == 0) return false;
    out = InverseLegacyView(port, rx, ry);
    return true;
}

bool InsidePort(const ViewPortRecord& port, SurfacePoint p) {
    return p.x >= 0 && p.x < port.portWidth && p.y >= 0 && p.y < port.portHeight;
}

} // namespace

void Window_SetViewSource(ViewSource* source) {
    InstalledSource() = source;
}

ViewSource& Window_ViewSource() {
    // Lives until the program ends, so the returned reference is valid with no source installed.
    static WindowViewSource fallback;
    ViewSource* source = InstalledSource();
    return source ? *source : fallback;
}

bool WindowViewSource::hasRoom() const {
    return false;
}
int32_t WindowViewSource::roomWidth() const {
    return 0;
}
int32_t WindowViewSource::roomHeight() const {
    return 0;
}
bool WindowViewSource::viewDrawsToScreen(int32_t) const {
    return false;
}
bool WindowViewSource::cameraMode() const {
    return false;
}
bool WindowViewSource::cameraInverseViewProjection(int32_t, std::array<float, 16>&) {
    return false;
}
AppSurfaceInfo WindowViewSource::appSurface() const {
    // The default has no size, so ConversionSurface takes the back buffer's, which here is the
    // client size. ToSurface then multiplies and divides by the same width and leaves positions as
    // they are.
    return {};
}
void WindowViewSource::enableAppSurfaceKeepingAspect() {}
int32_t WindowViewSource::backBufferWidth() const {
    return Window_GetClientWidth();
}
int32_t WindowViewSource::backBufferHeight() const {
    return Window_GetClientHeight();
}
std::array<float, 16> WindowViewSource::windowToGui() const {
    return GR_GuiLayer().windowToGui;
}

AppSurfaceRect Window_GetAppSurfaceRect() {
    const ViewSource& source = Window_ViewSource();
    const double w = source.backBufferWidth(), h = source.backBufferHeight();
    const AppSurfaceInfo surface = source.appSurface();
    // Without a surface held to its ratio the picture fills the back buffer. The zero offsets make
    // the spans used by the conversions equal to the client size.
    if (!surface.available || !surface.keepAspect)
        return {0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h)};
    const SurfaceArea area = AppSurface_Place(surface.width, surface.height, w, h);
    return {area.x0, area.y0, area.x1, area.y1};
}

void Window_ToViewRoomCoords(int32_t index, int32_t wx, int32_t wy, int32_t& rx, int32_t& ry) {
    const ViewPortRecord& port = ViewPort_Get(index);
    // These returns leave rx and ry untouched, so callers must give them a value beforehand. The
    // size test also guards the divisions in both conversions below.
    if (!port.active || port.portWidth == 0 || port.portHeight == 0) return;
    const WindowPoint surface = ToSurface(wx, wy);
    // The port's origin is cut to a whole pixel first, so a port at 10.6 counts from 10.
    const double px = surface.x - static_cast<int32_t>(port.portX);
    const double py = surface.y - static_cast<int32_t>(port.portY);
    if (Window_ViewSource().cameraMode())
        ThroughCamera(port, px, py, rx, ry);
    else
        ThroughLegacyView(port, px, py, rx, ry);
}

void Window_ToRoomCoords(int32_t wx, int32_t wy, int32_t& rx, int32_t& ry) {
    const ViewSource& source = Window_ViewSource();
    if (source.hasRoom() && AnyScreenView()) {
        // The returned index is not needed: for a point outside every view the outputs keep the
        // last conversion of the walk.
        FindScreenView(wx, wy, rx, ry);
        return;
    }
    const AppSurfaceRect rect = Window_GetAppSurfaceRect();
    const bool room = source.hasRoom();
    const double width = Window_GetClientWidth() - 2.0 * rect.x0;
    const double height = Window_GetClientHeight() - 2.0 * rect.y0;
    // A room is stretched over the span: 100 pixels into a span of 500 is 200 in a room 1000 wide.
    // Without a room, numerator and denominator are equal and only the offset comes off.
    rx = static_cast<int32_t>(Scaled(wx - rect.x0, room ? source.roomWidth() : width, width));
    ry = static_cast<int32_t>(Scaled(wy - rect.y0, room ? source.roomHeight() : height, height));
}

int32_t Window_ViewUnderPoint(int32_t wx, int32_t wy) {
    if (!Window_ViewSource().hasRoom()) return -1;
    // Working space for the walk, which converts through each view before testing it; only the
    // index is returned.
    int32_t rx = 0, ry = 0;
    return FindScreenView(wx, wy, rx, ry);
}

WindowPoint Window_RoomToWindowCoords(double rx, double ry) {
    const ViewSource& source = Window_ViewSource();
    bool found = false;
    SurfacePoint chosen{};
    // Views are tried upwards here, and the first whose port holds the point decides. Having no
    // room ends the loop at once.
    for (int32_t index = 0; index < kRoomViewCount && source.hasRoom(); ++index) {
        const ViewPortRecord& port = ViewPort_Get(index);
        SurfacePoint p{};
        if (!port.active || !source.viewDrawsToScreen(index) || !InverseView(port, rx, ry, p)) continue;
        const SurfacePoint onSurface{p.x + port.portX, p.y + port.portY};
        if (InsidePort(port, p)) return FromSurface(onSurface);
        // The first view that could be converted is kept as a fallback, so a room point outside
        // every port still gets a window position relative to that view.
        if (!found) chosen = onSurface;
        found = true;
    }
    if (found) return FromSurface(chosen);
    const AppSurfaceRect rect = Window_GetAppSurfaceRect();
    const double spanX = Window_GetClientWidth() - 2.0 * rect.x0;
    const double spanY = Window_GetClientHeight() - 2.0 * rect.y0;
    const double roomW = source.hasRoom() ? source.roomWidth() : 0;
    const double roomH = source.hasRoom() ? source.roomHeight() : 0;
    // The reverse of the viewless case in Window_ToRoomCoords: 200 in a room 1000 wide over a span
    // of 500 gives 100. A size of 0 passes the value through and avoids the division.
    const double wx = roomW > 0 ? rx * spanX / roomW : rx, wy = roomH > 0 ? ry * spanY / roomH : ry;
    return {static_cast<int32_t>(wx + rect.x0), static_cast<int32_t>(wy + rect.y0)};
}

} // namespace vornak
