/*
 * Owns the cameras in a growing vector of slots, where a camera's id is its slot index and lookup
 * is a bounds-checked access. New cameras go through FreeSlot and Store; removal of a single
 * camera goes through DestroyCamera, which also keeps the active pointer from dangling. Once the
 * rooms are loaded, the first run-time slot separates their cameras from later ones, and EndRoom
 * cleans up only from there on. Saved cameras are read into a separate list and replace the live
 * ones only after the whole form has been accepted.
 */
#include "engine/gfx/cameras/camera_manager.h"

#include "engine/core/gc/gc_mark.h"
#include "engine/data/room_chunk.h"
#include "engine/io/buffers/buffer_value_stream.h"
#include "engine/world/instances/instance.h"

#include <memory>
#include <vector>

namespace vornak {

namespace {

struct CameraManager {
    CCamera* active = nullptr;
    std::unique_ptr<CInstance> scriptInstance;
    // Starts with one empty slot because FreeSlot grows by doubling, and doubling zero would give
    // no slot.
    std::vector<std::unique_ptr<CCamera>> slots = std::vector<std::unique_ptr<CCamera>>(1);
    std::int32_t firstRuntimeSlot = 0;
    // Set by CreateCamera only; cameras stored through AddCamera do not move it.
    std::int32_t lastCreatedSlot = -1;
    std::int32_t defaultId = -1;
};

// Never destroyed: its script instance would leave its object after the object table is gone,
// whatever order static destruction picks at exit.
CameraManager& g_cameras = *new CameraManager();

std::int32_t Capacity() {
    return static_cast<std::int32_t>(g_cameras.slots.size());
}

// Slots below the first run-time slot are not reused even when empty. When none is free the size
// doubles and the first new slot is returned: with 4 full slots it returns 4 and leaves 8.
std::int32_t FreeSlot() {
    for (std::int32_t i = g_cameras.firstRuntimeSlot; i < Capacity(); ++i)
        if (!g_cameras.slots[static_cast<size_t>(i)]) return i;
    const std::int32_t first = Capacity();
    g_cameras.slots.resize(static_cast<size_t>(first) * 2);
    return first;
}

// The slot must already exist. The returned pointer outlives later growth, since resizing moves
// the owning pointers and not the cameras.
CCamera* Store(std::unique_ptr<CCamera> camera, std::int32_t slot) {
    camera->SetId(slot);
    g_cameras.slots[static_cast<size_t>(slot)] = std::move(camera);
    return g_cameras.slots[static_cast<size_t>(slot)].get();
}

/// The script instance is a root of the collector, which would otherwise dispose of it.
void GatherScriptInstance(GCRootList* roots) {
    if (g_cameras.scriptInstance) roots->Push(g_cameras.scriptInstance.get());
}

/// The saved form's smallest camera record: the id, 105 floats and 6 integers.
constexpr std::size_t kSavedCameraBytes = 4 * (1 + 96 + 9 + 6);

} // namespace

CCamera* CameraManager_CreateCamera() {
    const std::int32_t slot = FreeSlot();
    g_cameras.lastCreatedSlot = slot;
    return Store(std::make_unique<CCamera>(), slot);
}

CCamera* CameraManager_CreateFromView(const RoomView& view) {
    CCamera* camera = CameraManager_CreateCamera();
    camera->SetX(static_cast<float>(view.viewX));
    camera->SetY(static_cast<float>(view.viewY));
    camera->SetWidth(static_cast<float>(view.viewWidth));
    camera->SetHeight(static_cast<float>(view.viewHeight));
    camera->SetSpeed(static_cast<float>(view.speedX), static_cast<float>(view.speedY));
    camera->SetBorder(static_cast<float>(view.borderX), static_cast<float>(view.borderY));
    camera->SetTarget(view.followObject);
    // BuildOrtho takes the centre of the view, not its corner: a 640 by 480 view at (100, 50)
    // gives (420, 290).
    camera->BuildOrtho(camera->x() + camera->width() / 2, camera->y() + camera->height() / 2);
    return camera;
}

CCamera* CameraManager_CloneCamera(std::int32_t id) {
    const CCamera* source = CameraManager_GetCamera(id);
    if (source == nullptr) return nullptr;
    CCamera* copy = CameraManager_CreateCamera();
    copy->SetX(source->x());
    copy->SetY(source->y());
    copy->SetWidth(source->width());
    copy->SetHeight(source->height());
    copy->SetSpeed(source->speedX(), source->speedY());
    copy->SetBorder(source->borderX(), source->borderY());
    copy->SetAngle(source->angle());
    copy->SetTarget(source->target());
    copy->SetBeginScript(source->beginScript());
    copy->SetEndScript(source->endScript());
    copy->SetUpdateScript(source->updateScript());
    copy->SetViewMat(source->view());
    copy->SetProjMat(source->projection());
    copy->SetRoomCopy(true);
    copy->SetKeep(source->keep());
    return copy;
}

CCamera* CameraManager_GetCamera(std::int32_t id) {
    if (id < 0 || id >= Capacity()) return nullptr;
    return g_cameras.slots[static_cast<size_t>(id)].get();
}

std::int32_t CameraManager_FindSlot(std::int32_t id) {
    return CameraManager_GetCamera(id) != nullptr ? id : -1;
}

CCamera* CameraManager_AddCamera(CCamera* camera, std::int32_t id) {
    // Ownership is taken before any check, so the refusal below frees the camera.
    std::unique_ptr<CCamera> owned(camera);
    if (id == -1) return Store(std::move(owned), FreeSlot());
    if (id < 0) return nullptr;
    if (id >= Capacity()) {
        const std::int32_t doubled = Capacity() * 2;
        // Doubles when that is enough, else leaves 16 slots from the id on: with 4 slots, id 5
        // gives 8 and id 20 gives 36.
        g_cameras.slots.resize(static_cast<size_t>(id < doubled ? doubled : id + 16));
    }
    // Store alone would free the old camera but leave the active pointer aimed at it.
    CameraManager_DestroyCamera(id);
    return Store(std::move(owned), id);
}

void CameraManager_DestroyCamera(std::int32_t id) {
    CCamera* camera = CameraManager_GetCamera(id);
    if (camera == nullptr) return;
    if (g_cameras.active == camera) g_cameras.active = nullptr;
    g_cameras.slots[static_cast<size_t>(id)].reset();
}

void CameraManager_FreeAll() {
    // Everything returns to the start, the slot search too: the next game data's rooms make
    // their cameras from id 0 again.
    g_cameras = CameraManager{};
}

CCamera* CameraManager_GetActive() {
    return g_cameras.active;
}

CCamera* CameraManager_SetActive(std::int32_t id) {
    // An unknown id clears the active camera rather than keeping the previous one.
    g_cameras.active = CameraManager_GetCamera(id);
    return g_cameras.active;
}

CCamera* CameraManager_BeginView(std::int32_t id) {
    CCamera* camera = CameraManager_SetActive(id);
    if (camera == nullptr) return nullptr;
    camera->RunBeginScript();
    // The begin script may have destroyed it.
    if (CameraManager_GetActive() != camera) return nullptr;
    camera->Update();
    return camera;
}

void CameraManager_EndView() {
    if (CCamera* camera = CameraManager_GetActive()) camera->RunEndScript();
}

std::int32_t CameraManager_GetDefaultId() {
    return g_cameras.defaultId;
}

void CameraManager_SetDefaultId(std::int32_t id) {
    if (CameraManager_GetCamera(id) != nullptr) g_cameras.defaultId = id;
}

void CameraManager_FinishRoomLoading() {
    // This is the last camera's own slot, not the one after it. With room cameras in slots 0 to 4
    // it becomes 4, and the search passes over that occupied slot to 5.
    g_cameras.firstRuntimeSlot = g_cameras.lastCreatedSlot >= 0 ? g_cameras.lastCreatedSlot : 0;
}

std::int32_t CameraManager_FirstRuntimeSlot() {
    return g_cameras.firstRuntimeSlot;
}

std::int32_t CameraManager_Capacity() {
    return Capacity();
}

void CameraManager_BeginRoom() {
    if (g_cameras.scriptInstance) return;
    g_cameras.scriptInstance = std::make_unique<CInstance>(0.0f, 0.0f, 0, -1, false);
    GC_AddRootSource(GCRootSource{&GatherScriptInstance, nullptr});
}

void CameraManager_EndRoom() {
    g_cameras.scriptInstance.reset();
    // Runs by slot number, and destroying only empties a slot, so the loop bounds hold. Cameras
    // that are not room copies survive.
    for (std::int32_t slot = g_cameras.firstRuntimeSlot; slot < Capacity(); ++slot) {
        const CCamera* camera = g_cameras.slots[static_cast<size_t>(slot)].get();
        if (camera != nullptr && camera->roomCopy() && !camera->keep()) CameraManager_DestroyCamera(slot);
    }
}

CInstance* CameraManager_ScriptInstance() {
    return g_cameras.scriptInstance.get();
}

bool CameraManager_WriteSaved(BufferValueWriter& out) {
    bool ok = out.WriteS32(Capacity());
    // An empty slot writes just a 0 flag; a used one writes 1, its id and its fields. The first
    // failed write ends the loop.
    for (const std::unique_ptr<CCamera>& camera : g_cameras.slots) {
        if (!ok) break;
        ok = out.WriteS32(camera ? 1 : 0) && (!camera || (out.WriteS32(camera->id()) && camera->Write(out)));
    }
    return ok;
}

bool CameraManager_ReadSaved(BufferValueReader& in, SavedCameras* saved) {
    std::int32_t count = 0;
    // Each slot takes at least its four-byte presence flag, which bounds a corrupt count.
    bool ok = in.ReadS32(&count) && count >= 0 && static_cast<std::size_t>(count) <= in.Remaining() / 4;
    saved->clear();
    for (std::int32_t slot = 0; ok && slot < count; ++slot) {
        std::int32_t present = 0, id = -1;
        ok = in.ReadS32(&present);
        if (!ok || present == 0) continue;
        // The id must lie below the saved slot count, which limits how far AddCamera later grows
        // the slots.
        ok = in.Remaining() >= kSavedCameraBytes && in.ReadS32(&id) && id >= 0 && id < count;
        auto camera = std::make_unique<CCamera>();
        ok = ok && camera->Read(in);
        if (!ok) break;
        camera->SetId(id);
        saved->push_back(std::move(camera));
    }
    // After a failure the list may still hold the cameras read so far, so callers must not apply
    // it.
    return ok;
}

void CameraManager_ApplySaved(SavedCameras& saved) {
    for (std::int32_t slot = 0; slot < Capacity(); ++slot)
        CameraManager_DestroyCamera(slot);
    for (std::unique_ptr<CCamera>& camera : saved) {
        // The id is read first because release() empties the pointer, and the order in which call
        // arguments are evaluated is not fixed.
        const std::int32_t id = camera->id();
        CameraManager_AddCamera(camera.release(), id);
    }
    saved.clear();
}

bool CameraManager_Save(IBuffer& buffer) {
    const std::int32_t start = buffer.Position();
    BufferValueWriter out(buffer);
    const bool ok = CameraManager_WriteSaved(out);
    // Going back to the start lets the next write cover the partial form.
    if (!ok) buffer.Seek(buffer_seek_start, start);
    return ok;
}

bool CameraManager_Restore(IBuffer& buffer) {
    const std::int32_t start = buffer.Position();
    BufferValueReader in(buffer);
    SavedCameras saved;
    if (!CameraManager_ReadSaved(in, &saved)) {
        buffer.Seek(buffer_seek_start, start);
        return false;
    }
    CameraManager_ApplySaved(saved);
    return true;
}

} // namespace vornak
