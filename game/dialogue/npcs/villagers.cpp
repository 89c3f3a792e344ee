/*
 * Drives the villagers from one table of constant rows, each bound to its object's PreCreate,
 * Create and Step handlers by a macro. Create finds the villager's pool, a list of dialogue trees
 * held by the quest handler, and stores it in my_dialog_list, or -1 when there is none. Each step
 * animates and draws the villager, then checks for a talk; when one opens, LineIndex picks a tree
 * from the pool, the tree is started, and Turn sets the facing. The pool is looked up only at
 * creation, so the quest handler must have it ready by then.
 */
#include "game/facade/script_constants.h"
#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The talking villagers: standing townsfolk who say one line of their pool when the player talks
// to them. They differ only in the pool, the rule that picks the line and how they turn to the
// player as the talk opens; the grove drunkard also records his bestiary entry.
namespace vornak::game {
namespace {

// Frames per unit of delta: at delta 1, a new frame every five steps.
constexpr double kVillagerAnimationSpeed = 0.2;
constexpr double kTalkZoom = 0.8;
/// A rule's first index when the villager may say any line of its pool.
constexpr int32_t kAnyLine = -1;

// Which way image_xscale points relative to the player; `none` leaves it unchanged.
enum class Turning { toward, away, none };

// Several villagers can share a pool and split it by index range, so the ranges depend on the
// order of the lines in that pool.
struct Villager {
    // Used in the warning about a missing pool; the bestiary takes its name from the instance's
    // object instead.
    const char* name;
    // The key of the pool in the quest handler's npc_data map.
    int64_t pool;
    int32_t firstLine; ///< kAnyLine, or the first index the villager picks from
    // Inclusive, and ignored when firstLine is kAnyLine.
    int32_t lastLine;
    Turning turning;
    bool unlocksEntry = false;
};

// The last index of 0 has no effect here: kAnyLine picks from the whole list, whatever its size.
constexpr Villager kAri{"obj_dummy_ari", 0, kAnyLine, 0, Turning::away};
constexpr Villager kWoman1{"obj_dummy_woman1", 1, 0, 2, Turning::toward};
// Pool 2 is divided among five villagers: 0 here, then 1 to 2, 3 to 4, 5 and 6 in the rows below.
// A line inserted in the middle of the pool would shift the ranges after it.
constexpr Villager kWoman2{"obj_dummy_woman2", 2, 0, 0, Turning::toward};
constexpr Villager kWomanAngry1{"obj_village_woman_angry1", 2, 1, 2, Turning::away};
constexpr Villager kWomanAngry2{"obj_village_woman_angry2", 2, 3, 4, Turning::none};
constexpr Villager kManAngry1{"obj_village_man_angry1", 2, 5, 5, Turning::toward};
constexpr Villager kManAngry2{"obj_village_man_angry2", 2, 6, 6, Turning::none};
constexpr Villager kWomanNeutral1{"obj_village_woman_neutral1", 1, 3, 4, Turning::toward};
constexpr Villager kWomanNeutral2{"obj_village_woman_neutral2", 1, 5, 6, Turning::toward};
constexpr Villager kManNeutral1{"obj_village_man_neutral1", 1, 7, 7, Turning::none};
constexpr Villager kManNeutral2{"obj_village_man_neutral2", 1, 8, 8, Turning::away};
constexpr Villager kWomanHappy1{"obj_village_woman_happy1", 0, 0, 0, Turning::toward};
constexpr Villager kWomanHappy2{"obj_village_woman_happy2", 0, 1, 2, Turning::toward};
constexpr Villager kManHappy1{"obj_village_man_happy1", 0, 3, 5, Turning::toward};
constexpr Villager kManHappy2{"obj_village_man_happy2", 0, 6, 7, Turning::toward};
constexpr Villager kWeaponSeller{"obj_dummy_weaponseller", 1, kAnyLine, 0, Turning::away};
constexpr Villager kDolPriest{"obj_dummy_priest", 4, kAnyLine, 0, Turning::toward};
constexpr Villager kDrunk{"obj_dummy_drunk", 3, kAnyLine, 0, Turning::none};
constexpr Villager kDrunk2{"obj_dummy_drunk2", 3, kAnyLine, 0, Turning::none};
constexpr Villager kDazazivMan1{"obj_dazaziv_man1", 5, kAnyLine, 0, Turning::toward};
constexpr Villager kDazazivMan2{"obj_dazaziv_man2", 7, kAnyLine, 0, Turning::toward};
constexpr Villager kDazazivMan3{"obj_dazaziv_man3", 6, kAnyLine, 0, Turning::toward};
constexpr Villager kDazazivMan4{"obj_dazaziv_man4", 5, kAnyLine, 0, Turning::toward};
constexpr Villager kDazazivMan5{"obj_dazaziv_man5", 6, kAnyLine, 0, Turning::toward};
constexpr Villager kDazazivMan6{"obj_dazaziv_man6", 7, kAnyLine, 0, Turning::toward};
constexpr Villager kDazazivWoman1{"obj_dazaziv_woman1", 7, kAnyLine, 0, Turning::toward};
constexpr Villager kDazazivWoman2{"obj_dazaziv_woman2", 5, kAnyLine, 0, Turning::toward};
constexpr Villager kDazazivWoman3{"obj_dazaziv_woman3", 6, kAnyLine, 0, Turning::toward};
constexpr Villager kDazazivOldMan{"obj_dazaziv_old_man", 5, kAnyLine, 0, Turning::away};
constexpr Villager kGulPriest{"obj_dazaziv_priest", 8, kAnyLine, 0, Turning::toward};
constexpr Villager kElder1{"obj_necropolis_elder1", 9, 0, 2, Turning::none};
constexpr Villager kElder2{"obj_necropolis_elder2", 9, 3, 4, Turning::none};
constexpr Villager kElder3{"obj_necropolis_elder3", 9, 5, 6, Turning::none};
// The trailing true sets unlocksEntry, which is false in the other rows.
constexpr Villager kGroveDrunkard{"obj_grove_drunkard", 10, 0, 0, Turning::away, true};

/// A villager made with no quest handler, or with no pool for its id, stays silent and says so.
void VillagerCreate(GameCode& code, const Villager& villager) {
    code.Line(1);
    code.Script(scr_shadow_create);
    code.Line(2);
    // VillagerStep advances the frame itself, so the engine's animation is switched off.
    code.Self(var::image_speed) = 0;
    code.Line(3);
    // A random starting frame keeps villagers that share a sprite from moving in unison.
    code.Self(var::image_index) = code.Call(builtin::random, code.Self(var::image_number));
    code.Line(4);
    code.Self(var::interact_timer) = 0;
    code.Line(5);
    // Holds -1 until a talk opens, then whatever scr_dialog_active_initiate returned.
    code.Self(var::my_dialogue) = -1;
    code.Line(6);
    // -1 stands for "no pool" and survives unless both checks below succeed.
    Value pool(-1);
    // Reading npc_data from an instance that does not exist would be an error, so this is tested
    // first.
    if (code.Call(builtin::instance_exists, obj::obj_quest_handler)) {
        const Value found =
            code.Call(builtin::ds_map_find_value, code.On(obj::obj_quest_handler, var::npc_data),
                      Value::Int64(villager.pool));
        // A key missing from the map yields undefined, so the kind is checked before the number is
        // tested as a list.
        if (code.Call(builtin::is_real, found) && code.Call(builtin::ds_exists, found, kDsTypeList))
            pool = found;
    }
    if (pool == -1)
        code.Script(scr_log_error, "[Warning] Villager " + Value(villager.name) + " has no lines");
    // Keeps the list's number, not a copy, so the list must stay alive while the villager can
    // talk.
    code.Self(var::my_dialog_list) = pool;
}

// Picks anew at each talk, so a villager with several lines may repeat one. The result indexes
// my_dialog_list, so it must not be called while that is -1.
Value LineIndex(GameCode& code, const Villager& villager) {
    // irandom includes its upper bound, hence the - 1: a pool of 5 gives 0 to 4. The size is read
    // at the time of the talk.
    if (villager.firstLine == kAnyLine)
        return code.Call(builtin::irandom,
                         code.Call(builtin::ds_list_size, code.Self(var::my_dialog_list)) - 1);
    if (villager.firstLine == villager.lastLine) return Value(villager.firstLine);
    // Both ends are included: a row with 3 and 4 gives either one. The range is taken as written,
    // so the pool must be long enough for it.
    return code.Call(builtin::irandom_range, villager.firstLine, villager.lastLine);
}

/// Turns once, as the talk opens; never without a player to turn to.
void Turn(GameCode& code, const Villager& villager) {
    if (villager.turning == Turning::none || !WorldObject_PlayerExists(code)) return;
    // Positive when the player is to the right. With the player at x 40 and the villager at 100 it
    // is -60, so `toward` gives -1 and `away` gives 1.
    const Value offset = code.On(obj::obj_player, var::x) - code.Self(var::x);
    code.Self(var::image_xscale) =
        code.Call(builtin::sign, villager.turning == Turning::toward ? offset : 0 - offset);
    // Directly above or below the player the sign is 0, and a horizontal scale of 0 would make the
    // sprite vanish.
    if (code.Self(var::image_xscale) == 0) code.Self(var::image_xscale) = 1;
}

// The order matters: each early return skips the stages after it, so a villager can be animated
// without being drawn, and drawn without being able to talk.
void VillagerStep(GameCode& code, const Villager& villager) {
    code.Line(1);
    // Runs ahead of the returns below, so the animation keeps going even on steps when the
    // villager is not drawn.
    code.Self(var::image_index) += kVillagerAnimationSpeed * code.Global(var::delta);
    code.Line(2);
    // A false result from the shadow step ends the step here, with neither a draw nor a talk.
    if (!code.Script(scr_shadow_step)) return;
    code.Line(3);
    // Queued before the pool is tested, so a villager without lines is still seen.
    WorldObject_QueueSpriteAt(code, DrawQueue_Key(code.Self(var::y), code.Self(var::x)));
    if (code.Self(var::my_dialog_list) == -1) return;
    code.Line(4);
    // Runs on each step that gets this far, ahead of the test for whether a talk starts now.
    code.Script(scr_quest_interact_step, kTalkZoom);
    code.Line(5);
    if (!code.Script(scr_quest_interact)) return;
    // Reached at each talk, not just the first, so the unlock script is called again for an entry
    // already recorded.
    if (villager.unlocksEntry)
        code.Script(scr_bestiary_unlock, code.Call(builtin::object_get_name, code.Self(var::object_index)));
    // The pool's elements are whole dialogue trees, so one "line" here is a tree to start.
    const Value tree =
        code.Call(builtin::ds_list_find_value, code.Self(var::my_dialog_list), LineIndex(code, villager));
    code.Self(var::my_dialogue) = code.Script(scr_dialog_active_initiate, tree);
    Turn(code, villager);
}

} // namespace

// `name` is pasted into the handler names and the script labels, while the row carries its own
// copy of the name; the two should agree for the log to point at the right object.
#define VORNAK_VILLAGER(name, row)                                                                           \
    void name##_PreCreate_0(CInstance* self, CInstance* other) {                                             \
        WorldObject_InheritPreCreate("wzl_Object_" #name "_PreCreate_0", self, other);                       \
    }                                                                                                        \
    void name##_Create_0(CInstance* self, CInstance* other) {                                                \
        GameCode code("wzl_Object_" #name "_Create_0", self, other);                                         \
        VillagerCreate(code, row);                                                                           \
    }                                                                                                        \
    void name##_Step_0(CInstance* self, CInstance* other) {                                                  \
        GameCode code("wzl_Object_" #name "_Step_0", self, other);                                           \
        VillagerStep(code, row);                                                                             \
    }

// A new villager needs both a row above and an entry here; without the entry its handlers are not
// defined.
VORNAK_VILLAGER(obj_dummy_ari, kAri)
VORNAK_VILLAGER(obj_dummy_woman1, kWoman1)
VORNAK_VILLAGER(obj_dummy_woman2, kWoman2)
VORNAK_VILLAGER(obj_village_woman_angry1, kWomanAngry1)
VORNAK_VILLAGER(obj_village_woman_angry2, kWomanAngry2)
VORNAK_VILLAGER(obj_village_man_angry1, kManAngry1)
VORNAK_VILLAGER(obj_village_man_angry2, kManAngry2)
VORNAK_VILLAGER(obj_village_woman_neutral1, kWomanNeutral1)
VORNAK_VILLAGER(obj_village_woman_neutral2, kWomanNeutral2)
VORNAK_VILLAGER(obj_village_man_neutral1, kManNeutral1)
VORNAK_VILLAGER(obj_village_man_neutral2, kManNeutral2)
VORNAK_VILLAGER(obj_village_woman_happy1, kWomanHappy1)
VORNAK_VILLAGER(obj_village_woman_happy2, kWomanHappy2)
VORNAK_VILLAGER(obj_village_man_happy1, kManHappy1)
VORNAK_VILLAGER(obj_village_man_happy2, kManHappy2)
VORNAK_VILLAGER(obj_dummy_weaponseller, kWeaponSeller)
VORNAK_VILLAGER(obj_dummy_priest, kDolPriest)
VORNAK_VILLAGER(obj_dummy_drunk, kDrunk)
VORNAK_VILLAGER(obj_dummy_drunk2, kDrunk2)
VORNAK_VILLAGER(obj_dazaziv_man1, kDazazivMan1)
VORNAK_VILLAGER(obj_dazaziv_man2, kDazazivMan2)
VORNAK_VILLAGER(obj_dazaziv_man3, kDazazivMan3)
VORNAK_VILLAGER(obj_dazaziv_man4, kDazazivMan4)
VORNAK_VILLAGER(obj_dazaziv_man5, kDazazivMan5)
VORNAK_VILLAGER(obj_dazaziv_man6, kDazazivMan6)
VORNAK_VILLAGER(obj_dazaziv_woman1, kDazazivWoman1)
VORNAK_VILLAGER(obj_dazaziv_woman2, kDazazivWoman2)
VORNAK_VILLAGER(obj_dazaziv_woman3, kDazazivWoman3)
VORNAK_VILLAGER(obj_dazaziv_old_man, kDazazivOldMan)
VORNAK_VILLAGER(obj_dazaziv_priest, kGulPriest)
VORNAK_VILLAGER(obj_necropolis_elder1, kElder1)
VORNAK_VILLAGER(obj_necropolis_elder2, kElder2)
VORNAK_VILLAGER(obj_necropolis_elder3, kElder3)
VORNAK_VILLAGER(obj_grove_drunkard, kGroveDrunkard)

#undef VORNAK_VILLAGER

} // namespace vornak::game
