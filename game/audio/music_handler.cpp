#include <algorithm>
#include <string_view>

#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/level/format/level_table.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The level's music: the level's layers from a table, its playlist (background, boss intro, boss)
// started at creation, and each step the action layer following the player's health and the
// insanity layer following the player's sanity.
namespace vornak::game {
namespace {

struct LevelMusic {
    std::string_view level;
    double base, action, insanity, bossIntro, boss;
};

constexpr double kNone = -1;

constexpr LevelMusic kLevelMusic[] = {
    {"Reformatory", kNone, 1, 2, 83, 8},      {"Dazaziv", 21, 22, 20, kNone, 23},
    {"Felfields", 12, 10, 11, kNone, 13},     {"LornArena", 0, 1, 2, kNone, 6},
    {"TristanasGarden", 0, 1, 2, 5, 4},       {"Necropolis", 18, 16, 17, kNone, kNone},
    {"Shore", 14, 1, 2, kNone, kNone},        {"DeprivedVillage", 15, 1, 2, kNone, kNone},
    {"SuicideForest", 7, 1, 2, kNone, kNone}, {"FishingVillage", 9, 1, 2, kNone, kNone},
    {"Theatre", kNone, kNone, kNone, 37, 38}, {"Cathedral", 39, kNone, kNone, 41, 40},
};
static_assert(std::ranges::all_of(kLevelMusic,
                                  [](const LevelMusic& row) { return LevelTable_Knows(row.level); }),
              "a music row names a level outside the level table");
constexpr LevelMusic kOtherLevel = {"", 0, 1, 2, kNone, kNone};

constexpr std::string_view kDazaziv = "Dazaziv";
/// Dazaziv's second background track plays over this base once its boss is defeated.
constexpr double kDazazivSecondBase = 19;
constexpr double kDazazivFirstBase = 21;

constexpr double kLowHealth = 25;
constexpr double kSanityRange = 30;
constexpr double kActionRate = 0.01;
constexpr double kRiseDelay = 60;
constexpr double kFallDelay = 150;

const LevelMusic& MusicOf(const Value& level) {
    for (const LevelMusic& row : kLevelMusic)
        if (level == Value(row.level)) return row;
    return kOtherLevel;
}

/// `playlist` with a one-layer track of `layer` appended, when there is such a layer.
void AddSingleLayerTrack(const GameCode& code, int32_t layerVariable, int32_t trackVariable) {
    const Value layer = code.Self(layerVariable);
    if (layer == kNone) return;
    code.Self(trackVariable) = code.Script(scr_audio_track_create, layer);
    code.Self(var::audio_all) =
        code.Script(scr_audio_playlist_add, code.Self(var::audio_all), code.Self(trackVariable));
}

// The action layer rises by 1 % of the distance per step, holds (150 steps once it had reached the
// top, 60 otherwise) and then falls by 0.01 per step; a negative counter delays the next rise.
void MixActionLayer(const GameCode& code) {
    const Value delta = code.Global(var::delta);
    const Value target = code.Self(var::gain_action);
    if (target > code.Self(var::gain_action_current)) {
        if (code.Self(var::gain_action_timer) >= 0) {
            code.Self(var::gain_action_current) =
                code.Call(builtin::lerp, code.Self(var::gain_action_current), target, kActionRate * delta);
            code.Self(var::gain_action_timer) = kRiseDelay;
        } else {
            code.Self(var::gain_action_timer) += delta;
        }
    }
    if (target < code.Self(var::gain_action_current)) {
        if (code.Self(var::gain_action_timer) > 0) {
            code.Self(var::gain_action_timer) -= delta;
        } else {
            code.Self(var::gain_action_current) -= kActionRate * delta;
            code.Self(var::gain_action_timer) = 0;
        }
    }
    if (target == code.Self(var::gain_action_current)) {
        if (code.Self(var::gain_action_timer) < 0)
            code.Self(var::gain_action_timer) = -kRiseDelay;
        else if (code.Self(var::gain_action_timer) > 0)
            code.Self(var::gain_action_timer) = kFallDelay;
    }
}

} // namespace

// event_inherited()
void obj_music_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_music_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The listener and falloff for positional sound, the level's layers and playlist, started.
void obj_music_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_music_handler_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::audio_listener_orientation, 0, 0, 1, 0, -1, 0);
    code.Line(2);
    code.Call(builtin::audio_falloff_set_model, 3);
    code.Line(3);
    code.Self(var::gain_action_timer) = 0;
    code.Self(var::gain_action) = 0;
    code.Self(var::gain_action_current) = 0;
    code.Self(var::gain_insanity_current) = 0;
    code.Self(var::master_volume) = 1;
    code.Self(var::master_time) = 1500;
    code.Self(var::layer_boss) = kNone;
    code.Self(var::layer_boss_intro) = kNone;
    code.Self(var::enemy_count) = 0;
    code.Line(4);
    const Value level = code.On(obj::obj_game_handler, var::current_level);
    const LevelMusic& music = MusicOf(level);
    code.Self(var::layer_base) = music.base;
    code.Self(var::layer_action) = music.action;
    code.Self(var::layer_insanity) = music.insanity;
    if (music.bossIntro != kNone) code.Self(var::layer_boss_intro) = music.bossIntro;
    if (music.boss != kNone) code.Self(var::layer_boss) = music.boss;
    code.Line(5);
    code.Self(var::audio_background) =
        code.Script(scr_audio_track_create, code.Self(var::layer_base), code.Self(var::layer_action),
                    code.Self(var::layer_insanity));
    code.Self(var::audio_all) = code.Script(scr_audio_playlist_create, code.Self(var::audio_background));
    code.Line(6);
    AddSingleLayerTrack(code, var::layer_boss_intro, var::audio_boss_intro);
    code.Line(7);
    AddSingleLayerTrack(code, var::layer_boss, var::audio_boss);
    code.Line(8);
    if (level == kDazaziv) {
        const Value second = code.Script(scr_audio_track_create, kDazazivSecondBase,
                                         code.Self(var::layer_action), code.Self(var::layer_insanity));
        code.Self(var::audio_all) = code.Script(scr_audio_playlist_add, code.Self(var::audio_all), second);
        const Value defeated = code.Script(scr_data_read, "enemy", "obj_boss_vulgus_caliax", -1, 2);
        if (defeated != -1) {
            code.Script(scr_audio_set_gain, kDazazivFirstBase, 0);
            code.Script(scr_audio_set_gain, kDazazivSecondBase, 1);
            code.Script(scr_audio_playlist_track_next, 1, 1, 2);
        }
    }
    code.Line(9);
    code.Script(scr_audio_playlist_play, code.Self(var::audio_all));
    code.Line(10);
    code.Script(scr_audio_set_gain, code.Self(var::layer_base), 1);
    code.Script(scr_audio_set_gain, code.Self(var::layer_action), 0);
    code.Script(scr_audio_set_gain, code.Self(var::layer_insanity), 0);
    code.Line(11);
    code.Script(scr_audio_playlist_fade, 1, 0.1);
}

// The action and insanity layers from the player's health and sanity; nothing while paused.
// master_volume and master_time are kept for whoever reads them; no gain is taken from them.
void obj_music_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_music_handler_Step_0", self, other);
    code.Line(1);
    if (Boot_FlagIsTrue(code.Global(var::pause))) return;
    // No player (between levels, in tests): nothing to follow.
    if (!Boot_FlagIsTrue(code.Call(builtin::instance_exists, obj::obj_player))) return;
    code.Line(2);
    const Value hp = code.On(obj::obj_player, var::player_hp);
    if (hp > 0) {
        code.Self(var::gain_action) = hp <= kLowHealth ? 1 : 0;
        const Value sanity = code.On(obj::obj_player, var::player_sanity);
        code.Self(var::gain_insanity_current) = code.Call(builtin::max, 1 - sanity / kSanityRange, 0);
    } else {
        code.Self(var::gain_insanity_current) = 0;
        code.Self(var::master_volume) = 0;
        code.Self(var::gain_action_current) = 0;
        code.Self(var::gain_action) = 0;
    }
    code.Line(3);
    MixActionLayer(code);
    code.Line(6);
    code.Script(scr_audio_set_gain, code.Self(var::layer_action), code.Self(var::gain_action_current));
    code.Script(scr_audio_set_gain, code.Self(var::layer_insanity), code.Self(var::gain_insanity_current));
}

// scr_audio_playlist_stop()
void obj_music_handler_Other_5(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_music_handler_Other_5", self, other);
    code.Line(1);
    code.Script(scr_audio_playlist_stop);
}

} // namespace vornak::game
