/*
 * Checks that a defeated boss is remembered and comes back as a corpse. One script stores position
 * and facing in the saved data, a second loads them into a new enemy of the same type, and a third
 * turns a loaded enemy into its body. Loading has to come first, because the check only acts on an
 * enemy whose load_state was set.
 */
#include <string>

#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

class EnemyPersistenceTest : public EnemyTest {
  protected:
    // The key is the object's name followed directly by the suffix, for example
    // obj_enemy_fixturex. It names the type and not an instance.
    static void Store(const char* suffix, const Value& value) {
        Script(scr_data_write, "enemy", std::string("obj_enemy_fixture") + suffix, value, 2);
    }
    static CInstance* Loaded(double x, double y) {
        CInstance* boss = EnemyAt(x, y);
        // Facing starts at 1, so a restored -1 is visible and a remaining 1 means that nothing was
        // loaded.
        SetVariable(IdOf(boss), var::image_xscale, 1);
        SetVariable(IdOf(boss), var::current_xscale, 1);
        RunAs(boss, scr_enemy_load_state);
        return boss;
    }
};

TEST_F(EnemyPersistenceTest, ADefeatedBossComesBackAsItsMirroredCorpseWhereItFell) {
    CInstance* beaten = EnemyAt(300, 400);
    SetVariable(IdOf(beaten), var::image_xscale, -1);
    RunAs(beaten, scr_enemy_save_state);
    EXPECT_DOUBLE_EQ(Script(scr_data_read, "enemy", "obj_enemy_fixturex", -1, 2).real(), 300);
    CInstance* boss = Loaded(10, 20);
    // The record belongs to the type and is not used up by loading, so a second enemy gets the
    // same state.
    CInstance* twin = Loaded(50, 60);
    for (CInstance* restored : {boss, twin}) {
        EXPECT_DOUBLE_EQ(GetVariable(restored, var::load_state).real(), 1);
        EXPECT_DOUBLE_EQ(GetVariable(restored, var::x).real(), 300);
        EXPECT_DOUBLE_EQ(GetVariable(restored, var::y).real(), 400);
        EXPECT_DOUBLE_EQ(GetVariable(restored, var::image_xscale).real(), -1);
        EXPECT_DOUBLE_EQ(GetVariable(restored, var::current_xscale).real(), -1);
    }
    // The id is taken now because the check destroys the boss, after which its pointer must not be
    // used.
    const int32_t bossId = IdOf(boss);
    EXPECT_EQ(RunAs(boss, scr_enemy_check_state, 1533).real(), 1);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    const int32_t corpse = IdOf(FirstOf(obj::obj_enemy_body));
    EXPECT_DOUBLE_EQ(GetVariable(corpse, var::sprite_index).real(), spr::spr_1533);
    // Frames count from 0, so the last of 10 is 9: the corpse lies at the end of its animation.
    EXPECT_DOUBLE_EQ(GetVariable(corpse, var::image_index).real(), 9) << "the last of 10 frames";
    EXPECT_DOUBLE_EQ(GetVariable(corpse, var::image_xscale).real(), -1);
    EXPECT_DOUBLE_EQ(GetVariable(corpse, var::y).real(), 400);
    EXPECT_FALSE(CallBuiltin("instance_exists", bossId).real() > 0.5);
}

// The stored x decides whether there is a record. If it is missing, -1 or not a number, y and
// xscale are ignored even when they are good. With a usable x the others are taken one by one, so
// a text y leaves y at 20 while xscale still becomes -1.
TEST_F(EnemyPersistenceTest, PartialOrCorruptRecordsRestoreOnlyTheNumbersThereAre) {
    const struct {
        std::string what;
        Value x, y, xscale; ///< undefined: not stored
        double loaded, expectX, expectY, expectScale;
    } cases[] = {
        {"no record", Value(), Value(), Value(), 0, 10, 20, 1},
        {"x of -1", Value(-1), Value(5), Value(-1), 0, 10, 20, 1},
        {"only x", Value(70), Value(), Value(), 1, 70, 20, 1},
        {"a text x", Value("left"), Value(5), Value(-1), 0, 10, 20, 1},
        {"a number spelled as text", Value("70"), Value("5"), Value(-1), 1, 70, 5, -1},
        {"a text y", Value(70), Value("up"), Value(-1), 1, 70, 20, -1},
    };
    for (const auto& c : cases) {
        // Values left from the case before would fill the gaps that this one tests.
        Script(scr_data_clear_all, 2);
        if (c.x.kind() != KIND_UNDEFINED) Store("x", c.x);
        if (c.y.kind() != KIND_UNDEFINED) Store("y", c.y);
        if (c.xscale.kind() != KIND_UNDEFINED) Store("xscale", c.xscale);
        CInstance* boss = Loaded(10, 20);
        EXPECT_DOUBLE_EQ(GetVariable(boss, var::load_state).real(), c.loaded) << c.what;
        EXPECT_DOUBLE_EQ(GetVariable(boss, var::x).real(), c.expectX) << c.what;
        EXPECT_DOUBLE_EQ(GetVariable(boss, var::y).real(), c.expectY) << c.what;
        EXPECT_DOUBLE_EQ(GetVariable(boss, var::image_xscale).real(), c.expectScale) << c.what;
        if (c.loaded == 0) {
            // Without a loaded state the check returns 0 and leaves no corpse.
            EXPECT_EQ(RunAs(boss, scr_enemy_check_state, 1533).real(), 0) << c.what;
            EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 0) << c.what;
        }
        CallBuiltin("instance_destroy", IdOf(boss));
        Step();
    }
}

} // namespace
} // namespace vornak::game::testing
