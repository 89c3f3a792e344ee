#include "game/enemies/gardens_undead/demon.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The demon of the Gardens: it starts seen or unseen by chance, wanders until it notices the
// player, and shields itself with eight orbs that burst when it fades or dies.
namespace vornak::game {
namespace {

constexpr DemonKind kDemon{
    .hp = 80,
    .attackDistance = 90,
    .giveXp = 150,
    .sprites = {spr::spr_1240, spr::spr_1241, spr::spr_1238, spr::spr_1242, spr::spr_1243, spr::spr_1239,
                spr::spr_1242, spr::spr_1242},
    .startsVisibleByChance = true,
    .idleTimer = 30,
    .attackTimer = 60,
    .moveSpeed = 1.75,
    .attackSpeed = 44,
    .speedEasing = 0.05,
    .turnDivisor = 8,
    .walkSpeed = 2,
    .nextLunge = {60, 120},
    .lungeSpeedCap = 15,
    .lungeDamage = 20,
    .afterLungeIdle = 10,
    .knockbackSpeed = 2,
    .knockbackDecay = 0.1,
    .afterKnockbackIdle = 10,
    .afterAppearIdle = 15,
    .decidesOnlyWhileFollowing = false,
    .ringOrbs = 8,
    .homingOrbs = false,
    .deathBlast = false,
};

} // namespace

void obj_enemy_demon_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_demon_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_demon_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_demon_Create_0", self, other);
    Demon_Create(code, kDemon);
}

void obj_enemy_demon_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_demon_Step_0", self, other);
    Demon_Step(code, kDemon);
}

} // namespace vornak::game
