#pragma once

#include <cstdint>
#include <memory>

namespace vornak {

class CInstance;

enum class PhysicsShapeKind : std::int32_t { Circle = 0, Box = 1, Polygon = 2 };

struct PhysicsPoint {
    float x;
    float y;
};

/// The property words an object's physics settings give a fixture.
struct PhysicsProperties {
    float density = 0;
    float restitution = 0;
    float friction = 0;
    float linearDamping = 0;
    float angularDamping = 0;
    std::int32_t group = 0;
    std::uint32_t flags = 0;
};

/// The shape and properties a body is made from; sizes are in metres.
struct CPhysicsFixture {
    static constexpr int kMaxPolygonPoints = 8;

    void SetPolygonShape() {
        shape = PhysicsShapeKind::Polygon;
        pointCount = 0;
    }
    /// Appends a polygon point; points past the eighth are dropped.
    void AddPoint(float x, float y) {
        if (pointCount < kMaxPolygonPoints) points[pointCount++] = PhysicsPoint{x, y};
    }
    void SetCircleShape(float circleRadius) {
        shape = PhysicsShapeKind::Circle;
        radius = circleRadius;
    }

    PhysicsShapeKind shape = PhysicsShapeKind::Polygon;
    PhysicsPoint points[kMaxPolygonPoints] = {};
    std::int32_t pointCount = 0;
    float radius = 0;
    PhysicsProperties properties;
};

/// An instance's physics body; deleting it takes the body out of its world.
class CPhysicsObject {
  public:
    virtual ~CPhysicsObject() = default;
};

/// A room's physics world, as instances use it. The physics subsystem implements it.
class CPhysicsWorld {
  public:
    virtual ~CPhysicsWorld() = default;
    /// Metres per room unit.
    virtual float PixelToMetreScale() const = 0;
    /// A body for `instance` from `fixture`, placed at the instance with the given offset.
    virtual std::unique_ptr<CPhysicsObject> CreateBody(const CPhysicsFixture& fixture, CInstance* instance,
                                                       float offsetX, float offsetY) = 0;
    virtual void DestroyBody(std::unique_ptr<CPhysicsObject> body) = 0;
};

} // namespace vornak
