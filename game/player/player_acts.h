/*
 * Numbers the states the player can be in and ranks them by resistance to interruption. The
 * numbers also index the player's anim_speed array, so renumbering an act means reordering that
 * array and the table below.
 */
#pragma once

#include <array>
#include <cstdint>

// The player's acts (current_act) and the creation values tied to them.
namespace vornak::game {

inline constexpr int32_t kActFree = 0;
inline constexpr int32_t kActWalk = 1;
inline constexpr int32_t kActRun = 2;
inline constexpr int32_t kActRoll = 3;
inline constexpr int32_t kActLightAttack = 4;
inline constexpr int32_t kActHeavyAttack = 5;
inline constexpr int32_t kActAim = 6;
inline constexpr int32_t kActAimSecond = 7;
inline constexpr int32_t kActSneak = 8;
inline constexpr int32_t kActFlinch = 9;
inline constexpr int32_t kActKnockBack = 10;
inline constexpr int32_t kActDead = 11;
inline constexpr int32_t kActItemUse = 12;
inline constexpr int32_t kActParry = 13;
inline constexpr int32_t kActLoot = 14;
inline constexpr int32_t kActPray = 15;
inline constexpr int32_t kActSanityShock = 16;
inline constexpr int32_t kActIntro = 17;
inline constexpr int32_t kActInventory = 18;
inline constexpr int32_t kActTalk = 19;
// Sizes the priority table. Raising it without adding an entry still compiles, and the new act
// silently gets priority 0. Entries go by position: kActPray, 15, reads the sixteenth, 6.
inline constexpr int32_t kPlayerActCount = 20;

/// How hard each act is to interrupt, by act number.
inline constexpr std::array<double, kPlayerActCount> kActionPriority{0,  0,  0,  5, 4, 4, 3,  3,  0, 4,
                                                                     10, 10, 10, 5, 0, 6, 10, 10, 0, 4};

} // namespace vornak::game
