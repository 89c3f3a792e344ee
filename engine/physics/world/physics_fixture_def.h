#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

namespace vornak {

enum class PhysicsShape : std::int32_t { None, Box, Circle, Polygon, Chain, Edge };

/// What one binding copies into an engine fixture and, at the first binding, into the body.
/// Sizes are in metres; polygons and chains are built from the points when bound.
struct PhysicsFixtureDef {
    PhysicsShape shape = PhysicsShape::None;
    b2PolygonShape box;
    b2CircleShape circle;
    b2EdgeShape edge;
    std::vector<b2Vec2> points;
    bool chainLoop = false;

    float friction = 0.2f;
    float restitution = 0;
    float density = 0;
    bool sensor = false;
    std::int16_t group = 0;
    float linearDamping = 0;
    float angularDamping = 0;
    bool awake = true;
    bool kinematic = false;
};

} // namespace vornak
