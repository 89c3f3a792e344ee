#pragma once

#include "engine/core/builtins/call_path.h"
#include "engine/core/builtins/function_table.h"
#include "tests/game/harness/game_harness.h"

// The packed game booted in process, as the game tests run it, until its localisation table and
// run-time fonts are in place: the setting of the text benchmarks.
namespace vornak::game::bench {

class BootedGame final : public testing::GameTest {
  public:
    static constexpr int kStepCap = 400;

    BootedGame() {
        Boot();
        StepUntilLogged("-> Init Phase: Localization handler created", kStepCap);
        HoldBoot();
        for (int i = 0; i < kStepCap &&
                        !static_cast<bool>(testing::GetVariable(obj::obj_localization_handler, var::loaded));
             ++i) {
            Step();
        }
    }
    void TestBody() override {}

    using GameTest::Script;

    /// The id of the engine built-in `name`, to look up once.
    static int32_t BuiltinId(const char* name) {
        int32_t id = -1;
        Function_Find(name, &id);
        return id;
    }
    /// The built-in of `id` called with `arguments`, as game code calls it.
    template <typename... Args> static Value Call(int32_t id, const Args&... arguments) {
        Value result;
        PackedArguments<sizeof...(Args)> packed{Value(arguments)...};
        Function_CallByIndexChecked(nullptr, nullptr, *result.raw(), packed.Count(), id, packed.Pointers(),
                                    "benchmark");
        return result;
    }
};

/// One booted game for the whole program; never torn down, since the process ends with it.
inline BootedGame& Game() {
    static BootedGame* game = new BootedGame;
    return *game;
}

} // namespace vornak::game::bench
