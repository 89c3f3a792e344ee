/*
 * Steps the gate slaves through whole talks and compares the lines shown with the stored quest
 * state, the banners, the saves and the activations queued with the link holder. Slave gives each
 * slave a fresh list, whose number then identifies its activation. Defeat writes boss records
 * straight into the profile, so a test decides which talk comes next. Talk runs one step to open
 * the box, destroys the box and runs another step to end the talk. SetUp arms the save probe, and
 * each SavedSince read arms it again, so successive checks cover separate stretches of a test.
 */
#include <string>
#include <vector>

#include "tests/game/quests/quest_test.h"

namespace vornak::game::testing {
namespace {

// Names without the suffix of the profile keys: Defeat turns "obj_boss_lorn" into
// "obj_boss_lornx".
constexpr const char* kGardenBosses[] = {"obj_boss_lorn", "obj_boss_tristana", "obj_boss_cornelius"};
constexpr const char* kDeepBosses[] = {"obj_boss_vulgus_calia", "obj_boss_bibe", "obj_boss_putrus"};

class PassageTest : public QuestTest {
  protected:
    void SetUp() override {
        QuestTest::SetUp();
        WatchSaves();
    }
    /// A slave in view linked to a list of its own, as the level's links give it after Create.
    Talker Slave(int32_t object, void (*step)(CInstance*, CInstance*)) {
        // Place makes the slave but does not step it, so the link below is in place before the
        // slave's first step.
        const Talker slave = Place(object, step);
        // Kept for comparing with Activations(); a second Slave call in the same test overwrites
        // it.
        m_link = CallBuiltin(builtin::ds_list_create).real();
        SetVariable(slave.instance, var::linked_with, m_link);
        return slave;
    }
    static void Defeat(const char* boss) {
        Script(scr_data_write, "enemy", std::string(boss) + "x", 1200, 2);
    }
    static std::string Line(const char* section, const char* key) { return Text(section, key); }
    double m_link = -1;
};

TEST_F(PassageTest, KernOpensTheWayToDazazivOnceTheThreeBossesAreDead) {
    const Talker kern = Slave(obj::obj_quest_gateslave_kern, obj_quest_gateslave_kern_Step_0);
    const std::vector<std::string> no{Line("Passage_to_Dazaziv", "kern_line1_no")};
    const std::vector<std::string> yes{Line("Passage_to_Dazaziv", "kern_line2_yes")};
    EXPECT_TRUE(Activations().empty()) << "no re-fire before completion";
    EXPECT_EQ(Talk(kern), no);
    EXPECT_EQ(State(5).real(), 1);
    EXPECT_EQ(Banners(), std::vector<std::string>{Banner("quest_received", 5)});
    // The number is the experience at the time of the save, so 0 means saved with nothing earned;
    // without a save the probe would read "unsaved".
    EXPECT_EQ(SavedSince().real(), 0);

    Defeat(kGardenBosses[0]);
    Defeat(kGardenBosses[1]);
    EXPECT_EQ(Talk(kern), no) << "two of three";
    EXPECT_EQ(State(5).real(), 1);
    EXPECT_EQ(SavedSince().real(), 0) << "every talk's end before completion saves";

    Defeat(kGardenBosses[2]);
    // The talk is written out instead of calling Talk, because state 2 has to be read while the
    // box is still open.
    SetVariable(kern.instance, var::interact_timer, 0);
    SetVariable(m_player, var::current_act, Value::Int64(kTalkAct));
    kern.Step();
    EXPECT_EQ(State(5).real(), 2) << "written before the box opens";
    const int32_t box = GetVariable(kern.instance, var::my_dialogue).int32();
    EXPECT_EQ(Lines(GetVariable(box, var::active_dialog_tree)), yes);
    // Destroying the box stands for reading to the end; the next step finds it gone, pays the
    // reward and moves the state from 2 to -1.
    CallBuiltin(builtin::instance_destroy, box);
    kern.Step();
    EXPECT_EQ(Activations(), (std::vector<std::vector<double>>{{m_link, 200, 200}})) << "at the slave";
    EXPECT_TRUE(Unlocked("obj_quest_gateslave_kern"));
    EXPECT_EQ(Experience(), 1500);
    EXPECT_EQ(State(5).real(), -1);
    // The save recorded 1500, not 0, so the reward is added before the game is saved.
    EXPECT_EQ(SavedSince().real(), 1500);

    EXPECT_EQ(Talk(kern), yes) << "after completion the second tree";
    EXPECT_EQ(Experience(), 1500);
    EXPECT_EQ(SavedSince().text(), "unsaved");
}

TEST_F(PassageTest, ALaterVisitsSlaveOpensItsOwnPassageAtItsFirstStepInViewOrNot) {
    SetState(5, -1);
    const Talker kern = Slave(obj::obj_quest_gateslave_kern, obj_quest_gateslave_kern_Step_0);
    // Far from the view and the player, so neither can be what triggers the opening; the queued x
    // follows the slave's current position.
    SetVariable(kern.instance, var::x, 90000);
    kern.Step();
    EXPECT_EQ(Activations(), (std::vector<std::vector<double>>{{m_link, 90000, 200}}));
    kern.Step();
    // Nothing here steps the link holder, so a repeated request would remain in the list and make
    // the size 2.
    EXPECT_EQ(Activations().size(), 1U) << "only the first step";
}

TEST_F(PassageTest, FernAdvancesGornsQuestWithGornsLines) {
    const Talker fern = Slave(obj::obj_quest_gateslave_fern, obj_quest_gateslave_fern_Step_0);
    EXPECT_EQ(Talk(fern), std::vector<std::string>{Line("Passage_to_Felfields", "gorn_line1_no")});
    EXPECT_EQ(State(6).real(), 1);
    for (const char* boss : kGardenBosses)
        Defeat(boss);
    // Both slaves work on quest 6: Fern moved it to state 1, and Gorn completes it from there.
    const Talker gorn = Slave(obj::obj_quest_gateslave_gorn, obj_quest_gateslave_gorn_Step_0);
    EXPECT_EQ(Talk(gorn), std::vector<std::string>{Line("Passage_to_Felfields", "gorn_line2_yes")});
    EXPECT_EQ(State(6).real(), -1);
    EXPECT_TRUE(Unlocked("obj_quest_gateslave_gorn"));
    EXPECT_FALSE(Unlocked("obj_quest_gateslave_fern"));
}

TEST_F(PassageTest, ArnWaitsForTheDeepBossesAlone) {
    SetState(7, 1);
    const Talker arn = Slave(obj::obj_quest_gateslave_arn, obj_quest_gateslave_arn_Step_0);
    // The garden bosses die first, so a slave that checked the wrong three would already give its
    // second line here.
    for (const char* boss : kGardenBosses)
        Defeat(boss);
    EXPECT_EQ(Talk(arn), std::vector<std::string>{Line("Passage_to_Necropolis", "arn_line1_no")});
    EXPECT_EQ(State(7).real(), 1);
    for (const char* boss : kDeepBosses)
        Defeat(boss);
    EXPECT_EQ(Talk(arn), std::vector<std::string>{Line("Passage_to_Necropolis", "arn_line2_yes")});
    EXPECT_EQ(State(7).real(), -1);
}

// A damaged profile: a defeat record that is no number is no defeat.
TEST_F(PassageTest, ADefeatRecordThatIsNoNumberKeepsThePassageShut) {
    SetState(5, 1);
    const Talker kern = Slave(obj::obj_quest_gateslave_kern, obj_quest_gateslave_kern_Step_0);
    Defeat(kGardenBosses[0]);
    Defeat(kGardenBosses[1]);
    // The adjacent literals join to "obj_boss_corneliusx", the key Defeat would write, but the
    // value is a string instead of 1200.
    Script(scr_data_write, "enemy",
           "obj_boss_cornelius"
           "x",
           "dead", 2);
    EXPECT_EQ(Talk(kern), std::vector<std::string>{Line("Passage_to_Dazaziv", "kern_line1_no")});
    EXPECT_EQ(State(5).real(), 1);
    EXPECT_TRUE(Activations().empty());
}

} // namespace
} // namespace vornak::game::testing
