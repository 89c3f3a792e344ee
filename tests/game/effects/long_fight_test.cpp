/*
 * Plays two long fights in the Shore level and checks that effects neither pile up nor stay
 * behind. Each test wakes the graveslave, deals hits or bursts at fixed step numbers, and after
 * every step notes the highest counts and whether certain effects were seen. Those sightings
 * matter as much as the caps, because a fight that spawned nothing would also end with zero left.
 * Steps without new blows follow, and then the counts must be back at zero.
 */
#include <algorithm>
#include <initializer_list>

#include "game/input/input_codes.h"
#include "tests/game/effects/effects_test.h"
#include "tests/game/level/loader_test.h"

namespace vornak::game::testing {
namespace {

// Effects that live as instances. Those that are rows of the pool are counted by PoolRows instead.
constexpr std::initializer_list<int32_t> kEffectObjects{obj::obj_blood_particle, obj::obj_blood_drop_particle,
                                                        obj::obj_debris_particle, obj::obj_blood_puddle,
                                                        obj::obj_floating_text};
/// What bursts, bleeding and running leave: the puddles and their bubbles, the blood particles,
/// the drops and the dust.
constexpr std::initializer_list<int32_t> kBurstObjects{
    obj::obj_acid_blood_puddle,   obj::obj_poison_puddle, obj::obj_blood_particle,
    obj::obj_blood_drop_particle, obj::obj_running_poof,  obj::obj_fx_acid_blood_bubble};

/// Shore as the game loads it, fought in for a minute: hits of the player on the graveslave,
/// hits of the graveslave on the player and both breakable props broken.
class EffectsLongFightTest : public LoaderRunTest {
  protected:
    static int32_t LiveEffects(std::initializer_list<int32_t> objects = kEffectObjects) {
        int32_t live = 0;
        for (const int32_t object : objects)
            live += InstanceCount(object);
        return live;
    }
    static double PoolRows() { return GetVariable(obj::obj_hud_effect_handler, var::current_effects).real(); }
    // Only the first of six slots carries an amount: Damage(15) is {15, 0, 0, 0, 0, 0}.
    static Value Damage(double amount) {
        Value vector = CallBuiltin("array_create", 6, 0);
        vector.set(0, Value(amount));
        return vector;
    }
    static Value ListOf(std::initializer_list<int32_t> ids) {
        const Value list = CallBuiltin("ds_list_create");
        for (const int32_t id : ids)
            CallBuiltin("ds_list_add", list, id);
        return list;
    }
};

TEST_F(EffectsLongFightTest, AMinuteOfFightingLeavesNoEffectBehind) {
    LoadLevel("Shore", true);
    CInstance* player = FirstOf(obj::obj_player);
    // Far from the player the graveslave and the props wait deactivated; they are woken.
    CallBuiltin("instance_activate_object", obj::obj_enemy_graveslave);
    CallBuiltin("instance_activate_object", obj::obj_breakable_asset);
    Step();
    CInstance* guard = FirstOf(obj::obj_enemy_graveslave);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(guard, nullptr);
    // Two props are needed, since the loop deals one blow at step 300 and one at step 900 and
    // expects none to be left.
    ASSERT_EQ(InstanceCount(obj::obj_breakable_asset), 2);
    SetVariable(player, var::show_damage_values, 1);
    // The id can still be asked about once the instance is gone, so the loop checks
    // instance_exists by id before it uses the pointer.
    const int32_t guardId = guard->id;
    int32_t mostInstances = 0;
    double mostRows = 0;
    bool textSeen = false, stainSeen = false;
    for (int step = 0; step < 3600; ++step) {
        if (step % 60 == 0 && CallBuiltin(builtin::instance_exists, guardId).real() != 0) {
            // Health goes back to 1000 before each blow of 15, so the sixty blows (3600 / 60)
            // can't add up and wear the graveslave down.
            SetVariable(guardId, var::hp, 1000);
            RunAs(player, scr_player_damage_enemy, Damage(15), 1, ListOf({guardId}), 30, 0);
        }
        if (step % 120 == 0) {
            SetVariable(player, var::player_hp, GetVariable(player, var::player_hp_max));
            if (CallBuiltin(builtin::instance_exists, guardId).real() != 0) RunAs(guard, scr_player_hurt, 5);
            // Its stain is painted away in the frame's draw.
            stainSeen = stainSeen || InstanceCount(obj::obj_blood_puddle) > 0;
        }
        if (step == 300 || step == 900) {
            // A prop may have been deactivated again since the last wake, and FirstOf is meant to
            // find it. The blow goes to whichever prop comes first, so the second blow meets the
            // one that is left.
            CallBuiltin("instance_activate_object", obj::obj_breakable_asset);
            const CInstance* prop = FirstOf(obj::obj_breakable_asset);
            if (prop != nullptr)
                RunAs(player, scr_player_damage_enemy, Damage(500), 1, ListOf({prop->id}), 30, 0);
        }
        Step();
        mostInstances = std::max(mostInstances, LiveEffects());
        mostRows = std::max(mostRows, PoolRows());
        textSeen = textSeen || InstanceCount(obj::obj_floating_text) > 0;
    }
    EXPECT_TRUE(textSeen) << "the hits showed their damage";
    EXPECT_TRUE(stainSeen) << "the player bled";
    EXPECT_GT(mostRows, 0) << "effects played in the pool";
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset), 0) << "both props broke";
    EXPECT_LE(mostInstances, 200);
    EXPECT_LE(mostRows, 100);
    // 600 steps without a new blow let the last effects run out; only after that does a count
    // above zero mean something was left behind.
    Step(600);
    EXPECT_EQ(LiveEffects(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset_piece), 0)
        << "every piece painted into the asset surface";
    EXPECT_EQ(PoolRows(), 0);
}

TEST_F(EffectsLongFightTest, BurstsAroundARunningPlayerLeaveNothingOnceTheyStop) {
    LoadLevel("Shore", true);
    CInstance* player = FirstOf(obj::obj_player);
    CallBuiltin("instance_activate_object", obj::obj_enemy_graveslave);
    Step();
    CInstance* guard = FirstOf(obj::obj_enemy_graveslave);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(guard, nullptr);
    const int32_t guardId = guard->id;
    KeyDown(input::kKeyShift);
    int32_t most = 0;
    bool acidSeen = false, poisonSeen = false, bloodSeen = false;
    for (int step = 0; step < 6000; ++step) {
        // Runs right and left in turns and rolls now and then.
        if (step % 400 == 0) {
            // The key held so far is released before the other goes down. Step 0 presses right,
            // step 400 left and step 800 right again, so the player turns every 400 steps.
            KeyUp(step % 800 == 0 ? input::kKeyLeft : input::kKeyRight);
            KeyDown(step % 800 == 0 ? input::kKeyRight : input::kKeyLeft);
        }
        if (step % 90 == 45) TapKey(input::kKeySpace);
        // Healed in every step, since the bursts below land at the player's own position and the
        // run goes through their puddles.
        SetVariable(player, var::player_hp, GetVariable(player, var::player_hp_max));
        if (step % 60 == 0) {
            // The position is read anew for each pair of bursts, so over 6000 / 60 = 100 rounds
            // the puddles follow the run.
            const Value x = GetVariable(player, var::x), y = GetVariable(player, var::y);
            Script(scr_acid_blood_burst_create, x, y, 7, 1, 3);
            Script(scr_poison_burst_create, x, y, 7, 1, 3);
            if (CallBuiltin(builtin::instance_exists, guardId).real() != 0) {
                SetVariable(guardId, var::hp, 1000);
                RunAs(player, scr_player_damage_enemy, Damage(15), 1, ListOf({guardId}), 30, 0);
            }
        }
        Step();
        most = std::max(most, LiveEffects(kBurstObjects));
        acidSeen = acidSeen || InstanceCount(obj::obj_acid_blood_puddle) > 0;
        poisonSeen = poisonSeen || InstanceCount(obj::obj_poison_puddle) > 0;
        bloodSeen = bloodSeen || InstanceCount(obj::obj_blood_particle) > 0;
    }
    KeyUp(input::kKeyShift);
    EXPECT_TRUE(acidSeen && poisonSeen) << "the drops landed as puddles";
    EXPECT_TRUE(bloodSeen) << "the hits bled";
    EXPECT_LE(most, 400);
    Step(1200);
    EXPECT_EQ(LiveEffects(kBurstObjects), 0);
}

} // namespace
} // namespace vornak::game::testing
