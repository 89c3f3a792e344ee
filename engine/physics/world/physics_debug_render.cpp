/*
 * Turns physics shapes in metres into lines, ellipses and triangles in room pixels on a canvas.
 * Box2D calls the overrides of CPhysicsDebugRender with world coordinates, and these set a colour
 * before drawing. PhysicsDebug_DrawBody takes a separate path: it walks one body's fixtures and
 * joints itself and keeps the current colour. Both paths multiply by the inverse of the world's
 * pixel-to-metre scale.
 */
#include "engine/physics/world/physics_debug_render.h"

#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/physics/world/physics_body.h"
#include "engine/physics/world/physics_joint.h"
#include "engine/physics/world/physics_particle_system.h"
#include "engine/physics/world/physics_world.h"

namespace vornak {

namespace {

// Draw colours keep red in the low byte, so 255 is red and 16711680 (0xFF0000) is blue.
constexpr std::uint32_t kRed = 255;
constexpr std::uint32_t kBlue = 16711680;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr float kAxisLength = 0.4f;
// In pixels, unlike the axis length, which is in metres and gets scaled.
constexpr float kJointMark = 2;

// Holds no state of its own, so one instance can serve all renderers.
class ShapeCanvas final : public PhysicsDebugCanvas {
  public:
    void SetColour(std::uint32_t colour) override { Draw_SetColour(colour); }
    void Line(float x1, float y1, float x2, float y2) override { Draw_Line(x1, y1, x2, y2); }
    void Ellipse(float x1, float y1, float x2, float y2, bool outline) override {
        Draw_Ellipse(x1, y1, x2, y2, outline ? 1 : 0);
    }
    void Triangle(float x1, float y1, float x2, float y2, float x3, float y3) override {
        Draw_Triangle(x1, y1, x2, y2, x3, y3, 0);
    }
};

std::uint32_t DebugChannel(float value) {
    // Going through a signed integer keeps negative channels defined, as converting a negative
    // float straight to unsigned is not. For example, 0.9 gives 230.4, which is cut to 230.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value * 256.0f)) & 0xFFu;
}

void Line(PhysicsDebugCanvas& canvas, const b2Vec2& from, const b2Vec2& to, float inverseScale) {
    canvas.Line(from.x * inverseScale, from.y * inverseScale, to.x * inverseScale, to.y * inverseScale);
}

// Handles circles and polygons; edge and chain fixtures draw nothing.
void DrawFixture(const b2Fixture& fixture, const b2Transform& transform, PhysicsDebugCanvas& canvas,
                 float inverseScale) {
    const b2Shape* shape = fixture.GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        // Our circles sit on the body origin.
        const b2Vec2 centre = inverseScale * transform.p;
        const float radius = shape->m_radius * inverseScale;
        canvas.Ellipse(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, true);
    } else if (shape->GetType() == b2Shape::e_polygon) {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        for (std::int32_t i = 0; i < polygon->m_count; ++i) {
            // Vertices are stored relative to the body, so the transform rotates and moves them
            // into the world before scaling.
            const b2Vec2 from = b2Mul(transform, polygon->m_vertices[i]);
            // The remainder closes the outline: with four vertices, the last side runs from 3 back
            // to 0.
            const b2Vec2 to = b2Mul(transform, polygon->m_vertices[(i + 1) % polygon->m_count]);
            Line(canvas, from, to, inverseScale);
        }
    }
}

void DrawJoint(b2Joint& joint, const b2Body& body, PhysicsDebugCanvas& canvas, float inverseScale) {
    const CPhysicsJoint* record = PhysicsJoint_FindByEngineJoint(&joint);
    // A joint that has no record of ours has no kind to choose by, so it is skipped.
    if (record == nullptr) return;
    const b2Vec2 anchorA = joint.GetAnchorA();
    switch (record->Kind()) {
    case PhysicsJointKind::Revolute: {
        // Draws a cross of fixed pixel size: an anchor at pixel (100, 50) gives lines from (98,
        // 48) to (102, 52) and from (98, 52) to (102, 48).
        const float x = anchorA.x * inverseScale, y = anchorA.y * inverseScale;
        canvas.Line(x - kJointMark, y - kJointMark, x + kJointMark, y + kJointMark);
        canvas.Line(x - kJointMark, y + kJointMark, x + kJointMark, y - kJointMark);
        break;
    }
    case PhysicsJointKind::Prismatic:
        // Ends at the origin of the body being drawn, so the same joint gives a different line for
        // each of its two bodies.
        Line(canvas, anchorA, body.GetPosition(), inverseScale);
        break;
    case PhysicsJointKind::Distance:
        Line(canvas, anchorA, joint.GetAnchorB(), inverseScale);
        break;
    case PhysicsJointKind::Pulley: {
        // The cast relies on the record's kind matching the engine joint's real type.
        const auto& pulley = static_cast<const b2PulleyJoint&>(joint);
        const bool first = joint.GetBodyA() == &body;
        // Draws this body's side of the rope, then the span between the ground anchors. The other
        // side appears when the other body is drawn.
        Line(canvas, first ? anchorA : joint.GetAnchorB(),
             first ? pulley.GetGroundAnchorA() : pulley.GetGroundAnchorB(), inverseScale);
        Line(canvas, pulley.GetGroundAnchorA(), pulley.GetGroundAnchorB(), inverseScale);
        break;
    }
    default:
        break;
    }
}

} // namespace

PhysicsDebugCanvas& PhysicsDebug_ShapeCanvas() {
    // Created on first use and shared. It is the default canvas of each renderer, so drawing works
    // before SetCanvas is called.
    static ShapeCanvas canvas;
    return canvas;
}

std::uint32_t PhysicsDebug_Colour(const b2Color& colour) {
    // Red 0.5 and green 0.25 without blue give 128 + 64 * 256 = 16512.
    return DebugChannel(colour.r) | DebugChannel(colour.g) << 8 | DebugChannel(colour.b) << 16;
}

// The bits are translated one by one because Box2D numbers them differently: script 4 becomes 16,
// 8 becomes 4 and 64 becomes 8. A script value of 68 therefore gives 24. Script bits not tested
// here are dropped.
std::uint32_t PhysicsDebug_EngineFlags(std::uint32_t scriptFlags) {
    std::uint32_t flags = 0;
    if ((scriptFlags & 1) != 0) flags |= b2Draw::e_shapeBit;
    if ((scriptFlags & 2) != 0) flags |= b2Draw::e_jointBit;
    if ((scriptFlags & 4) != 0) flags |= b2Draw::e_centerOfMassBit;
    if ((scriptFlags & 8) != 0) flags |= b2Draw::e_aabbBit;
    if ((scriptFlags & 64) != 0) flags |= b2Draw::e_pairBit;
    return flags;
}

float CPhysicsDebugRender::InverseScale() const {
    // Worked out on each call, so a changed world scale takes effect at once.
    return 1.0f / m_world->PixelToMetreScale();
}

void CPhysicsDebugRender::Ellipse(const b2Vec2& centre, float radius, bool outline) {
    const float s = InverseScale();
    m_canvas->Ellipse((centre.x - radius) * s, (centre.y - radius) * s, (centre.x + radius) * s,
                      (centre.y + radius) * s, outline);
}

void CPhysicsDebugRender::DrawPolygon(const b2Vec2* vertices, std::int32_t count, const b2Color& colour) {
    m_canvas->SetColour(PhysicsDebug_Colour(colour));
    for (std::int32_t i = 0; i < count; ++i)
        Line(*m_canvas, vertices[i], vertices[(i + 1) % count], InverseScale());
}

void CPhysicsDebugRender::DrawSolidPolygon(const b2Vec2* vertices, std::int32_t count,
                                           const b2Color& colour) {
    m_canvas->SetColour(PhysicsDebug_Colour(colour));
    const float s = InverseScale();
    // Fans out from vertex 0, which fills the shape correctly because Box2D's polygons are convex.
    // Four vertices give triangles 0-1-2 and 0-2-3; fewer than three give none.
    for (std::int32_t i = 1; i + 1 < count; ++i) {
        m_canvas->Triangle(vertices[0].x * s, vertices[0].y * s, vertices[i].x * s, vertices[i].y * s,
                           vertices[i + 1].x * s, vertices[i + 1].y * s);
    }
}

void CPhysicsDebugRender::DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) {
    m_canvas->SetColour(PhysicsDebug_Colour(colour));
    Ellipse(centre, radius, true);
}

void CPhysicsDebugRender::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2&,
                                          const b2Color& colour) {
    m_canvas->SetColour(PhysicsDebug_Colour(colour));
    Ellipse(centre, radius, false);
}

void CPhysicsDebugRender::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) {
    m_canvas->SetColour(PhysicsDebug_Colour(colour));
    Line(*m_canvas, p1, p2, InverseScale());
}

void CPhysicsDebugRender::DrawTransform(const b2Transform& transform) {
    m_canvas->SetColour(kRed);
    // The axis is a unit vector turned with the body, so the line is 0.4 metres long at any angle:
    // 4 pixels at a scale of 0.1.
    Line(*m_canvas, transform.p, transform.p + kAxisLength * transform.q.GetXAxis(), InverseScale());
    m_canvas->SetColour(kBlue);
    Line(*m_canvas, transform.p, transform.p + kAxisLength * transform.q.GetYAxis(), InverseScale());
}

void CPhysicsDebugRender::DrawPoint(const b2Vec2& p, float size, const b2Color& colour) {
    m_canvas->SetColour(PhysicsDebug_Colour(colour));
    // Only the position is scaled. The size is already in pixels, so dots look the same at any
    // world scale.
    const float s = InverseScale(), half = size / 2;
    m_canvas->Ellipse(p.x * s - half, p.y * s - half, p.x * s + half, p.y * s + half, false);
}

void CPhysicsDebugRender::DrawParticles(const PhysicsParticleSystem& particles) {
    // Decided once for the whole system: either all particles take their colour from the colour
    // array, or all are white.
    const bool coloured = particles.HasColours();
    for (std::int32_t i = 0; i < particles.Count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (coloured) {
            const PhysicsParticleColour& c = particles.Colours()[at];
            // These channels are integers already, so they are packed directly without the float
            // conversion of PhysicsDebug_Colour.
            m_canvas->SetColour(std::uint32_t{c.r} | std::uint32_t{c.g} << 8 | std::uint32_t{c.b} << 16);
        } else {
            m_canvas->SetColour(kWhite);
        }
        Ellipse(particles.Positions()[at], particles.Radius(), true);
    }
}

// Sets no colour, so the caller's stays in force. The body must have an engine body, as the
// pointer is followed without a test.
void PhysicsDebug_DrawBody(const PhysicsBody& body, PhysicsDebugCanvas& canvas, float inverseScale) {
    const b2Body& engine = *body.Body();
    for (const b2Fixture* fixture = engine.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
        DrawFixture(*fixture, engine.GetTransform(), canvas, inverseScale);
    // Box2D lists a joint on both of its bodies, so a joint between two instances is drawn once
    // for each instance that draws itself.
    for (const b2JointEdge* edge = engine.GetJointList(); edge != nullptr; edge = edge->next)
        DrawJoint(*edge->joint, engine, canvas, inverseScale);
}

} // namespace vornak
