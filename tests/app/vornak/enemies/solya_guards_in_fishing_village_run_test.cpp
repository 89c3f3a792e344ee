#include <string>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"

namespace vornak::game::testing {
namespace {

/// The vornak program itself, entering FishingVillage from the main menu with a profile that
/// stands 40 pixels in front of the squid guard at (3000, 1792) or of the fish beast at
/// (1600, 2200), both facing left. A watch of an object reads its last placed instance: for the
/// squid guards that is the one at (2600, 2000), far from the player, which never sees them.
class SolyaGuardsInFishingVillageRunTest : public VornakRunTest {};

TEST_F(SolyaGuardsInFishingVillageRunTest, TheSquidGuardAndTheFishBeastStrikeAPlayerInFrontOfThem) {
    const struct {
        const char* who;
        const char* spawn;
        const char* struck; ///< the player's health after the first blow
    } cases[] = {{"squid guard", R"("level|spawn_x":2960.0,"level|spawn_y":1792.0)", "70"},
                 {"fish beast", R"("level|spawn_x":1560.0,"level|spawn_y":2200.0)", "85"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        WriteSaveFile("profile0.vsav",
                      std::string(R"({"intro|player":1.0,"level|current":"FishingVillage",)") + c.spawn +
                          "}");
        const RunResult run = EnterLevel(1200, "", "--watch obj_player.player_hp");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_THAT(run.output, ::testing::HasSubstr("watch obj_player.player_hp = 100\n")) << run.output;
        EXPECT_THAT(run.output,
                    ::testing::HasSubstr(std::string("watch obj_player.player_hp = ") + c.struck + "\n"))
            << "its blow\n"
            << run.output;
    }
}

} // namespace
} // namespace vornak::game::testing
