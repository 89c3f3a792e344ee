#pragma once

#include <cstdint>

#include <box2d/box2d.h>

/// Debug drawing of a physics world in room pixels: Box2D's own walk through our b2Draw, and the
/// simpler drawing of one instance's fixtures and joints. Main thread only.
namespace vornak {

class PhysicsBody;
class PhysicsParticleSystem;
class PhysicsWorld;

/// Where debug drawing goes: the 2-D primitives, or a recorder in tests.
class PhysicsDebugCanvas {
  public:
    virtual ~PhysicsDebugCanvas() = default;
    /// A 24-bit colour, red in the low byte; the draw alpha stays.
    virtual void SetColour(std::uint32_t colour) = 0;
    virtual void Line(float x1, float y1, float x2, float y2) = 0;
    virtual void Ellipse(float x1, float y1, float x2, float y2, bool outline) = 0;
    virtual void Triangle(float x1, float y1, float x2, float y2, float x3, float y3) = 0;
};

/// The canvas over the graphics area's 2-D shapes.
PhysicsDebugCanvas& PhysicsDebug_ShapeCanvas();

/// An engine colour as a draw colour: each channel times 256, truncated, its low 8 bits kept
/// (so 1.0 gives 0), red in the low byte.
std::uint32_t PhysicsDebug_Colour(const b2Color& colour);

/// The script flags of world debug drawing (shapes 1, joints 2, centres of mass 4, bounding
/// boxes 8, oriented boxes 16 and core shapes 32 draw nothing, pairs 64) as Box2D's draw flags.
std::uint32_t PhysicsDebug_EngineFlags(std::uint32_t scriptFlags);

class CPhysicsDebugRender final : public b2Draw {
  public:
    explicit CPhysicsDebugRender(const PhysicsWorld* world) : m_world(world) {}

    void SetCanvas(PhysicsDebugCanvas* canvas) { m_canvas = canvas; }
    PhysicsDebugCanvas& Canvas() const { return *m_canvas; }

    void DrawPolygon(const b2Vec2* vertices, std::int32_t count, const b2Color& colour) override;
    void DrawSolidPolygon(const b2Vec2* vertices, std::int32_t count, const b2Color& colour) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
    /// The axis is not drawn.
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis,
                         const b2Color& colour) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    /// 0.4 metres along the x axis in red, then along the y axis in blue.
    void DrawTransform(const b2Transform& transform) override;
    /// A point as a filled dot of the given size in pixels.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& colour) override;
    /// Each particle as an outline circle of the particle radius in its own colour, or in white
    /// while no particle has been given a colour (Box2D's b2Draw has no particle call).
    void DrawParticles(const PhysicsParticleSystem& particles);

  private:
    float InverseScale() const;
    void Ellipse(const b2Vec2& centre, float radius, bool outline);

    const PhysicsWorld* m_world;
    PhysicsDebugCanvas* m_canvas = &PhysicsDebug_ShapeCanvas();
};

/// One instance's body in the current draw colour: circles and polygons of its fixtures, and
/// marks for its revolute, prismatic, distance and pulley joints.
void PhysicsDebug_DrawBody(const PhysicsBody& body, PhysicsDebugCanvas& canvas, float inverseScale);

} // namespace vornak
