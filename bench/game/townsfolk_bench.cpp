// One step of the 34 villagers and 12 figures in view, and the talk test of 100 talkers with the
// player out of their reach, against a plain loop of the same draw-queue requests and distance
// tests. Target: within 2x the loop, and under 0.5 ms a step (today about 0.23 ms, 2.5x the loop:
// each talker also tests its view and reads the player and the display).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/game/booted_game.h"
#include "engine/world/instances/instance_create.h"
#include "tests/game/quests/quest_test.h"

namespace vornak::game::bench {
namespace {

using EventFn = void (*)(CInstance*, CInstance*);

// Both benchmarks ask the same 100 talkers, so their times compare like with like. The talkers
// stand ten to a row, so this gives ten full rows.
constexpr int kTalkers = 100;

// The instances both benchmarks run on. The pointers are borrowed: the game that TheTown keeps
// alive has to outlive them.
struct Townsfolk {
    // Each instance with its own Step function, called directly, so no event lookup enters the
    // timing.
    std::vector<std::pair<CInstance*, EventFn>> steps;
    std::vector<CInstance*> talkers;
};

// The room position narrows to float, which is exact for the small whole coordinates used here.
CInstance* Make(int32_t object, double x, double y) {
    return Instance_CreateLayerByName(object, static_cast<float>(x), static_cast<float>(y), "Instances");
}

/// The quest tests' game: the texts, the quest handler, the heads-up display and a player.
class QuestGame final : public testing::QuestTest {
  public:
    // No test runner drives this object, so the constructor runs the fixture's set-up itself; the
    // player and the handlers exist once it returns.
    QuestGame() { SetUp(); }
    // GoogleTest leaves this pure virtual; the empty body only lets the fixture be constructed.
    void TestBody() override {}
    /// The player stands out of every talker's reach.
    void PlayerAway() const {
        // The crowd stands within x 64 to 504 and y 120 to 300, so the player is at least 1496
        // pixels away across and 1700 down. DistanceFrom measures to this same point; change both
        // together.
        testing::SetVariable(m_player, var::x, 2000);
        testing::SetVariable(m_player, var::y, 2000);
    }
};

// Builds the town on the first call and hands the same one to both benchmarks, so whichever runs
// second finds the instances as the first left them.
const Townsfolk& TheTown() {
    static const Townsfolk town = [] {
        // Never deleted, as the instances in the town belong to its running game.
        static QuestGame* game = new QuestGame;
        game->PlayerAway();
        // Each row must pair an object with that object's own Step, since the function is run on
        // the instance made from it. The first 34 rows are the villagers, the last 12 the figures.
        const std::pair<int32_t, EventFn> members[] = {
            {obj::obj_dummy_ari, obj_dummy_ari_Step_0},
            {obj::obj_dummy_woman1, obj_dummy_woman1_Step_0},
            {obj::obj_dummy_woman2, obj_dummy_woman2_Step_0},
            {obj::obj_village_woman_angry1, obj_village_woman_angry1_Step_0},
            {obj::obj_village_woman_angry2, obj_village_woman_angry2_Step_0},
            {obj::obj_village_man_angry1, obj_village_man_angry1_Step_0},
            {obj::obj_village_man_angry2, obj_village_man_angry2_Step_0},
            {obj::obj_village_woman_neutral1, obj_village_woman_neutral1_Step_0},
            {obj::obj_village_woman_neutral2, obj_village_woman_neutral2_Step_0},
            {obj::obj_village_man_neutral1, obj_village_man_neutral1_Step_0},
            {obj::obj_village_man_neutral2, obj_village_man_neutral2_Step_0},
            {obj::obj_village_woman_happy1, obj_village_woman_happy1_Step_0},
            {obj::obj_village_woman_happy2, obj_village_woman_happy2_Step_0},
            {obj::obj_village_man_happy1, obj_village_man_happy1_Step_0},
            {obj::obj_village_man_happy2, obj_village_man_happy2_Step_0},
            {obj::obj_dummy_weaponseller, obj_dummy_weaponseller_Step_0},
            {obj::obj_dummy_priest, obj_dummy_priest_Step_0},
            {obj::obj_dummy_drunk, obj_dummy_drunk_Step_0},
            {obj::obj_dummy_drunk2, obj_dummy_drunk2_Step_0},
            {obj::obj_dazaziv_man1, obj_dazaziv_man1_Step_0},
            {obj::obj_dazaziv_man2, obj_dazaziv_man2_Step_0},
            {obj::obj_dazaziv_man3, obj_dazaziv_man3_Step_0},
            {obj::obj_dazaziv_man4, obj_dazaziv_man4_Step_0},
            {obj::obj_dazaziv_man5, obj_dazaziv_man5_Step_0},
            {obj::obj_dazaziv_man6, obj_dazaziv_man6_Step_0},
            {obj::obj_dazaziv_woman1, obj_dazaziv_woman1_Step_0},
            {obj::obj_dazaziv_woman2, obj_dazaziv_woman2_Step_0},
            {obj::obj_dazaziv_woman3, obj_dazaziv_woman3_Step_0},
            {obj::obj_dazaziv_old_man, obj_dazaziv_old_man_Step_0},
            {obj::obj_dazaziv_priest, obj_dazaziv_priest_Step_0},
            {obj::obj_necropolis_elder1, obj_necropolis_elder1_Step_0},
            {obj::obj_necropolis_elder2, obj_necropolis_elder2_Step_0},
            {obj::obj_necropolis_elder3, obj_necropolis_elder3_Step_0},
            {obj::obj_grove_drunkard, obj_grove_drunkard_Step_0},
            {obj::obj_dummy_putrus, obj_dummy_putrus_Step_0},
            {obj::obj_dummy_body, obj_dummy_body_Step_0},
            {obj::obj_dummy_vaduru, obj_dummy_vaduru_Step_0},
            {obj::obj_dummy_cloak, obj_dummy_cloak_Step_0},
            {obj::obj_dummy_mammoth, obj_dummy_mammoth_Step_0},
            {obj::obj_dummy_bodypartseller, obj_dummy_bodypartseller_Step_0},
            {obj::obj_dummy_yagamoer, obj_dummy_yagamoer_Step_0},
            {obj::obj_dummy_cannibal, obj_dummy_cannibal_Step_0},
            {obj::obj_dummy_burlow, obj_dummy_burlow_Step_0},
            {obj::obj_dummy_fishman, obj_dummy_fishman_Step_0},
            {obj::obj_dummy_pig, obj_dummy_pig_Step_0},
            {obj::obj_dummy_broccoliath, obj_dummy_broccoliath_Step_0},
        };
        Townsfolk made;
        int i = 0;
        for (const auto& [object, step] : members) {
            // Twelve to a row, 40 pixels apart: the last member, i = 45, lands in column 9 of row
            // 3, at (424, 240).
            made.steps.emplace_back(Make(object, 64 + (i % 12) * 40, 120 + (i / 12) * 40), step);
            ++i;
        }
        // Talkers are extra instances kept out of `steps`, so they run the talk test but no Step.
        // The last, t = 99, stands at (424, 300).
        for (int t = 0; t < kTalkers; ++t)
            made.talkers.push_back(Make(obj::obj_dummy_ari, 64 + (t % 10) * 40, 120 + (t / 10) * 20));
        return made;
    }();
    return town;
}

/// distance_to_point(2000, 2000) as `self` runs it.
Value DistanceFrom(CInstance* self, int32_t builtin) {
    Value result;
    PackedArguments<2> packed{Value(2000), Value(2000)};
    // The instance is both self and other, and the answer is written into `result` through its raw
    // form.
    Function_CallByIndexChecked(self, self, *result.raw(), packed.Count(), builtin, packed.Pointers(),
                                "benchmark");
    return result;
}

void BM_TownsfolkStep(benchmark::State& state) {
    // Fetched before the loop, so building the town is not timed.
    const Townsfolk& town = TheTown();
    for (auto _ : state) {
        for (const auto& [instance, step] : town.steps)
            step(instance, instance);
        // Using the result keeps the compiler from dropping the call.
        for (CInstance* talker : town.talkers)
            benchmark::DoNotOptimize(testing::RunAs(talker, scr_quest_interact));
    }
}

// The baseline: 46 draw requests and 100 distance tests, still made through the game's own calls.
void BM_PlainRequestsAndDistances(benchmark::State& state) {
    const Townsfolk& town = TheTown();
    // Looked up once, so finding the name is not timed.
    const int32_t distance = BootedGame::BuiltinId("distance_to_point");
    for (auto _ : state) {
        // The same constants for every instance: unlike a Step, this works out nothing per
        // villager.
        for (const auto& [instance, step] : town.steps)
            testing::RunAs(instance, scr_draw, 300, 0, 1749, 0, 100, 100, 1, 1, 0, 16777215, 1);
        for (CInstance* talker : town.talkers)
            benchmark::DoNotOptimize(DistanceFrom(talker, distance));
    }
}

// The shared prefix lets one filter, "Townsfolk/", run both sides together.
BENCHMARK(BM_TownsfolkStep)->Name("Townsfolk/step_and_talk_tests");
BENCHMARK(BM_PlainRequestsAndDistances)->Name("Townsfolk/plain_requests_and_distances");

} // namespace
} // namespace vornak::game::bench
