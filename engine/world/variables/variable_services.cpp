/*
 * Keeps five independent service tables, for room, shell, graphics, input and physics, through
 * which callers reach engine state that can be plugged in. Each table starts on a built-in default
 * object whose methods give fixed neutral answers and drop writes, so the accessors at the end
 * work before anything is installed. The setters there swap in another implementation, and every
 * later accessor call goes to it. The local clock is the one default that computes its answer,
 * from the timing module's wall time.
 */
#include "engine/world/variables/variable_services.h"

#include <ctime>

#include "engine/core/timing/timing.h"

namespace vornak {
namespace {

/// One installable implementation with its defaults.
template <typename Services> class Installed {
  public:
    // Answers null when the defaults were active, and null passed in selects the defaults. A
    // caller can therefore save the result and hand it back later to restore the earlier state:
    // Set(a) on a fresh table gives null, and Set(null) then gives a and returns to the defaults.
    // The pointer is only stored, never deleted, so the installed object must outlive its use
    // here.
    Services* Set(Services* services) {
        Services* previous = m_current == &m_defaults ? nullptr : m_current;
        m_current = services != nullptr ? services : &m_defaults;
        return previous;
    }
    // Never a null reference, since m_current holds either an installed object or m_defaults.
    Services& Get() { return *m_current; }

  private:
    // Held by value, so Services must be default-constructible and each of its methods needs a
    // body below.
    Services m_defaults;
    // Points into this same object: a copied Installed would still point at the defaults of its
    // source.
    Services* m_current = &m_defaults;
};

Installed<RoomVariableServices> g_room;
Installed<ShellVariableServices> g_shell;
Installed<GraphicsVariableServices> g_graphics;
Installed<InputVariableServices> g_input;
Installed<PhysicsVariableServices> g_physics;

} // namespace

std::int32_t RoomVariableServices::Room_Current() {
    return -1;
}
RoomSettings* RoomVariableServices::Room_CurrentSettings() {
    return nullptr;
}
std::int32_t RoomVariableServices::Room_First() {
    return -1;
}
std::int32_t RoomVariableServices::Room_Last() {
    return -1;
}
void RoomVariableServices::Room_GotoChecked(std::int32_t) {}
void RoomVariableServices::Event_PerformAll(std::int32_t, std::int32_t) {}
CurrentEventInfo RoomVariableServices::CurrentEvent() {
    return CurrentEventInfo{};
}
// The bool behind the pointer is left unwritten, so it means nothing after a false answer.
bool RoomVariableServices::Layer_Find(std::int32_t, bool*) {
    return false;
}
void RoomVariableServices::Layer_RemoveInstance(CInstance*) {}
void RoomVariableServices::Layer_AddInstance(std::int32_t, CInstance*) {}

bool ShellVariableServices::HeaderVersion2() {
    return true;
}
double ShellVariableServices::FrameTimer_GetFPS() {
    return 30;
}
// The rate is dropped, so FrameTimer_GetFPS keeps answering 30 whatever was set.
void ShellVariableServices::FrameTimer_SetFPS(double) {}
std::int32_t ShellVariableServices::Fps() {
    return 0;
}
float ShellVariableServices::FpsReal() {
    return 0;
}
std::int64_t ShellVariableServices::DeltaTime() {
    return 0;
}
std::uint8_t ShellVariableServices::HeaderDebugByte() {
    return 1;
}
std::int32_t ShellVariableServices::GameId() {
    return 0;
}
std::string ShellVariableServices::GameDisplayName() {
    return {};
}
std::string ShellVariableServices::GameProjectName() {
    return {};
}
std::string ShellVariableServices::SaveDirectory() {
    return {};
}
std::string ShellVariableServices::WorkingDirectory() {
    return {};
}
std::string ShellVariableServices::ProgramDirectory() {
    return {};
}
std::string ShellVariableServices::TempDirectory() {
    return {};
}
std::int32_t ShellVariableServices::AsyncLoadMap() {
    return -1;
}
std::int32_t ShellVariableServices::EventDataMap() {
    return -1;
}
std::int32_t ShellVariableServices::PurchaseDataMap() {
    return -1;
}
LocalDateTime ShellVariableServices::LocalTime() {
    // The cast drops the fraction of a second.
    const auto now = static_cast<std::time_t>(Timing_WallSeconds());
    std::tm local{};
    // Fills the caller's own struct rather than the shared buffer of localtime. The struct is
    // zeroed first, so a failed conversion still leaves defined fields.
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes year 2024,
    // month 1. The weekday is passed on as it is, with 0 for Sunday.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}
std::int32_t ShellVariableServices::OsType() {
    return 0;
}
std::int32_t ShellVariableServices::OsDevice() {
    return -1;
}
// The packing keeps versions ordered under a plain integer compare: 10.0 gives 655360, above 6.1,
// which gives 393217.
std::int32_t ShellVariableServices::OsVersion() {
    // Game code compares it with the original platform's versions (major * 65536 + minor), for
    // which a Linux version number would mean nothing: a current one of those, 10.0.
    return 10 * 65536 + 0;
}
std::int32_t ShellVariableServices::OsBrowser() {
    return -1;
}
std::int32_t ShellVariableServices::BrowserWidth() {
    return 0;
}
std::int32_t ShellVariableServices::BrowserHeight() {
    return 0;
}

std::int32_t GraphicsVariableServices::ApplicationSurface() {
    // The constant is too large for a signed 32-bit integer; the cast keeps its bits, so callers
    // see the negative number -17899859.
    return static_cast<std::int32_t>(0xFEEEDEADu);
}
std::int32_t GraphicsVariableServices::DisplayAntiAliasing() {
    return 0;
}
// Neither size is written when the answer is false.
bool GraphicsVariableServices::Background_Size(std::int32_t, std::int32_t*, std::int32_t*) {
    return false;
}
void GraphicsVariableServices::Views_MarkChanged() {}

std::int32_t InputVariableServices::MouseX() {
    return 0;
}
std::int32_t InputVariableServices::MouseY() {
    return 0;
}
std::int32_t InputVariableServices::MouseButton() {
    return 0;
}
// Like the other input setters here, it stores nothing: a read after the write still gives the
// default.
void InputVariableServices::SetMouseButton(std::int32_t) {}
std::int32_t InputVariableServices::MouseLastButton() {
    return 0;
}
void InputVariableServices::SetMouseLastButton(std::int32_t) {}
std::int32_t InputVariableServices::CurrentKey() {
    return 0;
}
void InputVariableServices::SetCurrentKey(std::int32_t) {}
std::int32_t InputVariableServices::LastKey() {
    return 0;
}
void InputVariableServices::SetLastKey(std::int32_t) {}
std::int32_t InputVariableServices::LastChar() {
    return 0;
}
void InputVariableServices::SetLastChar(std::int32_t) {}
std::string InputVariableServices::KeyboardString() {
    return {};
}
void InputVariableServices::SetKeyboardString(const std::string&) {}

// The state record stays as the caller left it, so it may be used only after a true answer.
bool PhysicsVariableServices::Body_Read(const CPhysicsObject*, PhysicsBodyState*) {
    return false;
}
void PhysicsVariableServices::Body_SetRotation(CPhysicsObject*, float) {}
void PhysicsVariableServices::Body_SetAngularVelocity(CPhysicsObject*, float) {}
void PhysicsVariableServices::Body_SetLinearVelocity(CPhysicsObject*, float, float) {}
void PhysicsVariableServices::Body_SetPosition(CPhysicsObject*, float, float) {}
void PhysicsVariableServices::Body_SetAngularDamping(CPhysicsObject*, float) {}
void PhysicsVariableServices::Body_SetLinearDamping(CPhysicsObject*, float) {}
void PhysicsVariableServices::Body_SetActive(CPhysicsObject*, bool) {}
void PhysicsVariableServices::Body_SetBullet(CPhysicsObject*, bool) {}
void PhysicsVariableServices::Body_SetFixedRotation(CPhysicsObject*, bool) {}
// With a count of 0, a loop over the points never reaches the two look-ups below.
std::int32_t PhysicsVariableServices::World_CollisionPointCount(CPhysicsWorld*, CInstance*) {
    return 0;
}
bool PhysicsVariableServices::World_CollisionPoint(CPhysicsWorld*, CInstance*, std::int32_t, float*, float*) {
    return false;
}
bool PhysicsVariableServices::World_CollisionNormal(CPhysicsWorld*, CInstance*, std::int32_t, float*,
                                                    float*) {
    return false;
}

RoomVariableServices* Variable_SetRoomServices(RoomVariableServices* s) {
    return g_room.Set(s);
}
ShellVariableServices* Variable_SetShellServices(ShellVariableServices* s) {
    return g_shell.Set(s);
}
GraphicsVariableServices* Variable_SetGraphicsServices(GraphicsVariableServices* s) {
    return g_graphics.Set(s);
}
InputVariableServices* Variable_SetInputServices(InputVariableServices* s) {
    return g_input.Set(s);
}
PhysicsVariableServices* Variable_SetPhysicsServices(PhysicsVariableServices* s) {
    return g_physics.Set(s);
}

// The table is looked up on each call. A reference kept across a Variable_SetRoomServices call
// still names the earlier implementation, so fetch it anew; the same holds for the four accessors
// below.
RoomVariableServices& RoomVariables() {
    return g_room.Get();
}
ShellVariableServices& ShellVariables() {
    return g_shell.Get();
}
GraphicsVariableServices& GraphicsVariables() {
    return g_graphics.Get();
}
InputVariableServices& InputVariables() {
    return g_input.Get();
}
PhysicsVariableServices& PhysicsVariables() {
    return g_physics.Get();
}

} // namespace vornak
