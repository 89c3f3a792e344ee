#pragma once

#include "engine/world/rooms/room_settings.h"

#include <cstdint>
#include <string>

/// What the built-in variables read and write of other subsystems: the room system, the
/// application shell, graphics, input and physics. Each subsystem installs its implementation;
/// the defaults describe an engine with none of them running (no room, no window, no physics).
/// Main thread only.
namespace vornak {

class CInstance;
class CPhysicsObject;
class CPhysicsWorld;

/// The event being dispatched.
struct CurrentEventInfo {
    std::int32_t type = 0;
    std::int32_t number = 0;
    std::int32_t object = -1;
};

class RoomVariableServices {
  public:
    virtual ~RoomVariableServices() = default;
    virtual std::int32_t Room_Current();
    /// The current room's settings, or null when no room is running.
    virtual RoomSettings* Room_CurrentSettings();
    virtual std::int32_t Room_First();
    virtual std::int32_t Room_Last();
    /// Requests the change to `index` (transition kind 0); a missing room is the fatal error
    /// "Unexisting room number: " and ends the game.
    virtual void Room_GotoChecked(std::int32_t index);
    /// Runs the event for every active instance of the room.
    virtual void Event_PerformAll(std::int32_t type, std::int32_t number);
    virtual CurrentEventInfo CurrentEvent();
    /// Whether the current room has the layer; `engineMade` says whether the engine created it
    /// for an instance's depth.
    virtual bool Layer_Find(std::int32_t id, bool* engineMade);
    virtual void Layer_RemoveInstance(CInstance* instance);
    virtual void Layer_AddInstance(std::int32_t id, CInstance* instance);
};

/// Local calendar time as the date built-ins see it.
struct LocalDateTime {
    std::int32_t year = 1970, month = 1, day = 1, weekday = 4, hour = 0, minute = 0, second = 0;
};

class ShellVariableServices {
  public:
    virtual ~ShellVariableServices() = default;
    /// The game data's major version is 2 or more.
    virtual bool HeaderVersion2();
    virtual double FrameTimer_GetFPS();
    virtual void FrameTimer_SetFPS(double rate);
    virtual std::int32_t Fps();
    virtual float FpsReal();
    virtual std::int64_t DeltaTime();
    /// The first byte of the game-data header.
    virtual std::uint8_t HeaderDebugByte();
    virtual std::int32_t GameId();
    virtual std::string GameDisplayName();
    virtual std::string GameProjectName();
    virtual std::string SaveDirectory();
    virtual std::string WorkingDirectory();
    virtual std::string ProgramDirectory();
    virtual std::string TempDirectory();
    /// The maps of the current asynchronous event, event data and purchase event; -1 outside.
    virtual std::int32_t AsyncLoadMap();
    virtual std::int32_t EventDataMap();
    virtual std::int32_t PurchaseDataMap();
    virtual LocalDateTime LocalTime();
    // Platform facts as the original platform gives them.
    virtual std::int32_t OsType();
    virtual std::int32_t OsDevice();
    virtual std::int32_t OsVersion();
    virtual std::int32_t OsBrowser();
    virtual std::int32_t BrowserWidth();
    virtual std::int32_t BrowserHeight();
};

class GraphicsVariableServices {
  public:
    virtual ~GraphicsVariableServices() = default;
    /// The application surface's id; 0xFEEEDEAD (as a signed integer) until it exists.
    virtual std::int32_t ApplicationSurface();
    virtual std::int32_t DisplayAntiAliasing();
    /// Size of a background asset; false when it does not exist.
    virtual bool Background_Size(std::int32_t index, std::int32_t* width, std::int32_t* height);
    /// A view's rectangle changed through the room variables: graphics recomputes what is visible.
    virtual void Views_MarkChanged();
};

class InputVariableServices {
  public:
    virtual ~InputVariableServices() = default;
    /// Mouse device 0 in room coordinates while a room runs.
    virtual std::int32_t MouseX();
    virtual std::int32_t MouseY();
    virtual std::int32_t MouseButton();
    virtual void SetMouseButton(std::int32_t button);
    virtual std::int32_t MouseLastButton();
    virtual void SetMouseLastButton(std::int32_t button);
    virtual std::int32_t CurrentKey();
    virtual void SetCurrentKey(std::int32_t key);
    virtual std::int32_t LastKey();
    virtual void SetLastKey(std::int32_t key);
    virtual std::int32_t LastChar();
    virtual void SetLastChar(std::int32_t character);
    virtual std::string KeyboardString();
    virtual void SetKeyboardString(const std::string& text);
};

/// A physics body as the built-in variables see it; angles in radians, sizes in metres.
struct PhysicsBodyState {
    float angle = 0, angularVelocity = 0;
    float angularDamping = 0, linearDamping = 0;
    bool active = false, bullet = false, fixedRotation = false, awake = false;
    std::int32_t type = 0;       ///< 0 static, 1 kinematic, 2 dynamic
    float mass = 0, inertia = 0; ///< inertia about the centre of mass
    float localCentreX = 0, localCentreY = 0;
    float worldCentreX = 0, worldCentreY = 0;
    float positionX = 0, positionY = 0;
    float velocityX = 0, velocityY = 0;
    float previousX = 0, previousY = 0;
};

class PhysicsVariableServices {
  public:
    virtual ~PhysicsVariableServices() = default;
    virtual bool Body_Read(const CPhysicsObject* body, PhysicsBodyState* state);
    virtual void Body_SetRotation(CPhysicsObject* body, float degrees);
    virtual void Body_SetAngularVelocity(CPhysicsObject* body, float degreesPerSecond);
    virtual void Body_SetLinearVelocity(CPhysicsObject* body, float vx, float vy);
    virtual void Body_SetPosition(CPhysicsObject* body, float x, float y);
    virtual void Body_SetAngularDamping(CPhysicsObject* body, float damping);
    virtual void Body_SetLinearDamping(CPhysicsObject* body, float damping);
    virtual void Body_SetActive(CPhysicsObject* body, bool active);
    virtual void Body_SetBullet(CPhysicsObject* body, bool bullet);
    virtual void Body_SetFixedRotation(CPhysicsObject* body, bool fixed);
    /// Contacts of the instance in the current collision event.
    virtual std::int32_t World_CollisionPointCount(CPhysicsWorld* world, CInstance* instance);
    virtual bool World_CollisionPoint(CPhysicsWorld* world, CInstance* instance, std::int32_t i, float* x,
                                      float* y);
    virtual bool World_CollisionNormal(CPhysicsWorld* world, CInstance* instance, std::int32_t i, float* x,
                                       float* y);
};

/// Each installer takes null for the defaults and answers the previous implementation (null for
/// the defaults).
RoomVariableServices* Variable_SetRoomServices(RoomVariableServices* services);
ShellVariableServices* Variable_SetShellServices(ShellVariableServices* services);
GraphicsVariableServices* Variable_SetGraphicsServices(GraphicsVariableServices* services);
InputVariableServices* Variable_SetInputServices(InputVariableServices* services);
PhysicsVariableServices* Variable_SetPhysicsServices(PhysicsVariableServices* services);

RoomVariableServices& RoomVariables();
ShellVariableServices& ShellVariables();
GraphicsVariableServices& GraphicsVariables();
InputVariableServices& InputVariables();
PhysicsVariableServices& PhysicsVariables();

} // namespace vornak
