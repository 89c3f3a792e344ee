#pragma once

#include "game/facade/game_code.h"

// What every miniboss shares: a named bar on the heads-up display, a fight that starts when she
// first sees the player (and wakes what the level linked to her), hits that count only once the
// fight has started, and a defeat kept in the profile, so that a beaten miniboss is only ever
// seen again as her corpse.
namespace vornak::game {

/// A melee hit box beside the miniboss: its direction while she faces left (image_xscale 1) and
/// mirrored, its distance along that direction and its size.
struct MinibossHitBox {
    double dirFacingLeft;
    double dirFacingRight;
    double distance;
    double width;
    double height;
};

/// Turns attack_dir by her facing and strikes the box: 1 landed or blocked, 0 missed, -1 parried.
Value Miniboss_Strike(GameCode& code, double damage, double blockable, const MinibossHitBox& box);

/// Miniboss_Strike that also breaks the props inside the box's reach.
Value Miniboss_StrikeWithProps(GameCode& code, double damage, double blockable, const MinibossHitBox& box);

/// The localised name of section "Enemies" under `nameKey`: a named enemy gets the boss bar and
/// keeps its own numbers whatever the level's tuning.
void Miniboss_Name(GameCode& code, const char* nameKey);

/// Restores a recorded defeat (place and facing) into the new instance; run last in the Create.
void Miniboss_LoadDefeat(GameCode& code);

/// First in the Step: a miniboss beaten before becomes her corpse showing the death sprite's last
/// frame and is gone, without rewards; true when that happened, and the step ends there.
bool Miniboss_StepCorpse(GameCode& code, double deathSprite);

/// Miniboss_StepCorpse, and the links fire from where she lies.
bool Miniboss_StepDefeated(GameCode& code, double deathSprite);

/// The fight starts: the links of the level (her family's remains, a door) are woken with her
/// position.
void Miniboss_StartFight(GameCode& code);

/// Takes the hit flag; true when the hit counts, which it only does once the fight has started.
bool Miniboss_HitCounts(GameCode& code);

/// At the death animation's last frame: the defeat is kept and the corpse left.
void Miniboss_KeepDefeat(GameCode& code);

/// Miniboss_KeepDefeat, and the instance is destroyed, whose destroy event grants the rewards and
/// fires the links.
void Miniboss_Defeat(GameCode& code);

} // namespace vornak::game
