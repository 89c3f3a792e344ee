#include <array>
#include <string_view>

#include "game/boot/log_excerpt.h"
#include "game/boot/stored_number.h"
#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/level/loader_phases.h"
#include "game/movement/free_pixel.h"
#include "game/movement/free_place.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Phases 13 to 17: the shadow check, a pause, the wait for the player's confirm that brings the
// editor records to life, the hand-over (the player, the level's handlers, the saves) and the
// fade out, at whose end the loader goes.
namespace vornak::game::loader {
namespace {

constexpr double kFinishFadeStep = 0.1;
/// The sprites the per-level set-up shows: the extra prop of the reformatory and the water of
/// the fields.
constexpr int32_t kReformatoryPropSprite = spr::spr_Reformatory_prop;
constexpr int32_t kWaterBackgroundSprite = spr::spr_Felfields_water;

void RecordTiming(const GameCode& code) {
    code.Self(var::finish_timer, code.Self(var::timer_i).Get().int32()) =
        code.Call(builtin::get_timer) - code.Self(var::current_timer);
    code.Self(var::timer_i) += 1;
    code.Self(var::current_timer) = code.Call(builtin::get_timer);
}

bool LevelIs(const GameCode& code, std::string_view name) {
    const Value level = code.Self(var::current_level);
    return level.kind() == KIND_STRING && level.text() == name;
}

void SetUpLevel(GameCode& code) {
    if (LevelIs(code, "Reformatory")) {
        const Value prop =
            code.Call(builtin::instance_create_layer, 1018, 48, "Asset_instances", obj::obj_asset);
        code.On(prop.int32(), var::sprite_index) = kReformatoryPropSprite;
    } else if (LevelIs(code, "Felfields")) {
        code.Call(builtin::layer_background_change,
                  code.Call(builtin::layer_background_get_id, "Background_water"), kWaterBackgroundSprite);
        code.Call(builtin::layer_hspeed, code.Call(builtin::layer_get_id, "Background_water"), 0);
    } else if (LevelIs(code, "Necropolis")) {
        code.Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_snow_handler);
    } else if (LevelIs(code, "FishingVillage")) {
        code.Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_rain_handler);
    }
}

/// Scenery the editor layer placed with automatic shadows gets the one handler that draws them,
/// beside the draw handler, whose layer the deactivation never sleeps.
void StartAutoShadows(const GameCode& code) {
    if (!code.Call(builtin::instance_exists, obj::obj_auto_shadows)) return;
    if (code.Call(builtin::instance_exists, obj::obj_auto_shadow_handler)) return;
    code.Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_auto_shadow_handler);
}

Value Text(const GameCode& code, const Value& value) {
    return code.Call(builtin::string, value);
}

void LogProgressRows(const GameCode& code) {
    code.Call(builtin::show_debug_message, "\n#################");
    code.Call(builtin::show_debug_message,
              "Load percentage: " +
                  Text(code, code.Self(var::load_percentage) / code.Self(var::load_percentage_full) * 100));
    const int32_t rows = code.Call(builtin::array_height_2d, code.Self(var::load_full)).int32();
    for (int32_t row = 0; row < rows; ++row) {
        code.Call(builtin::show_debug_message, "[" + Text(code, row) + "] " +
                                                   Text(code, Row(code, row, kLabelColumn)) + " " +
                                                   Text(code, Row(code, row, kDoneColumn)) + "/" +
                                                   Text(code, Row(code, row, kWeightColumn)));
    }
}

void LogTotals(const GameCode& code) {
    code.Call(builtin::show_debug_message,
              "Total assets of the level: " + Text(code, code.Self(var::total_assets)) +
                  "\nTotal ignored assets of the level: " + Text(code, code.Self(var::total_ignored_assets)) +
                  "\nTotal solid assets of the level: " + Text(code, code.Self(var::total_solid_assets)) +
                  "\nTotal red solids: " + Text(code, code.Self(var::total_red_solids)) +
                  "\nTotal blue solids: " + Text(code, code.Self(var::total_blue_solids)));
}

void CreatePlayerAndHandlers(GameCode& code) {
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    code.Call(builtin::instance_create_layer, x, y, "Instances", obj::obj_player);
    code.Call(builtin::instance_create_layer, x, y, "important_instances", obj::obj_music_handler);
    code.Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_UI);
    code.With(obj::obj_blood_handler, [&] { code.Self(var::force_update) = 1; });
    if (code.Self(var::os_type) == kOsWindows && code.Call(builtin::instance_exists, obj::obj_debugger)) {
        code.Call(builtin::instance_create_layer, x, y, "debug_instances", obj::obj_tester);
        code.Call(builtin::instance_create_layer, 0, 0, "debug_instances", obj::obj_ingame_editor);
        code.Call(builtin::instance_create_layer, 0, 0, "debug_instances", obj::obj_editor_message_fetcher);
    }
    code.Call(builtin::instance_activate_layer, "Boss_instances");
    code.With(obj::obj_collision_holder, [&] { code.Call(builtin::instance_destroy); });
}

/// Whether the player, made at (x, y), could move from there: no cell of a wall, low obstacle, prop
/// or shrine meets his box and no spike gate stands on it, there or on the whole pixel beside it
/// that his first move settles onto. An enemy standing there does not hold him: a player caught
/// in a solid enemy walks out through it.
bool PlayerStandsAt(GameCode& code, const Value& x, const Value& y) {
    const Value mask = code.Call(builtin::object_get_sprite, obj::obj_player);
    const Value box = code.Script(scr_return_mask, mask);
    const auto isFree = [&](const Value& px, const Value& py) {
        return FreePlace_CellsFree(code, mask, px, py, true, true) &&
               code.Call(builtin::collision_rectangle, px - box.at(0), py - box.at(1), px + box.at(2),
                         py + box.at(3), obj::obj_shortcut_spikes, false, true) == kNoone;
    };
    return isFree(x, y) || FreePixelBeside(code, isFree, x, y).has_value();
}

/// The loader, standing where the level starts the player (its arrival from the level he came
/// from, or its default start), moves to the stored spawn: below the shrine he last prayed at.
// Differs from the script: a stored spawn he cannot stand on (an edited or damaged profile puts
// it inside a wall or outside the room) is not taken. The script makes him there, clamped into
// the room's corner when it lies outside, where no move of his passes his free-place test: he is
// stuck for good, and every save keeps the spawn. He starts where the level starts him instead,
// the line says so, and the spawn is cleared, so the next save mends the profile.
void MoveToStoredSpawn(GameCode& code) {
    const Value startX = code.Self(var::x), startY = code.Self(var::y);
    const Value x = StoredNumber_Read(code, "level", "spawn_x", startX, kGameStateSlot);
    const Value y = StoredNumber_Read(code, "level", "spawn_y", startY, kGameStateSlot);
    if (x == startX && y == startY) return;
    if (PlayerStandsAt(code, x, y)) {
        code.Self(var::x) = x;
        code.Self(var::y) = y;
        return;
    }
    code.Script(scr_debug_message, "[Warning] The stored spawn " + LogValue(code, x) + ", " +
                                       LogValue(code, y) + " is no place to stand in " +
                                       Text(code, code.Self(var::current_level)) + ": the player starts at " +
                                       Text(code, startX) + ", " + Text(code, startY));
    code.Script(scr_data_clear, "level", "spawn_x", kGameStateSlot);
    code.Script(scr_data_clear, "level", "spawn_y", kGameStateSlot);
}

void SaveGame(const GameCode& code) {
    code.Script(scr_game_save);
    code.Script(scr_save_clear_checkpoint, code.Script(scr_data_read, "player", "clear_buffs", 1));
    code.Script(scr_data_clear, "player", "clear_buffs");
    code.Script(scr_game_save_file, code.Global(var::current_profile));
}

} // namespace

void CheckShadows(GameCode& code) {
    // The shadow pass of the draw event ends this phase while the atlas is there.
    const bool atlas =
        code.Call(builtin::instance_exists, obj::obj_shadow_handler) &&
        code.Call(builtin::surface_exists, code.On(obj::obj_shadow_handler, var::surface_page));
    if (atlas) return;
    code.Script(scr_surface_debug_info);
    code.Script(scr_debug_message, "[Warning] Pre-loaded shadows failed!");
    NextPhase(code);
}

void Pause(GameCode& code) {
    NextPhase(code);
}

void WaitForPlayer(GameCode& code) {
    code.Self(var::load_state) = "Wait for user input..";
    if (code.Self(var::load_state) != code.Self(var::previous_load_state)) {
        const int32_t ground = code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y),
                                         "important_instances", obj::obj_ground_handler)
                                   .int32();
        code.On(ground, var::ground_width) = code.Self(var::level_width);
        code.On(ground, var::ground_height) = code.Self(var::level_height);
        code.On(ground, var::level_name) = code.Self(var::current_level);
        code.With(ground, [&] { code.Call(builtin::event_user, 0); });
    }
    if (code.Self(var::loading_bar_alpha) > 0) {
        code.Self(var::loading_bar_alpha) -= kFinishFadeStep * code.Global(var::delta);
    } else if (code.Self(var::continue_text_alpha) < 1) {
        code.Self(var::continue_text_alpha) += kFinishFadeStep * code.Global(var::delta);
    }
    const Value pad = code.On(obj::obj_gamepad_handler, var::gp_players, 0);
    if (!code.Script(scr_use_menu, pad)) return;
    NextPhase(code);
    code.Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_link_holder);
    code.With(obj::obj_editor_data_holder, [&] {
        code.Self(var::visible) = 0;
        code.Call(builtin::event_user, 1);
        code.Call(builtin::event_user, 0);
        code.Self(var::alarm, 2) = 10;
    });
    code.Script(scr_editor_update_paths);
}

void FinishLevel(GameCode& code) {
    code.Global(var::in_cutscene) = 0;
    for (const int32_t handler : {obj::obj_draw_handler, obj::obj_deactivation_handler})
        code.With(handler, [&] { code.Self(var::active) = 1; });
    code.Self(var::load_state) = "Finished!";
    NextPhase(code);
    code.Self(var::current_timer) = code.Call(builtin::get_timer);
    code.Self(var::timer_i) = 0;
    SetUpLevel(code);
    StartAutoShadows(code);
    RecordTiming(code);
    MoveToStoredSpawn(code);
    RecordTiming(code);
    LogProgressRows(code);
    code.Call(builtin::ds_list_destroy, code.Self(var::preload_shadow_list));
    RecordTiming(code);
    LogTotals(code);
    RecordTiming(code);
    CreatePlayerAndHandlers(code);
    code.Call(builtin::show_debug_message, "#################\n");
    RecordTiming(code);
    code.Script(scr_game_load);
    RecordTiming(code);
    SaveGame(code);
    code.Call(builtin::show_debug_message, "#################\n");
    RecordTiming(code);
}

void FadeOut(GameCode& code) {
    const Value delta = code.Global(var::delta);
    code.Self(var::load_state) = "Black frame...";
    if (code.Self(var::continue_text_alpha) > 0)
        code.Self(var::continue_text_alpha) -= kFinishFadeStep * delta;
    if (code.Self(var::black_alpha).Get().real() == 2) {
        code.With(obj::obj_draw_handler,
                  [&] { code.Call(builtin::ds_priority_clear, code.Self(var::draw_queue)); });
        RecordTiming(code);
        const int32_t timings = code.Call(builtin::array_length_1d, code.Self(var::finish_timer)).int32();
        for (int32_t i = 0; i < timings; ++i) {
            code.Call(builtin::show_debug_message, "Finish phase time " + Text(code, i) + ": " +
                                                       Text(code, code.Self(var::finish_timer, i)));
        }
    }
    code.Global(var::in_loading_screen) = 0;
    code.Self(var::black_alpha) -= kFinishFadeStep * delta;
    if (code.Self(var::black_alpha) > 0.1) return;
    if (NewLevel(code)) code.Script(scr_settings_save);
    code.Call(builtin::texture_flush, "Loading");
    code.Call(builtin::instance_destroy);
}

} // namespace vornak::game::loader
