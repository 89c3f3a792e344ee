#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, entering SuicideForest from the main menu with a profile that
/// stands 160 pixels west of the maggot spawner and is left standing there: the spawner faces
/// west and lays its maggot on that side, so the maggot's crawl to the player is open.
class MaggotSpawnerRunTest : public VornakRunTest {
  protected:
    /// The values one watch showed, in order.
    static std::vector<std::string> Shown(const RunResult& run, const std::string& watch) {
        std::vector<std::string> values;
        std::istringstream lines(run.output);
        const std::string prefix = "watch " + watch + " = ";
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(prefix, 0) == 0) values.push_back(line.substr(prefix.size()));
        return values;
    }
    /// Whether `wanted` appears in `values` in its order, other values between.
    static bool InOrder(const std::vector<std::string>& values, const std::vector<std::string>& wanted) {
        size_t next = 0;
        for (const std::string& v : values)
            if (next < wanted.size() && v == wanted[next]) ++next;
        return next == wanted.size();
    }
};

TEST_F(MaggotSpawnerRunTest, TheSpawnerLaysAMaggotThatCrawlsUpAndBurstsIntoAGrowingPuddle) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"SuicideForest",)"
                                   R"("level|spawn_x":3480.0,"level|spawn_y":2840.0})");
    const RunResult run =
        EnterLevel(955, "",
                   "--watch obj_enemy_maggotspawner.current_act"
                   " --watch obj_enemy_maggot.current_act --watch obj_acid_blood_puddle.scale");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("ERROR"))) << "no runtime error\n"
                                                                           << run.output;
    EXPECT_TRUE(InOrder(Shown(run, "obj_enemy_maggotspawner.current_act"), {"0", "1"})) << "a burst\n"
                                                                                        << run.output;
    EXPECT_TRUE(InOrder(Shown(run, "obj_enemy_maggot.current_act"), {"2", "1", "3"}))
        << "emerging, crawling, bursting\n"
        << run.output;
    const std::vector<std::string> scales = Shown(run, "obj_acid_blood_puddle.scale");
    std::vector<double> grown;
    for (const std::string& s : scales)
        if (s != "noone") grown.push_back(std::stod(s));
    ASSERT_GE(grown.size(), 2u) << run.output;
    EXPECT_GT(grown.back(), grown.front()) << "the puddle grows\n" << run.output;
}

} // namespace
} // namespace vornak::game::testing
