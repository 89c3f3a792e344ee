#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/support/logged_faults.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, the player left standing beside an enemy in its level, watching
/// the values that show it at work.
struct EnemyRun {
    const char* level;
    double x, y;
    int frames;
    const char* watches;
    std::vector<std::string> shown; ///< the watch lines the run must show
};

class EnemyInItsLevelRunTest : public VornakRunTest {
  protected:
    void Play(const EnemyRun& enemy) {
        WriteProfileIn(enemy.level, enemy.x, enemy.y);
        const RunResult run = EnterLevel(enemy.frames, "tap_enter_in_level.txt", enemy.watches);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        for (const std::string& watch : enemy.shown)
            EXPECT_TRUE(Shows(run, watch)) << watch << "\n" << run.output;
        EXPECT_THAT(run.output, vornak::test::LogsNoFault());
    }
};

// 100 pixels east of him in his hall: he sees the player, speaks his line (the menu taps close
// its box) and opens the fight with a slam whose splash rings go out.
TEST_F(EnemyInItsLevelRunTest, ZarUzuradSpeaksAndOpensTheFightWithHisSlamsRings) {
    Play({"DeprivedVillage",
          612,
          1600,
          754,
          "--watch obj_enemy_fatconrad.talked --watch obj_enemy_fatconrad.current_act"
          " --watch obj_spike_spawner.spike_object",
          {"obj_enemy_fatconrad.talked = 1", "obj_enemy_fatconrad.current_act = 3",
           "obj_spike_spawner.spike_object = 80"}});
}

// 80 pixels east of the first puppet in the Theatre's foyer: its brain registers through the
// level's link, it sees the player and summons its four orbiting projectiles.
TEST_F(EnemyInItsLevelRunTest, ThePuppetsBrainKeepsItAliveAndItSummonsItsOrbiters) {
    Play({"Theatre",
          380,
          1664,
          751,
          "--watch obj_enemy_puppet.connected_brains --watch obj_enemy_puppet.follow_player"
          " --watch obj_enemy_puppet.projectiles",
          {"obj_enemy_puppet.connected_brains = 1", "obj_enemy_puppet.follow_player = 1",
           "obj_enemy_puppet.projectiles = 4"}});
}

} // namespace
} // namespace vornak::game::testing
