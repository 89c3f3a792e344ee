/*
 * Turns a camera's rectangle and angle into view and projection matrices, moves the rectangle
 * after a target and hands the result to the renderer. New matrices go in through SetViewMat and
 * SetProjMat, which also renew the inverses and products that MeasureViewValues reads. Changes
 * marked by m_rebuildPending wait for Rebuild, which FollowTarget and Update run when it is due.
 * Write and Read store and restore the state in one fixed order.
 */
#include "engine/gfx/cameras/camera.h"

#include "engine/core/code/script_call.h"
#include "engine/core/report/error_context.h"
#include "engine/gfx/cameras/camera_manager.h"
#include "engine/gfx/device/angle_units.h"
#include "engine/gfx/device/transforms.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/io/buffers/buffer_value_stream.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_id_map.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_services.h"
#include "engine/world/rooms/room_switch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vornak {

namespace {

// Target values from here up are looked up as instance ids; lower ones are object indices.
constexpr std::int32_t kFirstInstanceId = 100000;

// The direction that counts as up for an angle in degrees: 0 gives (0, 1, 0), and 90 gives about
// (-1, 0, 0).
Vec3 UpVector(float angle) {
    const float a = angle * -kDegreesToRadians;
    return {std::sin(a), std::cos(a), 0.0f};
}

// Instances that are deactivated or about to be destroyed are not followed.
bool Followable(const CInstance* instance) {
    return instance != nullptr &&
           (instance->instanceFlags & (kInstanceMarkedForDestroy | kInstanceDeactivated)) == 0;
}

CInstance* FindTarget(std::int32_t target) {
    if (target >= kFirstInstanceId) {
        CInstance* instance = Instance_FindById(target);
        return Followable(instance) ? instance : nullptr;
    }
    const CObject* object = Object_Get(target);
    if (object == nullptr) return nullptr;
    // For an object the first followable instance in its list wins, so list order decides when
    // there are several.
    for (CInstance* instance : object->allInstances)
        if (Followable(instance)) return instance;
    return nullptr;
}

} // namespace

// With position 100, size 320, border 50, target 400 and room size 1000, the target's border
// reaches 450, past the edge at 420, so next is 400 + 50 - 320 = 130. A speed of 4 then limits the
// step to 104.
float Camera_FollowAxis(float position, float size, float border, float speed, float target, float roomSize) {
    float next = position;
    // The two borders leave no free space between them, so the target is simply centred.
    if (2 * border >= size)
        next = target - size / 2;
    else if (position > target - border)
        next = target - border;
    else if (target + border > position + size)
        next = target + border - size;
    // The room limit comes after the zero limit and so has the last word: a view of 320 in a room
    // of 200 starts at -120.
    next = std::max(0.0f, next);
    if (next + size > roomSize) next = roomSize - size;
    // The limit is applied last, so a distant target is approached over several calls. A speed of
    // 0 returns the old position.
    if (speed >= 0) {
        if (position > next && position - next > speed) next = position - speed;
        if (next > position && next - position > speed) next = position + speed;
    }
    return next;
}

namespace {

/// The first three components of (u, v, 0, 1) x m.
Vec3 Unproject(const Matrix4& m, float u, float v) {
    return {u * m.m[0] + v * m.m[4] + m.m[12], u * m.m[1] + v * m.m[5] + m.m[13],
            u * m.m[2] + v * m.m[6] + m.m[14]};
}

float Length(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

Matrix4 Camera_OrientProjection(const Matrix4& projection) {
    if (kRenderTargetOrientation == -1.0f) return projection;
    Matrix4 flip = Matrix4::Identity();
    // Negates y in the product. The result is a separate matrix, so the stored projection stays
    // unflipped and repeated calls do not flip it back and forth.
    flip.m[5] = -1.0f;
    Matrix4 out;
    Matrix_Multiply(out, projection, flip);
    return out;
}

CCamera::CCamera()
    : m_projection(Matrix4::Identity()), m_view(Matrix4::Identity()), m_viewProjection{},
      m_inverseProjection(Matrix4::Identity()),
      m_inverseView(Matrix4::Identity()), m_inverseViewProjection{} {}

// Must run after either matrix changes. Vectors multiply from the left, so the view comes first in
// the product.
void CCamera::RefreshDerived() {
    Matrix_Multiply(m_viewProjection, m_view, m_projection);
    m_inverseViewProjection = m_viewProjection;
    Matrix_Invert(m_inverseViewProjection);
    const float* p = m_projection.m;
    const float* v = m_view.m;
    // True when the projection has no perspective term and does not mix the axes tested here, and
    // the view depth does not depend on x or y.
    m_is2D = p[11] == 0 && p[4] == 0 && p[8] == 0 && p[1] == 0 && p[9] == 0 && p[2] == 0 && p[6] == 0 &&
             v[2] == 0 && v[6] == 0;
}

void CCamera::SetViewMat(const Matrix4& m) {
    m_view = m;
    m_inverseView = m;
    Matrix_Invert(m_inverseView);
    RefreshDerived();
}

void CCamera::SetProjMat(const Matrix4& m) {
    m_projection = m;
    m_inverseProjection = m;
    Matrix_Invert(m_inverseProjection);
    RefreshDerived();
}

void CCamera::BuildOrtho(float cx, float cy) {
    Matrix4 view, projection;
    // The eye stands at z -16000 and looks towards positive z, so depth 0 of the projection lies
    // far in front of the room plane at z 0.
    Matrix_LookAt(view, {cx, cy, -16000.0f}, {cx, cy, 0.0f}, UpVector(m_angle));
    Matrix_Ortho(projection, m_width, m_height, 0.0f, kFarPlane);
    SetViewMat(view);
    SetProjMat(projection);
    m_rebuildPending = false;
}

void CCamera::BuildPerspective(float cx, float cy) {
    Matrix4 view, projection;
    // The eye's distance from the room plane equals the width, so both scale together. A 640 by
    // 360 rectangle puts the eye at z -640 and passes a ratio of -0.5625.
    Matrix_LookAt(view, {cx, cy, -m_width}, {cx, cy, 0.0f}, UpVector(m_angle));
    Matrix_Perspective(projection, 1.0f, -(m_height / m_width), 1.0f, kFarPlane);
    SetViewMat(view);
    SetProjMat(projection);
    m_rebuildPending = false;
}

void CCamera::Rebuild() {
    const float cx = m_x + m_width / 2, cy = m_y + m_height / 2;
    // The current projection only decides which kind is built; both matrices are then replaced,
    // including ones set directly.
    if (IsPerspective())
        BuildPerspective(cx, cy);
    else
        BuildOrtho(cx, cy);
}

void CCamera::FollowTarget() {
    // An update script takes the place of target following; the target is not looked at while one
    // is set.
    if (m_updateScript != -1) {
        RunScript(m_updateScript);
    } else if (m_target >= 0) {
        if (CInstance* instance = FindTarget(m_target)) {
            if ((instance->instanceFlags & kInstanceBoxOutOfDate) != 0)
                Rooms().CInstance_ComputeBoundingBox(instance);
            const CRoom* room = Room_Current();
            // Without a room only the left and top edges hold the rectangle.
            constexpr float kNoRoom = std::numeric_limits<float>::infinity();
            const float roomWidth = room != nullptr ? static_cast<float>(room->width) : kNoRoom;
            const float roomHeight = room != nullptr ? static_cast<float>(room->height) : kNoRoom;
            // The position is floored, so a target moving from 10.2 to 10.9 does not shift the
            // view.
            m_x =
                Camera_FollowAxis(m_x, m_width, m_borderX, m_speedX, std::floor(instance->GetX()), roomWidth);
            m_y = Camera_FollowAxis(m_y, m_height, m_borderY, m_speedY, std::floor(instance->GetY()),
                                    roomHeight);
            // Runs even when the rectangle has not moved, so a camera with a live target loses
            // directly set matrices on each call.
            Rebuild();
        }
    }
    // Catches changes made by the update script, or earlier ones when no target was found.
    if (m_rebuildPending) Rebuild();
}

ViewValues CCamera::MeasureViewValues() const {
    if (IsPerspective()) {
        const CRoom* room = Room_Current();
        if (room == nullptr) return {0, 0, 1, 1, 0};
        return {0, 0, static_cast<float>(room->width), static_cast<float>(room->height), 0};
    }
    // Clip space runs from -1 to 1, so the distance between opposite edge points is the visible
    // size. Unproject does not divide by w, which is why perspective cameras are answered above.
    const Matrix4& m = m_inverseViewProjection;
    const float width = Length(Unproject(m, 1, 0), Unproject(m, -1, 0));
    const Vec3 top = Unproject(m, 0, 1), bottom = Unproject(m, 0, -1);
    const float height = Length(top, bottom);
    // A zero height would divide by zero; the direction then falls back to (0, 1), which is angle
    // 0.
    const float dx = height != 0 ? (top.x - bottom.x) / height : 0.0f;
    const float dy = height != 0 ? (top.y - bottom.y) / height : 1.0f;
    // The clamp keeps rounding from pushing acos out of its domain. Since acos covers only half a
    // turn, the sign of dx picks the other half: dx -1 and dy 0 give 270 degrees.
    float angle = std::acos(std::clamp(dy, -1.0f, 1.0f));
    if (dx < 0) angle = 6.2831855f - angle;
    return {m_inverseView.m[12] - width / 2, m_inverseView.m[13] - height / 2, width, height,
            angle / 6.2831855f * 360.0f};
}

void CCamera::Update() {
    // Must come first, as both the measured values and the matrices sent below depend on it.
    if (m_rebuildPending) Rebuild();
    const ViewValues values = MeasureViewValues();
    GR_SetViewValues(values.x, values.y, values.width, values.height, values.angle);
    const Matrix4 projection = Camera_OrientProjection(m_projection);
    GR_SetMatrices(nullptr, &m_view, &projection);
}

// The id, target, speeds, borders and scripts stay this camera's own.
void CCamera::CopyFrom(const CCamera& other) {
    m_projection = other.m_projection;
    m_view = other.m_view;
    m_viewProjection = other.m_viewProjection;
    m_inverseProjection = other.m_inverseProjection;
    m_inverseView = other.m_inverseView;
    m_inverseViewProjection = other.m_inverseViewProjection;
    m_x = other.m_x;
    m_y = other.m_y;
    m_width = other.m_width;
    m_height = other.m_height;
    m_angle = other.m_angle;
}

void CCamera::RunScript(std::int32_t script) {
    if (script == -1) return;
    // Camera scripts run with the manager's plain instance as self and other, also when the
    // collector is on: compiled scripts take an instance, and the global object is none.
    CInstance* self = CameraManager_ScriptInstance();
    if (self == nullptr) return;
    ErrorEventContext& context = Error_EventContext();
    // The error context carries this camera's id during the script. The earlier value is put back
    // afterwards, so an enclosing event keeps its own.
    const std::int32_t previousObject = context.eventObject;
    context.eventObject = m_id;
    RValue result = RValue_MakeReal(0.0);
    Script_Execute(script, self, self, 0, &result, nullptr);
    RValue_Free(&result);
    context.eventObject = previousObject;
}

// Writes 111 values in an order that Read must mirror exactly, and stops at the first failure. The
// id and the room copy and keep flags are not included.
bool CCamera::Write(BufferValueWriter& out) const {
    for (const Matrix4* m : {&m_projection, &m_view, &m_viewProjection, &m_inverseProjection, &m_inverseView,
                             &m_inverseViewProjection})
        for (float f : m->m)
            if (!out.WriteF32(f)) return false;
    for (float f : {m_x, m_y, m_width, m_height, m_speedX, m_speedY, m_borderX, m_borderY, m_angle})
        if (!out.WriteF32(f)) return false;
    for (std::int32_t n : {m_target, m_beginScript, m_endScript, m_updateScript, std::int32_t{m_is2D},
                           std::int32_t{m_rebuildPending}})
        if (!out.WriteS32(n)) return false;
    return true;
}

bool CCamera::Read(BufferValueReader& in) {
    for (Matrix4* m : {&m_projection, &m_view, &m_viewProjection, &m_inverseProjection, &m_inverseView,
                       &m_inverseViewProjection})
        for (float& f : m->m)
            if (!in.ReadF32(&f)) return false;
    for (float* f : {&m_x, &m_y, &m_width, &m_height, &m_speedX, &m_speedY, &m_borderX, &m_borderY, &m_angle})
        if (!in.ReadF32(f)) return false;
    for (std::int32_t* n : {&m_target, &m_beginScript, &m_endScript, &m_updateScript})
        if (!in.ReadS32(n)) return false;
    // The flags are stored as integers, so they are read into locals first; any nonzero value
    // counts as true.
    std::int32_t is2D = 0, rebuild = 0;
    if (!in.ReadS32(&is2D) || !in.ReadS32(&rebuild)) return false;
    m_is2D = is2D != 0;
    m_rebuildPending = rebuild != 0;
    return true;
}

} // namespace vornak
