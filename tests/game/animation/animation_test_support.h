#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/code/script_table.h"
#include "game/animation/keyframe_property.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"

// What the animation tests share: a booted game, an instance that plays animations, maps read
// back by key, and a recording callback that notes which frames were performed.
namespace vornak::game::testing {

inline Value MapValue(const Value& map, int32_t key) {
    return CallBuiltin(builtin::ds_map_find_value, map, key);
}
inline bool IsMap(const Value& handle) {
    return static_cast<bool>(CallBuiltin(builtin::ds_exists, handle, kDsTypeMap));
}
inline int32_t Length(const Value& array) {
    return CallBuiltin(builtin::array_length_1d, array).int32();
}
inline std::vector<double> Numbers(const Value& array) {
    std::vector<double> numbers;
    for (int32_t i = 0; i < Length(array); ++i)
        numbers.push_back(array.at(i).real());
    return numbers;
}
/// The keyframe of `frame` of an animation.
inline Value Keyframe(const Value& animation, int32_t frame) {
    return MapValue(animation, animation_key::kKeyframes).at(frame);
}
/// The number of a compiled script in the game data's script table.
inline int32_t ScriptNumber(const char* name) {
    return Script_FindByName(name);
}

/// The game booted up to the phase that builds the animation tables. The localisation file is not
/// what these tests are about: the boot's wait for it ends as soon as the handler reports it loaded.
class AnimationTablesTest : public GameTest {
  protected:
    static constexpr int kStepCap = 80;
    void SetUp() override {
        Boot();
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Localization handler created", kStepCap));
        SetVariable(obj::obj_localization_handler, var::loaded, Value::Bool(true));
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Attack handler", kStepCap));
    }
};

class AnimationTest : public GameTest {
  protected:
    void SetUp() override {
        Boot();
        m_instance =
            CallBuiltin(builtin::instance_create_layer, 0, 0, "Instances", obj::obj_debugger).int32();
        SetSelf(var::is_player, Value(0));
        SetSelf(var::damage_resistance, Value(0));
        SetGlobal(var::delta_multiplier, Value(2));
        m_frames = CallBuiltin(builtin::array_create, 0);
    }

    /// Runs a script with the test's instance as self.
    template <typename... Args> Value Run(ScriptFn script, const Args&... arguments) {
        Value result;
        GameCode code("animation_test_self", nullptr, nullptr);
        code.With(m_instance, [&] { result = code.Script(script, arguments...); });
        return result;
    }
    Value Self(int32_t slot, int32_t index = kNoArrayIndex) const {
        Value value;
        GameCode code("animation_test_self", nullptr, nullptr);
        code.With(m_instance, [&] { value = code.Self(slot, index); });
        return value;
    }
    Value SelfBuiltin(const NameIdRecord& variable) const {
        Value value;
        GameCode code("animation_test_self", nullptr, nullptr);
        code.With(m_instance, [&] { value = code.Self(variable); });
        return value;
    }
    void SetSelf(int32_t slot, const Value& value) {
        GameCode code("animation_test_self", nullptr, nullptr);
        code.With(m_instance, [&] { code.Self(slot) = value; });
    }

    /// A callback that appends `mark` to the frames the test has seen performed.
    Value Recorder(double mark) const {
        return Script(scr_callback, ScriptNumber("scr_array_add"), m_frames, mark);
    }
    /// Marks every frame of the animation with its own number, first among its callbacks.
    void RecordEveryFrame(const Value& animation, int32_t frames) const {
        for (int32_t frame = 0; frame < frames; ++frame)
            Script(scr_animation_add_callback, animation, frame, Recorder(frame));
    }
    /// The marks recorded since the last call.
    std::vector<double> Performed() {
        const std::vector<double> all = Numbers(m_frames);
        std::vector<double> marks(all.begin() + static_cast<std::ptrdiff_t>(m_seen), all.end());
        m_seen = all.size();
        return marks;
    }

    int32_t m_instance = -1;
    Value m_frames;
    size_t m_seen = 0;
};

} // namespace vornak::game::testing
