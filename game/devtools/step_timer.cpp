#include "game/devtools/console_state.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The step timer: the time between a start and a stop of a label on the microsecond clock, the
// object that keeps the measurements and times every step, and its report when the game ends.
// Everything goes to the debug output.
namespace vornak::game {
namespace {

constexpr const char* kStepLabel = "STEP_LENGHT";
constexpr double kMicrosecondsPerMillisecond = 1000;
constexpr double kMicrosecondsPerSecond = 1000000;
/// A step is a lag peak when it lasts this many frame periods.
constexpr double kLagFramePeriods = 2;
/// The object times steps from this many steps after it is made on, so the first frame's
/// measurement has a start.
constexpr double kReadyAfterSteps = 3;
constexpr char kTab = '\t';

Value LabelKey(const GameCode& code, const Value& label) {
    return code.Call(builtin::string_lettersdigits, label);
}

Value Milliseconds(const GameCode& code, const Value& microseconds) {
    return devtools::Console_Text(code, microseconds / kMicrosecondsPerMillisecond) + "ms";
}

Value Start(GameCode& code, const Value& label) {
    code.Call(builtin::ds_map_add, code.On(obj::obj_debug_timer, var::list_timers), LabelKey(code, label),
              code.Call(builtin::get_timer));
    return 0;
}

/// Appends the measurement to self's list under `listKey`, making the list on its first one.
void Keep(GameCode& code, const Value& listKey, const Value& elapsed) {
    const Value lists = code.Self(var::list_timelist_names);
    const Value list = code.Call(builtin::ds_map_find_value, lists, listKey);
    if (!code.Call(builtin::is_undefined, list)) {
        code.Call(builtin::ds_list_add, list, elapsed);
        return;
    }
    const Value made = code.Call(builtin::ds_list_create);
    code.Call(builtin::ds_list_add, made, elapsed);
    code.Call(builtin::ds_map_add_list, lists, listKey, made);
}

Value Stop(GameCode& code, const Value& label, const Value& print, const Value& keep) {
    code.Line(2);
    const Value key = LabelKey(code, label);
    const Value timers = code.On(obj::obj_debug_timer, var::list_timers);
    const Value started = code.Call(builtin::ds_map_find_value, timers, key);
    // A stop without a start (the first step the object times) has nothing to measure.
    if (code.Call(builtin::is_undefined, started)) return 0;
    const Value elapsed = code.Call(builtin::get_timer) - started;
    code.Call(builtin::ds_map_delete, timers, key);
    code.Line(3);
    if (print == 1)
        code.Call(builtin::show_debug_message,
                  "[DEBUG] " + devtools::Console_Text(code, label) + ": " + Milliseconds(code, elapsed));
    code.Line(4);
    if (keep == 1) {
        const Value listKey = "list_" + key;
        code.With(obj::obj_debug_timer, [&] { Keep(code, listKey, elapsed); });
    }
    return elapsed;
}

Value Tabs(int count) {
    return Value(std::string(static_cast<size_t>(count), kTab));
}

/// One tab and one more for each threshold the value does not reach.
int ColumnTabs(const Value& value, double first, double second, double third) {
    int tabs = 1;
    for (double threshold : {first, second, third})
        if (value < threshold) ++tabs;
    return tabs;
}

/// The report's first pass: every label measured once, on a line of its own.
void ReportSingles(GameCode& code, const Value& lists) {
    for (Value key = code.Call(builtin::ds_map_find_first, lists); !code.Call(builtin::is_undefined, key);
         key = code.Call(builtin::ds_map_find_next, lists, key)) {
        const Value list = code.Call(builtin::ds_map_find_value, lists, key);
        if (code.Call(builtin::ds_list_size, list) > 1) continue;
        const Value first = code.Call(builtin::ds_list_find_value, list, 0);
        const Value ms = first / kMicrosecondsPerMillisecond;
        const int tabs = 4 + (ms < 100 ? 1 : 0) + (ms < 10000 ? 1 : 0);
        code.Call(builtin::show_debug_message,
                  devtools::Console_Text(code, ms) + "ms" + Tabs(tabs) + "[" + key + "]");
    }
}

struct ReportColumns {
    Value avg{0}, med{0}, max{0};
    int avgTabs = 4, medTabs = 4, maxTabs = 4;
};

Value ColumnsText(const GameCode& code, const ReportColumns& c) {
    return "Avg: " + devtools::Console_Text(code, c.avg) + "ms" + Tabs(c.avgTabs) +
           "Med: " + devtools::Console_Text(code, c.med) + "ms" + Tabs(c.medTabs) +
           "Max: " + devtools::Console_Text(code, c.max) + "ms" + Tabs(c.maxTabs);
}

/// The report's second pass: every label measured more than once, by its average, its middle
/// measurement in recording order and its longest; the sums of the three, with the tabs of the
/// last line, for the total.
ReportColumns ReportSeries(GameCode& code, const Value& lists) {
    ReportColumns total;
    for (Value key = code.Call(builtin::ds_map_find_first, lists); !code.Call(builtin::is_undefined, key);
         key = code.Call(builtin::ds_map_find_next, lists, key)) {
        const Value list = code.Call(builtin::ds_map_find_value, lists, key);
        const Value count = code.Call(builtin::ds_list_size, list);
        if (!(count > 1)) continue;
        ReportColumns line;
        Value sum = 0;
        for (int32_t i = 0; Value(i) < count; ++i) {
            const Value item = code.Call(builtin::ds_list_find_value, list, i);
            line.max = code.Call(builtin::max, line.max, item / kMicrosecondsPerMillisecond);
            sum = sum + item;
        }
        line.avg = sum / count / kMicrosecondsPerMillisecond;
        line.med = code.Call(builtin::ds_list_find_value, list, code.Call(builtin::round, count / 2)) /
                   kMicrosecondsPerMillisecond;
        line.avgTabs = ColumnTabs(line.avg, 10, 1000, 10000);
        line.medTabs = ColumnTabs(line.med, 100, 1000, 10000);
        line.maxTabs = ColumnTabs(line.max, 100, 1000, 10000);
        code.Call(builtin::show_debug_message,
                  ColumnsText(code, line) + devtools::Console_Text(code, count) + " times called" +
                      Tabs(ColumnTabs(count, 10, 1000, 10000)) + "[" + key + "]");
        total.avg = total.avg + line.avg;
        total.med = total.med + line.med;
        total.max = total.max + line.max;
        total.avgTabs = line.avgTabs;
        total.medTabs = line.medTabs;
        total.maxTabs = line.maxTabs;
    }
    return total;
}

void BlankLines(const GameCode& code) {
    for (int i = 0; i < 3; ++i)
        code.Call(builtin::show_debug_message, "");
}

} // namespace

RValue& scr_debug_timer(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_debug_timer", self, other, argc, args);
    code.Line(1);
    if (code.ArgumentCount() == 1) return code.Return(result, Start(code, code.Argument(0)));
    const Value keep = code.ArgumentCount() > 2 ? Value(code.Argument(2)) : Value(1);
    return code.Return(result, Stop(code, code.Argument(0), code.Argument(1), keep));
}

void obj_debug_timer_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debug_timer_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_debug_timer_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debug_timer_Create_0", self, other);
    code.Line(1);
    code.Self(var::list_timers) = code.Call(builtin::ds_map_create);
    code.Self(var::list_timelist_names) = code.Call(builtin::ds_map_create);
    code.Self(var::ready) = 0;
    code.Self(var::alarm, 0) = kReadyAfterSteps;
}

void obj_debug_timer_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debug_timer_Alarm_0", self, other);
    code.Line(1);
    code.Self(var::ready) = 1;
}

void obj_debug_timer_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debug_timer_Step_0", self, other);
    code.Line(1);
    if (!(code.Self(var::ready) == 1)) return;
    Value took = code.Script(scr_debug_timer, kStepLabel, 0, 1);
    code.Line(2);
    code.Script(scr_debug_timer, kStepLabel);
    code.Line(3);
    const Value limit = kMicrosecondsPerMillisecond / code.Self(var::room_speed) * kLagFramePeriods;
    took = took / kMicrosecondsPerMillisecond;
    code.Line(5);
    if (took >= limit)
        code.Call(builtin::show_debug_message,
                  "Lag peak at spot: " +
                      devtools::Console_Text(code, code.Call(builtin::get_timer) / kMicrosecondsPerSecond) +
                      "s - Step took " + devtools::Console_Text(code, took) + "ms - Limit is " +
                      devtools::Console_Text(code, limit) + "ms");
}

void obj_debug_timer_Other_3(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debug_timer_Other_3", self, other);
    code.Line(1);
    BlankLines(code);
    code.Call(builtin::show_debug_message, "***[GAME REPORT START]***");
    const Value lists = code.Self(var::list_timelist_names);
    code.Line(3);
    ReportSingles(code, lists);
    code.Line(4);
    const ReportColumns total = ReportSeries(code, lists);
    code.Line(5);
    code.Call(builtin::show_debug_message, "***[TOTAL]***");
    code.Call(builtin::show_debug_message, ColumnsText(code, total));
    code.Line(7);
    code.Call(builtin::ds_map_destroy, code.Self(var::list_timers));
    code.Call(builtin::ds_map_destroy, lists);
    code.Call(builtin::show_debug_message, "***[GAME REPORT END]***");
    BlankLines(code);
}

} // namespace vornak::game
