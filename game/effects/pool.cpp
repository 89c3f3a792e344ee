#include <array>

#include "game/boot/boot_handlers.h"
#include "game/effects/effect_rows.h"
#include "game/facade/game_code.h"
#include "game/facade/grid_row.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The effect pool: short sprite effects kept as rows of one grid of the effect handler instead
// of one instance each. Its alarm 0 steps the live rows, which always form one run from row 0,
// and sleeps while none lives; the draw handler draws the run.
namespace vornak::game {
namespace {

using namespace effect_rows;

/// A run of columns that share their free-row value.
struct FreeRun {
    int32_t first, last;
    double value;
};
constexpr std::array<FreeRun, 7> kFreeRow{{{kX, kEndWithAnimation, -1},
                                           {kXScale, kYScale, 1},
                                           {kAngle, kAngle, 0},
                                           {kDirection, kTargetDy, -1},
                                           {kAlpha, kAlpha, 1},
                                           {kColour, kColour, kWhite},
                                           {kFade, kVy, 0}}};

/// A creation that gives fewer arguments leaves its row free: the life is the fifth.
/// The end-with-animation column holds a flag given as a number.
constexpr double kFlagTrue = 0.5;

/// Sets rows `first` to `last` of `grid` to the free-row values.
void ResetRows(const GameCode& code, const Value& grid, const Value& first, const Value& last) {
    for (const FreeRun& run : kFreeRow) {
        code.Call(builtin::ds_grid_set_region, grid, run.first, first, run.last, last, run.value);
    }
}

/// Sets one row to the free-row values, in place where it can.
void ResetRow(const GridRow& row) {
    for (const FreeRun& run : kFreeRow) {
        row.Fill(run.first, run.last, run.value);
    }
}

void Warn(const GameCode& code, const Value& line) {
    code.Script(scr_debug_message, "[Warning] " + line);
}

/// Motion, fade, growth and spin of a live row whose life, one step older, is `life`: the
/// sections of a step that only compute, for a row of values and a row of numbers alike.
template <typename Row, typename Number>
[[gnu::always_inline]] inline void MoveEffect(const Row& row, Number& life, const Number& delta) {
    const Number vx = row.Get(kVx), vy = row.Get(kVy);
    if (vx != 0 || vy != 0) {
        row.Add(kX, vx * delta);
        row.Add(kY, vy * delta);
    }
    const Number fade = row.Get(kFade);
    if (fade != 0) {
        row.Add(kAlpha, -(fade * delta));
        if (row.Get(kAlpha) <= 0) life = 0;
    }
    const Number grow = row.Get(kGrow) * delta;
    if (grow != 0) {
        row.Add(kXScale, grow);
        row.Add(kYScale, grow);
        if (row.Get(kXScale) <= 0 || row.Get(kYScale) <= 0) life = 0;
    }
    const Number spin = row.Get(kSpin) * delta;
    if (spin != 0) row.Add(kAngle, spin);
}

/// Launch, motion, fade, growth, spin, follow and animation of one live row whose life, one step
/// older, is `life`; the life it has left. Inline in StepRowOfValues, which keeps its values in
/// registers.
[[gnu::always_inline]] inline Value StepEffect(const GameCode& code, const GridRow& row, Value life,
                                               const Value& delta) {
    const Value launch = row.Get(kLaunchSpeed);
    if (launch > 0) {
        const Value direction = row.Get(kDirection);
        row.Set(kVx, code.Call(builtin::lengthdir_x, launch, direction));
        row.Set(kVy, code.Call(builtin::lengthdir_y, launch, direction));
        row.Set(kLaunchSpeed, 0);
    }
    MoveEffect(row, life, delta);
    const Value target = row.Get(kTarget);
    if (target != -1 && code.Call(builtin::instance_exists, target)) {
        row.Set(kX, code.On(target.int32(), var::x) + row.Get(kTargetDx));
        row.Set(kY, code.On(target.int32(), var::y) + row.Get(kTargetDy));
    }
    const Value frameSpeed = row.Get(kFrameSpeed);
    if (frameSpeed != 0) {
        row.Add(kFrame, frameSpeed * delta);
        if (row.Get(kEndWithAnimation) > kFlagTrue &&
            code.Call(builtin::floor, row.Get(kFrame)) >=
                code.Call(builtin::sprite_get_number, row.Get(kSprite))) {
            life = 0;
        }
    }
    return life;
}

/// Whether the step of a row of numbers only computes: it launches nothing, follows nothing and
/// does not end with its animation, the parts that call built-ins. The columns these read are
/// not written before them, and nothing else runs in such a step, so they are read up front.
[[gnu::always_inline]] inline bool OnlyComputes(const NumberRow& row) {
    return !(row.Get(kLaunchSpeed) > 0) && !(row.Get(kTarget) != -1) &&
           !(row.Get(kFrameSpeed) != 0 && row.Get(kEndWithAnimation) > kFlagTrue);
}

/// StepEffect of a row of numbers that OnlyComputes, on its numbers.
[[gnu::always_inline]] inline PlainNumber StepEffect(const GameCode&, const NumberRow& row, PlainNumber life,
                                                     PlainNumber delta) {
    MoveEffect(row, life, delta);
    const PlainNumber frameSpeed = row.Get(kFrameSpeed);
    if (frameSpeed != 0) row.Add(kFrame, frameSpeed * delta);
    return life;
}

/// What became of a row in the pass.
enum class RowStep { kFree, kLive, kEnded };

/// Steps row `row` when it is live; the life it keeps is written back, an ended row is left for
/// the pass to reset.
template <typename Row, typename Number>
[[gnu::always_inline]] inline RowStep StepRow(const GameCode& code, const Row& row, const Number& delta) {
    const Number lived = row.Get(kLife);
    if (!(lived > 0)) return RowStep::kFree;
    const Number life = StepEffect(code, row, lived - delta, delta);
    if (!(life > 0)) return RowStep::kEnded;
    row.Set(kLife, life);
    return RowStep::kLive;
}

/// StepRow of row `i` of the pass as values, out of line: the pass's common row is one of numbers
/// that only computes, which this would crowd out of the registers.
[[gnu::noinline]] RowStep StepRowOfValues(const GameCode& code, const GridRows& cells, PlainNumber i,
                                          const Value& delta) {
    return StepRow(code, cells.Row(i.real()), delta);
}

} // namespace

void obj_hud_effect_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_hud_effect_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_hud_effect_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_hud_effect_handler_Create_0", self, other);
    code.Line(1);
    const Value started = code.Call(builtin::get_timer);
    code.Line(2);
    code.Self(var::max_fx) = kMaxEffects;
    code.Self(var::active_fx) = Value::Bool(false);
    code.Self(var::current_effects) = 0;
    code.Global(var::total_effects) = 0;
    code.Line(3);
    code.Self(var::fx) = code.Call(builtin::ds_grid_create, kColumns, code.Self(var::max_fx));
    ResetRows(code, code.Self(var::fx), 0, code.Self(var::max_fx) - 1);
    code.Line(4);
    code.Call(builtin::show_debug_message,
              "FX timer: " + code.Call(builtin::string, code.Call(builtin::get_timer) - started));
}

// The stepping pass: every live row once; a pass in which an effect ended sorts the live rows,
// longest-lived first, back to the top of the grid.
void obj_hud_effect_handler_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_hud_effect_handler_Alarm_0", self, other);
    code.Line(1);
    if (Boot_FlagIsTrue(code.Global(var::pause))) {
        code.Self(var::alarm, 0) = 1;
        return;
    }
    code.Line(2);
    // The live rows are counted here and the count, the flag and the alarm written once after
    // the pass, as they stand after its last row: nothing the pass runs reads them.
    PlainNumber live = 0;
    bool resort = false;
    code.Line(3);
    const Value grid = code.Self(var::fx);
    const Value delta = code.Global(var::delta);
    const Value rows = code.Self(var::max_fx);
    const GridRows cells(code, grid, kColumns);
    // A row of numbers whose step only computes is stepped on its numbers, with a number delta.
    const bool numberDelta = delta.kind() == KIND_NUMBER;
    const PlainNumber numbersDelta = numberDelta ? delta.raw()->real : 0;
    for (PlainNumber i = 0; i < rows; i += 1) {
        const NumberRow numbers = numberDelta ? cells.Numbers<kColumns>(i) : NumberRow();
        const RowStep step = numbers && OnlyComputes(numbers) ? StepRow(code, numbers, numbersDelta)
                                                              : StepRowOfValues(code, cells, i, delta);
        if (step == RowStep::kFree) break;
        if (step == RowStep::kLive) {
            live += 1;
        } else {
            resort = true;
            ResetRow(cells.Row(i.real()));
        }
    }
    code.Self(var::current_effects) = live.real();
    code.Self(var::active_fx) = Value::Bool(live > 0);
    if (live > 0) code.Self(var::alarm, 0) = 1;
    code.Line(4);
    code.Global(var::total_effects) = live.real();
    code.Line(5);
    if (resort) code.Call(builtin::ds_grid_sort, grid, kLife, Value::Bool(false));
}

// The room's effects end with it. The count goes back to 0 too, so the next creation searches
// from row 0 and its effect joins the live run.
void obj_hud_effect_handler_Other_5(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_hud_effect_handler_Other_5", self, other);
    code.Line(1);
    const Value grid = code.Self(var::fx);
    const Value rows = code.Self(var::max_fx);
    Value reset = 0;
    while (reset < rows && code.Call(builtin::ds_grid_get, grid, kLife, reset) > 0) {
        ResetRows(code, grid, reset, reset);
        reset += 1;
    }
    code.Self(var::current_effects) = 0;
    code.Line(2);
    code.Call(builtin::show_debug_message, code.Call(builtin::string, reset) + " effects were reset");
}

void obj_hud_effect_handler_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_hud_effect_handler_Destroy_0", self, other);
    code.Line(1);
    code.Call(builtin::show_debug_message, "Clearing hud_effect_handler");
    code.Call(builtin::ds_grid_destroy, code.Self(var::fx));
}

// scr_effect_create(x, y, sprite, frame, life, frame_speed, end_with_animation [, xscale, yscale,
// angle, direction, launch_speed, target, target_dx, target_dy, alpha, colour, fade, grow, spin,
// vx, vy]): the row of the new effect, -1 when the pool is full, 0 without a handler. Only the
// columns given are written: the others keep what the row holds, normally its free-row values,
// and a row given no life above 0 stays free with what it was given.
RValue& scr_effect_create(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_effect_create", self, other, argc, args);
    code.Line(1);
    if (argc > kColumns) {
        Warn(code, "scr_effect_create was given " + code.Call(builtin::string, argc) +
                       " arguments; an effect has 22 fields");
        return code.Return(result, -1);
    }
    Value made = 0;
    code.With(obj::obj_hud_effect_handler, [&] {
        const Value grid = code.Self(var::fx);
        const Value rows = code.Self(var::max_fx);
        Value i = code.Self(var::current_effects);
        const GridColumn lives(code, grid, kLife);
        while (i < rows && lives.Get(i) > 0) {
            i += 1;
        }
        code.Line(2);
        if (i >= rows) {
            Warn(code, "Visual FX limit too low ! (" + code.Call(builtin::string, rows) + ")");
            made = -1;
            return;
        }
        code.Line(3);
        const GridRow row(code, grid, i, kColumns);
        for (int32_t k = 0; k < argc; ++k) {
            row.Set(k, code.Argument(k));
        }
        code.Line(4);
        code.Self(var::alarm, 0) = 1;
        made = i;
    });
    return code.Return(result, made);
}

// scr_effect_modify(row, column, value): one field of a live effect.
RValue& scr_effect_modify(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_effect_modify", self, other, argc, args);
    code.Line(1);
    const Value row = code.Argument(0), column = code.Argument(1);
    if (!Boot_Exists(code, obj::obj_hud_effect_handler)) {
        Warn(code, "scr_effect_modify without an effect handler");
        return result;
    }
    code.With(obj::obj_hud_effect_handler, [&] {
        if (row < 0 || row >= code.Self(var::max_fx) || column < 0 || column >= kColumns) {
            Warn(code, "scr_effect_modify of no cell: row " + code.Call(builtin::string, row) + ", column " +
                           code.Call(builtin::string, column));
            return;
        }
        code.Line(2);
        code.Call(builtin::ds_grid_set, code.Self(var::fx), column, row, code.Argument(2));
    });
    return result;
}

} // namespace vornak::game
