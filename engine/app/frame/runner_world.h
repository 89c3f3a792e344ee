#pragma once

#include <cstdint>

/// What the shell's start-up, frame loop and step call in the rooms, instances and events
/// system. Until a world is installed (Runner_SetWorld; the program installs RoomPassWorld), a
/// do-nothing world answers: no room, no instances, every pass empty. Main thread only.
namespace vornak {

/// The event passes of one step, and the other world work the step runs, in step order.
enum class StepPass : uint8_t {
    GameSaveLoad,   ///< a queued game save or load
    LayerAnimation, ///< version-2 mode: background and sprite elements of the layers
    BeginStep,
    NetworkEvents,
    Timelines,
    Alarms,
    KeyboardEvents,
    JoystickEvents,
    MouseEvents,
    Step,
    OtherEvents, ///< outside room, boundary, outside view, view boundary
    AsyncEvents, ///< run after the step has walked the asynchronous request queue
    Collision,
    EndStep,
    Particles,
    RemoveMarked, ///< the room frees the instances marked for removal
    Draw,
    Scroll,
};

/// What the per-instance work before the passes found.
struct InstanceScan {
    bool anyTimeline = false;
    bool anyPath = false;
};

class RunnerWorld {
  public:
    virtual ~RunnerWorld() = default;

    /// Enters the first room of the room order (game start; also a game restart).
    virtual void StartFirstRoom() {}
    /// Enters the room with that index.
    virtual void GotoRoom(int32_t index) { (void)index; }
    /// Leaves the current room as a game end: Room End, then the game-end events.
    virtual void LeaveRoomForGameEnd() {}
    /// Frees every live room; the current room becomes none.
    virtual void FreeRooms() {}
    /// The game-end code (run once), as the game_end built-in runs it.
    virtual void RunGameEndCode() {}
    /// The current room's speed field, or null without a room.
    virtual int32_t* CurrentRoomSpeed() { return nullptr; }

    /// Previous positions and animation of the room's active instances.
    virtual InstanceScan PrepareInstances() { return {}; }
    virtual void RunPass(StepPass pass) { (void)pass; }
    /// Moves every instance; true when the room's physics world was stepped instead.
    virtual bool MotionPass(bool anyPath) {
        (void)anyPath;
        return false;
    }
    /// The deferred instance work after a pass: activation, object, depth and particle lists.
    virtual void ApplyDeferred() {}
    /// One asynchronous event, other (7, subtype), for the instances that handle it, while the
    /// queue walk publishes its map in async_load.
    virtual void AsyncEvent(int32_t subtype) { (void)subtype; }
};

/// The installed world (the do-nothing world until one is installed). `world` stays owned by
/// the caller; null restores the do-nothing world.
RunnerWorld& Runner_World();
void Runner_SetWorld(RunnerWorld* world);

/// The pending room code: -1 none, -100 end the game, -200 restart, -400 quit, 0 or more a room.
constexpr int32_t kRoomCodeNone = -1;
constexpr int32_t kRoomCodeEndGame = -100;
constexpr int32_t kRoomCodeRestart = -200;
constexpr int32_t kRoomCodeQuit = -400;
int32_t Run_RoomCode();
void Run_SetRoomCode(int32_t code);

} // namespace vornak
