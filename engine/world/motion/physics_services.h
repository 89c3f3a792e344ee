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
    /// One frame of the world at the game's frame rate; `anyPath` when an instance follows a path.
    virtual void Update(std::int32_t frameRate, bool anyPath) = 0;
};

/// Makes the world of a room that enables physics (installed by the program; without one, rooms
/// get no world). The room speed is the update speed of games that step at the room speed.
using PhysicsWorldFactory = std::unique_ptr<CPhysicsWorld> (*)(float scale, float gravityX, float gravityY,
                                                               std::int32_t roomSpeed);
/// Answers the previous factory.
PhysicsWorldFactory Physics_SetWorldFactory(PhysicsWorldFactory factory);
/// A new world from the installed factory, or null without one.
std::unique_ptr<CPhysicsWorld> Physics_MakeWorld(float scale, float gravityX, float gravityY,
                                                 std::int32_t roomSpeed);

} // namespace vornak
