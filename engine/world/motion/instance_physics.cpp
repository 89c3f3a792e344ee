/*
 * Turns an object's physics settings into a fixture scaled to the instance, and creates or
 * replaces the body built from it.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/report/error_report.h"

#include "engine/world/instances/instance.h"
#include "engine/world/objects/object_record.h"

namespace vornak {

// Leaves physicsBody unchanged if the object has no physics, the world is null or the sprite does
// not exist.
void CInstance::CreatePhysicsBody(CPhysicsWorld* world) {
    if (m_object == nullptr || !m_object->physics.usesPhysics || world == nullptr ||
        !Sprites().Sprite_Exists(m_spriteIndex)) {
        return;
    }
    const ObjectPhysicsSettings& physics = m_object->physics;
    const std::vector<PhysicsPoint>& points = physics.shapePoints;
    const float worldScale = world->PixelToMetreScale();
    CPhysicsFixture fixture;
    float offsetX = 0;
    float offsetY = 0;
    switch (physics.shapeKind) {
    case PhysicsShapeKind::Box:
    case PhysicsShapeKind::Polygon: {
        fixture.SetPolygonShape();
        auto add = [&](const PhysicsPoint& p) {
            fixture.AddPoint(p.x * worldScale * m_imageXScale, p.y * worldScale * m_imageYScale);
        };
        // A mirrored instance reverses the winding, which the physics library needs kept.
        if (m_imageXScale * m_imageYScale < 0) {
            std::for_each(points.rbegin(), points.rend(), add);
        } else {
            std::for_each(points.begin(), points.end(), add);
        }
        break;
    }
    case PhysicsShapeKind::Circle: {
        if (points.size() < 2) {
            // Differs from the script: reported and skipped; there the radius point is read past the end.
            Error_Show(("Corrupt shape data for " + m_object->name + "\n").c_str(), false);
            return;
        }
        float scale = m_imageXScale;
        // A circle cannot be stretched: scales 2 and 1.5 are reported, and the circle is built at
        // scale 1.
        if (std::fabs(m_imageXScale - m_imageYScale) >= 0.0001f) {
            const std::string message =
                "Image scale for physics object using circle collision should not vary across axes: " +
                m_object->name + "\n";
            Error_Show(message.c_str(), false);
            scale = 1;
        }
        // Point 0 is the centre and the x of point 1 the radius. With centre (8, 8), radius 8 and
        // scale 2, the radius is 16 * worldScale and both offsets are -16, without worldScale.
        fixture.SetCircleShape(points[1].x * worldScale * scale);
        offsetX = -(scale * points[0].x);
        offsetY = -(points[0].y * scale);
        break;
    }
    }
    fixture.properties = physics.properties;
    physicsBody = world->CreateBody(fixture, this, offsetX, offsetY);
}

// The old body goes first, so if creation then returns early the instance is left without one.
void CInstance::RecreatePhysicsBody(CPhysicsWorld* world) {
    if (physicsBody != nullptr) {
        if (world != nullptr) {
            world->DestroyBody(std::move(physicsBody));
        }
        physicsBody.reset();
    }
    CreatePhysicsBody(world);
}

} // namespace vornak
