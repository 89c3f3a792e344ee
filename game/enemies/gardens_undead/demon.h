#pragma once

#include <array>
#include <cstdint>

#include "game/facade/game_code.h"

// The demons: one enemy that fades in and out of sight, follows and lunges, and shields itself
// with a ring of orbs. The plain demon and its elite kin run the same code; everything in which
// they differ is a DemonKind.
namespace vornak::game {

/// The demons' states, as their current_act holds them.
inline constexpr int32_t kDemonVanish = 0;
inline constexpr int32_t kDemonAppear = 1;
inline constexpr int32_t kDemonLunge = 2;
inline constexpr int32_t kDemonWalk = 3;
inline constexpr int32_t kDemonSummon = 4;
inline constexpr int32_t kDemonDying = 5;
inline constexpr int32_t kDemonIdle = 6;
inline constexpr int32_t kDemonKnockback = 7;

/// A range that irandom_range draws a timer from.
struct DemonTimerRange {
    double low;
    double high;
};

/// What makes one kind of demon.
struct DemonKind {
    double hp;
    double attackDistance;
    double giveXp;
    std::array<double, 8> sprites; ///< by state
    bool startsVisibleByChance;    ///< otherwise it always starts vanished
    double idleTimer;
    double attackTimer;
    double moveSpeed;
    double attackSpeed; ///< the lunge's speed budget, restored after each lunge
    double speedEasing; ///< the step by which the speed nears its target, and the dead band
    double turnDivisor; ///< the turn is the angle over speed times this
    double walkSpeed;
    DemonTimerRange nextLunge;
    double lungeSpeedCap;
    double lungeDamage;
    double afterLungeIdle;
    double knockbackSpeed; ///< times the knock-back left
    double knockbackDecay;
    double afterKnockbackIdle;
    double afterAppearIdle;
    bool decidesOnlyWhileFollowing; ///< idle re-rolls its timer but picks no state while unaware
    int32_t ringOrbs;
    bool homingOrbs; ///< the orbs fire one after another instead of only bursting
    bool deathBlast; ///< its death takes sanity from a player close by
};

void Demon_Create(GameCode& code, const DemonKind& kind);
void Demon_Step(GameCode& code, const DemonKind& kind);

} // namespace vornak::game
