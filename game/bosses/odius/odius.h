#pragma once

#include <cstdint>

#include "game/bosses/frame/boss_frame.h"
#include "game/facade/game_code.h"

// What Odius's encounter, his state machine and his attack scripts share: his states, the entries
// of the enemy animation table he plays, and the cut-scene boxes he opens.
namespace vornak::game {

/// His states; 4 is never entered.
inline constexpr int32_t kOdiusIntro = 0;
inline constexpr int32_t kOdiusFirstPhase = 1;
inline constexpr int32_t kOdiusHealed = 2;
inline constexpr int32_t kOdiusSecondPhase = 3;
inline constexpr int32_t kOdiusDown = 5;

/// His entries of enemy_animations; 72 is none of his.
inline constexpr int32_t kOdiusAnimRest = 57;
inline constexpr int32_t kOdiusAnimWalk = 58;
inline constexpr int32_t kOdiusAnimApproachLeap = 59;
inline constexpr int32_t kOdiusAnimWaiting = 60;
inline constexpr int32_t kOdiusAnimStagger = 61;
inline constexpr int32_t kOdiusAnimDeathLoop = 62;
inline constexpr int32_t kOdiusAnimLastDeath = 63;
inline constexpr int32_t kOdiusAnimCollapse = 64;
inline constexpr int32_t kOdiusAnimBasic = 65;
inline constexpr int32_t kOdiusAnimCharge = 66;
inline constexpr int32_t kOdiusAnimHeavy = 67;
inline constexpr int32_t kOdiusAnimLeapAttack = 68;
inline constexpr int32_t kOdiusAnimRocks = 69;
inline constexpr int32_t kOdiusAnimMiasma = 70;
inline constexpr int32_t kOdiusAnimDemons = 71;
inline constexpr int32_t kOdiusAnimHeal = 73;
inline constexpr int32_t kOdiusAnimRise = 74;
inline constexpr int32_t kOdiusAnimSmallHeal = 75;

/// The share of a leap's speed kept each step, unless the leap asks for its own.
inline constexpr double kOdiusGlideFriction = 0.93;

/// Whether self plays the entry now.
bool Odius_Plays(const GameCode& code, int32_t entry);

/// Opens a box on the tree and returns it; a tree that is missing opens none (noone), so that no
/// missing text holds the player in a cut-scene.
Value Odius_OpenDialog(GameCode& code, const Value& tree);

/// The effect sprite played once on self, sized and facing as self, at twice self's animation speed.
void Odius_EffectOnSelf(GameCode& code, int32_t sprite);

/// Shows the localised text on the heads-up display's list of titles, when there is one.
void Odius_ShowQuestText(GameCode& code, const char* section, const char* key);

/// Sets a field of the box when the box exists.
void Odius_SetOnBox(GameCode& code, const Value& box, int32_t slot, double value);

} // namespace vornak::game
