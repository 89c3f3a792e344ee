/*
 * Builds the animation tables of three bosses as plain data: each row gives its number, sprite,
 * speed, frame settings, sprite points and frame callbacks, in that order. Small helpers tie a
 * script and its arguments to a frame, and no script runs here. When a frame is performed, its
 * settings and point are applied first and its callbacks run afterwards in list order, so entries
 * that share a frame must stay in the order written. FirstBossRows joins the three tables; a row's
 * place in the result is not its number.
 */
#include "game/animation/boss_rows.h"

// Lorn (rows 0 to 10), Tristana (11 to 22) and Cornelius (23 to 34).
namespace vornak::game {
namespace {

// Each series of leaps in the rows closes with a speed of 0, as with 3 on frame 8 and 0 on frame
// 10 in row 7, or -10, -5 and 0 in row 4.
RowCallback LornLeap(int32_t frame, double speed) {
    return At(frame, script::scr_boss_lorn_leap, {speed});
}
RowCallback LornMelee(int32_t frame, std::vector<RowArgument> box) {
    return At(frame, script::scr_boss_lorn_melee, std::move(box));
}
// The rows use 1 and 0 as a switch: a row that sets 1 also sets 0 on a later frame, and a new row
// that starts a hold needs the same pair.
RowCallback Hold(int32_t frame, double breath) {
    return At(frame, script::scr_boss_cornelius_hold_breath, {breath});
}
// The whole list travels as one argument, so a pitch and a gain can still follow it in Sound.
RowArgument LornSteps() {
    return RowArgument::Sounds({snd::snd_107, snd::snd_105, snd::snd_106});
}
RowArgument CorneliusSteps() {
    return RowArgument::Sounds({snd::snd_77, snd::snd_78, snd::snd_79, snd::snd_80});
}

std::vector<AnimationRow> LornRows() {
    // Damage resistance keeps its last value on frames that set none, and an enemy can be damaged
    // only while it is below 1. Row 5 sets 1 on frame 0 and nothing lower, so the value also
    // outlasts the row. On frames 10 and 19 of row 7 the leap of 0 is listed ahead of the melee
    // and runs first.
    return {
        {0, spr::spr_1535, 0.1, {}, {}, {}},
        {1, spr::spr_1538, 0.23, {}, {}, {Sound(2, {LornSteps()}), Sound(6, {LornSteps()})}},
        {2,
         spr::spr_1536,
         0.16,
         {},
         {},
         {Sound(4, {snd::snd_109}), At(26, script::scr_boss_lorn_smell_player),
          At(31, script::scr_boss_lorn_smell_player)}},
        {6, spr::spr_1543, 0.21, {}, {}, {Sound(2, {snd::snd_108})}},
        {3, spr::spr_1537, 0.1, {}, {}, {Sound(0, {snd::snd_113})}},
        {5, spr::spr_1533, 0.1, {Resist(0, 1)}, {}, {Loop(9, 6, kUntilStopped)}},
        {7,
         spr::spr_1542,
         0.25,
         {},
         {},
         {Sound(0, {snd::snd_110}), LornLeap(8, 3), LornLeap(10, 0),
          LornMelee(10, {25, 20, -40, 100, 80, 1, 0}), LornLeap(17, 2), LornLeap(19, 0),
          LornMelee(19, {25, 10, 0, 100, 80, 1, 0})}},
        {8,
         spr::spr_1540,
         0.26,
         {},
         {},
         {Sound(7, {snd::snd_111}), LornMelee(12, {35, -50, -20, 80, 110, 1, 0})}},
        {9,
         spr::spr_1539,
         0.21,
         {},
         {},
         {Sound(8, {snd::snd_115}), LornMelee(18, {95, 60, -10, 70, 70, 0, 1})}},
        {10,
         spr::spr_1541,
         0.22,
         {},
         {},
         {Sound(0, {snd::snd_114}), LornLeap(6, 20), LornLeap(8, 0),
          LornMelee(8, {35, 40, 0, 80, 80, 1, 1})}},
        {4, spr::spr_1534, 0.24, {}, {}, {LornLeap(5, -10), LornLeap(6, -5), LornLeap(8, 0)}},
    };
}

std::vector<AnimationRow> TristanaRows() {
    // In row 14 the weapon image is the frame minus 8: frame 8 has image 0 and frame 14 has image
    // 6. A frame without a point switches the weapon pose off, so each frame of that run carries
    // its own. Row 18 loops from 25 back to 20, which leaves the spikes on 11 and the sound on 19
    // outside the repeated part.
    return {
        {11,
         spr::spr_1511,
         0.1,
         {Resist(0, 1), Speed(2, 0.085), Speed(3, 0.07), Speed(4, 0.085), Speed(8, 0.085), Speed(9, 0.07),
          Speed(10, 0.085)},
         {},
         {}},
        {12, spr::spr_1512, 0.15, {Resist(0, 1), Resist(-1, 0)}, {}, {}},
        {17, spr::spr_1528, 0.09, {}, {}, {}},
        {19, spr::spr_1513, 0.12, {Speed(2, 0.006)}, {}, {}},
        {13, spr::spr_1514, 0.15, {}, {}, {}},
        {20, spr::spr_1529, 0.125, {}, {}, {}},
        {21, spr::spr_1530, 0.125, {}, {}, {}},
        {22, spr::spr_1531, 0.125, {Resist(0, 1)}, {}, {}},
        {14,
         spr::spr_1515,
         0.175,
         {},
         {Point(8, 46, 86, 0), Point(9, 46, 91, 1), Point(10, 47, 88, 2), Point(11, 46, 88, 3),
          Point(12, 48, 91, 4), Point(13, 62, 93, 5), Point(14, 62, 93, 6)},
         {At(3, script::scr_boss_tristana_aim), Sound(5, {snd::snd_45}),
          At(9, script::scr_boss_tristana_attack_placenta)}},
        {15,
         spr::spr_1526,
         0.175,
         {},
         {},
         {Sound(7, {snd::snd_45, 1.4}), At(10, script::scr_boss_tristana_attack_quick)}},
        {16,
         spr::spr_1520,
         0.175,
         {Speed(11, 0.1)},
         {},
         {At(5, script::scr_boss_tristana_leap), At(11, script::scr_boss_tristana_attack_spikes)}},
        {18,
         spr::spr_1516,
         0.15,
         {Speed(11, 0.2)},
         {},
         {At(11, script::scr_boss_tristana_attack_scream_spikes), Sound(19, {snd::snd_43, 1, 1}),
          Loop(25, 20, 2)}},
    };
}

std::vector<AnimationRow> CorneliusRows() {
    const auto aim = [](int32_t frame) { return At(frame, script::scr_boss_cornelius_aim); };
    // Hits 0, 1 and 2 of row 29 fall on frames 10, 25 and 42, the same frames that hold its
    // points; move a hit and its point together, since the point is applied just before the
    // callbacks of its own frame.
    const auto melee = [](int32_t frame, int32_t hit) {
        return At(frame, script::scr_boss_cornelius_attack_melee, {hit});
    };
    const auto leap = [](int32_t frame, int32_t jump) {
        return At(frame, script::scr_boss_cornelius_leap, {jump});
    };
    const auto hook = [](int32_t frame) { return At(frame, script::scr_boss_cornelius_throw_hook); };
    const auto vomit = [](int32_t frame) { return At(frame, script::scr_boss_cornelius_vomit); };
    // On frame 30 of row 24 the vomit runs before the breath is released. Row 31 loops from 16
    // back to 2, so the vomit on 9 comes again in each pass while the hold set on frame 0 does
    // not.
    return {
        {23, spr::spr_1551, 0.06, {Resist(0, 1)}, {}, {}},
        {24,
         spr::spr_1552,
         0.15,
         {Resist(0, 1), Resist(-1, 0)},
         {},
         {Hold(3, 1), Sound(7, {snd::snd_82}), At(27, script::scr_boss_cornelius_break_free), vomit(30),
          Hold(30, 0)}},
        {25, spr::spr_1544, 0.14, {}, {}, {Sound(1, {CorneliusSteps()}), Sound(5, {CorneliusSteps()})}},
        {26, spr::spr_1546, 0.14, {}, {}, {}},
        {28, spr::spr_1549, 0.14, {Resist(0, 1)}, {}, {}},
        {27, spr::spr_1548, 0.08, {Resist(0, 1)}, {}, {Loop(13, 9, kUntilStopped)}},
        {29,
         spr::spr_1559,
         0.14,
         {},
         {Point(10, 25, 154), Point(25, 58, 162), Point(42, 32, 154)},
         {Hold(0, 1), aim(3), Sound(4, {snd::snd_88}), melee(10, 0), leap(13, 0), aim(16),
          Sound(18, {snd::snd_89}), melee(25, 1), leap(26, 1), aim(32), Sound(35, {snd::snd_90}), leap(41, 2),
          Hold(41, 0), melee(42, 2)}},
        {32,
         spr::spr_1554,
         0.14,
         {},
         {Point(5, 25, 81), Point(15, 45, 95)},
         {Hold(0, 1), aim(1), Sound(5, {snd::snd_94}), hook(5), Sound(15, {snd::snd_94}), hook(15),
          Hold(15, 0)}},
        {33, spr::spr_1560, 0.08, {}, {}, {}},
        {34, spr::spr_1555, 0.14, {Speed(3, 0.001)}, {Point(3, 40, 66), Point(8, 60, 93)}, {Loop(13, 8, 15)}},
        {30,
         spr::spr_1557,
         0.14,
         {},
         {Point(11, 39, 65)},
         {Hold(0, 1), aim(3), Sound(5, {snd::snd_91}), At(11, script::scr_boss_cornelius_throw_blood),
          Hold(11, 0)}},
        {31,
         spr::spr_1558,
         0.13,
         {Speed(9, 0.11), Speed(10, 0.11), Speed(11, 0.11), Speed(12, 0.11), Speed(13, 0.11), Speed(14, 0.11),
          Speed(15, 0.11)},
         {Point(9, 20, 180)},
         {Hold(0, 1), Sound(2, {snd::snd_98}), vomit(9), Loop(16, 2, 12), Hold(16, 0)}},
    };
}

} // namespace

std::vector<AnimationRow> FirstBossRows() {
    std::vector<AnimationRow> rows = LornRows();
    for (auto* part : {&TristanaRows, &CorneliusRows}) {
        // The named vector matters: begin and end must come from one result, and calling the
        // function once for each would mix two separate vectors.
        std::vector<AnimationRow> more = (*part)();
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

} // namespace vornak::game
