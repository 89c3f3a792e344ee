#include <filesystem>
#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"
#include "tests/support/logged_faults.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself in the Felfields, the player left standing 200 pixels below the
/// undead mammoth beast: the camera glides onto it, it roars and breaks into its first charge.
class MammothBeastIntroRunTest : public VornakRunTest {
  protected:
    /// Whether `first` is watched before `then`.
    static bool InOrder(const std::string& output, const std::string& first, const std::string& then) {
        const size_t at = output.find(first);
        return at != std::string::npos && output.find(then, at) != std::string::npos;
    }
};

TEST_F(MammothBeastIntroRunTest, TheCameraGlidesOntoItItRoarsAndCharges) {
    WriteSaveFile("profile0.vsav", R"({"intro|player":1.0,"level|current":"Felfields",)"
                                   R"("level|spawn_x":3200.0,"level|spawn_y":776.0})");
    const RunResult run = EnterLevel(657, "",
                                     "--watch obj_enemy_mammothbeast.update_camera"
                                     " --watch obj_enemy_mammothbeast.intro"
                                     " --watch obj_enemy_mammothbeast.current_act");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string beast = "watch obj_enemy_mammothbeast.";
    EXPECT_TRUE(InOrder(run.output, beast + "update_camera = 1\n", beast + "update_camera = 0\n"))
        << "the camera held, then given back\n"
        << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr(beast + "intro = 0\n"));
    EXPECT_TRUE(InOrder(run.output, beast + "current_act = 5\n", beast + "current_act = 6\n"))
        << "the roar that ends the introduction, then the charge\n"
        << run.output;
    EXPECT_THAT(run.output, vornak::test::LogsNoFault());
}

} // namespace
} // namespace vornak::game::testing
