#include <array>
#include <vector>

#include "engine/core/code/script_arguments.h"
#include "game/animation/animation_rows.h"
#include "game/animation/keyframe_property.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// The animation handler builds the player's and the bosses' animation tables once, at boot,
// before the item database stores player rows in the weapon records.
namespace vornak::game {
namespace {

constexpr int32_t kMaxPoseArguments = 8;

/// A script called with a number of arguments known only at run time.
Value CallScript(const GameCode& code, ScriptFn script, std::vector<Value>& arguments) {
    std::vector<RValue*> pointers;
    pointers.reserve(arguments.size());
    for (Value& argument : arguments)
        pointers.push_back(argument.raw());
    Value result(0.0);
    const auto count = static_cast<int32_t>(pointers.size());
    const ScriptArgumentsScope scope(count, pointers.data());
    script(code.SelfInstance(), code.OtherInstance(), *result.raw(), count, pointers.data());
    return result;
}

Value MakeArgument(const GameCode& code, const RowArgument& argument) {
    if (argument.Text() != nullptr) return Value(argument.Text());
    if (argument.SoundList().empty()) return Value(argument.Number());
    std::vector<Value> sounds(argument.SoundList().begin(), argument.SoundList().end());
    return CallScript(code, scr_array_create, sounds);
}

/// The pose's arguments: the three required ones, then as many optional ones as it takes to
/// reach the last one that differs from its default.
Value MakePose(const GameCode& code, const RowPose& pose, double referenceX, double referenceY) {
    const std::array<double, kMaxPoseArguments> values{
        pose.x - referenceX, pose.y - referenceY, pose.angle,  pose.image,
        pose.behind,         pose.xscale,         pose.yscale, pose.aim};
    const std::array<double, kMaxPoseArguments> defaults{0, 0, 0, 0, 0, 1, 1, 0};
    size_t count = kMaxPoseArguments;
    while (count > 4 && values[count - 1] == defaults[count - 1])
        --count;
    std::vector<Value> arguments(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
    return CallScript(code, scr_weapon_animation, arguments);
}

/// One row: the animation with its settings, poses and callbacks, stored at its index of the
/// global array `table`.
void BuildRow(const GameCode& code, const AnimationRow& row, int32_t table) {
    const Value animation = code.Script(scr_animation_create, row.sprite, row.speed);
    for (const RowSetting& setting : row.settings) {
        code.Script(scr_animation_set_keyframe, animation, setting.frame, setting.property, setting.value);
    }
    if (!row.poses.empty()) {
        const double referenceX = code.Call(builtin::sprite_get_xoffset, row.sprite).real() + row.correctionX;
        const double referenceY = code.Call(builtin::sprite_get_yoffset, row.sprite).real() + row.correctionY;
        for (const RowPose& pose : row.poses) {
            for (int32_t frame = pose.first; frame <= pose.last; ++frame) {
                code.Script(scr_animation_set_keyframe, animation, frame, keyframe_property::kWeaponAnimation,
                            MakePose(code, pose, referenceX, referenceY));
            }
        }
    }
    for (const RowCallback& callback : row.callbacks) {
        std::vector<Value> arguments{Value(callback.script)};
        for (const RowArgument& argument : callback.arguments)
            arguments.push_back(MakeArgument(code, argument));
        code.Script(scr_animation_add_callback, animation, callback.frame,
                    CallScript(code, scr_callback, arguments));
    }
    code.Global(table, row.index) = animation;
}

void BuildTable(const GameCode& code, const std::vector<AnimationRow>& rows, int32_t table) {
    for (const AnimationRow& row : rows)
        BuildRow(code, row, table);
}

} // namespace

// scr_enemy_animations_create(): the bosses' rows of enemy_animations
RValue& scr_enemy_animations_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                    RValue** args) {
    GameCode code("wzl_Script_scr_enemy_animations_create", self, other, argc, args);
    code.Line(1);
    BuildTable(code, EnemyAnimationRows(), var::enemy_animations);
    return code.Return(result, 0);
}

void obj_animation_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_animation_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Both tables anew: the bosses' first, then the player's in its build order.
void obj_animation_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_animation_handler_Create_0", self, other);
    code.Line(1);
    code.Script(scr_enemy_animations_create);
    code.Line(2);
    BuildTable(code, PlayerAnimationRows(), var::player_animations);
}

} // namespace vornak::game
