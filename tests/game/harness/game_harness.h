#pragma once

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/app/frame/room_pass_world.h"
#include "engine/app/frame/runner_world.h"
#include "engine/app/frame/shell.h"
#include "engine/app/frame/step.h"
#include "engine/app/run/run_state.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/startup/program.h"
#include "engine/app/startup/runner.h"
#include "engine/audio/audio_system.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/script_arguments.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/exit_code.h"
#include "engine/core/report/process_exit.h"
#include "engine/core/strings/shared_string.h"
#include "engine/core/timing/timing.h"
#include "engine/core/values/value.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/instances/instance_lifecycle.h"
#include "engine/world/instances/instance_queries.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/rooms/room_table.h"
#include "game/facade/engine_variable_access.h"
#include "game/facade/game_code.h"
#include "game/facade/game_variables_access.h"
#include "game/input/input_codes.h"
#include "game/registry/game_functions.h"
#include "game/registry/game_registry.h"
#include "game_content.h"
#include "tests/engine/app/program_pass.h"
#include "tests/engine/core/call_path_fixture.h"

/// The game test harness: a test fixture that runs the packed game (data.win) in process, as
/// the vornak program runs it, with no window and no sound device (the sound is mixed step by
/// step and discarded), a fresh save root
/// (XDG_DATA_HOME), a clock the test moves and the game's debug log captured line by line.
namespace vornak::game::testing {

/// Ends a program pass that would end the process, so the test goes on.
struct PassEnded {
    int code;
};

/// The game's clock in a test: it moves only when the harness starts a step, so the frame
/// time each step measures is exactly the one the test asked for. The engine's own threads
/// still wait for real when they sleep; a busy wait ends at once.
class StepClock final : public TimingClock {
  public:
    int64_t NowMicroseconds() override { return m_now.load(); }
    void Sleep(int64_t microseconds) override {
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    }
    void SpinStep(int64_t endMicroseconds) override {
        int64_t now = m_now.load();
        while (now < endMicroseconds && !m_now.compare_exchange_weak(now, endMicroseconds)) {
        }
    }
    void Advance(int64_t microseconds) { m_now.fetch_add(microseconds); }

  private:
    std::atomic<int64_t> m_now{0};
};

/// A variable of `target` (an instance id, an object: its first instance to read, every
/// instance to write, or kTargetGlobal) as game code reaches it: one of the game's own
/// (var::<name> slot) or a built-in one (var::<name> record), element `index` of an array.
inline Value GetVariable(int32_t target, int32_t slot, int32_t index = kNoArrayIndex) {
    Value value;
    Game_VariableAccess().get(nullptr, nullptr, target, kGameVariableIdBase + slot, index, value.raw());
    return value;
}
inline Value GetVariable(int32_t target, const NameIdRecord& builtin, int32_t index = kNoArrayIndex) {
    Value value;
    Game_VariableAccess().get(nullptr, nullptr, target, builtin.id, index, value.raw());
    return value;
}
inline void SetVariable(int32_t target, int32_t slot, const Value& value, int32_t index = kNoArrayIndex) {
    Game_VariableAccess().set(nullptr, nullptr, target, kGameVariableIdBase + slot, index, value.raw());
}
inline void SetVariable(int32_t target, const NameIdRecord& builtin, const Value& value,
                        int32_t index = kNoArrayIndex) {
    Game_VariableAccess().set(nullptr, nullptr, target, builtin.id, index, value.raw());
}
/// The same on an instance the test holds.
template <typename Variable>
Value GetVariable(const CInstance* instance, const Variable& variable, int32_t index = kNoArrayIndex) {
    return GetVariable(instance->id, variable, index);
}
template <typename Variable>
void SetVariable(const CInstance* instance, const Variable& variable, const Value& value,
                 int32_t index = kNoArrayIndex) {
    SetVariable(instance->id, variable, value, index);
}
/// A game variable (var::<name>) of the global scope.
inline Value GetGlobal(int32_t slot) {
    return GetVariable(kTargetGlobal, slot);
}
inline void SetGlobal(int32_t slot, const Value& value) {
    SetVariable(kTargetGlobal, slot, value);
}

/// Calls the engine built-in `builtin` (builtin::<name>, or its name: test code may look one up)
/// as game code outside any instance calls it.
template <typename... Args> Value CallBuiltin(const NameIdRecord& builtin, const Args&... arguments) {
    const GameCode code("game_test", nullptr, nullptr);
    return code.Call(builtin, arguments...);
}
template <typename... Args> Value CallBuiltin(const char* name, const Args&... arguments) {
    NameIdRecord builtin{name, -1};
    EXPECT_TRUE(Function_Find(name, &builtin.id)) << name;
    return CallBuiltin(builtin, arguments...);
}

/// Calls the compiled script `script` as `self` runs it (self and other both `self`).
template <typename... Args> Value RunAs(CInstance* self, ScriptFn script, const Args&... arguments) {
    Value result(0.0);
    PackedArguments<sizeof...(Args)> packed{Value(arguments)...};
    const ScriptArgumentsScope scope(packed.Count(), packed.Pointers());
    script(self, self, *result.raw(), packed.Count(), packed.Pointers());
    return result;
}

/// The first instance of `object` (null when there is none).
inline CInstance* FirstOf(int32_t object) {
    return Instance_Find(nullptr, nullptr, object, 0);
}

class GameTest : public ::testing::Test {
  protected:
    GameTest() {
        m_root = std::filesystem::temp_directory_path() /
                 ("vornak_game_" + std::to_string(::getpid()) + "_" + std::to_string(++s_runs));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "data");
        ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    }
    ~GameTest() override { std::filesystem::remove_all(m_root); }

    void TearDown() override {
        if (!m_booted) return;
        m_booted = false;
        EndProgramPass(m_world);
        Process_SetExitHandler(m_previousExit);
        Timing_SetClock(m_previousClock);
    }

    /// Loads the game and enters room 0, as the program starts it; its Create and Game Start
    /// events have run, no step yet. The game draws on the null device, or on the offscreen
    /// OpenGL one for a test of the pixels it draws.
    void Boot(bool drawOffscreen = false) {
        m_previousExit = Process_SetExitHandler([](int code) { throw PassEnded{code}; });
        m_previousClock = Timing_SetClock(&m_clock);
        Runner_SetWorld(&m_world);
        Runner_SetLinkFiller(Registry_FillLink);
        Game_InstallEngineVariableAccess();
        Runner_Settings() = RunnerSettings{};
        Runner_Settings().headlessDrawsOffscreen = drawOffscreen;
        // The sound follows the steps too: mixed on this thread up to the clock in each step's
        // audio tick. On the silent device's own thread it would race the steps, and what game
        // code reads of it (a voice that has ended) would change from one run to the next.
        Runner_Settings().steppedSound = true;
        Runner_SetExitCode(0);
        m_booted = true;
        Shell_State().commandLine = {"vornak", "-headless", "-game", VORNAK_GAME_DATA, "-output", LogPath()};
        int code = -1;
        try {
            Program_RunPass();
        } catch (const PassEnded& ended) {
            code = ended.code;
        }
        ASSERT_EQ(code, 0) << "the game data loads and enters its first room";
    }

    /// Runs `count` steps of the game, each `frameMicroseconds` after the one before on the
    /// game's clock (delta_time), a sixtieth of a second unless the test says otherwise; the
    /// sound moves on by as much before each, as the frame loop's audio tick moves it.
    void Step(int count = 1, int64_t frameMicroseconds = kFrameMicroseconds) {
        for (int i = 0; i < count; ++i) {
            m_clock.Advance(frameMicroseconds);
            Audio_Tick();
            FeedPads();
            DoAStep();
            EnterRequestedRoom();
        }
    }

    /// Moves the game's clock on without a step, as time spent inside one.
    void AdvanceClock(int64_t microseconds) { m_clock.Advance(microseconds); }

    /// Holds down and lets go of the key of Windows virtual-key code `key` (input::kKeyEscape ...)
    /// as the window's message handler reports it; the next step reads the change (pressed,
    /// released).
    static void KeyDown(double key) { IO_WindowKeyDown(static_cast<int32_t>(key), false); }
    static void KeyUp(double key) { IO_WindowKeyUp(static_cast<int32_t>(key)); }
    /// Presses `key` for one step and lets it go again.
    void TapKey(double key) {
        KeyDown(key);
        Step();
        KeyUp(key);
    }

    /// The pads of the standard slots 0 to 3, as the engine reads them after a poll. A headless
    /// run has no window, so no device is polled: the harness feeds the slots itself. Plugging
    /// and unplugging post the engine's "gamepad discovered" / "gamepad lost" system events;
    /// buttons (gp_face1 ...) and axes (gp_axislh ...) set now are read from the next step on,
    /// so pressed and released come out as a real poll gives them.
    static void PlugPad(int32_t slot) { Gamepad_SetConnected(*Gamepad_Get(slot), true); }
    void UnplugPad(int32_t slot) {
        m_pads[static_cast<size_t>(slot)] = PadState{};
        Gamepad_SetConnected(*Gamepad_Get(slot), false);
    }
    void PadButton(int32_t slot, double button, double value) {
        m_pads[static_cast<size_t>(slot)]
            .buttons[static_cast<size_t>(Gamepad_TranslateButton(slot, static_cast<int32_t>(button)))] =
            static_cast<float>(value);
    }
    /// `value` as game code reads it: negative for left and up.
    void PadAxis(int32_t slot, double axis, double value) {
        const auto index = static_cast<int32_t>(axis - input::kLeftStickX);
        const bool vertical = index % 2 == 1; // a standard pad's vertical axes count up as positive
        m_pads[static_cast<size_t>(slot)].axes[static_cast<size_t>(index)] =
            static_cast<float>(vertical ? -value : value);
    }

    /// Stops the boot object's alarm, so the boot stays at the phase it has reached and the game
    /// stays in room 0, for a test of what room 0 shows or of a feature whose instances must not
    /// be left behind with the boot room.
    static void HoldBoot() { SetVariable(obj::obj_init, var::alarm, -1, 0); }

    /// Boots through the phases that load the localisation and build the player's animations,
    /// holds the boot in its room and makes the inventory handler as the splash does, so the item
    /// records exist; whether the boot got that far.
    [[nodiscard]] bool BootToItemRecords() {
        if (!StepUntilLogged("-> Init Phase: Attack handler", 300)) return false;
        HoldBoot();
        Instance_CreateLayerByName(obj::obj_inventory_handler, 0, 0, "important_instances");
        return true;
    }

    /// Steps until the log holds `line`, at most `cap` steps; whether it appeared.
    bool StepUntilLogged(std::string_view line, int cap) {
        for (int i = 0; i < cap; ++i) {
            if (Logged(line)) return true;
            Step();
        }
        return Logged(line);
    }

    /// The game's debug log so far, one entry a line.
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream file(LogPath());
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    bool Logged(std::string_view line) const {
        for (const std::string& logged : Log()) {
            if (logged == line) return true;
        }
        return false;
    }
    /// The log lines that start with `prefix`, in order.
    std::vector<std::string> LogStartingWith(std::string_view prefix) const {
        std::vector<std::string> lines;
        for (std::string& line : Log()) {
            if (line.starts_with(prefix)) lines.push_back(std::move(line));
        }
        return lines;
    }

    /// Calls the compiled script `script` as game code calls it, with no self or other.
    template <typename... Args> static Value Script(ScriptFn script, const Args&... arguments) {
        Value result(0.0);
        PackedArguments<sizeof...(Args)> packed{Value(arguments)...};
        const ScriptArgumentsScope scope(packed.Count(), packed.Pointers());
        script(nullptr, nullptr, *result.raw(), packed.Count(), packed.Pointers());
        return result;
    }

    /// The runtime error `call` stops the game with; "" when it runs through.
    template <typename Call> static std::string ErrorOf(Call&& call) {
        Error_ResetState();
        try {
            call();
        } catch (const PassEnded&) {
            return test::ReportMessage(SharedString_Text(Error_Last()));
        }
        return "";
    }

    static int32_t InstanceCount(int32_t object) { return Instance_Count(object); }

    /// The save root of this test (the game's saves are in Vornak/ below it).
    std::filesystem::path SaveRoot() const { return m_root / "data"; }

  private:
    /// As the frame loop does after a step, the room that the step asked for is entered (the
    /// loop's own switch would end a headless run).
    static void EnterRequestedRoom() {
        const int32_t room = Run_RoomCode();
        if (room < 0) return;
        Run_SetRoomCode(kRoomCodeNone);
        Runner_World().GotoRoom(room);
    }
    struct PadState {
        std::array<float, 16> buttons{};
        std::array<float, 4> axes{};
    };
    void FeedPads() {
        for (int32_t slot = 0; slot < static_cast<int32_t>(m_pads.size()); ++slot) {
            CGamepad* pad = Gamepad_Get(slot);
            if (pad == nullptr || !pad->connected) continue;
            const PadState& state = m_pads[static_cast<size_t>(slot)];
            pad->previousButtons.swap(pad->buttons);
            pad->previousAxes.swap(pad->axes);
            pad->buttons.assign(state.buttons.begin(), state.buttons.end());
            pad->axes.assign(state.axes.begin(), state.axes.end());
        }
    }
    std::string LogPath() const { return (m_root / "game.log").string(); }

    static constexpr int64_t kFrameMicroseconds = 16667;
    std::array<PadState, 4> m_pads{};
    static inline int s_runs = 0;
    StepClock m_clock;
    TimingClock* m_previousClock = nullptr;
    std::filesystem::path m_root;
    RoomPassWorld m_world;
    ExitHandler m_previousExit = nullptr;
    bool m_booted = false;
};

} // namespace vornak::game::testing
