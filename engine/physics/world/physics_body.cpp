/*
 * Wraps one Box2D body for an instance and keeps its fixtures in a map from script ids to engine
 * fixtures and filter records. Setters turn degrees into radians, wake the body after a change of
 * motion or place, and let an unknown fixture id pass without effect. Fixtures must be forgotten
 * by the world before Box2D destroys them, because the world may still hold their pointers.
 */
#include "engine/physics/world/physics_body.h"

#include "engine/physics/world/physics_angles.h"
#include "engine/physics/world/physics_joint.h"
#include "engine/physics/world/physics_world.h"

namespace vornak {

namespace {

void Wake(b2Body* body) {
    // SetAwake(true) also restarts the sleep timer.
    body->SetAwake(true);
}

} // namespace

bool PhysicsFilter_ShouldCollide(const PhysicsFixtureFilter& a, const PhysicsFixtureFilter& b) {
    // Group 0 means no group. Without a shared group both directions must agree: category 1 with
    // mask 2 against category 2 with mask 4 passes the first test (2 & 2) but fails the second (4
    // & 1), so the pair does not collide.
    if (a.group == b.group && a.group != 0) return a.group > 0;
    return (a.maskBits & b.categoryBits) != 0 && (b.maskBits & a.categoryBits) != 0;
}

PhysicsBody::PhysicsBody(PhysicsWorld* world, b2Body* body, std::int32_t category, float offsetX,
                         float offsetY)
    : m_world(world), m_body(body), m_category(category), m_offsetX(offsetX), m_offsetY(offsetY) {
    // Starts the previous position at the current one rather than at 0, 0.
    RememberPosition();
}

PhysicsBody::~PhysicsBody() {
    for (const auto& [id, entry] : m_fixtures)
        m_world->ForgetFixture(entry.fixture);
    // Box2D would take the joints along with the body and leave their records dangling.
    PhysicsJoint_DeleteAttached(m_body);
    m_world->Engine().DestroyBody(m_body);
}

bool PhysicsBody::RemoveFixture(std::int32_t id) {
    const auto it = m_fixtures.find(id);
    if (it == m_fixtures.end()) return false;
    // The order matters: DestroyFixture frees the engine fixture, so its pointer has to leave the
    // world first, and the map entry that owns the filter record goes last.
    m_world->ForgetFixture(it->second.fixture);
    m_body->DestroyFixture(it->second.fixture);
    m_fixtures.erase(it);
    return true;
}

void PhysicsBody::RememberPosition() {
    m_previousX = m_body->GetPosition().x;
    m_previousY = m_body->GetPosition().y;
}

std::int32_t PhysicsBody::AddFixture(const b2FixtureDef& definition, const PhysicsFixtureFilter& filter) {
    // The record lives on the heap so that its address, stored in the user data, stays the same
    // when the map rehashes or the entry moves.
    auto record = std::make_unique<PhysicsFixtureFilter>(filter);
    b2FixtureDef withFilter = definition;
    withFilter.userData.pointer = reinterpret_cast<std::uintptr_t>(record.get());
    b2Fixture* fixture = m_body->CreateFixture(&withFilter);
    // The id is used up even when Box2D returns no fixture; that id then finds nothing and the
    // record is freed on return.
    const std::int32_t id = m_nextFixtureId++;
    if (fixture != nullptr) m_fixtures.emplace(id, FixtureEntry{fixture, std::move(record)});
    return id;
}

b2Fixture* PhysicsBody::FindFixture(std::int32_t id) const {
    const auto it = m_fixtures.find(id);
    return it != m_fixtures.end() ? it->second.fixture : nullptr;
}

float PhysicsBody::GetDensity(std::int32_t id) const {
    const b2Fixture* fixture = FindFixture(id);
    return fixture != nullptr ? fixture->GetDensity() : 0.0f;
}

float PhysicsBody::GetFriction(std::int32_t id) const {
    const b2Fixture* fixture = FindFixture(id);
    return fixture != nullptr ? fixture->GetFriction() : 0.0f;
}

float PhysicsBody::GetRestitution(std::int32_t id) const {
    const b2Fixture* fixture = FindFixture(id);
    return fixture != nullptr ? fixture->GetRestitution() : 0.0f;
}

void PhysicsBody::SetDensity(std::int32_t id, float value) {
    if (b2Fixture* fixture = FindFixture(id)) {
        fixture->SetDensity(value);
        // Box2D does not recompute mass on a density change. This derives it from the fixtures
        // again, replacing values given through SetMassProperties.
        m_body->ResetMassData();
    }
}

void PhysicsBody::SetFriction(std::int32_t id, float value) {
    if (b2Fixture* fixture = FindFixture(id)) fixture->SetFriction(value);
}

void PhysicsBody::SetRestitution(std::int32_t id, float value) {
    if (b2Fixture* fixture = FindFixture(id)) fixture->SetRestitution(value);
}

void PhysicsBody::SetLinearVelocity(float vx, float vy) {
    const bool moving = vx * vx + vy * vy > 0;
    // Box2D ignores velocities on static bodies, so the type must change first. A speed of (3, 4)
    // gives 25 > 0 and converts the body; (0, 0) leaves it static.
    if (moving && m_body->GetType() == b2_staticBody) m_body->SetType(b2_kinematicBody);
    if (m_body->GetType() != b2_staticBody) m_body->SetLinearVelocity(b2Vec2(vx, vy));
    Wake(m_body);
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
    // Unlike a linear speed, spin never converts a static body; it is dropped.
    if (m_body->GetType() != b2_staticBody) m_body->SetAngularVelocity(degreesPerSecond * kDegreesToRadians);
    Wake(m_body);
}

void PhysicsBody::SetPosition(float x, float y) {
    m_body->SetTransform(b2Vec2(x, y), m_body->GetAngle());
    Wake(m_body);
}

void PhysicsBody::SetRotation(float degrees) {
    m_body->SetTransform(m_body->GetPosition(), degrees * kDegreesToRadians);
    Wake(m_body);
}

void PhysicsBody::SetMassProperties(float mass, float centreX, float centreY, float inertia) {
    if (m_body->GetType() != b2_dynamicBody) return;
    b2MassData data;
    data.mass = mass > 0 ? mass : 1.0f;
    data.center = b2Vec2(centreX, centreY);
    data.I = inertia;
    m_body->SetMassData(&data);
}

bool PhysicsBody::Overlaps(const PhysicsBody& other, const b2Transform& at) const {
    const b2Transform& there = other.m_body->GetTransform();
    for (const auto& [id, mine] : m_fixtures) {
        for (const auto& [otherId, theirs] : other.m_fixtures) {
            // The shapes are tested at the given transform, so the body itself is not moved. The
            // 0s select each shape's first child.
            if (b2TestOverlap(mine.fixture->GetShape(), 0, theirs.fixture->GetShape(), 0, at, there))
                return true;
        }
    }
    return false;
}

void PhysicsBody::SetCategoryFilter(std::uint32_t categoryBits, std::uint32_t maskBits) {
    for (auto& [id, entry] : m_fixtures) {
        // Box2D's refilter queues the fixture for new pairs in the next step; each new body
        // refreshes every body, so unchanged filters must not be queued again.
        if (entry.filter->categoryBits == categoryBits && entry.filter->maskBits == maskBits) continue;
        entry.filter->categoryBits = categoryBits;
        entry.filter->maskBits = maskBits;
        entry.fixture->Refilter();
    }
}

} // namespace vornak
