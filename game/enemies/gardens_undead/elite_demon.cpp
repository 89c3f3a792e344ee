#include "game/enemies/gardens_undead/demon.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The elite demon: tougher, faster and harder-hitting than the demon, it waits hidden and still
// until it notices the player or is hit; its twelve orbs fire seeking shots one after another,
// and its death takes sanity from a player close by.
namespace vornak::game {
namespace {

constexpr DemonKind kEliteDemon{
    .hp = 450,
    .attackDistance = 110,
    .giveXp = 350,
    .sprites = {spr::spr_1508, spr::spr_1505, spr::spr_1506, spr::spr_1509, spr::spr_1510, spr::spr_1507,
                spr::spr_1509, spr::spr_1509},
    .startsVisibleByChance = false,
    .idleTimer = 20,
    .attackTimer = 40,
    .moveSpeed = 1.85,
    .attackSpeed = 54,
    .speedEasing = 0.1,
    .turnDivisor = 6,
    .walkSpeed = 2.5,
    .nextLunge = {40, 90},
    .lungeSpeedCap = 18,
    .lungeDamage = 40,
    .afterLungeIdle = 30,
    .knockbackSpeed = 1.5,
    .knockbackDecay = 0.15,
    .afterKnockbackIdle = 5,
    .afterAppearIdle = 10,
    .decidesOnlyWhileFollowing = true,
    .ringOrbs = 12,
    .homingOrbs = true,
    .deathBlast = true,
};

} // namespace

void obj_enemy_elitedemon_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_elitedemon_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_elitedemon_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_elitedemon_Create_0", self, other);
    Demon_Create(code, kEliteDemon);
}

void obj_enemy_elitedemon_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_elitedemon_Step_0", self, other);
    Demon_Step(code, kEliteDemon);
}

} // namespace vornak::game
