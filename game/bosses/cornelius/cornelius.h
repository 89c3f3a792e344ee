#pragma once

#include <cstdint>

#include "game/bosses/frame/boss_frame.h"
#include "game/facade/game_code.h"

// What Cornelius's encounter, his state machine, his attacks and his hooks share: his states, the
// entries of the enemy animation table he plays and the point of his hand.
namespace vornak::game {

/// His states; 7 is the defeat.
inline constexpr int32_t kCorneliusIntro = 0;
inline constexpr int32_t kCorneliusCloseForCombo = 1;
inline constexpr int32_t kCorneliusThrowHooks = 2;
inline constexpr int32_t kCorneliusHooksOut = 3;
inline constexpr int32_t kCorneliusHaul = 4;
inline constexpr int32_t kCorneliusCloseForBlood = 5;
inline constexpr int32_t kCorneliusVomit = 6;
inline constexpr int32_t kCorneliusDefeated = 7;

/// His entries of enemy_animations.
inline constexpr int32_t kCorneliusAnimIdle = 23;
inline constexpr int32_t kCorneliusAnimBreakFree = 24;
inline constexpr int32_t kCorneliusAnimWalk = 25;
inline constexpr int32_t kCorneliusAnimExhausted = 27;
inline constexpr int32_t kCorneliusAnimDeath = 28;
inline constexpr int32_t kCorneliusAnimCombo = 29;
inline constexpr int32_t kCorneliusAnimBloodThrow = 30;
inline constexpr int32_t kCorneliusAnimVomit = 31;
inline constexpr int32_t kCorneliusAnimHookThrow = 32;
inline constexpr int32_t kCorneliusAnimWaiting = 33;
inline constexpr int32_t kCorneliusAnimHaul = 34;

struct CorneliusHand {
    Value x, y;
};

/// Where his attacks start and his hooks return to: his origin moved by the current weapon pose,
/// mirrored and scaled as he is drawn. `boss` is his instance, his object or kTargetSelf.
CorneliusHand Cornelius_Hand(const GameCode& code, int32_t boss);

/// Appends the localised text to the HUD's quest texts, which show it as a title; nothing without
/// the HUD.
void Cornelius_ShowTitle(GameCode& code, const char* section, const char* key);

/// Whether the sound of a play handle ([voice, emitter]) still plays; a play that found no audio
/// handler, or none at all (-1), has ended.
bool Cornelius_SoundPlays(const GameCode& code, const Value& handle);

} // namespace vornak::game
