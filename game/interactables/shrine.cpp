#include "game/facade/game_code.h"
#include "game/interactables/travel_register.h"
#include "game/interactables/world_object.h"
#include "game/player/blessing_cards.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The shrine, the game's save point: at the prayer frame of the player's pray action it saves
// the game, refills the checkpoint values, becomes the level's respawn point and opens the pause
// menu's shrine page; the first prayer ever at it grants experience.
namespace vornak::game {
namespace {

constexpr double kShrineReach = 16;
constexpr double kPrayAct = 15;
constexpr double kPrayerFrame = 9;
constexpr double kRespawnBelow = 32;
constexpr int32_t kActivateSound = snd::snd_496;
constexpr double kFirstUseExperience = 1000;
constexpr double kAnimationSpeed = 0.25;
constexpr double kLoopFrame = 5;

/// The shrine's identity across levels: the level's name and its position.
Value RecentShrineValue(const GameCode& code) {
    return TravelRegister_CurrentLevel(code) + WorldObject_Position(code);
}

void LoadState(const GameCode& code) {
    code.Self(var::loaded_state) = 1;
    code.Self(var::activated) = code.Script(scr_data_read, TravelRegister_CurrentLevel(code),
                                            WorldObject_StateKey(code, "Shrine"), 0, 2);
    if (code.Script(scr_data_read, "level", "RecentShrine", "", 2) == RecentShrineValue(code))
        code.Self(var::recent_shrine) = 1;
}

bool PauseMenuVisible(GameCode& code) {
    bool visible = false;
    code.With(obj::obj_pause_menu, [&] { visible = visible || code.Self(var::visible); });
    return visible;
}

void OpenShrinePage(GameCode& code) {
    code.Global(var::pause_allowed) += 1;
    code.With(obj::obj_pause_menu, [&] {
        code.Self(var::destroy) = 0;
        code.Self(var::fadeout) = 0;
        code.Self(var::current_menu) = code.Self(var::menu_shrine);
        code.Call(builtin::ds_list_clear, code.Self(var::menu_list));
        code.Call(builtin::ds_list_clear, code.Self(var::menu_title_list));
        code.Call(builtin::ds_list_add, code.Self(var::menu_list), code.Self(var::current_menu));
        code.Call(builtin::ds_list_add, code.Self(var::menu_title_list),
                  code.Script(scr_localization_get_text, "Shrine_menu", "shrine"));
    });
}

/// The save comes first and reaches the profile file at once; the respawn point is 32 pixels below.
void Save(GameCode& code) {
    code.Line(52);
    OpenShrinePage(code);
    code.Line(53);
    code.Script(scr_game_save);
    code.Line(54);
    code.Script(scr_save_clear_checkpoint);
    code.Line(55);
    code.Script(scr_data_write, "level", "spawn_x", code.Self(var::x), 2);
    code.Script(scr_data_write, "level", "spawn_y", code.Self(var::y) + kRespawnBelow, 2);
    code.Line(56);
    code.Script(scr_data_write, TravelRegister_CurrentLevel(code), WorldObject_StateKey(code, "Shrine"), 1,
                2);
    code.Line(57);
    code.Script(scr_game_save_file, code.Global(var::current_profile));
}

/// The first prayer ever here earns experience, more with the learned blessing equipped.
void Reward(GameCode& code) {
    code.Line(58);
    if (!code.Self(var::activated)) {
        Value factor(1);
        if (code.Script(scr_blessing_get_equipped, kCardLearned))
            factor = factor + (code.Script(scr_blessing_get_level, kCardLearned) + 1) * 0.1;
        code.With(obj::obj_levelup_handler,
                  [&] { code.Self(var::player_xp) += kFirstUseExperience * factor; });
    }
    code.Line(59);
    code.Self(var::activated) = 1;
    code.Self(var::recent_shrine) = 1;
    code.Script(scr_data_write, "level", "RecentShrine", RecentShrineValue(code), 2);
}

void Pray(GameCode& code) {
    if (code.Self(var::play_activate_sound)) {
        code.Self(var::play_activate_sound) = 0;
        code.Script(scr_audio_sfx_play, kActivateSound, code.Self(var::x), code.Self(var::y), 1, 1);
    }
    code.Line(51);
    if (code.Call(builtin::floor, code.On(obj::obj_player, var::image_index)) != kPrayerFrame) return;
    // Differs from the script: the first prayer's reward is granted before the save, not after
    // it. The script saves first and writes the profile file before the experience and the
    // recent shrine are granted, so a player who quits right after his first prayer at a shrine
    // loses that experience for good: the file already holds the shrine as prayed at.
    if (!code.Self(var::recent_shrine)) Reward(code);
    if (!PauseMenuVisible(code) && !code.Call(builtin::instance_exists, obj::obj_fadein_black)) Save(code);
}

void Animate(const GameCode& code) {
    if (!code.Self(var::activated)) return;
    code.Self(var::image_index) += kAnimationSpeed * code.Global(var::delta);
    if (code.Self(var::image_index) >= code.Self(var::image_number) - 1)
        code.Self(var::image_index) = kLoopFrame;
}

} // namespace

void obj_shrine_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_shrine_PreCreate_0", self, other);
}

void obj_shrine_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shrine_Create_0", self, other);
    WorldObject_StandStill(code);
    code.Line(4);
    code.Script(scr_add_to_grid, code.Self(var::id), 1, 1, 1, 1, 0);
    code.Line(5);
    code.Self(var::activated) = 0;
    code.Self(var::recent_shrine) = 0;
    code.Self(var::loaded_state) = 0;
    code.Self(var::play_activate_sound) = 1;
}

void obj_shrine_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_shrine_Step_0", self, other);
    code.Line(1);
    if (WorldObject_InLoadingScreen(code)) return;
    code.Line(2);
    if (!code.Self(var::loaded_state)) LoadState(code);
    code.Line(3);
    if (!code.Script(scr_shadow_step)) return;
    code.Line(4);
    WorldObject_QueueSprite(code);
    code.Line(5);
    if (WorldObject_PlayerExists(code) &&
        code.Call(builtin::distance_to_object, obj::obj_player) < kShrineReach) {
        if (code.On(obj::obj_player, var::current_act) != kPrayAct)
            code.On(obj::obj_player, var::can_pray) = 1;
        else
            Pray(code);
    }
    code.Line(6);
    Animate(code);
}

} // namespace vornak::game
