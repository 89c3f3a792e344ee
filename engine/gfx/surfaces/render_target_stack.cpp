#include "engine/gfx/surfaces/render_target_stack.h"

#include "engine/core/report/runtime_error.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/surfaces/surface.h"

#include <algorithm>
#include <array>

namespace vornak {

namespace {

using TargetSlots = std::array<std::int32_t, kRenderTargetSlots>;
constexpr TargetSlots kBackBufferTargets = {-1, -1, -1, -1};

struct StackEntry {
    std::int32_t viewport[4];
    ViewValues view;
    /// The camera whose view was in force, -1 for the legacy view; with its matrices.
    std::int32_t camera;
    Matrix4 viewMatrix, projection;
    bool rebuildPending;
    TargetSlots targets;
};

struct TargetStack {
    std::array<StackEntry, kRenderTargetStackDepth> entries;
    std::int32_t count = 0;
    TargetSlots current = kBackBufferTargets;
    FrameTargetSetup frameSetup = nullptr;
};

TargetStack g_stack;

/// The camera that takes the view while drawing goes into a surface: version-2 games draw
/// through cameras, and only while one is active.
CCamera* ViewCamera() {
    return GR_Version2Mode() ? CameraManager_GetActive() : nullptr;
}

void SaveView(StackEntry& entry) {
    GR_GetViewport(&entry.viewport[0], &entry.viewport[1], &entry.viewport[2], &entry.viewport[3]);
    if (const CCamera* camera = ViewCamera()) {
        entry.camera = camera->id();
        entry.view = {camera->x(), camera->y(), camera->width(), camera->height(), camera->angle()};
        entry.viewMatrix = camera->view();
        entry.projection = camera->projection();
        // A rectangle changed but not yet built stays pending for when the camera is back.
        entry.rebuildPending = camera->rebuildPending();
    } else {
        const float* v = GR_GetViewValues();
        entry.camera = -1;
        entry.view = {v[0], v[1], v[2], v[3], v[4]};
    }
}

void RestoreView(const StackEntry& entry) {
    GR_SetViewport(entry.viewport[0], entry.viewport[1], entry.viewport[2], entry.viewport[3]);
    const ViewValues& v = entry.view;
    if (CCamera* camera = CameraManager_GetCamera(entry.camera)) {
        camera->SetX(v.x);
        camera->SetY(v.y);
        camera->SetWidth(v.width);
        camera->SetHeight(v.height);
        camera->SetAngle(v.angle);
        camera->SetViewMat(entry.viewMatrix);
        camera->SetProjMat(entry.projection);
        if (entry.rebuildPending) camera->MarkRebuild();
        camera->Update();
    } else {
        GR_SetViewProjection(v.x, v.y, v.width, v.height, v.angle);
    }
}

/// A 2-D view of the whole target rectangle, through the camera when one takes the view.
void SetTargetView(std::int32_t width, std::int32_t height) {
    GR_SetViewport(0, 0, width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (CCamera* camera = ViewCamera()) {
        camera->SetX(0);
        camera->SetY(0);
        camera->SetWidth(w);
        camera->SetHeight(h);
        camera->SetAngle(0);
        camera->BuildOrtho(w / 2, h / 2);
        camera->Update();
    } else {
        GR_SetViewProjection(0, 0, w, h, 0);
    }
}

/// The device texture of a surface target; the back buffer for -1 or a surface without one.
gpu::TextureHandle TargetHandle(std::int32_t id) {
    const TextureRecord* texture = id >= 0 ? Texture_Get(Surface_GetTexture(id)) : nullptr;
    return texture != nullptr ? texture->handle : gpu::TextureHandle{};
}

} // namespace

bool Surface_PushTarget(std::int32_t slot, std::int32_t id) {
    if (slot < 0 || slot >= kRenderTargetSlots) return false;
    gpu::GpuDevice* device = GR_Device();
    const bool changes = id != g_stack.current[static_cast<size_t>(slot)];
    if (changes) {
        if (device == nullptr) return false;
        VertexBatch_Flush();
    }
    const CSurface* surface = Surface_GetRecord(id);
    if (surface == nullptr) {
        Code_RuntimeError("Trying to set a surface target that does not exist.");
        return false;
    }
    const TextureRecord* texture = Texture_Get(surface->texture);
    if (texture == nullptr) return false;
    if (g_stack.count >= kRenderTargetStackDepth) {
        Code_RuntimeError("Surface stack is full - ensure surface_reset_target() is called for each "
                          "surface_set_target().");
        return false;
    }
    // One colour target per draw: the other slots cannot be bound on this device.
    if (slot != 0) return false;
    StackEntry& entry = g_stack.entries[static_cast<size_t>(g_stack.count)];
    SaveView(entry);
    entry.targets = g_stack.current;
    if (changes) {
        // Differs from the script: a push whose bind fails leaves no entry.
        if (!device->SetRenderTarget(texture->handle).Ok()) return false;
        g_stack.current[0] = id;
        SetTargetView(surface->width, surface->height);
        Views_MarkChanged();
    }
    ++g_stack.count;
    return true;
}

bool Surface_ResetTarget() {
    if (g_stack.count == 0) {
        Code_RuntimeError("Unbalanced surface stack. you are trying to pop a surface that has not been set.");
        return false;
    }
    const StackEntry& entry = g_stack.entries[static_cast<size_t>(g_stack.count - 1)];
    const bool changed = entry.targets != g_stack.current;
    if (changed) {
        gpu::GpuDevice* device = GR_Device();
        if (device == nullptr) return false;
        VertexBatch_Flush();
        if (!device->SetRenderTarget(TargetHandle(entry.targets[0])).Ok()) return false;
    }
    --g_stack.count;
    g_stack.current = entry.targets;
    // The frame's own target (the application surface or a view's surface) is not a stack
    // entry, so the frame binds it again; the view saved at the push still follows, or a camera
    // would keep the surface's 2-D view and the rest of the frame would land off the view.
    const bool frameTarget = g_stack.count == 0 && g_stack.frameSetup != nullptr;
    if (frameTarget) g_stack.frameSetup();
    if (changed || frameTarget) RestoreView(entry);
    if (changed) Views_MarkChanged();
    return true;
}

std::int32_t Surface_GetTarget() {
    return g_stack.current[0];
}

std::int32_t Surface_GetTargetExt(std::int32_t slot) {
    return slot >= 0 && slot < kRenderTargetSlots ? g_stack.current[static_cast<size_t>(slot)] : -1;
}

bool Surface_IsCurrentTarget(std::int32_t id) {
    if (id < 0) return false;
    return std::find(g_stack.current.begin(), g_stack.current.end(), id) != g_stack.current.end();
}

bool Surface_IsTarget(std::int32_t id) {
    if (id < 0) return false;
    if (Surface_IsCurrentTarget(id)) return true;
    for (std::int32_t i = 0; i < g_stack.count; ++i) {
        const TargetSlots& saved = g_stack.entries[static_cast<size_t>(i)].targets;
        if (std::find(saved.begin(), saved.end(), id) != saved.end()) return true;
    }
    return false;
}

std::int32_t RenderTarget_Depth() {
    return g_stack.count;
}

void RenderTarget_SetFrameSetup(FrameTargetSetup setup) {
    g_stack.frameSetup = setup;
}

void RenderTarget_Reset() {
    g_stack.count = 0;
    g_stack.current = kBackBufferTargets;
}

} // namespace vornak
