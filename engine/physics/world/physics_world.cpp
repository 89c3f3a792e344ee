/*
 * Runs a room's Box2D world and keeps it in step with the game's instances. Fixture definitions
 * become engine bodies whose user data points back to the instance, while the instance owns the
 * body record. Update moves path followers, drops the bodies of marked instances, sub-steps bodies
 * and particles, copies positions back to the instances and then fires collision events from the
 * contacts gathered. Lengths are multiplied by the scale on the way into Box2D and divided by it
 * on the way out; angles change sign and unit. The collision queries read the contact under
 * dispatch, so they have answers only while its events run.
 */
#include "engine/physics/world/physics_world.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/report/error_report.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/physics/world/physics_angles.h"
#include "engine/physics/world/physics_body.h"
#include "engine/physics/world/physics_joint.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_list.h"
#include "engine/world/objects/event_services.h"
#include "engine/world/objects/event_types.h"
#include "engine/world/objects/object_record.h"
#include "engine/world/paths/path_step.h"
#include "engine/world/rooms/room_services.h"

namespace vornak {

namespace {

constexpr std::int32_t kEndOfPathEvent = 8;

/// The offset turned by the body angle; zero offsets skip the trigonometry.
b2Vec2 RotatedOffset(float ox, float oy, float angle) {
    if (ox == 0 && oy == 0) return b2Vec2(0, 0);
    const float c = std::cos(angle), s = std::sin(angle);
    // At a quarter turn, offset (10, 0) becomes (0, 10).
    return b2Vec2(ox * c - oy * s, ox * s + oy * c);
}

/// Box2D's chains need every edge longer than its linear slop; its own check would stop the
/// program (or, compiled out, leave edges without a normal).
bool ChainEdgesLongEnough(const std::vector<b2Vec2>& points) {
    // Compares neighbours by squared length, which saves a square root. Lists of zero or one point
    // pass, so the caller checks the count first.
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (!Physics_Check(b2DistanceSquared(points[i - 1], points[i]) > b2_linearSlop * b2_linearSlop,
                           "b2DistanceSquared(v1, v2) > b2_linearSlop * b2_linearSlop")) {
            return false;
        }
    }
    return true;
}

// Density decides first: a positive one makes the body dynamic even if the kinematic flag is set.
// The flag matters only for a density of zero or less.
b2BodyType BodyTypeOf(const PhysicsFixtureDef& definition) {
    if (definition.density > 0) return b2_dynamicBody;
    return definition.kinematic ? b2_kinematicBody : b2_staticBody;
}

const std::string& ObjectName(const CInstance* instance) {
    // A static empty string, so that the returned reference stays valid when the instance has no
    // object.
    static const std::string none;
    const CObject* object = instance->GetObject();
    return object != nullptr ? object->name : none;
}

} // namespace

namespace {

// Null until a source is installed; the room speed is used meanwhile.
std::int32_t (*g_gameSpeed)() = nullptr;

} // namespace

void PhysicsWorld_SetGameSpeedSource(std::int32_t (*gameSpeed)()) {
    g_gameSpeed = gameSpeed;
}

std::int32_t PhysicsWorld_UpdateSpeedFor(std::int32_t roomSpeed) {
    const std::int32_t gameSpeed = g_gameSpeed != nullptr ? g_gameSpeed() : 0;
    // A positive game speed wins: 60 with a room speed of 30 gives 60, while 0 gives 30.
    return gameSpeed > 0 ? gameSpeed : roomSpeed;
}

std::unique_ptr<CPhysicsWorld> PhysicsWorld_MakeForRoom(float scale, float gravityX, float gravityY,
                                                        std::int32_t roomSpeed) {
    auto world = std::make_unique<PhysicsWorld>(scale, PhysicsWorld_UpdateSpeedFor(roomSpeed));
    // Replaces the gravity of (0, 10) that the constructor sets.
    world->SetGravity(gravityX, gravityY);
    return world;
}

// Reports a failed condition by its text and hands the result back, so the caller can refuse the
// operation where Box2D's own assertion would halt the program.
bool Physics_Check(bool condition, const char* expression) {
    if (condition) return true;
    const std::string message = std::string(expression) + " ";
    Error_Show(message.c_str(), false);
    return false;
}

// The instance keeps ownership; the pointer is null when it has no body and dangles once
// physicsBody is reset.
PhysicsBody* PhysicsWorld_BodyOf(const CInstance* instance) {
    return static_cast<PhysicsBody*>(instance->physicsBody.get());
}

CInstance* PhysicsWorld_InstanceOf(b2Body* body) {
    // NewBody stores the instance's address here as an integer.
    return reinterpret_cast<CInstance*>(body->GetUserData().pointer);
}

bool PhysicsWorld::ContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const PhysicsFixtureFilter* filterA = PhysicsFixture_Filter(a);
    const PhysicsFixtureFilter* filterB = PhysicsFixture_Filter(b);
    // A fixture without a filter record collides with nothing.
    return filterA != nullptr && filterB != nullptr && PhysicsFilter_ShouldCollide(*filterA, *filterB);
}

PhysicsWorld::PhysicsWorld(float scale, std::int32_t updateSpeed)
    : m_scale(scale), m_updateSpeed(updateSpeed), m_world(std::make_unique<b2World>(b2Vec2(0, 10))) {
    // Box2D keeps these as raw pointers to members, so the PhysicsWorld object must stay at one
    // address while m_world is in use.
    m_world->SetContactListener(&m_listener);
    m_world->SetContactFilter(&m_filter);
    m_world->SetDebugDraw(&m_debugRender);
}

PhysicsWorld::~PhysicsWorld() {
    // Joints go first because Box2D destroys a body's joints along with the body, which would
    // leave their records pointing at freed memory.
    PhysicsJoint_DeleteAllOf(this);
    for (b2Body* body = m_world->GetBodyList(); body != nullptr;) {
        // Read before the reset, which unlinks and frees the current body.
        b2Body* next = body->GetNext();
        // Resetting the link runs the body record's destructor, which takes the body out.
        if (CInstance* instance = PhysicsWorld_InstanceOf(body)) instance->physicsBody.reset();
        body = next;
    }
    // Detached after the loop, since removing a body ends its contacts and can still call the
    // listener.
    m_world->SetContactListener(nullptr);
}

// Carries over the scale, update speed, iterations and gravity. Bodies, joints, particles and
// collision categories are not copied.
std::unique_ptr<PhysicsWorld> PhysicsWorld::CopyFrom(const PhysicsWorld& source) {
    auto copy = std::make_unique<PhysicsWorld>(source.m_scale, source.m_updateSpeed);
    copy->m_iterations = source.m_iterations;
    copy->m_world->SetGravity(source.m_world->GetGravity());
    return copy;
}

// Translates the fixture into the definition that NewBody takes; a kind other than circle is read
// as a polygon. The result is null if the shape is refused.
std::unique_ptr<CPhysicsObject> PhysicsWorld::CreateBody(const CPhysicsFixture& fixture, CInstance* instance,
                                                         float offsetX, float offsetY) {
    PhysicsFixtureDef definition;
    if (fixture.shape == PhysicsShapeKind::Circle) {
        definition.shape = PhysicsShape::Circle;
        definition.circle.m_radius = fixture.radius;
    } else {
        definition.shape = PhysicsShape::Polygon;
        for (std::int32_t i = 0; i < fixture.pointCount; ++i) {
            definition.points.emplace_back(fixture.points[i].x, fixture.points[i].y);
        }
    }
    const PhysicsProperties& properties = fixture.properties;
    definition.density = properties.density;
    definition.restitution = properties.restitution;
    definition.friction = properties.friction;
    definition.linearDamping = properties.linearDamping;
    definition.angularDamping = properties.angularDamping;
    definition.group = static_cast<std::int16_t>(properties.group);
    std::int32_t id = -1;
    return NewBody(definition, instance, offsetX, offsetY, &id);
}

void PhysicsWorld::DestroyBody(std::unique_ptr<CPhysicsObject> body) {
    body.reset();
}

// Answers the new fixture's id, or -1 if the shape is refused. With an existing body the offsets
// go unused, as they were fixed when that body was made.
std::int32_t PhysicsWorld::BindFixture(const PhysicsFixtureDef& definition, CInstance* instance,
                                       float offsetX, float offsetY) {
    std::int32_t id = -1;
    if (PhysicsBody* body = PhysicsWorld_BodyOf(instance)) {
        // The first fixture sets the body type. A body begun with density 0 stays static or
        // kinematic when a denser fixture is added later.
        if (body->Body()->GetFixtureList() == nullptr) body->Body()->SetType(BodyTypeOf(definition));
        return AddShapedFixture(*body, definition, instance);
    }
    // A refused first fixture yields null here, so the instance is left without a body.
    instance->physicsBody = NewBody(definition, instance, offsetX, offsetY, &id);
    return id;
}

std::unique_ptr<PhysicsBody> PhysicsWorld::NewBody(const PhysicsFixtureDef& definition, CInstance* instance,
                                                   float offsetX, float offsetY, std::int32_t* fixtureId) {
    // An instance without an object has no category and gets -1, which skips the category filters
    // below.
    const std::int32_t category =
        instance->GetObject() != nullptr ? m_categories.CategoryForObject(instance->GetObjectIndex()) : -1;
    b2BodyDef bodyDef;
    bodyDef.type = BodyTypeOf(definition);
    bodyDef.linearDamping = definition.linearDamping;
    bodyDef.angularDamping = definition.angularDamping;
    bodyDef.awake = definition.awake;
    bodyDef.userData.pointer = reinterpret_cast<std::uintptr_t>(instance);
    // Image angles are in degrees and turn the opposite way to the body angle, hence the minus
    // sign: 90 becomes -pi/2.
    bodyDef.angle = -instance->GetImageAngle() * std::numbers::pi_v<float> / 180.0f;
    const b2Vec2 rotated = RotatedOffset(offsetX, offsetY, bodyDef.angle);
    // The offset is in room units, so it is taken off before scaling. An instance at (100, 50)
    // with offset (10, 0), angle 0 and scale 0.1 puts the body at (9, 4); WriteBack reverses this.
    bodyDef.position.Set((instance->GetX() - rotated.x) * m_scale, (instance->GetY() - rotated.y) * m_scale);
    auto body =
        std::make_unique<PhysicsBody>(this, m_world->CreateBody(&bodyDef), category, offsetX, offsetY);
    *fixtureId = AddShapedFixture(*body, definition, instance);
    // A body without its first fixture would fall as a point of default mass; the instance keeps
    // no body instead (the record's destructor takes the engine body out again).
    if (*fixtureId == -1) return nullptr;
    // Looking up the category may have altered the masks of others, so existing bodies are brought
    // up to date. The new body is still held by a local and cannot be found through its instance,
    // which is why it gets its filter separately below.
    RefreshFilters();
    if (category != -1) {
        const CollisionCategory& slot = m_categories.Slot(category);
        body->SetCategoryFilter(slot.categoryBit, slot.mask);
    }
    return body;
}

// Picks or builds the Box2D shape, checks it, and attaches it with the body's category filter.
// Refused shapes are reported and answer -1 with nothing attached.
std::int32_t PhysicsWorld::AddShapedFixture(PhysicsBody& body, const PhysicsFixtureDef& definition,
                                            const CInstance* instance) {
    // The chain and polygon are declared outside the switch because shape may point at them until
    // AddFixture has run.
    b2ChainShape chain;
    const b2Shape* shape = nullptr;
    b2PolygonShape polygon;
    switch (definition.shape) {
    case PhysicsShape::None:
        break;
    case PhysicsShape::Box:
        shape = &definition.box;
        break;
    case PhysicsShape::Circle:
        shape = &definition.circle;
        break;
    case PhysicsShape::Edge:
        shape = &definition.edge;
        break;
    case PhysicsShape::Polygon:
        // Two points or fewer enclose no area, so the polygon is refused before the geometric
        // check.
        if (definition.points.size() <= 2) {
            Error_Show(("Too few vertices in polygon shape fixture for " + ObjectName(instance)).c_str(),
                       true);
            return -1;
        }
        // Points in a line pass the convexity check but Box2D would stop the program on them.
        if (!Physics_CheckPolygon(definition.points)) return -1;
        polygon.Set(definition.points.data(), static_cast<std::int32_t>(definition.points.size()));
        shape = &polygon;
        break;
    case PhysicsShape::Chain:
        // Box2D's own check would stop the program; the call is reported and refused instead.
        if (!Physics_Check(definition.points.size() >= (definition.chainLoop ? 3u : 2u),
                           definition.chainLoop ? "count >= 3" : "count >= 2") ||
            !ChainEdgesLongEnough(definition.points)) {
            return -1;
        }
        if (definition.chainLoop) {
            chain.CreateLoop(definition.points.data(), static_cast<std::int32_t>(definition.points.size()));
        } else {
            // Box2D wants a neighbouring point beyond each end of an open chain. The definition
            // has none, so the end points stand in for them.
            chain.CreateChain(definition.points.data(), static_cast<std::int32_t>(definition.points.size()),
                              definition.points.front(), definition.points.back());
        }
        shape = &chain;
        break;
    }
    // Reached with a null shape when the definition's kind is None.
    if (shape == nullptr) {
        Error_Show(("No fixture shape data present for " + ObjectName(instance) + "\n").c_str(), true);
        return -1;
    }
    b2FixtureDef fixtureDef;
    fixtureDef.shape = shape;
    fixtureDef.friction = definition.friction;
    fixtureDef.restitution = definition.restitution;
    fixtureDef.density = definition.density;
    fixtureDef.isSensor = definition.sensor;
    PhysicsFixtureFilter filter;
    // Without a category the filter keeps its default bits; the group applies either way.
    if (body.Category() != -1) {
        const CollisionCategory& slot = m_categories.Slot(body.Category());
        filter.categoryBits = slot.categoryBit;
        filter.maskBits = slot.mask;
    }
    filter.group = definition.group;
    return body.AddFixture(fixtureDef, filter);
}

// Reapplies each category's current bits and mask to the bodies that have one. Bodies without an
// instance, a record or a category are passed over.
void PhysicsWorld::RefreshFilters() {
    for (b2Body* engineBody = m_world->GetBodyList(); engineBody != nullptr;
         engineBody = engineBody->GetNext()) {
        const CInstance* instance = PhysicsWorld_InstanceOf(engineBody);
        PhysicsBody* body = instance != nullptr ? PhysicsWorld_BodyOf(instance) : nullptr;
        if (body == nullptr || body->Category() == -1) continue;
        const CollisionCategory& slot = m_categories.Slot(body->Category());
        body->SetCategoryFilter(slot.categoryBit, slot.mask);
    }
}

void PhysicsWorld::SetGravity(float x, float y) {
    m_world->SetGravity(b2Vec2(x, y));
    // Sleeping bodies ignore gravity until woken, so a new pull has to wake the dynamic ones. Zero
    // gravity gives them no reason to move and lets them sleep on.
    if (x == 0 && y == 0) return;
    for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody && !body->IsAwake()) body->SetAwake(true);
    }
}

void PhysicsWorld::DrawDebug(std::uint32_t scriptFlags) {
    m_debugRender.SetFlags(PhysicsDebug_EngineFlags(scriptFlags));
    m_world->DebugDraw();
    // The particles live outside the b2World, so DebugDraw does not reach them; they are shown
    // together with the shapes.
    if ((m_debugRender.GetFlags() & b2Draw::e_shapeBit) != 0)
        m_debugRender.DrawParticles(m_particles.System());
    m_debugRender.SetFlags(0);
}

// A frame rate of zero or less skips the whole update, paths included.
void PhysicsWorld::Update(std::int32_t frameRate, bool anyPath) {
    if (frameRate <= 0) return;
    const ProfileScope timed(kProfileSection, kSectionPhysicsWorldUpdate);
    // Comes before the pause test, so instances on paths keep moving while the physics is paused.
    if (anyPath) PathPass();
    if (m_paused) return;
    // Runs before stepping so that marked instances take no part in it, and once per update, so
    // the remembered position is the one before the first sub-step.
    DestroyMarkedAndRememberPositions();
    PhysicsWorld_ForEachSubStep(m_updateSpeed, frameRate, [&](float dt) {
        m_world->Step(dt, m_iterations, m_iterations);
        // Particles step after the bodies with the same dt, so they meet the fixtures where this
        // sub-step left them.
        m_particles.System().Step(*m_world, dt);
    });
    m_world->ClearForces();
    // Positions are written back first so that collision handlers see the instances where the step
    // put them. The events wait until stepping is over because Box2D's world is locked during a
    // step and refuses to create or destroy bodies.
    WriteBack();
    DispatchCollisions();
}

void PhysicsWorld::DestroyMarkedAndRememberPositions() {
    for (b2Body* engineBody = m_world->GetBodyList(); engineBody != nullptr;) {
        // Taken first, as the reset below can remove this body from the list.
        b2Body* next = engineBody->GetNext();
        if (CInstance* instance = PhysicsWorld_InstanceOf(engineBody)) {
            if ((instance->instanceFlags & kInstanceMarkedForDestroy) != 0) {
                instance->physicsBody.reset();
            } else if (PhysicsBody* body = PhysicsWorld_BodyOf(instance)) {
                body->RememberPosition();
            }
        }
        engineBody = next;
    }
}

void PhysicsWorld::PathPass() {
    InstanceList* list = Rooms().Room_InstanceList();
    if (list == nullptr) return;
    for (CInstance* instance = list->head; instance != nullptr;) {
        // An end-of-path handler may destroy instances or reorder the list.
        CInstance* next = instance->listNext;
        const InstancePathState* path = instance->GetPathState();
        if (path == nullptr || path->pathIndex < 0) {
            instance = next;
            continue;
        }
        if (CInstance_PathStep(instance))
            Events().Event_Perform(instance, instance, EV_OTHER, kEndOfPathEvent);
        // Looked up after the event, because an end-of-path handler may have given the instance a
        // body or taken it away.
        PhysicsBody* body = PhysicsWorld_BodyOf(instance);
        // A dynamic body is left to the solver; static and kinematic ones are placed where the
        // path put the instance.
        if (body != nullptr && body->Body()->GetType() != b2_dynamicBody) {
            body->Body()->SetTransform(b2Vec2(instance->GetX() * m_scale, instance->GetY() * m_scale),
                                       body->Body()->GetAngle());
            // SetTransform does not wake a body by itself.
            body->Body()->SetAwake(true);
        }
        instance = next;
    }
}

void PhysicsWorld::WriteBack() {
    for (b2Body* engineBody = m_world->GetBodyList(); engineBody != nullptr;
         engineBody = engineBody->GetNext()) {
        CInstance* instance = PhysicsWorld_InstanceOf(engineBody);
        const PhysicsBody* body = instance != nullptr ? PhysicsWorld_BodyOf(instance) : nullptr;
        if (body == nullptr) continue;
        const float angle = engineBody->GetAngle();
        const b2Vec2 rotated = RotatedOffset(body->OffsetX(), body->OffsetY(), angle);
        const b2Vec2& position = engineBody->GetPosition();
        // The inverse of the placement in NewBody: the rotated offset is in room units, so it is
        // added after the division. A body at (9, 4) with scale 0.1 and offset (10, 0) at angle 0
        // returns to (100, 50).
        instance->SetPosition(position.x / m_scale + rotated.x, position.y / m_scale + rotated.y);
        instance->SetImageAngle(-angle * kPhysicsRadiansToDegrees);
    }
}

// Works out the world-space normal and points at once, because the bodies may have moved by the
// time the events run. The values stay in Box2D units until a query converts them.
void PhysicsWorld::AddContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    b2WorldManifold computed;
    computed.Initialize(contact->GetManifold(), a->GetBody()->GetTransform(), a->GetShape()->m_radius,
                        b->GetBody()->GetTransform(), b->GetShape()->m_radius);
    const PhysicsContactRecord::WorldManifold world{computed.normal.x,    computed.normal.y,
                                                    computed.points[0].x, computed.points[0].y,
                                                    computed.points[1].x, computed.points[1].y};
    m_contacts.Add(a, b, *contact->GetManifold(), world);
}

void PhysicsWorld::ForgetFixture(const b2Fixture* fixture) {
    m_contacts.Forget(fixture);
    // The record under dispatch has already left the queue, so it is cleared separately. A handler
    // that destroys a fixture then leaves a null here, which ContactOf tests for, and not a
    // dangling pointer.
    if (m_dispatched.fixtureA == fixture) m_dispatched.fixtureA = nullptr;
    if (m_dispatched.fixtureB == fixture) m_dispatched.fixtureB = nullptr;
}

void PhysicsWorld::DispatchCollisions() {
    while (m_contacts.Pop(&m_dispatched)) {
        if (m_dispatched.fixtureA == nullptr || m_dispatched.fixtureB == nullptr) continue;
        // Both instances are fetched before the events, since a handler may clear the record's
        // fixtures.
        CInstance* a = PhysicsWorld_InstanceOf(m_dispatched.fixtureA->GetBody());
        CInstance* b = PhysicsWorld_InstanceOf(m_dispatched.fixtureB->GetBody());
        if (a == nullptr || b == nullptr) continue;
        // An instance marked by an earlier handler gets no events from the records that follow.
        if ((a->instanceFlags & kInstanceMarkedForDestroy) != 0 ||
            (b->instanceFlags & kInstanceMarkedForDestroy) != 0)
            continue;
        // Opens the collision queries for the two events; clearing it afterwards makes them answer
        // nothing again.
        m_currentContact = &m_dispatched;
        // Each side runs its own handler, with the other instance as the partner and the other's
        // object index as the event number.
        Events().Event_Perform(a, b, EV_COLLISION, b->GetObjectIndex());
        Events().Event_Perform(b, a, EV_COLLISION, a->GetObjectIndex());
        m_currentContact = nullptr;
    }
}

// Answers null outside dispatch and for an instance that is not one of the colliding pair, so a
// handler cannot read another pair's contact through it.
const PhysicsContactRecord* PhysicsWorld::ContactOf(const CInstance* instance) const {
    if (m_currentContact == nullptr) return nullptr;
    const auto owns = [instance](b2Fixture* fixture) {
        return fixture != nullptr && PhysicsWorld_InstanceOf(fixture->GetBody()) == instance;
    };
    return owns(m_currentContact->fixtureA) || owns(m_currentContact->fixtureB) ? m_currentContact : nullptr;
}

std::int32_t PhysicsWorld::GetCollisionPointCount(const CInstance* instance) const {
    const PhysicsContactRecord* record = ContactOf(instance);
    return record != nullptr ? record->PointCount() : 0;
}

namespace {

/// The manifold slot holding point n and the point's place in it; false past the last point.
bool LocatePoint(const PhysicsContactRecord& record, std::int32_t n, std::int32_t* slot,
                 std::int32_t* place) {
    if (n < 0) return false;
    // Counts n down through the manifolds. With 2 and 1 points, n = 2 becomes 0 after the first
    // and lands in slot 1, place 0; n = 3 runs past the end.
    for (std::int32_t i = 0; i < record.manifoldCount; ++i) {
        const std::int32_t points = record.manifolds[i].pointCount;
        if (n < points) {
            *slot = i;
            *place = n;
            return true;
        }
        n -= points;
    }
    return false;
}

} // namespace

bool PhysicsWorld::GetCollisionPoint(const CInstance* instance, std::int32_t n, float* x, float* y) const {
    const PhysicsContactRecord* record = ContactOf(instance);
    std::int32_t slot = 0, place = 0;
    // On failure x and y are left untouched.
    if (record == nullptr || !LocatePoint(*record, n, &slot, &place)) return false;
    const PhysicsContactRecord::WorldManifold& world = record->worldManifolds[slot];
    *x = (place == 0 ? world.point1X : world.point2X) / m_scale;
    *y = (place == 0 ? world.point1Y : world.point2Y) / m_scale;
    return true;
}

bool PhysicsWorld::GetCollisionNormal(const CInstance* instance, std::int32_t n, float* x, float* y) const {
    const PhysicsContactRecord* record = ContactOf(instance);
    if (record == nullptr) return false;
    std::int32_t slot = 0, place = 0;
    // A negative n skips the lookup and takes the first manifold's normal. Points of one manifold
    // share a normal, so only the slot is used; being a direction, it is not divided by the scale.
    if (n >= 0 && !LocatePoint(*record, n, &slot, &place)) return false;
    *x = record->worldManifolds[slot].normalX;
    *y = record->worldManifolds[slot].normalY;
    return true;
}

} // namespace vornak
