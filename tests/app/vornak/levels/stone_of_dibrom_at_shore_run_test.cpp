#include <filesystem>
#include <sstream>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

constexpr const char* kNotice = "New Bestiary entry! New bestiary entry: Stone of Dibrom\n";

/// The vornak program itself, playing Shore from the main menu with a script of keys: the
/// player walks right from the start and opens the stone chest on the start row.
class StoneOfDibromRunTest : public VornakRunTest {
  protected:
    /// The values a watched variable took before and after `at` in the run's output: the last
    /// one logged before it, the first one logged after it.
    static std::pair<std::string, std::string> AroundLine(const std::string& output, size_t at,
                                                          const std::string& watch) {
        const std::string prefix = "watch " + watch + " = ";
        std::string before, after;
        std::istringstream lines(output);
        size_t position = 0;
        for (std::string line; std::getline(lines, line); position += line.size() + 1) {
            if (!line.starts_with(prefix)) continue;
            const std::string value = line.substr(prefix.size());
            if (position < at)
                before = value;
            else if (after.empty())
                after = value;
        }
        return {before, after};
    }
};

TEST_F(StoneOfDibromRunTest, OpeningTheStoneChestAnnouncesItsBestiaryPageOnceAndAddsAPotion) {
    WriteProfileAfterTheIntro();
    const RunResult run = EnterLevel(1154, "stone_of_dibrom_at_shore.txt",
                                     "--watch obj_UI.lore_alpha --watch obj_player.health_potions");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t notice = run.output.find(kNotice);
    ASSERT_NE(notice, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(kNotice, notice + 1), std::string::npos) << "once per profile\n" << run.output;
    EXPECT_TRUE(InOrder(run.output, {"=====Finished!=====\n", "Potions\n", kNotice})) << run.output;

    const auto [potionsBefore, potionsAfter] = AroundLine(run.output, notice, "obj_player.health_potions");
    ASSERT_FALSE(potionsBefore.empty() || potionsAfter.empty()) << run.output;
    EXPECT_EQ(std::stod(potionsAfter), std::stod(potionsBefore) + 1) << run.output;

    const auto [alphaBefore, alphaAfter] = AroundLine(run.output, notice, "obj_UI.lore_alpha");
    EXPECT_EQ(alphaBefore, "0") << run.output;
    ASSERT_FALSE(alphaAfter.empty()) << run.output;
    EXPECT_GT(std::stod(alphaAfter), 0) << "the notice fades in\n" << run.output;
}

} // namespace
} // namespace vornak::game::testing
