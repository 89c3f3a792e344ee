/*
 * Fills the fist part of the player's animation table and joins it to the weapon rows. Three
 * weapons share one shape, so AddSixRowWeapon writes their rows from a record of what differs; the
 * other two are written out row by row with the same helpers. Roll permission and block state hold
 * from the frame that sets them until a later frame changes them, so the settings mark the edges
 * of windows, not single frames. PlayerAnimationRows joins both parts on first use and returns
 * that same table afterwards.
 */
#include <array>

#include "game/animation/player_rows.h"
#include "game_content.h"

// The fist weapons' move sets, rows 14 to 41 of player_animations: the bare fists, the face
// breakers and the acid syringers (three light attacks, a heavy attack, a parry and a recovery
// each), then the mecha gloves and the beast claws (two light attacks each). None places a
// weapon.
namespace vornak::game {
namespace {

RowCallback Sound(int32_t frame, int32_t sound, double pitch, double gain) {
    return {frame, script::scr_audio_sfx_play_current_position, {sound, pitch, gain}};
}
// Only the speed varies between attacks: 0.9 for the light ones and 1.2 for the heavy ones that
// leap.
RowCallback Leap(int32_t frame, double speed) {
    return {frame, script::scr_player_leap, {40, speed, 40, 4}};
}
/// A lunge without rays: a straight push at four times the speed.
RowCallback Push(int32_t frame) {
    return {frame, script::scr_player_leap, {0, 2, 0, 0}};
}
// Weapons differ in range and multiplier alone; the other arguments are common to all fist hits,
// so a change to them here reaches every one.
RowCallback Hit(int32_t frame, double range, double multiplier) {
    return {frame, script::scr_player_deal_damage, {range, 100, 6, snd::snd_468, multiplier}};
}
// Parry rows place this on frame 1, so a parry left before that frame costs nothing.
RowCallback Stamina(int32_t frame) {
    return {frame, script::scr_player_drain_stamina, {10}};
}

/// What differs between the three six-row weapons.
struct SixRowWeapon {
    // Values are filled in by position, so the field order is part of the contract: swapping two
    // neighbouring numbers, such as the two speeds or the two ranges, still compiles.
    int32_t firstRow;
    // The order follows the role and not the sprite number: the bare fists' recovery, spr_1153,
    // comes last although it is the lowest of their six.
    std::array<int32_t, 6> sprites; ///< light 1, 2, 3, heavy, parry, recovery
    double speed;
    double thirdLightSpeed;
    double lightRange;
    double heavyRange;
    std::array<double, 4> multipliers; ///< light 1, 2, 3, heavy
    int32_t heavyMaskFrame;
    std::vector<RowSetting> parrySettings;
};

// Appends rows firstRow to firstRow + 5, so a weapon starting at 20 takes 20 to 25 and these
// numbers must be free.
void AddSixRowWeapon(std::vector<AnimationRow>& rows, const SixRowWeapon& weapon) {
    const int32_t first = weapon.firstRow;
    const auto& m = weapon.multipliers;
    // Rolling is barred on frames 0 to 3 and allowed again from 4, after the hit on 2.
    rows.push_back(
        {first,
         weapon.sprites[0],
         weapon.speed,
         {Speed(0, 0.15), Roll(0, 0), Roll(4, 1)},
         {},
         {Sound(1, snd::snd_435, 1, 0.35), FullImageMask(1), Leap(1, 0.9), Hit(2, weapon.lightRange, m[0])}});
    rows.push_back(
        {first + 1,
         weapon.sprites[1],
         weapon.speed,
         {Speed(0, 0.12), Roll(0, 0), Roll(4, 1)},
         {},
         {Sound(1, snd::snd_432, 1, 0.35), FullImageMask(1), Leap(1, 0.9), Hit(2, weapon.lightRange, m[1])}});
    // Here a roll is still possible on frame 0, then barred on 1 to 4, and the hit comes on 4.
    rows.push_back(
        {first + 2,
         weapon.sprites[2],
         weapon.thirdLightSpeed,
         {Speed(0, 0.12), Roll(0, 1), Roll(1, 0), Roll(5, 1)},
         {},
         {FullImageMask(3), Sound(4, snd::snd_433, 1, 0.35), Leap(4, 0.9), Hit(4, weapon.lightRange, m[2])}});
    // Built apart from its row because the place of the mask switch depends on the weapon. With
    // mask frame 3 the order is mask, sound, leap, hit; with 6 it is sound, mask, leap, hit.
    std::vector<RowCallback> heavy{Sound(6, snd::snd_434, 1, 0.35), Leap(6, 1.2),
                                   Hit(7, weapon.heavyRange, m[3])};
    // The mask switch goes before the swing sound on an earlier frame, between sound and leap on frame 6.
    heavy.insert(weapon.heavyMaskFrame < 6 ? heavy.begin() : heavy.begin() + 1,
                 FullImageMask(weapon.heavyMaskFrame));
    rows.push_back({first + 3,
                    weapon.sprites[3],
                    weapon.speed,
                    {Speed(0, 0.15), Roll(0, 1), Roll(1, 0), Roll(5, 1)},
                    {},
                    std::move(heavy)});
    rows.push_back({first + 4, weapon.sprites[4], weapon.speed, weapon.parrySettings, {}, {Stamina(1)}});
    rows.push_back({first + 5, weapon.sprites[5], weapon.speed, {}, {}, {}});
}

/// The block windows of every fist parry but the bare fists': block on 2, parry on 4, block again on 5.
std::vector<RowSetting> BlockingParry() {
    // State 2 covers frames 2 and 3, state 3 covers frame 4 alone, and state 2 returns from 5. The
    // bare fists use state 1 in place of 2 and start it on frame 3, one frame later.
    return {Roll(0, 1), Block(0, 0), Block(2, 2), Speed(4, 0.22), Block(4, 3), Speed(5, 0.25), Block(5, 2)};
}

// The parry of the two weapons written out row by row; it matches what AddSixRowWeapon makes for a
// weapon of speed 0.16 with these settings.
AnimationRow ParryRow(int32_t index, int32_t sprite) {
    return {index, sprite, 0.16, BlockingParry(), {}, {Stamina(1)}};
}

} // namespace

// The three shared shapes give rows 14 to 19, 20 to 25 and 36 to 41; the rows written out below
// fill 26 to 35, so the numbers are complete although the list is not sorted.
std::vector<AnimationRow> PlayerFistRows() {
    std::vector<AnimationRow> rows;
    AddSixRowWeapon(
        rows, {14,
               {spr::spr_1154, spr::spr_1155, spr::spr_1156, spr::spr_1157, spr::spr_1158, spr::spr_1153},
               0.24,
               0.21,
               30,
               35,
               {1, 1, 1.5, 3},
               3,
               {Roll(0, 1), Block(0, 0), Block(3, 1), Block(4, 3), Block(5, 1)}});
    AddSixRowWeapon(
        rows, {20,
               {spr::spr_1159, spr::spr_1160, spr::spr_1161, spr::spr_1162, spr::spr_1163, spr::spr_1164},
               0.16,
               0.14,
               30,
               35,
               {1, 1, 2, 3},
               6,
               BlockingParry()});
    AddSixRowWeapon(
        rows, {36,
               {spr::spr_1171, spr::spr_1172, spr::spr_1173, spr::spr_1174, spr::spr_1170, spr::spr_1175},
               0.16,
               0.14,
               50,
               45,
               {1, 1, 2, 2},
               6,
               BlockingParry()});
    rows.push_back({31,
                    spr::spr_1178,
                    0.16,
                    {Speed(0, 0.15), Roll(0, 0), Roll(4, 1)},
                    {},
                    {Sound(1, snd::snd_435, 0.75, 0.5), FullImageMask(1), Leap(1, 0.9), Hit(2, 60, 1),
                     Sound(4, snd::snd_348, 0.8, 0.2)}});
    rows.push_back({32,
                    spr::spr_1179,
                    0.16,
                    {Speed(0, 0.12), Roll(0, 0), Roll(4, 1)},
                    {},
                    {Sound(1, snd::snd_432, 0.65, 0.5), FullImageMask(1), Leap(1, 0.9), Hit(2, 60, 1.5),
                     Sound(4, snd::snd_348, 0.85, 0.3)}});
    rows.push_back({33,
                    spr::spr_1180,
                    0.16,
                    {Speed(0, 0.15), Roll(0, 1), Roll(1, 0), Roll(5, 1)},
                    {},
                    {Sound(6, snd::snd_434, 0.6, 0.6), FullImageMask(6), Leap(6, 1.2),
                     Sound(7, snd::snd_343, 0.8, 0.6), Hit(7, 55, 2.5)}});
    rows.push_back(ParryRow(34, spr::spr_1177));
    rows.push_back({35, spr::spr_1176, 0.16, {}, {}, {}});
    rows.push_back({26,
                    spr::spr_1169,
                    0.16,
                    {Speed(0, 0.15), Roll(0, 1), Roll(2, 0), Roll(5, 1)},
                    {},
                    {FullImageMask(3), Leap(3, 0.9), Sound(4, snd::snd_435, 1.4, 0.5), Hit(4, 50, 1)}});
    // Mask switch and hit share frame 5, so the mask has to be listed first; the other attacks
    // switch it on an earlier frame than the hit.
    rows.push_back({27,
                    spr::spr_1165,
                    0.16,
                    {Speed(0, 0.12), Roll(0, 1), Roll(3, 0), Roll(7, 1)},
                    {},
                    {Sound(4, snd::snd_432, 1.3, 0.5), Leap(4, 0.9), FullImageMask(5), Hit(5, 50, 1.3)}});
    // Four pushes on consecutive frames, 6 to 9, carry the player up to the hit on 10. The sound
    // is written out in full because it uses the centered script, which the Sound helper does not
    // call.
    rows.push_back({28,
                    spr::spr_1166,
                    0.16,
                    {Speed(0, 0.15), Roll(0, 1), Roll(5, 0), Roll(13, 1)},
                    {},
                    {Push(6),
                     Push(7),
                     Push(8),
                     {8, script::scr_audio_sfx_play_centered, {snd::snd_430, 1, 0.6}},
                     Push(9),
                     FullImageMask(9),
                     Hit(10, 45, 2)}});
    rows.push_back(ParryRow(29, spr::spr_1167));
    rows.push_back({30, spr::spr_1168, 0.16, {}, {}, {}});
    return rows;
}

const std::vector<AnimationRow>& PlayerAnimationRows() {
    // Built a single time, on the first call, and kept until the program ends, so callers may hold
    // on to the reference.
    static const std::vector<AnimationRow> rows = [] {
        std::vector<AnimationRow> all = PlayerWeaponRows();
        std::vector<AnimationRow> fists = PlayerFistRows();
        all.insert(all.end(), fists.begin(), fists.end());
        return all;
    }();
    return rows;
}

} // namespace vornak::game
