/*
 * Drives the villagers from one table that gives each member's step function, its pool of lines,
 * the part of the pool it may use and how it turns to the player. Talk puts the player beside a
 * villager, steps it and translates the opened tree back into a pool index, then closes the box so
 * that the next talk can begin. The first test runs this over the whole table; the others pick
 * single members for the bestiary entry, a place out of view and a missing quest handler.
 */
#include <algorithm>

#include "tests/game/quests/quest_test.h"

namespace vornak::game::testing {
namespace {

using EventFn = void (*)(CInstance*, CInstance*);
// Seen in image_xscale, where 1 faces right: with the player to the right, toward gives 1 and away
// gives -1, while never keeps the scale the villager had. With the player at the same x, both
// turning kinds give 1.
enum class Turns { toward, away, never };

// Several members can share a pool and split it by index. Pool 2, for example, is divided into 0,
// 1 to 2, 3 to 4, 5 and 6 among five members.
struct Member {
    int32_t object;
    EventFn step;
    // The key of the pool in NpcData(), looked up as an int64.
    int64_t pool;
    int32_t first, last; // the pool indices the member may open
    Turns turns;
};

// Typed from the villagers' member table.
const Member kMembers[] = {
    {obj::obj_dummy_ari, obj_dummy_ari_Step_0, 0, 0, 7, Turns::away},
    {obj::obj_dummy_woman1, obj_dummy_woman1_Step_0, 1, 0, 2, Turns::toward},
    {obj::obj_dummy_woman2, obj_dummy_woman2_Step_0, 2, 0, 0, Turns::toward},
    {obj::obj_village_woman_angry1, obj_village_woman_angry1_Step_0, 2, 1, 2, Turns::away},
    {obj::obj_village_woman_angry2, obj_village_woman_angry2_Step_0, 2, 3, 4, Turns::never},
    {obj::obj_village_man_angry1, obj_village_man_angry1_Step_0, 2, 5, 5, Turns::toward},
    {obj::obj_village_man_angry2, obj_village_man_angry2_Step_0, 2, 6, 6, Turns::never},
    {obj::obj_village_woman_neutral1, obj_village_woman_neutral1_Step_0, 1, 3, 4, Turns::toward},
    {obj::obj_village_woman_neutral2, obj_village_woman_neutral2_Step_0, 1, 5, 6, Turns::toward},
    {obj::obj_village_man_neutral1, obj_village_man_neutral1_Step_0, 1, 7, 7, Turns::never},
    {obj::obj_village_man_neutral2, obj_village_man_neutral2_Step_0, 1, 8, 8, Turns::away},
    {obj::obj_village_woman_happy1, obj_village_woman_happy1_Step_0, 0, 0, 0, Turns::toward},
    {obj::obj_village_woman_happy2, obj_village_woman_happy2_Step_0, 0, 1, 2, Turns::toward},
    {obj::obj_village_man_happy1, obj_village_man_happy1_Step_0, 0, 3, 5, Turns::toward},
    {obj::obj_village_man_happy2, obj_village_man_happy2_Step_0, 0, 6, 7, Turns::toward},
    {obj::obj_dummy_weaponseller, obj_dummy_weaponseller_Step_0, 1, 0, 8, Turns::away},
    {obj::obj_dummy_priest, obj_dummy_priest_Step_0, 4, 0, 6, Turns::toward},
    {obj::obj_dummy_drunk, obj_dummy_drunk_Step_0, 3, 0, 4, Turns::never},
    {obj::obj_dummy_drunk2, obj_dummy_drunk2_Step_0, 3, 0, 4, Turns::never},
    {obj::obj_dazaziv_man1, obj_dazaziv_man1_Step_0, 5, 0, 6, Turns::toward},
    {obj::obj_dazaziv_man2, obj_dazaziv_man2_Step_0, 7, 0, 5, Turns::toward},
    {obj::obj_dazaziv_man3, obj_dazaziv_man3_Step_0, 6, 0, 6, Turns::toward},
    {obj::obj_dazaziv_man4, obj_dazaziv_man4_Step_0, 5, 0, 6, Turns::toward},
    {obj::obj_dazaziv_man5, obj_dazaziv_man5_Step_0, 6, 0, 6, Turns::toward},
    {obj::obj_dazaziv_man6, obj_dazaziv_man6_Step_0, 7, 0, 5, Turns::toward},
    {obj::obj_dazaziv_woman1, obj_dazaziv_woman1_Step_0, 7, 0, 5, Turns::toward},
    {obj::obj_dazaziv_woman2, obj_dazaziv_woman2_Step_0, 5, 0, 6, Turns::toward},
    {obj::obj_dazaziv_woman3, obj_dazaziv_woman3_Step_0, 6, 0, 6, Turns::toward},
    {obj::obj_dazaziv_old_man, obj_dazaziv_old_man_Step_0, 5, 0, 6, Turns::away},
    {obj::obj_dazaziv_priest, obj_dazaziv_priest_Step_0, 8, 0, 6, Turns::toward},
    {obj::obj_necropolis_elder1, obj_necropolis_elder1_Step_0, 9, 0, 2, Turns::never},
    {obj::obj_necropolis_elder2, obj_necropolis_elder2_Step_0, 9, 3, 4, Turns::never},
    {obj::obj_necropolis_elder3, obj_necropolis_elder3_Step_0, 9, 5, 6, Turns::never},
    {obj::obj_grove_drunkard, obj_grove_drunkard_Step_0, 10, 0, 0, Turns::away},
};

/// A villager in view with the fixture player beside it, stepped as the engine steps it.
class VillagersTest : public QuestTest {
  protected:
    static constexpr double kX = 200, kY = 200;
    // The default scale of 2 is a value that turning does not produce, so an untouched villager
    // can be told from one that turned to 1 or -1.
    CInstance* Place(const Member& member, double xscale = 2) {
        CInstance* villager = Make(member.object, kX, kY, "Instances");
        SetVariable(villager, var::image_xscale, xscale);
        return villager;
    }
    /// Starts a talk with the player at `playerX`; the pool index of the tree it opened, -1 for none.
    int32_t Talk(const Member& member, CInstance* villager, double playerX) const {
        // The player is set up anew for each talk: at the villager's height, at the given x and
        // already in the talk act when the villager steps.
        SetVariable(m_player, var::x, playerX);
        SetVariable(m_player, var::y, kY);
        SetVariable(m_player, var::current_act, Value::Int64(kTalkAct));
        member.step(villager, villager);
        const Value box = GetVariable(villager, var::my_dialogue);
        // Returns before the second step and before the timer is zeroed, so after a silent talk
        // the villager has stepped exactly once and its interact_timer is as that step left it.
        if (box == -1) return -1;
        // The tree has to be read while the box still exists; the box is destroyed two lines
        // further on.
        const Value tree = GetVariable(box.int32(), var::active_dialog_tree);
        const Value pool = Find(NpcData(), Value::Int64(member.pool));
        CallBuiltin(builtin::instance_destroy, box);
        // Steps once more with the box gone so that the villager can react to its end. The timer
        // is zeroed after this step, so no pause left by it holds up the next talk.
        member.step(villager, villager);
        SetVariable(villager, var::interact_timer, 0);
        for (int32_t i = 0; i < Size(pool); ++i)
            if (At(pool, i) == tree) return i;
        // A tree was opened but is not in the member's pool. This differs from -1, and both fall
        // below every member's first index.
        return -2;
    }
};

TEST_F(VillagersTest, EachMemberOpensOnlyItsLinesAndTurnsByItsRule) {
    // A fixed seed makes the picks repeatable. With nine lines and even odds, 24 talks would miss
    // a given end of the range in about 6 percent of runs.
    CallBuiltin("random_set_seed", 122);
    for (const Member& member : kMembers) {
        SCOPED_TRACE(CallBuiltin(builtin::object_get_name, member.object).text());
        CInstance* villager = Place(member);
        std::vector<int32_t> opened;
        for (int i = 0; i < 24; ++i) {
            // Odd rounds put the player at 210 and even ones at 190, so lines are drawn with the
            // player on either side.
            const int32_t index = Talk(member, villager, kX + (i % 2 ? 10 : -10));
            ASSERT_GE(index, member.first);
            ASSERT_LE(index, member.last);
            opened.push_back(index);
        }
        // The smallest and largest index seen must be the ends of the member's range; the asserts
        // in the loop keep the rest between them.
        EXPECT_EQ(*std::min_element(opened.begin(), opened.end()), member.first) << "every line comes up";
        EXPECT_EQ(*std::max_element(opened.begin(), opened.end()), member.last);
        Talk(member, villager, kX + 10);
        const double right = GetVariable(villager, var::image_xscale).real();
        // Follows the talk at kX + 10 on purpose: a member that turns away stands at -1 by then
        // and has to change to 1.
        Talk(member, villager, kX);
        const double level = GetVariable(villager, var::image_xscale).real();
        switch (member.turns) {
        case Turns::toward:
            EXPECT_EQ(right, 1);
            break;
        case Turns::away:
            EXPECT_EQ(right, -1);
            break;
        case Turns::never:
            EXPECT_EQ(right, 2) << "placed at scale 2, kept";
            break;
        }
        EXPECT_EQ(level, member.turns == Turns::never ? 2 : 1) << "the same x faces right";
        CallBuiltin(builtin::instance_destroy, villager->id);
    }
}

TEST_F(VillagersTest, TheGroveDrunkardRecordsHisEntryOnceAsHisFirstTalkOpens) {
    // The entries' holder names the entry in the notice.
    Make(obj::obj_bestiary_data);
    // Taken by position, so the drunkard must stay the last row of the table.
    const Member& drunkard = kMembers[std::size(kMembers) - 1];
    CInstance* villager = Place(drunkard);
    Talk(drunkard, villager, kX + 10);
    Talk(drunkard, villager, kX + 10);
    // The read falls back to 0 when nothing is stored, so a 2 proves that the entry was written.
    EXPECT_EQ(Script(scr_data_read, "bestiary", "obj_grove_drunkard", 0, 2).real(), 2);
    const auto log = Log();
    const auto notices = std::count_if(log.begin(), log.end(), [](const std::string& line) {
        // rfind with position 0 matches only at the start of the line, which makes it a prefix
        // test.
        return line.rfind("New Bestiary entry!", 0) == 0;
    });
    EXPECT_EQ(notices, 1);
}

TEST_F(VillagersTest, OutOfViewAVillagerAnimatesButNeitherTalksNorCountsItsPause) {
    const Member& ari = kMembers[0];
    CInstance* villager = Place(ari);
    SetVariable(villager, var::x, 90000);
    SetVariable(villager, var::interact_timer, 10);
    const double frame = GetVariable(villager, var::image_index).real();
    // The player stands 10 pixels away, as in the other talks, so distance is not what keeps the
    // villager silent.
    EXPECT_EQ(Talk(ari, villager, 90010), -1);
    EXPECT_EQ(GetVariable(villager, var::interact_timer).real(), 10);
    // One step's advance, since Talk returned before its second step.
    EXPECT_NEAR(GetVariable(villager, var::image_index).real(), frame + 0.2, 1e-5);
}

TEST_F(VillagersTest, WithoutTheQuestHandlerAVillagerStaysSilentAndSaysSo) {
    // Destroyed before the villager is placed, because the warning is expected right after
    // creation, before any step.
    CallBuiltin(builtin::instance_destroy, obj::obj_quest_handler);
    const Member& ari = kMembers[0];
    CInstance* villager = Place(ari);
    EXPECT_TRUE(Logged("[Warning] Villager obj_dummy_ari has no lines"));
    // Set to 0 beforehand so that a step offering a talk would show as a change.
    SetVariable(m_player, var::can_interact, 0);
    EXPECT_EQ(Talk(ari, villager, kX + 10), -1);
    EXPECT_EQ(GetVariable(m_player, var::can_interact).real(), 0) << "no talk is offered";
}

} // namespace
} // namespace vornak::game::testing
