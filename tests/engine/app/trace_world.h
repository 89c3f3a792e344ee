/*
 * Stands in for the game world in step tests: the overridden calls append text to one shared
 * trace, which Joined turns into a line to compare. Tests set the public fields beforehand to
 * choose what the world answers, and use the callbacks to change engine state in the middle of a
 * call.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/frame/runner_world.h"

namespace vornak {

/// A world that records every call the shell makes into it, by name, and can act on a pass.
class TraceWorld : public RunnerWorld {
  public:
    std::vector<std::string> trace;
    InstanceScan scan;
    bool physics = false;
    bool hasRoom = false;
    int32_t roomSpeed = 60;
    // Runs after the pass is in the trace, so a pass whose callback stops the step is still
    // listed.
    std::function<void(StepPass)> onPass;
    std::function<void()> onStartFirstRoom;

    void StartFirstRoom() override {
        trace.push_back("StartFirstRoom");
        if (onStartFirstRoom) onStartFirstRoom();
    }
    void GotoRoom(int32_t index) override { trace.push_back("GotoRoom " + std::to_string(index)); }
    void LeaveRoomForGameEnd() override { trace.push_back("LeaveRoomForGameEnd"); }
    void FreeRooms() override { trace.push_back("FreeRooms"); }
    void RunGameEndCode() override { trace.push_back("RunGameEndCode"); }
    // Hands out a pointer to the field itself, so a write through it changes roomSpeed; null
    // stands for no current room.
    int32_t* CurrentRoomSpeed() override { return hasRoom ? &roomSpeed : nullptr; }
    InstanceScan PrepareInstances() override {
        trace.push_back("PrepareInstances");
        return scan;
    }
    void RunPass(StepPass pass) override {
        trace.push_back(Name(pass));
        if (onPass) onPass(pass);
    }
    bool MotionPass(bool anyPath) override {
        trace.push_back(anyPath ? "Motion(path)" : "Motion");
        // True reports that physics handled the motion, and the step then leaves out its Collision
        // pass.
        return physics;
    }
    void ApplyDeferred() override { trace.push_back("-"); }

    /// The trace as one line, entries separated by blanks.
    std::string Joined() const {
        std::string line;
        for (const std::string& entry : trace)
            line += (line.empty() ? "" : " ") + entry;
        return line;
    }

    static std::string Name(StepPass pass) {
        // Indexed by the enum's value, so the order here must match the declaration order of
        // StepPass. Motion is missing because it arrives through MotionPass.
        static const char* const names[] = {
            "GameSaveLoad", "LayerAnimation", "BeginStep", "NetworkEvents", "Timelines",   "Alarms",
            "Keyboard",     "Joystick",       "Mouse",     "Step",          "OtherEvents", "AsyncEvents",
            "Collision",    "EndStep",        "Particles", "RemoveMarked",  "Draw",        "Scroll"};
        return names[static_cast<int>(pass)];
    }
};

} // namespace vornak
