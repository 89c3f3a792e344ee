/*
 * Builds the rows of the remaining four bosses and joins them with the first three into the table
 * that EnemyAnimationRows hands out. Each boss has one function that returns its rows, with local
 * lambdas for scripts and row shapes that repeat. Loops decide much of the behaviour: callbacks
 * between the return frame and the loop's own frame run again in each pass, while those before it
 * or after it do not. Moving a callback across either edge changes how often it happens.
 */
#include "game/animation/boss_rows.h"

// Putrus (rows 35 to 46), Vulgus Calia (47 to 52), Bibe (53 to 56) and Odius (57 to 75; row 72 is
// never built).
namespace vornak::game {
namespace {

// The offset is relative and the object comes last, after a fixed text argument. In GameMaker y
// grows downward, so a dy of -72 lies above and 40 below.
RowCallback Spawn(int32_t frame, double dx, double dy, int32_t object) {
    return At(frame, script::scr_instance_create_relative, {dx, dy, "Instances", object});
}
// The argument list is left open because the rows pass either two or three values.
RowCallback Dialogue(int32_t frame, std::vector<RowArgument> arguments) {
    return At(frame, script::scr_dialog_active_initiate_temporal, std::move(arguments));
}
RowArgument PutrusHops() {
    return RowArgument::Sounds({snd::snd_62, snd::snd_63, snd::snd_64});
}
RowArgument OdiusSteps() {
    return RowArgument::Sounds({snd::snd_136, snd::snd_137, snd::snd_138});
}

std::vector<AnimationRow> PutrusRows() {
    const auto walk = [](int32_t frame, std::vector<RowArgument> hop) {
        return At(frame, script::scr_boss_putrus_walk, std::move(hop));
    };
    const auto splash = [](int32_t frame) { return At(frame, script::scr_boss_putrus_splash); };
    const auto cicada = [](int32_t frame) { return At(frame, script::scr_boss_putrus_spawn_cicada); };
    const auto mortar = [](int32_t frame) { return At(frame, script::scr_boss_putrus_fire_mortar); };
    // Builds the callbacks that rows 40 and 41 share, from the sounds to the tongue itself, and
    // appends what only one of them needs. Only the gain of the first sound and the extra
    // callbacks differ.
    const auto tongue = [](double gain, std::vector<RowCallback> after) {
        std::vector<RowCallback> callbacks{Sound(9, {snd::snd_49, 1, gain}), Sound(11, {snd::snd_47, 0.8, 1}),
                                           At(14, script::scr_boss_putrus_tongue),
                                           Sound(15, {snd::snd_48, 0.8, 1})};
        callbacks.insert(callbacks.end(), after.begin(), after.end());
        return callbacks;
    };
    // Rows 40 and 41 each take a copy of these two lists, so a change here alters both attacks
    // alike.
    const std::vector<RowSetting> tongueHold{Speed(15, 0.01)};
    const std::vector<RowPose> tonguePoints{Point(14, 90, 113), Point(15, 90, 115)};
    // Row 41 loops from 17 back to 8, ahead of the sounds on 9 and 11 and the tongue on 14, so
    // each pass is a full new attack. Row 46 returns to 0 and calls the cicada script of frame 1
    // again in each pass. Rows 43 and 44 return only to 12, so their cicada call on frame 1 is not
    // repeated, but the cannon on 15 and the mortars on 15 and 22 are.
    return {
        {35, spr::spr_1564, 0.1, {}, {}, {}},
        {46, spr::spr_1564, 0.08, {}, {}, {cicada(1), Loop(9, 0, 3)}},
        {45,
         spr::spr_1565,
         0.09,
         {Speed(4, 0.07), Speed(5, 0.07)},
         {},
         {Sound(0, {snd::snd_49, 1, 0.8}), Loop(6, 4, 7)}},
        {36, spr::spr_1567, 0.16, {}, {}, {walk(1, {180, 9}), Sound(9, {PutrusHops()})}},
        {37, spr::spr_1563, 0.16, {}, {}, {walk(8, {0, 9}), Sound(9, {PutrusHops()})}},
        {38, spr::spr_1570, 0.13, {}, {}, {walk(5, {0, 0, 1}), splash(8)}},
        {39, spr::spr_1571, 0.12, {}, {}, {splash(5), splash(12)}},
        {40, spr::spr_1572, 0.15, tongueHold, tonguePoints, tongue(0.6, {})},
        {41, spr::spr_1572, 0.15, tongueHold, tonguePoints, tongue(0.5, {Loop(17, 8, 2)})},
        {43,
         spr::spr_1568,
         0.15,
         {},
         {Point(15, 92, 110)},
         {cicada(1), Sound(6, {snd::snd_54, 1, 1}), At(15, script::scr_boss_putrus_fire_cannon),
          Loop(22, 12, 3)}},
        {44,
         spr::spr_1569,
         0.15,
         {},
         {Point(15, 53, 86), Point(22, 128, 86)},
         {cicada(1), Sound(6, {snd::snd_54, 1, 1}), mortar(15), mortar(22), Loop(27, 12, 4)}},
        {42, spr::spr_1566, 0.11, {}, {}, {Spawn(3, 0, 40, obj::obj_boss_putrus_rezideze)}},
    };
}

std::vector<AnimationRow> VulgusCaliaRows() {
    // Rows 49 and 51 set no resistance and keep what the row before them left. Row 48 raises it to
    // 1 on frame 4, and it stays there until something lowers it, such as frame 0 of row 47 or
    // frame 1 of row 50.
    return {
        {47, spr::spr_1588, 0.1, {Resist(0, 0)}, {}, {}},
        {48,
         spr::spr_1586,
         0.1,
         {Resist(4, 1)},
         {},
         {At(0, script::scr_boss_vulgus_calia_sanity_attack), Sound(0, {snd::snd_71, 1, 1}),
          Sound(0, {snd::snd_70, 1, 1})}},
        {51, spr::spr_1587, 0.15, {}, {}, {}},
        {49, spr::spr_1585, 0.1, {}, {}, {}},
        {50,
         spr::spr_1589,
         0.1,
         {Resist(1, 0)},
         {},
         {Sound(0, {snd::snd_69, 1, 1}), At(3, script::scr_boss_vulgus_calia_spawn_minions)}},
        {52,
         spr::spr_1590,
         0.15,
         {Resist(0, 1)},
         {},
         {Sound(0, {snd::snd_72, 1, 1}), Sound(7, {snd::snd_52, 1, 1})}},
    };
}

std::vector<AnimationRow> BibeRows() {
    // Row 53 has two loops, 4 back to 0 and 27 back to 23. The loop reset on 22 sits between them,
    // and because the second returns to 23, neither the reset nor the dialogue on 22 is repeated
    // by it.
    return {
        {53,
         spr::spr_1598,
         0.112,
         {Resist(0, 1)},
         {},
         {Loop(4, 0, 8), Spawn(19, 46, -72, obj::obj_boss_bibe_wig), Dialogue(22, {9, 80, 5}), LoopReset(22),
          Loop(27, 23, 5)}},
        {54, spr::spr_1601, 0.12, {}, {}, {Loop(4, 0, 8)}},
        {55, spr::spr_1600, 0.12, {}, {}, {Loop(4, 0, 8)}},
        {56,
         spr::spr_1599,
         0.12,
         {Speed(0, 0.03)},
         {},
         {Sound(5, {snd::snd_121, 1, 1}), Dialogue(6, {10, 80})}},
    };
}

std::vector<AnimationRow> OdiusRows() {
    // Takes no frame, since the rows that aim do so on frame 0, ahead of their leaps and blows.
    const auto aim = [] { return At(0, script::scr_enemy_aim, {obj::obj_player}); };
    const auto melee = [](int32_t frame, std::vector<RowArgument> blow) {
        return At(frame, script::scr_boss_odius_attack_melee, std::move(blow));
    };
    // The share is given per call, so a heal inside a loop adds up over the passes.
    const auto heal = [](int32_t frame, double share) {
        return At(frame, script::scr_boss_odius_heal, {share});
    };
    const auto rocks = [](int32_t frame, double mode) {
        return At(frame, script::scr_boss_odius_spawn_rocks, {mode});
    };
    const auto summon = [](int32_t frame, std::vector<RowArgument> what) {
        return At(frame, script::scr_boss_odius_summon, std::move(what));
    };
    // Row 66 repeats this same blow on frames 7 to 10, which keeps it active over four frames in a
    // row; each call gets its own copy of the list.
    const std::vector<RowArgument> lunge{30, 40, -10, 80, 80, 0, 1};
    // Rows 73 to 75 share one sprite and have no points; only speed, settings and callbacks vary.
    const auto healing = [&](int32_t index, double speed, std::vector<RowSetting> settings,
                             std::vector<RowCallback> callbacks) {
        return AnimationRow{index, spr::spr_1617, speed, std::move(settings), {}, std::move(callbacks)};
    };
    // A callback may have at most ten arguments; the longest blow here, on frame 17 of row 68, has
    // eight. Row 73 lowers the resistance on 11 and loops from 12 back to 7, so frame 0 never
    // raises it again and the boss stays open to damage for the remaining passes. Its heal of 0.1
    // on 12 runs in each pass, as a loop callback does not cut the frame's list short. Row 70
    // summons on 14, inside its loop, once per pass; row 71 summons its three demons on 16, after
    // its loop from 15.
    return {
        {60, spr::spr_1608, 0.12, {Resist(0, 1)}, {}, {}},
        {61, spr::spr_1609, 0.12, {}, {}, {Sound(0, {snd::snd_134}), Loop(13, 9, 3)}},
        {57, spr::spr_1608, 0.12, {}, {}, {}},
        {58, spr::spr_1607, 0.12, {}, {}, {Sound(5, {OdiusSteps(), 1, 0.75})}},
        {59,
         spr::spr_1613,
         0.23,
         {},
         {},
         {aim(), At(5, script::scr_boss_odius_leap, {11}), Sound(7, {OdiusSteps(), 1, 0.9})}},
        {64, spr::spr_1609, 0.08, {Resist(0, 1), Resist(13, 0)}, {}, {Loop(13, 9, 500)}},
        {63, spr::spr_1612, 0.14, {Resist(0, 1)}, {}, {Loop(11, 8, 6)}},
        {62,
         spr::spr_1610,
         0.12,
         {Resist(0, 1)},
         {},
         {Sound(11, {snd::snd_135}), Loop(31, 27, kUntilStopped)}},
        {65,
         spr::spr_1614,
         0.19,
         {},
         {},
         {aim(), Sound(3, {snd::snd_143, 1, 0.75}), melee(11, {40, 60, -20, 120, 100, 1}),
          melee(21, {40, 60, -20, 120, 100, 1})}},
        {67,
         spr::spr_1615,
         0.19,
         {},
         {},
         {aim(), Sound(3, {snd::snd_142, 1, 0.75}), melee(16, {80, 50, -20, 120, 100, 0})}},
        {66,
         spr::spr_1616,
         0.21,
         {},
         {},
         {aim(), Sound(4, {snd::snd_141}), At(7, script::scr_boss_odius_leap, {14}), melee(7, lunge),
          melee(8, lunge), melee(9, lunge), melee(10, lunge)}},
        {68,
         spr::spr_1623,
         0.21,
         {},
         {},
         {aim(), Sound(3, {snd::snd_139}), At(6, script::scr_boss_odius_leap, {-1, 0.99}),
          melee(17, {60, 60, -20, 120, 110, 0, 0, 1}),
          At(17, script::scr_skull_hives_spawn, {3, 5, 7, obj::obj_enemy_skullhive_melee}),
          Sound(17, {snd::snd_140}), melee(28, {40, 60, -20, 120, 110, 1})}},
        {69,
         spr::spr_1619,
         0.14,
         {Resist(0, 0)},
         {},
         {rocks(0, 0), Sound(19, {snd::snd_146}), rocks(25, 1), rocks(36, 1)}},
        healing(73, 0.13, {Resist(0, 1), Resist(11, 0)},
                {Sound(7, {snd::snd_144}), Loop(12, 7, 5), heal(12, 0.1), Sound(19, {snd::snd_145}),
                 heal(21, 0.35)}),
        healing(74, 0.12, {Resist(0, 1), Resist(21, 0)},
                {Sound(7, {snd::snd_144}), Sound(19, {snd::snd_145}), heal(21, 1)}),
        healing(75, 0.13, {Resist(0, 1), Resist(11, 0)},
                {Sound(7, {snd::snd_144}), Loop(12, 7, 4), heal(12, 0.025), Sound(19, {snd::snd_145}),
                 heal(21, 0.05)}),
        {70,
         spr::spr_1624,
         0.13,
         {},
         {},
         {Sound(7, {snd::snd_133}), summon(14, {obj::obj_enemy_miasma, 0, -70}), Loop(15, 7, 7)}},
        {71,
         spr::spr_1624,
         0.13,
         {},
         {},
         {Loop(15, 1, 4), Sound(16, {snd::snd_133}), summon(16, {obj::obj_enemy_demon, -80, 0, 3, 0}),
          summon(16, {obj::obj_enemy_demon, 0, -80, 3, 0}), summon(16, {obj::obj_enemy_demon, 80, 0, 3, 0})}},
    };
}

} // namespace

std::vector<AnimationRow> LaterBossRows() {
    std::vector<AnimationRow> rows = PutrusRows();
    for (auto* part : {&VulgusCaliaRows, &BibeRows, &OdiusRows}) {
        std::vector<AnimationRow> more = (*part)();
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

// Since row 72 is missing, the 75 rows carry numbers from 0 to 75: look a row up by its own
// number, not by its position.
const std::vector<AnimationRow>& EnemyAnimationRows() {
    // A local static is built once, on the first call, even when several threads arrive together,
    // and the returned reference stays valid until the program ends.
    static const std::vector<AnimationRow> rows = [] {
        std::vector<AnimationRow> all = FirstBossRows();
        std::vector<AnimationRow> later = LaterBossRows();
        all.insert(all.end(), later.begin(), later.end());
        return all;
    }();
    return rows;
}

} // namespace vornak::game
