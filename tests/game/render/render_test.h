#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/frame/frame_loop.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/values/value.h"
#include "engine/world/instances/instance.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/instances/instance_queries.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/harness/game_harness.h"

/// What the render tests share: a recorder of the drawing calls game code makes, games whose steps
/// carry out their room changes and a game with its view set up.
namespace vornak::game::testing {

/// The square sprite: 64 x 64 with its origin at its centre.
inline constexpr double kSquare = 13;

/// One recorded built-in call: its name and its arguments as passed.
struct RecordedCall {
    std::string name;
    std::vector<Value> args;

    /// The arguments as numbers.
    std::vector<double> Numbers() const {
        std::vector<double> numbers;
        for (const Value& arg : args) {
            numbers.push_back(arg.real());
        }
        return numbers;
    }
};

/// Replaces the built-ins it is given by recording wrappers that still call the original, so a
/// test sees which drawing calls reached the engine, in order, with their exact arguments. The
/// originals are put back when the recorder goes.
class CallRecorder {
  public:
    static constexpr size_t kMaxRecorded = 16;

    explicit CallRecorder(std::initializer_list<const char*> names) {
        s_active = this;
        size_t slot = 0;
        for (const char* name : names) {
            int32_t id = -1;
            EXPECT_TRUE(Function_Find(name, &id)) << name;
            BuiltinFunction* record = Function_Record(id);
            if (record == nullptr || slot == kMaxRecorded) {
                ADD_FAILURE() << "cannot record " << name;
                continue;
            }
            m_originals[slot] = {name, record->function};
            Install(slot, name, std::make_index_sequence<kMaxRecorded>{});
            ++slot;
        }
        m_count = slot;
    }
    ~CallRecorder() {
        for (size_t slot = 0; slot < m_count; ++slot) {
            Function_Replace(m_originals[slot].first, m_originals[slot].second);
        }
        s_active = nullptr;
    }
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;

    const std::vector<RecordedCall>& Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }
    /// The recorded calls of `name`, in order.
    std::vector<RecordedCall> CallsOf(const std::string& name) const {
        std::vector<RecordedCall> calls;
        for (const RecordedCall& call : m_calls) {
            if (call.name == name) calls.push_back(call);
        }
        return calls;
    }

  private:
    template <size_t Slot>
    static void Record(RValue& result, CInstance* self, CInstance* other, int32_t argc, RValue* argv) {
        CallRecorder& recorder = *s_active;
        RecordedCall call{recorder.m_originals[Slot].first, {}};
        for (int32_t i = 0; i < argc; ++i) {
            call.args.push_back(Value::CopyOf(argv[i]));
        }
        recorder.m_calls.push_back(std::move(call));
        recorder.m_originals[Slot].second(result, self, other, argc, argv);
    }
    template <size_t... Slots>
    static void Install(size_t slot, const char* name, std::index_sequence<Slots...>) {
        constexpr std::array<BuiltinFn, sizeof...(Slots)> wrappers{&Record<Slots>...};
        Function_Replace(name, wrappers[slot]);
    }

    static inline CallRecorder* s_active = nullptr;
    std::array<std::pair<const char*, BuiltinFn>, kMaxRecorded> m_originals{};
    size_t m_count = 0;
    std::vector<RecordedCall> m_calls;
};

/// A game test whose steps also carry out the room changes they request, as the frame loop
/// does after each step. A headless run ends its pass once it has entered a room; the test
/// goes on in the entered room.
class RoomChangingGameTest : public GameTest {
  protected:
    void StepWithRoomChanges(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Step();
            try {
                Run_ApplyRoomCode();
            } catch (const PassEnded&) {
            }
        }
    }
};

/// 640 x 360 with its origin at the top-left corner.
constexpr double kCornerSprite = spr::spr_vignette;

/// A booted game whose view 0 shows (100, 100) to (740, 460) through the game camera, made by
/// `m_viewer`, an instance that ends with its room.
class ViewedGameTest : public RoomChangingGameTest {
  protected:
    void SetUp() override {
        Boot();
        Step();
        m_viewer = Instance_CreateDepth(obj::obj_debugger, 0, 0, 0);
        RunAs(m_viewer, scr_camera_create, 0, 100, 100, 640, 360, 0, 1, 1, -10000, -10000, 10000, 10000);
    }

    CInstance* m_viewer = nullptr;
};

/// The number of log lines equal to `line`.
inline size_t CountOf(const std::vector<std::string>& log, const std::string& line) {
    return static_cast<size_t>(std::count(log.begin(), log.end(), line));
}

} // namespace vornak::game::testing
