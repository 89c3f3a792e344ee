#pragma once

#include <array>
#include <cstdint>

#include "engine/app/room_pass_world.h"
#include "engine/core/compiled_function.h"

/// The room world with the engine demo on top: the game's rooms are entered and its event
/// passes run as for any game; with the demo's scripts it also keeps the demo room's walkers as
/// plain records and runs the scripts on them from the step.
/// docs/app-stand-ins.md lists it. Main thread only.
namespace vornak::demo {

class DemoWorld final : public RoomPassWorld {
  public:
    static constexpr int32_t kWalkers = 3;
    static constexpr int32_t kRoomWidth = 320;
    static constexpr int32_t kReportEvery = 60;

    struct Walker {
        double x, y, speed;
        uint32_t colour;
    };

    void StartFirstRoom() override;
    void LeaveRoomForGameEnd() override;
    void FreeRooms() override;
    int32_t* CurrentRoomSpeed() override;
    void RunPass(StepPass pass) override;

    bool Active() const { return m_active; }
    const std::array<Walker, kWalkers>& Walkers() const { return m_walkers; }
    int32_t CountedSteps() const { return m_countedSteps; }

  private:
    void Step();
    void Draw() const;
    void Report(const char* when) const;

    bool m_active = false;
    int32_t m_roomSpeed = 60;
    ScriptFn m_walk = nullptr;
    ScriptFn m_count = nullptr;
    std::array<Walker, kWalkers> m_walkers{};
    int32_t m_countedSteps = 0;
};

} // namespace vornak::demo
