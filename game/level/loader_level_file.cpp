#include <algorithm>
#include <array>
#include <string_view>

#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/level/loader_phases.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Phases 0 to 5: the ambience, the sprite masks of the previous load put back, the level file
// read into data slot 1 (or kept from the last load of the same level) and its props made in
// batches, then the new-level check that decides whether the mask and grid passes run.
namespace vornak::game::loader {
namespace {

/// Mask entries the restore visits at least per Step.
constexpr double kKeysPerMaskEntry = 6;

struct LevelTrophy {
    std::string_view level;
    int32_t row;
};
/// The trophy row each level's first visit advances.
constexpr std::array<LevelTrophy, 11> kLevelTrophies{{
    {"FishingVillage", 8},
    {"LornArena", 9},
    {"DeprivedVillage", 10},
    {"TristanasGarden", 11},
    {"SuicideForest", 12},
    {"Reformatory", 13},
    {"Dazaziv", 14},
    {"Theatre", 15},
    {"Felfields", 16},
    {"Necropolis", 17},
    {"Cathedral", 18},
}};

Value LevelFilePath(const GameCode& code) {
    return code.Self(var::working_directory) + "/" + code.Self(var::current_level) + ".VLevel";
}

bool IsBreakableProp(const GameCode& code, const Value& sprite) {
    return code.Script(scr_breakable_asset, sprite).at(0) == obj::obj_breakable_asset;
}

void RestoreMask(const GameCode& code, const Value& masks, const Value& entry) {
    const Value key = code.Call(builtin::string, entry);
    const auto field = [&](const char* suffix) {
        return code.Call(builtin::ds_map_find_value, masks, key + Value(suffix));
    };
    const Value sprite = field("s");
    if (sprite.kind() == KIND_UNDEFINED || IsBreakableProp(code, sprite)) return;
    code.Call(builtin::sprite_set_bbox_mode, sprite, field("m"));
    code.Call(builtin::sprite_set_bbox, sprite, field("l"), field("t"), field("r"), field("b"));
}

/// The map's size in batches of load_loop keys, and the key the props start from.
void StartAssetCreation(const GameCode& code) {
    const Value map = DataSlot(code, kLevelMapSlot);
    code.Self(var::load_file_size) =
        code.Call(builtin::ceil, code.Call(builtin::ds_map_size, map) / code.Self(var::load_loop));
    code.Call(builtin::show_debug_message,
              "Load file size: " + code.Call(builtin::string, code.Self(var::load_file_size)));
    code.Self(var::previous_load_key) = code.Call(builtin::ds_map_find_first, map);
}

} // namespace

void StartAmbience(GameCode& code) {
    code.Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_ambiance_handler);
    NextPhase(code);
}

void RestoreMasks(GameCode& code) {
    code.Self(var::load_state) = "Resetting mask's..";
    const Value masks = code.On(obj::obj_game_handler, var::asset_data);
    const double total = code.Call(builtin::ds_map_size, masks).real() / kKeysPerMaskEntry;
    if (!(total > 0 && Row(code, kMaskResetRow, kWeightColumn) > 0)) {
        Row(code, kMaskResetRow) = Row(code, kMaskResetRow, kWeightColumn);
        NextPhase(code);
        return;
    }
    // The larger bound, not the smaller: every saved entry is put back in this one Step.
    const double start = code.Self(var::asset_mask_spot).Get().real();
    const double end = std::max(start + kMaskBatch, total);
    double i = start;
    for (; i < end; ++i)
        RestoreMask(code, masks, Value(i));
    Row(code, kMaskResetRow) += Value(std::min(kMaskBatch, total) / (total / (end - start)));
    code.Self(var::asset_mask_spot) = i;
    if (i >= total) {
        NextPhase(code);
        code.Self(var::asset_mask_spot) = 0;
        code.Call(builtin::ds_map_clear, masks);
    }
}

void RequestLevelFile(GameCode& code) {
    code.Self(var::load_state) = "Requesting file load..";
    if (!NewLevel(code) && code.Self(var::fast_reload)) {
        code.Self(var::current_load_phase) = kPhaseAssets;
        StartAssetCreation(code);
        return;
    }
    const Value path = LevelFilePath(code);
    // Differs from the script: a missing file would arrive as an empty text and leave nothing to
    // load, so it is refused: back to the menu.
    if (!code.Call(builtin::file_exists, path)) {
        RefuseLevel(code, "[Warning] Level file not found: " + path);
        return;
    }
    const Value request = RequestFile(code, path);
    if (request == -1) return;
    code.Self(var::load_file, ElementIndex(code.Self(var::load_x).Get().int32(),
                                           code.Self(var::load_y).Get().int32())) = request;
    code.Self(var::current_load_phase) = kPhaseAssets - 1;
}

void OpenLevelFile(GameCode& code) {
    code.Self(var::load_state) = "Opening the level file..";
    const Value request = code.Self(var::load_file, ElementIndex(code.Self(var::piece_x).Get().int32(),
                                                                 code.Self(var::piece_y).Get().int32()));
    const Value text = code.Script(scr_file_open, request);
    if (text == "") return;
    // Differs from the script: only a map that lists its assets can be walked by the asset phase;
    // any other is refused.
    const bool decoded = static_cast<bool>(code.Script(scr_data_from_json, text, kLevelMapSlot));
    if (!decoded || !code.Call(builtin::ds_map_exists, DataSlot(code, kLevelMapSlot), "Assets")) {
        RefuseLevel(code, "[Warning] Level file unreadable: " + LevelFilePath(code));
        return;
    }
    code.Self(var::current_load_phase) = kPhaseAssets;
    StartAssetCreation(code);
}

void CreateAssets(GameCode& code) {
    code.Self(var::load_state) = "Creating assets..";
    Row(code, kAssetsRow) += 100 / code.Self(var::load_file_size);
    const Value map = DataSlot(code, kLevelMapSlot);
    if (code.Self(var::update_asset_list)) {
        code.Self(var::update_asset_list) = 0;
        code.Call(builtin::ds_list_read, code.Self(var::asset_list),
                  code.Call(builtin::ds_map_find_value, map, "Assets"));
        code.Call(
            builtin::show_debug_message,
            "Total different assets: " +
                code.Call(builtin::string, code.Call(builtin::ds_list_size, code.Self(var::asset_list))));
    }
    code.Self(var::previous_load_key) = code.Script(scr_load_map, code.Self(var::previous_load_key));
    if (code.Self(var::previous_load_key).Get().kind() != KIND_UNDEFINED) return;
    code.Call(builtin::show_debug_message,
              "Map data size: " + code.Call(builtin::string, code.Self(var::current_spot)) + "/" +
                  code.Call(builtin::string, code.Call(builtin::ds_map_size, map)));
    NextPhase(code);
}

void CheckNewLevel(GameCode& code) {
    code.Self(var::load_state) = "Checking if this is a new level..";
    if (!NewLevel(code)) {
        code.Self(var::current_load_phase) = kPhasePrefetchGround;
        code.Call(builtin::show_debug_message, "/// Same level");
        return;
    }
    NextPhase(code);
    code.Call(builtin::show_debug_message, "/// New level");
    const Value level = code.Self(var::current_level);
    if (level.kind() != KIND_STRING) return;
    for (const LevelTrophy& trophy : kLevelTrophies) {
        if (trophy.level == level.text()) code.Script(scr_trophy_unlock, trophy.row);
    }
}

} // namespace vornak::game::loader
