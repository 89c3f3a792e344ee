/*
 * Builds move-set rows as plain data: each row pairs an index and a sprite with a base speed,
 * settings and callbacks keyed by frame, and a pose for every frame. The small helpers fix the
 * argument order of the scripts the callbacks name, and the larger ones hold what several rows
 * share, so an edit there changes each row built on it. Nothing is run or kept here. In every
 * attack row the hit mask comes exactly one frame before the hit, and the hit falls on a frame
 * where the roll is closed, so retiming a row means moving these entries together.
 */
#include "game/animation/player_rows.h"
#include "game_content.h"

// The parry and the attacks of the swords, the spears and the two-handed weapons: rows 0 to 13
// of player_animations, each with a weapon pose on every frame. Each pose's point, taken back into
// its sprite's frame, is that frame's "hands" entry in content/sprites.json, where the art puts the
// hand that holds the weapon.
namespace vornak::game {
namespace {

// The four numbers reach the script by position. Rows 3 and 13 also use a form with range, cone
// and rays all 0, where only the speed carries a value.
RowCallback WeaponLeap(int32_t frame, double range, double speed, double cone, double rays) {
    return {frame, script::scr_player_leap, {range, speed, cone, rays}};
}
// The sound sits between scale and aim in the script's argument list, so aim is the seventh value
// although it is the last parameter here. The fourth parameter is passed on like the others and
// must keep its place: the spread of HeavySwingCallbacks arrives through it.
RowCallback Swing(int32_t frame, int32_t effect, double effectSpeed, double unused, double distance,
                  double scale, double aim) {
    return {frame,
            script::scr_player_swing_directional,
            {effect, effectSpeed, unused, distance, scale, snd::snd_469, aim}};
}
// Callers list only the numbers, and the hit sound is slipped in as the fourth value: {40, 100, 9,
// 2, 2, 6} becomes 40, 100, 9, snd_468, 2, 2, 6. The vector is taken by value, so the insertion
// works on the helper's own copy, which then moves into the callback.
RowCallback WeaponHit(int32_t frame, std::vector<RowArgument> arguments) {
    // Needs at least three arguments, since begin() + 3 would otherwise lie past the end. The
    // calls here pass four or six.
    arguments.insert(arguments.begin() + 3, RowArgument(snd::snd_468));
    return {frame, script::scr_player_deal_damage, std::move(arguments)};
}

/// The sword and spear light attacks that chain into a heavy attack: the row's own speeds, then
/// the shared ones; the roll closes on frame 5 and opens on 6, and frames 7 and 8 let a heavy
/// attack start at its frame 3.
std::vector<RowSetting> ChainingLightSettings(std::vector<RowSetting> speeds) {
    // The row's speeds must be for frames before 5 to keep the speeds in frame order, as the
    // shared ones start there. With {Speed(2, 0.25), Speed(3, 0.15)} the speed frames run 2, 3, 5,
    // 6, 7. The heavy window and its advantage are both reset on frame 9, so they cover frames 7
    // and 8.
    speeds.insert(speeds.end(),
                  {Speed(5, 0.15), Speed(6, 0.2), Speed(7, 0.2), Roll(0, 1), Roll(5, 0), Roll(6, 1),
                   HeavyWindow(7, 1), HeavyAdvantage(7, 3), HeavyWindow(9, 0), HeavyAdvantage(9, 0)});
    return speeds;
}

/// Rows 4, 5 and 6 play one sprite with one set of poses.
std::vector<RowPose> SpearPoses() {
    // The aim blend is strongest on frames 4 and 5 and eases off through 0.5 and 0.25 before frame
    // 8. Its 0.8 equals the aim the spear rows give their swing effect on frame 5, so the two
    // values belong together.
    return {Pose(0, 30, 41, 340),
            Pose(1, 26, 33, 0),
            Pose(2, 23, 33, 15),
            Pose(3, 23, 32, 20),
            Pose(4, 60, 44, 0).Aim(0.8),
            Pose(5, 56, 44, 0).Aim(0.8),
            Pose(6, 49, 43, 350).Aim(0.5),
            Pose(7, 41, 43, 350).Aim(0.25),
            Pose(8, 33, 42, 345),
            Pose(9, 35, 41, 345),
            Pose(10, 34, 42, 0)};
}

/// Rows 9 to 12 play one sprite with one set of poses.
std::vector<RowPose> HeavySwingPoses() {
    // Covers frames 0 to 24 without a gap; the Poses entry holds one pose from frame 14 through
    // 20, which includes the hit on frame 15. The x scale narrows to 0.5 and recovers over frames
    // 3 to 5, then shrinks to 0.2 by the last frame.
    return {Pose(0, 22, 28, 350),
            Pose(1, 19, 28, 345),
            Pose(2, 16, 30, 320),
            Pose(3, 15, 31, 310).Scale(0.8, 1),
            Pose(4, 17, 34, 280).Scale(0.5, 1),
            Pose(5, 14, 35, 240).Scale(0.8, 1),
            Pose(6, 15, 34, 220),
            Pose(7, 12, 28, 210),
            Pose(8, 13, 26, 200),
            Pose(9, 12, 26, 190),
            Pose(10, 10, 14, 200),
            Pose(11, 9, 14, 205),
            Pose(12, 8, 13, 205),
            Pose(13, 9, 10, 180),
            Poses(14, 20, 31, 36, 350),
            Pose(21, 31, 35, 340),
            Pose(22, 26, 32, 340).Scale(0.8, 1),
            Pose(23, 22, 31, 345).Scale(0.5, 1),
            Pose(24, 11, 33, 350).Scale(0.2, 1)};
}

/// The heavy swing's lunge, trail and hit on frames 13 to 15, with the row's own trail spread,
/// damage multiplier and the weapon's extra callbacks.
std::vector<RowCallback> HeavySwingCallbacks(double spread, double multiplier,
                                             std::vector<RowCallback> before14,
                                             std::vector<RowCallback> after15) {
    // The list is built in ascending frame order and nothing sorts it afterwards. For row 11 it
    // comes out as leap 13, sound 14, mask 14, swing 14, hit 15, spikes 15, organ damage 18.
    std::vector<RowCallback> callbacks{WeaponLeap(13, 75, 1.2, 160, 9)};
    // These extras land after the leap on 13 and ahead of the mask, so their frames should be 13
    // or 14 to keep the order.
    callbacks.insert(callbacks.end(), before14.begin(), before14.end());
    callbacks.push_back(FullImageMask(14));
    callbacks.push_back(Swing(14, spr::spr_1142, 0.75, spread, 21, 1.4, 0.3));
    callbacks.push_back(WeaponHit(15, {40, 100, 9, multiplier, 2, 6}));
    // Appended behind the hit, so an extra on frame 15 is listed after the damage callback. Later
    // frames are fine too, as row 11 shows with 18, but they must ascend.
    callbacks.insert(callbacks.end(), after15.begin(), after15.end());
    return callbacks;
}

// The roll is closed from rollClosed up to the frame before rollOpen: 9 and 17 close frames 9 to
// 16. That span has to contain frame 15, where HeavySwingCallbacks places the hit.
AnimationRow HeavySwingRow(int32_t index, double speed, int32_t rollClosed, int32_t rollOpen,
                           std::vector<RowCallback> callbacks) {
    return {index,
            spr::spr_1149,
            speed,
            {Speed(0, 0.12), Roll(0, 1), Roll(rollClosed, 0), Roll(rollOpen, 1)},
            HeavySwingPoses(),
            std::move(callbacks),
            1,
            0};
}

// Rows 4, 5 and 6 differ only in what is passed here; the sprite, the poses and the two closing
// numbers are common to them.
AnimationRow SpearRow(int32_t index, double speed, std::vector<RowSetting> settings,
                      std::vector<RowCallback> callbacks) {
    return {index, spr::spr_1151, speed, std::move(settings), SpearPoses(), std::move(callbacks), 22, 14};
}

} // namespace

// Returns a new vector of 14 rows on each call. Position and index are not the same thing: row 13
// is pushed between rows 3 and 4, so the fifth element has index 13 and row 4 is the sixth.
std::vector<AnimationRow> PlayerWeaponRows() {
    std::vector<AnimationRow> rows;
    // The parry has no callbacks and never closes the roll. Its block value goes 0, 2, 3, 2, 1 on
    // frames 0, 2, 4, 5 and 6, so it peaks for frame 4 alone.
    rows.push_back(
        {0,
         spr::spr_1137,
         0.25,
         {Speed(4, 0.22), Speed(5, 0.25), Roll(0, 1), Block(0, 0), Block(2, 2), Block(4, 3), Block(5, 2),
          Block(6, 1)},
         {Pose(0, 24, 23, 200), Pose(1, 30, 20, 225), Pose(2, 24, 6, 300), Poses(3, 8, 24, 6, 340)},
         {}});
    // Leap, swing effect and hit share frame 5, in that list order, with the mask already on from
    // frame 4. The roll is closed for frames 5 and 6, the same two frames that hold one pose.
    rows.push_back(
        {1,
         spr::spr_1145,
         0.35,
         {Speed(4, 0.15), Speed(5, 0.2), Speed(6, 0.2), Roll(0, 1), Roll(5, 0), Roll(7, 1)},
         {Pose(0, 36, 41, 0), Pose(1, 37, 40, 10), Pose(2, 45, 34, 90), Pose(3, 46, 23, 140).Behind(),
          Pose(4, 45, 21, 170).Behind(), Poses(5, 6, 33, 46, 190), Pose(7, 32, 44, 220), Pose(8, 30, 42, 240),
          Pose(9, 30, 42, 250), Pose(10, 35, 42, 270), Pose(11, 35, 41, 300)},
         {FullImageMask(4), WeaponLeap(5, 84, 1.2, 120, 6), Swing(5, spr::spr_1141, 0.75, 3, 15, 1, 0.3),
          WeaponHit(5, {54, 120, 6, 1})},
         22,
         13});
    rows.push_back({2,
                    spr::spr_1150,
                    0.33,
                    ChainingLightSettings({Speed(2, 0.25), Speed(3, 0.15)}),
                    {Pose(0, 28, 38, 240), Pose(1, 25, 33, 240), Pose(2, 26, 27, 225), Pose(3, 28, 25, 180),
                     Poses(4, 5, 51, 47, 335), Pose(6, 46, 45, 330), Pose(7, 41, 43, 315),
                     Pose(8, 33, 44, 270), Pose(9, 35, 41, 315), Pose(10, 34, 42, 0)},
                    {FullImageMask(4), WeaponLeap(5, 84, 0.9, 120, 6),
                     Swing(5, spr::spr_1140, 0.75, 3, 20, 1.25, 0.3), WeaponHit(5, {58, 120, 6, 1.5})},
                    22,
                    14});
    // The y scale turns the weapon over during the wind-up: it goes from 0.75 to -0.75 between
    // frames 3 and 4, reaches -1, and returns to 0.6 on frame 9. The negative sign mirrors the
    // image, so the angles of frames 4 to 8 only fit together with it. The roll stays closed from
    // frame 3 to 14, well ahead of the hit on 13.
    rows.push_back({3,
                    spr::spr_1146,
                    0.28,
                    {Speed(0, 0.12), Speed(9, 0.2), Speed(10, 0.17), Speed(11, 0.13), Speed(12, 0.15),
                     Speed(16, 0.15), Speed(17, 0.12), Speed(18, 0.1), Roll(0, 1), Roll(3, 0), Roll(15, 1)},
                    {Pose(0, 40, 44, 45),
                     Pose(1, 41, 45, 25),
                     Pose(2, 42, 50, 340),
                     Pose(3, 38, 51, 305).Scale(1, 0.75),
                     Pose(4, 35, 53, 240).Scale(1, -0.75),
                     Pose(5, 27, 52, 225).Scale(1, -1),
                     Pose(6, 26, 46, 200).Scale(1, -1),
                     Pose(7, 25, 43, 120).Scale(1, -0.8),
                     Pose(8, 25, 40, 90).Scale(1, -0.6),
                     Pose(9, 42, 36, 150).Scale(1, 0.6),
                     Pose(10, 43, 35, 120).Image(0.8),
                     Pose(11, 46, 36, 110),
                     Pose(12, 43, 55, 340),
                     Pose(13, 44, 55, 350),
                     Pose(14, 44, 55, 345),
                     Pose(15, 44, 55, 335),
                     Pose(16, 44, 53, 335),
                     Pose(17, 42, 52, 335),
                     Pose(18, 38, 48, 340),
                     Pose(19, 33, 51, 90)},
                    {WeaponLeap(6, 0, 1, 0, 0), FullImageMask(12), WeaponLeap(12, 65, 1.35, 90, 9),
                     Swing(12, spr::spr_1140, 0.75, 25, 20, 1.4, 0.3), WeaponHit(13, {50, 90, 9, 2.5, 2, 6})},
                    20,
                    22});
    // Four zero-range leaps on consecutive frames, 6 to 9, lead up to the hit on 10. This is the
    // one attack row without a swing effect, and its sound on frame 8 is written out as a bare
    // callback. From frame 10 on, each pose sets its image to 0 explicitly.
    rows.push_back(
        {13,
         spr::spr_1152,
         0.2,
         {Speed(0, 0.1), Speed(8, 0.1), Speed(11, 0.1), Roll(0, 1), Roll(3, 0), Roll(12, 1)},
         {Pose(0, 19, 43, 50), Pose(1, 17, 43, 0), Pose(2, 14, 45, 330), Pose(3, 13, 46, 320),
          Pose(4, 15, 49, 350), Pose(5, 12, 52, 0), Pose(6, 1, 25, 50), Pose(7, 2, 23, 70),
          Pose(8, 3, 20, 70), Pose(9, 6, 15, 20), Poses(10, 16, 29, 40, 290).Image(0),
          Pose(17, 29, 38, 290).Image(0), Pose(18, 24, 37, 290).Image(0), Pose(19, 22, 37, 290).Image(0),
          Pose(20, 19, 36, 290).Image(0).Scale(0.8, 0.9), Pose(21, 10, 35, 290).Image(0).Scale(0.4, 0.6)},
         {WeaponLeap(6, 0, 2, 0, 0),
          WeaponLeap(7, 0, 2, 0, 0),
          WeaponLeap(8, 0, 2, 0, 0),
          {8, script::scr_audio_sfx_play_centered, {snd::snd_430, 1, 0.6}},
          WeaponLeap(9, 0, 2, 0, 0),
          FullImageMask(9),
          WeaponHit(10, {40, 160, 9, 2.5, 2, 6})}});
    rows.push_back(SpearRow(4, 0.34, ChainingLightSettings({Speed(2, 0.25), Speed(3, 0.15)}),
                            {FullImageMask(4), WeaponLeap(5, 84, 1.2, 40, 6),
                             Swing(5, spr::spr_1144, 0.85, 3, 20, 1, 0.8), WeaponHit(5, {67, 40, 6, 1})}));
    // The leap and the hit carry separate angles and ray counts: here the leap uses 30 and 3 while
    // the hit uses 40 and 6. Rows 4 and 6 give both the same pair, so changing one does not change
    // the other.
    rows.push_back(
        SpearRow(5, 0.31, ChainingLightSettings({Speed(2, 0.2), Speed(3, 0.1)}),
                 {FullImageMask(4), WeaponLeap(5, 30, 2.4, 30, 3),
                  Swing(5, spr::spr_1144, 0.85, 15, 20, 1, 0.8), WeaponHit(5, {67, 40, 6, 1.5, 10, 10})}));
    // The empty list leaves only the shared settings, so this row has no speed entry before frame
    // 5.
    rows.push_back(SpearRow(6, 0.39, ChainingLightSettings({}),
                            {FullImageMask(4), WeaponLeap(5, 84, 1.2, 40, 6),
                             Swing(5, spr::spr_1144, 0.85, 3, 20, 1, 0.8), WeaponHit(5, {67, 40, 6, 1})}));
    // The two closing numbers are left out, as in rows 0 and 13, so AnimationRow's own defaults
    // apply.
    rows.push_back(
        {7,
         spr::spr_1147,
         0.35,
         {Speed(0, 0.12), Roll(0, 1), Roll(5, 0), Roll(13, 1)},
         {Pose(0, 15, 30, 180), Pose(1, 14, 29, 190), Pose(2, 12, 27, 195), Pose(3, 9, 23, 200),
          Pose(4, 9, 14, 225), Pose(5, 8, 15, 230), Pose(6, 6, 14, 230), Pose(7, 8, 10, 160),
          Poses(8, 10, 32, 37, 345).Aim(0.4), Pose(11, 32, 37, 345).Aim(0.2), Pose(12, 32, 37, 345).Aim(0.1),
          Pose(13, 32, 36, 345), Pose(14, 27, 33, 345), Pose(15, 23, 32, 345)},
         {WeaponLeap(7, 75, 1.2, 160, 9), FullImageMask(8), Swing(8, spr::spr_1142, 0.75, 20, 20, 1.4, 0.3),
          WeaponHit(9, {40, 100, 9, 1, 2, 6})}});
    // Leap, mask, swing and hit each come one frame earlier than in row 7, and the roll opens on
    // 12 instead of 13. The weapon is behind the body on frames 3 to 6 and comes to the front on
    // frame 7, together with the swing effect.
    rows.push_back(
        {8,
         spr::spr_1148,
         0.35,
         {Speed(0, 0.12), Roll(0, 1), Roll(5, 0), Roll(12, 1)},
         {Pose(0, 17, 27, 190), Pose(1, 13, 27, 210), Pose(2, 26, 20, 30), Pose(3, 26, 8, 120).Behind(),
          Pose(4, 23, 12, 135).Behind(), Pose(5, 23, 11, 135).Behind(), Pose(6, 27, 13, 12).Behind(),
          Pose(7, 11, 33, 210), Pose(8, 10, 34, 195), Pose(9, 10, 35, 195), Poses(10, 11, 12, 34, 190),
          Pose(12, 12, 33, 190), Pose(13, 12, 31, 190), Pose(14, 11, 32, 210), Pose(15, 10, 30, 210),
          Pose(16, 18, 29, 220)},
         {WeaponLeap(6, 75, 1.2, 160, 9), FullImageMask(7), Swing(7, spr::spr_1143, 0.75, 20, 20, 1.4, 0.3),
          WeaponHit(8, {40, 100, 9, 1, 2, 6})},
         1,
         0});
    // Row 9 has twice the multiplier of rows 10 to 12, the lowest base speed of the four, and a
    // roll that closes later, on 11, and reopens on 18.
    rows.push_back(HeavySwingRow(9, 0.3, 11, 18, HeavySwingCallbacks(30, 2, {}, {})));
    rows.push_back(HeavySwingRow(10, 0.35, 9, 17, HeavySwingCallbacks(30, 1, {}, {})));
    rows.push_back(HeavySwingRow(
        11, 0.36, 9, 17,
        HeavySwingCallbacks(30, 1, {{14, script::scr_audio_sfx_play_centered, {snd::snd_43, 1, 0.4}}},
                            {{15, script::scr_player_spawn_tristana_spikes, {}},
                             {18, script::scr_player_organ_take_damage, {}}})));
    // The wider spread of 45 affects only the swing effect; the hit numbers match those of rows 10
    // and 11. The lightning shares frame 15 with the hit and is listed after it.
    rows.push_back(HeavySwingRow(
        12, 0.37, 9, 17, HeavySwingCallbacks(45, 1, {}, {{15, script::scr_player_spawn_lightning, {}}})));
    return rows;
}

} // namespace vornak::game
