#pragma once

#include "engine/gfx/device/matrix.h"

#include <cstdint>

/// A camera: a view rectangle in room coordinates with an angle, the view and projection
/// matrices built from it (or set directly), their products and inverses, target following and
/// three optional scripts. Cameras are owned by the camera manager. Main thread only.
namespace vornak {

class BufferValueReader;
class BufferValueWriter;

/// The five values a view hands to the renderer: its rectangle and angle (degrees).
struct ViewValues {
    float x, y, width, height, angle;
};

/// +1 where the projection handed to the device needs the vertical flip (the device expects the
/// top of the target at clip y = +1 and fixes its own row order), -1 where it does not.
constexpr float kRenderTargetOrientation = 1.0f;

/// One axis of target following: the new rectangle start from the current start, size, border,
/// speed limit (negative: none), the target's whole coordinate and the room's size.
float Camera_FollowAxis(float position, float size, float border, float speed, float target, float roomSize);

/// `projection` with the vertical flip applied unless the orientation factor is -1.
Matrix4 Camera_OrientProjection(const Matrix4& projection);

class CCamera {
  public:
    CCamera();

    /// Each setter recomputes the products, inverses and the is2D flag.
    void SetViewMat(const Matrix4& m);
    void SetProjMat(const Matrix4& m);
    void BuildOrtho(float cx, float cy);
    void BuildPerspective(float cx, float cy);
    /// Around the rectangle's centre, perspective when the projection is perspective.
    void Rebuild();
    /// The per-frame target following (or the update script).
    void FollowTarget();
    /// Brings the matrices up to date and hands them to the renderer with the view values.
    void Update();
    void RunBeginScript() { RunScript(m_beginScript); }
    void RunEndScript() { RunScript(m_endScript); }
    /// The six matrices and the rectangle and angle.
    void CopyFrom(const CCamera& other);
    /// The view values measured from the matrices (perspective: the room's size, angle 0).
    ViewValues MeasureViewValues() const;

    bool IsPerspective() const { return m_projection.m[11] != 0.0f; }

    std::int32_t id() const { return m_id; }
    float x() const { return m_x; }
    float y() const { return m_y; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    float angle() const { return m_angle; }
    float speedX() const { return m_speedX; }
    float speedY() const { return m_speedY; }
    float borderX() const { return m_borderX; }
    float borderY() const { return m_borderY; }
    std::int32_t target() const { return m_target; }
    std::int32_t beginScript() const { return m_beginScript; }
    std::int32_t endScript() const { return m_endScript; }
    std::int32_t updateScript() const { return m_updateScript; }
    bool is2D() const { return m_is2D; }
    bool rebuildPending() const { return m_rebuildPending; }
    bool roomCopy() const { return m_roomCopy; }
    bool keep() const { return m_keep; }
    const Matrix4& projection() const { return m_projection; }
    const Matrix4& view() const { return m_view; }
    const Matrix4& viewProjection() const { return m_viewProjection; }
    const Matrix4& inverseView() const { return m_inverseView; }
    const Matrix4& inverseViewProjection() const { return m_inverseViewProjection; }

    /// Plain stores: nothing is rebuilt.
    void SetX(float v) { m_x = v; }
    void SetY(float v) { m_y = v; }
    void SetWidth(float v) { m_width = v; }
    void SetHeight(float v) { m_height = v; }
    void SetAngle(float v) { m_angle = v; }
    void SetSpeed(float sx, float sy) { m_speedX = sx, m_speedY = sy; }
    void SetBorder(float bx, float by) { m_borderX = bx, m_borderY = by; }
    void SetTarget(std::int32_t target) { m_target = target; }
    void SetBeginScript(std::int32_t s) { m_beginScript = s; }
    void SetEndScript(std::int32_t s) { m_endScript = s; }
    void SetUpdateScript(std::int32_t s) { m_updateScript = s; }
    void MarkRebuild() { m_rebuildPending = true; }
    void SetRoomCopy(bool copy) { m_roomCopy = copy; }
    /// A room copy that survives its room's end (the room is persistent).
    void SetKeep(bool keep) { m_keep = keep; }
    void SetId(std::int32_t id) { m_id = id; }

    /// The saved form after the id: 96 matrix floats, 9 floats, 4 integers and 2 flags.
    bool Write(BufferValueWriter& out) const;
    /// Reads into this camera; false (with the camera partly read) when the form is short.
    bool Read(BufferValueReader& in);

  private:
    void RefreshDerived();
    void RunScript(std::int32_t script);

    Matrix4 m_projection;
    Matrix4 m_view;
    Matrix4 m_viewProjection;
    Matrix4 m_inverseProjection;
    Matrix4 m_inverseView;
    Matrix4 m_inverseViewProjection;
    float m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    float m_speedX = 0, m_speedY = 0;
    float m_borderX = 0, m_borderY = 0;
    float m_angle = 0;
    std::int32_t m_target = -1;
    std::int32_t m_id = -1;
    std::int32_t m_beginScript = -1, m_endScript = -1, m_updateScript = -1;
    bool m_is2D = true;
    bool m_rebuildPending = false;
    bool m_roomCopy = false;
    bool m_keep = false;
};

} // namespace vornak
