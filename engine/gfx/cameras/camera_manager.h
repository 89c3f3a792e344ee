#pragma once

#include "engine/gfx/cameras/camera.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/io/buffers/buffer_value_stream.h"

/// The program's one camera manager: cameras in slots, a camera's id being its slot; the
/// default camera id, the active camera, the plain instance camera scripts run with, the
/// room-copy clean-up at room end and the saved form. Main thread only.
namespace vornak {

class CInstance;
class IBuffer;
struct RoomView;

/// A new camera with the defaults in the first free slot at or after the first run-time slot
/// (the slots double when none is free).
CCamera* CameraManager_CreateCamera();
/// A camera made from a stored view of the room data, with its 2-D matrices built.
CCamera* CameraManager_CreateFromView(const RoomView& view);
/// A room copy of camera `id` (rectangle, speeds, borders, angle, target, scripts, matrices);
/// null when there is no such camera.
CCamera* CameraManager_CloneCamera(std::int32_t id);
/// The camera with that id, or null (always for a negative id). A bounds-checked slot index.
CCamera* CameraManager_GetCamera(std::int32_t id);
/// The slot holding that id, or -1.
std::int32_t CameraManager_FindSlot(std::int32_t id);
/// Stores `camera` (taking ownership) in slot `id`, growing the slots as needed and destroying
/// a camera already there; -1 picks a free slot as CreateCamera does. Differs from the script:
/// other negative ids are refused (the camera is freed, null returned); the slots were sized from them.
CCamera* CameraManager_AddCamera(CCamera* camera, std::int32_t id);
/// Frees the camera of that id; nothing when there is none. The active camera becomes null when
/// it was that one.
void CameraManager_DestroyCamera(std::int32_t id);
/// Frees every camera; active camera, script instance and default id go, and the slots and the
/// first run-time slot return to their start.
void CameraManager_FreeAll();

CCamera* CameraManager_GetActive();
/// Makes the camera of `id` active (null when none) and returns it.
CCamera* CameraManager_SetActive(std::int32_t id);

/// The draw pass, per view: makes the camera of `id` active, runs its begin script and applies
/// it (CCamera::Update). Null, with no camera active, when the id names none.
CCamera* CameraManager_BeginView(std::int32_t id);
/// After the view is drawn: the active camera's end script.
void CameraManager_EndView();

std::int32_t CameraManager_GetDefaultId();
/// Only an existing camera's id is taken.
void CameraManager_SetDefaultId(std::int32_t id);

/// After the rooms are loaded: new cameras look for a slot after the rooms' own cameras, and
/// room copies are cleaned up only among the slots after them.
void CameraManager_FinishRoomLoading();
std::int32_t CameraManager_FirstRuntimeSlot();
/// Number of slots.
std::int32_t CameraManager_Capacity();

/// Room start: makes the script instance when missing. Room end: destroys it and every room
/// copy that is not kept.
void CameraManager_BeginRoom();
void CameraManager_EndRoom();
/// The plain instance camera scripts run with; null outside a room.
CInstance* CameraManager_ScriptInstance();

/// The saved form in two halves, for a reader that checks a whole saved game before it changes
/// anything: reading keeps the cameras aside (false on a short or unsound form), applying
/// replaces the existing cameras by them.
using SavedCameras = std::vector<std::unique_ptr<CCamera>>;
bool CameraManager_WriteSaved(BufferValueWriter& out);
bool CameraManager_ReadSaved(BufferValueReader& in, SavedCameras* saved);
void CameraManager_ApplySaved(SavedCameras& saved);

/// Writes every slot into the saved-game buffer; false when the buffer has no room.
bool CameraManager_Save(IBuffer& buffer);
/// Differs from the script: reads the whole saved form first (there the cameras are destroyed
/// before it is read); only when it is complete and sound are the existing cameras replaced by
/// the saved ones. False (nothing changed, position restored) otherwise.
bool CameraManager_Restore(IBuffer& buffer);

} // namespace vornak
