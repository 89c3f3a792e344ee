/*
 * Holds the screen size, viewport, 2-D view, projection record and culling regions in one shared
 * state object, and turns a view rectangle with an angle into the matrices the device draws with.
 * A view passes through GR_SetViewProjection, which stores its values, derives the visible region
 * from them and then builds the matrices. Each new visible region marks the local one out of date;
 * that one is worked out only when GR_UpdateLocalVisibleRegion is called. Viewport and scissor
 * changes flush the vertex batch first, since queued vertices belong to the old rectangle.
 */
#include "engine/gfx/device/view_projection.h"

#include "engine/core/report/console.h"
#include "engine/gfx/device/angle_units.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/transforms.h"
#include "engine/gfx/device/vertex_batch.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vornak {

float GR_Depth = 0.0f;

namespace {

struct ViewState {
    int32_t screen_width = 640, screen_height = 480;
    int32_t max_width = 640, max_height = 480;
    int32_t viewport[4] = {-1, -1, -1, -1};
    float view[5] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    ProjectionRecord projection{true, 1.0f, kFarPlane};
    VisibleRegion visible{};
    VisibleRegion local_visible{};
    bool views_changed = true;
};

ViewState g_view;

} // namespace

void GR_SetDepth(float depth) {
    // The || binds tighter than the ?:, so either condition alone lets the clamped depth through.
    GR_Depth = GR_Version2Mode() || GR_DepthBufferOn() ? std::clamp(depth, -16000.0f, 16000.0f) : 0.0f;
}

void GR_SetDisplayMaximum(int32_t width, int32_t height) {
    g_view.max_width = width;
    g_view.max_height = height;
}

void GR_GetScreenSize(int32_t* width, int32_t* height) {
    *width = g_view.screen_width;
    *height = g_view.screen_height;
}

void GR_SetScreenSize(int32_t width, int32_t height) {
    width = std::min(width, g_view.max_width);
    height = std::min(height, g_view.max_height);
    // Compared after clamping: with a 640 x 480 maximum, asking for 800 x 600 while at 640 x 480
    // returns here.
    if (width == g_view.screen_width && height == g_view.screen_height) return;
    g_view.screen_width = width;
    g_view.screen_height = height;
    if (GR_Device() != nullptr) {
        VertexBatch_Flush();
        GR_SetViewport(0, 0, width, height);
    }
    GR_SetViewProjection(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
}

void GR_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return;
    VertexBatch_Flush();
    int32_t* v = g_view.viewport;
    // Stored before the device is asked, so GR_GetViewport reports the requested rectangle even
    // when the device refuses it and the error goes to the console.
    v[0] = x, v[1] = y, v[2] = width, v[3] = height;
    PlatformStatus status = device->SetViewport({x, y, width, height});
    if (!status) DebugConsole().Output("%s\n", status.Message().c_str());
}

void GR_SetScissor(int32_t x, int32_t y, int32_t width, int32_t height) {
    gpu::GpuDevice* device = GR_Device();
    if (device == nullptr) return;
    VertexBatch_Flush();
    PlatformStatus status = device->SetScissor({x, y, std::max(width, 0), std::max(height, 0)});
    if (!status) DebugConsole().Output("%s\n", status.Message().c_str());
}

void GR_GetViewport(int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
    const int32_t* v = g_view.viewport;
    *x = v[0], *y = v[1], *width = v[2], *height = v[3];
}

void GR_SetViewValues(float x, float y, float width, float height, float angle) {
    float* view = g_view.view;
    view[0] = x, view[1] = y, view[2] = width, view[3] = height, view[4] = angle;
    GR_SetVisibleRegion(x, y, width, height, angle);
}

const float* GR_GetViewValues() {
    // Points at the live values, so a caller that wants to restore them later must copy all five
    // before the next view is set.
    return g_view.view;
}

void GR_SetViewProjection(float x, float y, float width, float height, float angle) {
    GR_SetViewValues(x, y, width, height, angle);

    const float cx = x + width / 2, cy = y + height / 2;
    // The up vector turns against the view angle: 0 degrees gives (0, 1), 90 degrees gives (-1,
    // 0).
    const float a = -angle * kDegreesToRadians;
    const Vec3 up{std::sin(a), std::cos(a), 0.0f};
    Matrix4 view_matrix, projection;
    if (GR_DepthBufferOn() && GR_DepthBufferFlag()) {
        // The eye stands one view width in front of z = 0 and the projection is 1 wide at distance
        // 1, so that plane shows exactly the view: for 640 x 480, 1 x 0.75 at distance 1 grows to
        // 640 x 480 at distance 640.
        Matrix_LookAt(view_matrix, {cx, cy, -width}, {cx, cy, 0.0f}, up);
        Matrix_Perspective(projection, 1.0f, height / width, 1.0f, kFarPlane);
        g_view.projection = {false, 1.0f, kFarPlane};
    } else {
        // From an eye at z = -16000 the far plane of 32000 reaches z = 16000, the upper limit of
        // GR_SetDepth.
        Matrix_LookAt(view_matrix, {cx, cy, -16000.0f}, {cx, cy, 0.0f}, up);
        // Without a depth buffer the projection turns y downwards, as rows count on the screen.
        Matrix_Ortho(projection, width, GR_DepthBufferOn() ? height : -height, 1.0f, kFarPlane);
        g_view.projection = {true, 1.0f, kFarPlane};
    }
    GR_SetMatrices(nullptr, &view_matrix, &projection);
}

const ProjectionRecord& GR_GetProjectionRecord() {
    return g_view.projection;
}

void GR_SetVisibleRegion(float x, float y, float width, float height, float angle) {
    VisibleRegion& r = g_view.visible;
    if (std::fabs(angle) < 0.001f) {
        // The cast cuts towards zero, so the 0.999 widens the region to whole pixels: a left edge
        // of 10.5 becomes 9 and a right edge of 650.5 becomes 651.
        r = {static_cast<int32_t>(x - 0.999f), static_cast<int32_t>(y - 0.999f),
             static_cast<int32_t>(x + width + 0.999f), static_cast<int32_t>(y + height + 0.999f)};
    } else {
        const double radians = static_cast<double>(angle) * 3.141592653589793 / 180.0;
        const float s = static_cast<float>(std::fabs(std::sin(radians)));
        const float c = static_cast<float>(std::fabs(std::cos(radians)));
        // Size of the upright box around the rotated view, kept on the same centre. A 640 x 480
        // view at (0, 0) turned by 90 degrees gives w = 480 and h = 640, hence left 80, top -80,
        // right 560, bottom 560.
        const float w = c * width + s * height, h = s * width + c * height;
        r = {static_cast<int32_t>(x + (width - w) / 2), static_cast<int32_t>(y + (height - h) / 2),
             static_cast<int32_t>(x + (width + w) / 2), static_cast<int32_t>(y + (height + h) / 2)};
    }
    Views_MarkChanged();
}

const VisibleRegion& GR_GetVisibleRegion() {
    return g_view.visible;
}

void Views_MarkChanged() {
    g_view.views_changed = true;
}

void GR_UpdateLocalVisibleRegion() {
    if (!g_view.views_changed) return;
    // A copy, so inverting it leaves the current world matrix alone.
    Matrix4 inverse = GR_GetMatrix(MatrixKind::World);
    Matrix_Invert(inverse);
    const float* m = inverse.m;
    const VisibleRegion& r = g_view.visible;
    // Inverted limits, so the first corner replaces all four.
    VisibleRegion out{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const float xs[2] = {static_cast<float>(r.left), static_cast<float>(r.right)};
    const float ys[2] = {static_cast<float>(r.top), static_cast<float>(r.bottom)};
    for (float x : xs)
        for (float y : ys) {
            // All four corners are needed because a rotated world matrix can make any of them the
            // extreme one. With a world matrix that only moves by (100, 50), a region from 0 to
            // 640 across becomes -100 to 540.
            const int32_t tx = static_cast<int32_t>(x * m[0] + y * m[4] + m[12]);
            const int32_t ty = static_cast<int32_t>(x * m[1] + y * m[5] + m[13]);
            out = {std::min(out.left, tx), std::min(out.top, ty), std::max(out.right, tx),
                   std::max(out.bottom, ty)};
        }
    g_view.local_visible = out;
    g_view.views_changed = false;
}

const VisibleRegion& GR_GetLocalVisibleRegion() {
    // Returns the last computed region without refreshing it; call GR_UpdateLocalVisibleRegion
    // first.
    return g_view.local_visible;
}

void GR_ResetViewState() {
    // The maximum is set before the display starts, so it has to survive the reset.
    const int32_t max_width = g_view.max_width, max_height = g_view.max_height;
    g_view = ViewState{};
    g_view.max_width = max_width;
    g_view.max_height = max_height;
    GR_Depth = 0.0f;
}

} // namespace vornak
