#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself entering each boss's level from the main menu: every enemy made by
/// the load keeps its mask record, and none without a mask sprite is logged as a kept mask.
class BossLevelsMasksRunTest : public VornakRunTest {};

TEST_F(BossLevelsMasksRunTest, NoBossLevelKeepsAMaskOfNoSprite) {
    const struct {
        const char* level;
        const char* spawn;
        const char* boss;
    } levels[] = {
        {"Theatre", R"("level|spawn_x":1024.0,"level|spawn_y":800.0)", "obj_boss_bibe"},
        {"Reformatory", R"("level|spawn_x":1024.0,"level|spawn_y":1150.0)", "obj_boss_cornelius"},
        {"LornArena", R"("level|spawn_x":560.0,"level|spawn_y":1500.0)", "obj_boss_lorn"},
        {"Cathedral", R"("level|spawn_x":1024.0,"level|spawn_y":800.0)", "obj_boss_odius"},
        {"Felfields", R"("level|spawn_x":4500.0,"level|spawn_y":1024.0)", "obj_boss_putrus"},
        {"TristanasGarden", R"("level|spawn_x":2240.0,"level|spawn_y":2048.0)", "obj_boss_tristana"},
        {"Dazaziv", R"("level|spawn_x":2048.0,"level|spawn_y":3300.0)", "obj_boss_vulgus_calia"}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        WriteSaveFile("profile0.vsav", std::string(R"({"intro|player":1.0,"level|current":")") + l.level +
                                           R"(",)" + l.spawn + "}");
        const std::string watch = std::string(l.boss) + ".x";
        const RunResult run = EnterLevel(700, "", "--watch " + watch);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_THAT(run.output, ::testing::HasSubstr("watch " + watch + " = ")) << "the boss is there";
        EXPECT_THAT(run.output, ::testing::HasSubstr("Mask data saved (")) << "masks were kept";
        EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Mask data saved (<undefined>)")));
    }
}

} // namespace
} // namespace vornak::game::testing
