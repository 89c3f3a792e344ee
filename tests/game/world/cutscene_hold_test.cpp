#include <cstdint>
#include <ostream>
#include <string>

#include "tests/game/player/player_object_test.h"

namespace vornak::game::testing {
namespace {

/// A player who walks right, and Putrus beside him, in view: his first step starts his intro, a
/// scene that holds the player.
class CutsceneHoldTest : public PlayerObjectTest {
  protected:
    static constexpr double kPutrusX = 200, kPlayerX = 420, kY = 240;

    void SetUp() override {
        PlayerObjectTest::SetUp();
        Script(scr_enemy_animations_create);
        m_player = MakePlayer(kPlayerX, kY);
        m_putrus = CallBuiltin("instance_create_layer", kPutrusX, kY, "Boss_instances", obj::obj_boss_putrus)
                       .int32();
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), 0, 0);
        SetGlobal(var::delta, 1);
        CInstance* putrus = Instance_FindById(m_putrus);
        obj_boss_putrus_Step_0(putrus, putrus);
    }
    static double InCutscene() { return GetGlobal(var::in_cutscene).real(); }
    /// The player's x after `steps` steps of the whole game with right held.
    double WalkRight(int steps) {
        const HeldKey right(input::kKeyD);
        StepAt(1, steps);
        return GetVariable(m_player, var::x).real();
    }

    int32_t m_player = 0, m_putrus = 0;
};

TEST_F(CutsceneHoldTest, HisIntroHoldsThePlayerWhileHeIsThere) {
    ASSERT_EQ(GetVariable(m_putrus, var::active).real(), 1);
    ASSERT_EQ(InCutscene(), 1);
    EXPECT_EQ(WalkRight(10), kPlayerX);
    EXPECT_EQ(InCutscene(), 1);
    EXPECT_EQ(GetVariable(m_putrus, var::current_act).int64(), 0) << "still in his intro";
}

/// How the instance that runs the scene goes.
struct Going {
    const char* name;
    const char* builtin;
};

void PrintTo(const Going& going, std::ostream* out) {
    *out << going.name;
}

class CutsceneHolderGoneTest : public CutsceneHoldTest, public ::testing::WithParamInterface<Going> {};

TEST_P(CutsceneHolderGoneTest, TheSceneEndsWithHimAndThePlayerWalksOn) {
    ASSERT_EQ(InCutscene(), 1);
    CallBuiltin(GetParam().builtin, m_putrus);
    RunStepEvent(m_player);
    EXPECT_EQ(InCutscene(), 0);
    EXPECT_TRUE(Logged("[Warning] Instance " + std::to_string(m_putrus) +
                       ", which held the scene, is gone: the scene ends."));
    EXPECT_GT(WalkRight(10), kPlayerX + 10);
}

INSTANTIATE_TEST_SUITE_P(Putrus, CutsceneHolderGoneTest,
                         ::testing::Values(Going{"destroyed", "instance_destroy"},
                                           Going{"put_to_sleep", "instance_deactivate_object"}),
                         [](const ::testing::TestParamInfo<Going>& info) {
                             return std::string(info.param.name);
                         });

// Once his scene is over, a scene that names no holder (a door's, a fade's) is not his, and his
// going does not end it.
TEST_F(CutsceneHoldTest, AfterHisSceneASceneWithoutAHolderOutlastsHim) {
    SetGlobal(var::in_cutscene, 0);
    RunStepEvent(m_player);
    CallBuiltin("instance_destroy", m_putrus);
    SetGlobal(var::in_cutscene, 1);
    RunStepEvent(m_player);
    EXPECT_EQ(InCutscene(), 1);
    EXPECT_EQ(WalkRight(10), kPlayerX);
}

} // namespace
} // namespace vornak::game::testing
