/*
 * Drives the load as a state machine: current_load_phase indexes a table of functions, and the
 * selected one runs once per level-room Step until it changes that number itself. Before that, the
 * transition room counts down, checks the level's name, sizes the level room and enters it. The
 * phases report through load_full, whose done column is summed after each of them. The helpers at
 * the top are shared with the phase functions and expect the loader as Self.
 */
#include <array>

#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/level/format/level_table.h"
#include "game/level/loader_phases.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The loader's Step: a short wait in the transition room, then one phase per Step in the level
// room, with the progress text logged once per change and the cover faded up around the phases.
namespace vornak::game {
namespace loader {

// Returns a reference, so callers can assign or add to the cell. Inside a With block Self would be
// another instance, without the loader's table.
VariableRef Row(const GameCode& code, int32_t row, int32_t column) {
    return code.Self(var::load_full, ElementIndex(row, column));
}

Value DataSlot(const GameCode& code, int32_t slot) {
    return code.On(obj::obj_data_handler, var::datalist, slot);
}

bool NewLevel(const GameCode& code) {
    return bool{code.On(obj::obj_game_handler, var::new_level)};
}

void NextPhase(const GameCode& code) {
    // The Step has already picked its function by now, so the rest of the calling phase still runs
    // and the new one starts a Step later.
    code.Self(var::current_load_phase) += 1;
}

// level_width and level_height are the last indexes, not counts: width 1 and height 0 give the
// pieces (0, 0) and (1, 0), and the second call returns true.
bool MovePieceCursor(const GameCode& code) {
    code.Self(var::ground_x) += 1;
    if (code.Self(var::ground_x) <= code.Self(var::level_width)) return false;
    code.Self(var::ground_x) = 0;
    code.Self(var::ground_y) += 1;
    if (code.Self(var::ground_y) <= code.Self(var::level_height)) return false;
    code.Self(var::ground_y) = 0;
    return true;
}

void RefuseLevel(GameCode& code, const Value& warning) {
    code.Script(scr_debug_message, warning);
    code.Global(var::in_loading_screen) = 0;
    const Value fade = code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y),
                                 "important_instances", obj::obj_fadein_black);
    code.On(fade.int32(), var::to_menu) = 1;
    // Does not end the running event: callers must return themselves, and the Step still sums the
    // progress afterwards.
    code.Call(builtin::instance_destroy);
}

Value RequestFile(GameCode& code, const Value& path) {
    const Value request = code.Script(scr_file_load, path, code.Self(var::current_level));
    if (request != -1) {
        code.Self(var::file_request_steps) = 0;
        return request;
    }
    // Counts refusals in a row, since a granted request resets it. The 300th gives up the level
    // and still returns -1, so the caller stops as it does for a retry.
    code.Self(var::file_request_steps) += 1;
    if (code.Self(var::file_request_steps) >= kFullQueueSteps)
        RefuseLevel(code, "[Warning] File queue full: " + path);
    return request;
}

} // namespace loader

namespace {

using PhaseFn = void (*)(GameCode&);
/// The phases by number.
constexpr std::array<PhaseFn, 18> kPhases{
    loader::StartAmbience,       loader::RestoreMasks,      loader::RequestLevelFile,
    loader::OpenLevelFile,       loader::CreateAssets,      loader::CheckNewLevel,
    loader::SaveMasks,           loader::LoadDrawnSolids,   loader::LoadGroundMaterials,
    loader::PrefetchGround,      loader::RequestEditorFile, loader::OpenEditorFile,
    loader::CreateEditorRecords, loader::CheckShadows,      loader::Pause,
    loader::WaitForPlayer,       loader::FinishLevel,       loader::FadeOut,
};

/// The hint shows only while phases 3 to 15 run and its surface is drawn.
void FadeHint(const GameCode& code, const Value& delta) {
    const Value phase = code.Self(var::current_load_phase);
    const bool shown = phase > 2 && phase < 16 && code.Self(var::draw_surface_timer) <= 0;
    // Eases a share of the remaining distance per Step, quicker out than in: at delta 1, alpha
    // goes 0, 0.1, 0.19 when shown and 1, 0.75 when hidden.
    code.Self(var::loading_text_alpha) = code.Call(builtin::lerp, code.Self(var::loading_text_alpha),
                                                   shown ? 1 : 0, (shown ? Value(0.1) : Value(0.25)) * delta);
}

// The kind is tested first because text() is wanted only from a string. The name later becomes
// part of the level file's path.
bool KnownLevel(const GameCode& code) {
    const Value level = code.Self(var::current_level);
    return level.kind() == KIND_STRING && LevelTable_Find(level.text()).has_value();
}

/// Sizes the level room to the level's pieces, enters it and empties the shadow bookkeeping of
/// the previous level.
void EnterLevelRoom(GameCode& code) {
    code.Self(var::load_state) = "Setting room stats, and resetting shadows..";
    // The size must be set before the room is entered, as room_set_width does not affect the
    // current room. A level_width of 3 gives 4 * 2048 = 8192 pixels.
    code.Call(builtin::room_set_width, room::rm_level,
              (code.Self(var::level_width) + 1) * loader::kPieceSize);
    code.Call(builtin::room_set_height, room::rm_level,
              (code.Self(var::level_height) + 1) * loader::kPieceSize);
    // The switch happens after the event ends, so the clearing below still runs first.
    code.Call(builtin::room_goto, room::rm_level);
    code.With(obj::obj_shadow_handler, [&] {
        code.Call(builtin::ds_list_clear, code.Self(var::shadow_list));
        for (const int32_t map : {var::shadow_data, var::shadow_position, var::shadow_info})
            code.Call(builtin::ds_map_clear, code.Self(map));
        code.Script(tp_set_width, 0);
        code.Script(tp_set_height, 0);
        code.Script(tp_set_level, 0);
        code.Script(tp_slot_set, 0, 0, 0, 0);
    });
}

void WaitInTransitionRoom(GameCode& code, const Value& delta) {
    code.Self(var::init_phase_timer) -= delta;
    if (code.Self(var::init_phase_timer) >= 0) return;
    // Differs from the script: a name outside the table is refused; it has no size and no files
    // the loader may open.
    if (!KnownLevel(code)) {
        loader::RefuseLevel(code, "[Warning] Unknown level: " +
                                      code.Call(builtin::string, code.Self(var::current_level)));
        return;
    }
    EnterLevelRoom(code);
}

// Runs before the phase, so a text set by a phase is logged one Step later, and the one from
// EnterLevelRoom in the first level-room Step.
void LogProgressText(const GameCode& code) {
    const Value state = code.Self(var::load_state);
    if (state == code.Self(var::previous_load_state)) return;
    code.Self(var::previous_load_state) = state;
    code.Call(builtin::show_debug_message, "=====" + state + "=====");
}

// At delta 1 the cover climbs from 0 to 2 in about 40 Steps, and any overshoot is cut back on the
// next. The last phase is left out so that the cover does not rise against it.
void RaiseCover(const GameCode& code, const Value& delta) {
    if (code.Self(var::current_load_phase) == Value(loader::kPhaseFadeOut)) return;
    if (code.Self(var::black_alpha) < 2) {
        code.Self(var::black_alpha) += 0.05 * delta;
    } else {
        code.Self(var::black_alpha) = 2;
    }
}

// Rebuilt from the rows each time, so a phase may overwrite its row as well as add to it.
void SumProgress(const GameCode& code) {
    double sum = 0;
    const int32_t rows = code.Call(builtin::array_height_2d, code.Self(var::load_full)).int32();
    for (int32_t row = 0; row < rows; ++row)
        sum += loader::Row(code, row).Get().real();
    code.Self(var::load_percentage) = sum;
}

} // namespace

void obj_level_loader_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_level_loader_Step_0", self, other);
    const Value delta = code.Global(var::delta);
    code.Line(1);
    FadeHint(code, delta);
    code.Line(2);
    if (code.Self(var::room) == room::rm_transition) {
        WaitInTransitionRoom(code, delta);
        return;
    }
    code.Line(3);
    LogProgressText(code);
    RaiseCover(code, delta);
    const Value phase = code.Self(var::current_load_phase);
    // The order of kPhases must match the numbers in Phase. A number outside 0 to 17 runs nothing.
    if (phase >= 0 && phase < Value(static_cast<double>(kPhases.size())))
        kPhases[static_cast<size_t>(phase.int32())](code);
    code.Line(4);
    SumProgress(code);
}

} // namespace vornak::game
