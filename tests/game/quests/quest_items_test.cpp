/*
 * Checks how quest items appear, survive a stored quest state and are picked up, running the same
 * tests over a table of four items. Made only creates an item, while Lay also runs its activation
 * event if it has one, which puts it under the player. Loot then sets the player's act and
 * animation frame, and the item's own Step decides whether to offer itself or be taken. Picking up
 * writes the quest state, and that state removes a later copy at its first step. Two plain tests
 * at the end cover a bottle not yet activated and two items taken together.
 */
#include <array>
#include <ostream>
#include <string>

#include "tests/game/quests/quest_test.h"

// The quest items: Finley's bottle, Marlin's jar, the translation stone and Zar Uzurad's head.
namespace vornak::game::testing {
namespace {

// One item's expected behaviour. The taken state has to be one that `kept` marks as removed, or
// the item would come back: the stone writes 1, and its entry for state 1, kept[2], is false.
struct QuestItemCase {
    // Also the item's entry in the profile's "bestiary" section, which Unlocked reads.
    const char* name;
    int32_t object;
    void (*step)(CInstance*, CInstance*);
    /// User event 10; null for the head, which has none.
    void (*activate)(CInstance*, CInstance*);
    double questId;
    double takenState;
    bool savesWhenTaken;
    /// Whether it stays for the stored states absent, 0, 1, 2, 3, 4, -1 and -2.
    std::array<bool, 8> kept;
    // GoogleTest finds this by argument-dependent lookup and prints the item's name in place of
    // the struct's raw bytes.
    friend void PrintTo(const QuestItemCase& item, std::ostream* out) { *out << item.name; }
};

// Typed from the items' member table.
const QuestItemCase kQuestItems[] = {
    {"obj_quest_finley_bottle",
     obj::obj_quest_finley_bottle,
     obj_quest_finley_bottle_Step_0,
     obj_quest_finley_bottle_Other_20,
     11,
     3,
     true,
     {true, true, true, false, false, false, false, true}},
    {"obj_quest_old_fishman_jar",
     obj::obj_quest_old_fishman_jar,
     obj_quest_old_fishman_jar_Step_0,
     obj_quest_old_fishman_jar_Other_20,
     15,
     2,
     true,
     {true, true, true, false, false, false, false, true}},
    {"obj_quest_translation_stone",
     obj::obj_quest_translation_stone,
     obj_quest_translation_stone_Step_0,
     obj_quest_translation_stone_Other_20,
     12,
     1,
     true,
     {true, true, false, false, false, false, false, true}},
    {"obj_quest_conrad_head",
     obj::obj_quest_conrad_head,
     obj_quest_conrad_head_Step_0,
     nullptr,
     17,
     4,
     false,
     {true, true, true, false, false, false, false, true}},
};
// One shorter than `kept`, whose first place is for no stored state: kept[i] belongs to
// kStoredStates[i - 1], so kept[4] answers for state 3.
constexpr double kStoredStates[] = {0, 1, 2, 3, 4, -1, -2};

class QuestItemTest : public QuestTest, public ::testing::WithParamInterface<QuestItemCase> {
  protected:
    void SetUp() override {
        QuestTest::SetUp();
        WatchSaves();
        // The same point as Lay's default, so an item laid there is within the player's reach.
        SetVariable(m_player, var::x, 200);
        SetVariable(m_player, var::y, 200);
    }
    /// The item made at (x, y) and shown, as its link (or its creation) shows it.
    Talker Lay(double x = 200, double y = 200) const {
        const Talker item = Made(x, y);
        if (GetParam().activate != nullptr) {
            SetVariable(item.instance, var::activator_x, x);
            // Activation places the item 2 below its point, so a point at 198 puts it at the
            // requested 200.
            SetVariable(item.instance, var::activator_y, y - 2);
            GetParam().activate(item.instance, item.instance);
        }
        return item;
    }
    Talker Made(double x = 200, double y = 200) const {
        CInstance* const instance = Make(GetParam().object, x, y, "Instances");
        // The id is copied while the instance lives, because Exists is also asked after a step may
        // have destroyed the item.
        return Talker{instance, GetParam().step, instance->id};
    }
    void Loot(double frame) const {
        SetVariable(m_player, var::current_act, Value::Int64(14));
        SetVariable(m_player, var::image_index, frame);
        // Cleared so that a 1 read afterwards must come from the item's step.
        SetVariable(m_player, var::can_loot, 0);
    }
    static int32_t Glows() { return InstanceCount(obj::obj_interactable_icon); }
};

TEST_P(QuestItemTest, EachStoredStateKeepsOrRemovesTheItemAtItsFirstStep) {
    // Eight passes for seven states: pass 0 covers the absent state and has to come first, since
    // nothing here deletes a state once it is written.
    for (size_t i = 0; i <= std::size(kStoredStates); ++i) {
        const std::string stored = i == 0 ? "absent" : std::to_string(kStoredStates[i - 1]);
        if (i > 0) SetState(GetParam().questId, kStoredStates[i - 1]);
        // Far from the player at (200, 200), so a missing item was removed by the state and not
        // picked up. It is not activated either, so the stored state is applied to items still
        // hidden.
        const Talker item = Made(90000, 90000);
        item.Step();
        EXPECT_EQ(item.Exists(), GetParam().kept[i]) << "stored " << stored;
        EXPECT_EQ(Unlocked(GetParam().name), !GetParam().kept[i]) << "stored " << stored;
        // A removed item leaves its entry unlocked with the value 2; writing 0 lets the next pass
        // test the unlocking afresh.
        Script(scr_data_write, "bestiary", GetParam().name, 0, 2);
        if (item.Exists()) CallBuiltin(builtin::instance_destroy, item.id);
    }
}

TEST_P(QuestItemTest, ItIsTakenAtTheLootActionsFifthFrameAndDoesNotComeBack) {
    const QuestItemCase& item = GetParam();
    const Talker lying = Lay();
    // One frame too early: the item offers itself but stays.
    Loot(4);
    lying.Step();
    EXPECT_EQ(Player(var::can_loot).real(), 1);
    ASSERT_TRUE(lying.Exists()) << "not before frame 5";
    Loot(5);
    lying.Step();
    EXPECT_FALSE(lying.Exists());
    EXPECT_EQ(State(item.questId).real(), item.takenState);
    EXPECT_EQ(Banners(), std::vector<std::string>{Banner("quest_progressed_general", item.questId)});
    EXPECT_TRUE(Unlocked(item.name));
    // A save puts the experience, a number, into the probe; without one the probe still holds the
    // string "unsaved".
    EXPECT_EQ(SavedSince().kind() != KIND_STRING, item.savesWhenTaken);
    const int32_t notices = Notices();
    // The player is still in the loot act at frame 5 on the same spot, and the notice count was
    // taken after the first unlocking.
    const Talker again = Lay();
    again.Step();
    EXPECT_FALSE(again.Exists()) << "the state it wrote removes it";
    EXPECT_EQ(Notices(), notices) << "its entry is unlocked again without a notice";
}

TEST_P(QuestItemTest, OutOfViewItNeitherOffersNorIsTaken) {
    // The player stands exactly on the item and the frame is past 5, which leaves the view as the
    // one thing preventing the pick-up.
    SetVariable(m_player, var::x, 90000);
    SetVariable(m_player, var::y, 90000);
    const Talker far = Lay(90000, 90000);
    Loot(6);
    far.Step();
    EXPECT_TRUE(far.Exists());
    EXPECT_EQ(Player(var::can_loot).real(), 0);
}

/// The items a link shows: all but the head.
class LinkedQuestItemTest : public QuestItemTest {};

TEST_P(LinkedQuestItemTest, EachActivationMovesItBelowThePointWithOneMoreGlow) {
    const Talker item = Made(90000, 90000);
    const int32_t glows = Glows();
    // The second activation uses the same point, so y ends at 180 + 2 = 182; a move relative to
    // the item's own position would drift.
    for (int i = 1; i <= 2; ++i) {
        SetVariable(item.instance, var::activator_x, 300);
        SetVariable(item.instance, var::activator_y, 180);
        GetParam().activate(item.instance, item.instance);
        EXPECT_EQ(Glows(), glows + i);
    }
    EXPECT_EQ(GetVariable(item.instance, var::x).real(), 300);
    EXPECT_EQ(GetVariable(item.instance, var::y).real(), 182);
    EXPECT_TRUE(GetVariable(item.instance, var::active).real());
}

// Skips the ten characters of "obj_quest_": "obj_quest_conrad_head" becomes "conrad_head".
const auto kItemName = [](const auto& info) { return std::string(info.param.name + 10); };
INSTANTIATE_TEST_SUITE_P(Items, QuestItemTest, ::testing::ValuesIn(kQuestItems), kItemName);
// The first three items. The head has to stay last in the table, because this suite calls the
// activation event without a null check.
INSTANTIATE_TEST_SUITE_P(Items, LinkedQuestItemTest, ::testing::ValuesIn(kQuestItems, kQuestItems + 3),
                         kItemName);

class HiddenItemTest : public QuestTest {};

TEST_F(HiddenItemTest, AHiddenBottleUnderThePlayerOffersNothing) {
    SetVariable(m_player, var::x, 200);
    SetVariable(m_player, var::y, 200);
    // Made but not activated, so the bottle is still hidden although the player is in position to
    // loot it.
    CInstance* const bottle = Make(obj::obj_quest_finley_bottle, 200, 200, "Instances");
    SetVariable(m_player, var::current_act, Value::Int64(14));
    SetVariable(m_player, var::image_index, 6);
    obj_quest_finley_bottle_Step_0(bottle, bottle);
    EXPECT_EQ(Player(var::can_loot).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_quest_finley_bottle), 1);
    EXPECT_EQ(InstanceCount(obj::obj_interactable_icon), 0) << "no glow before its link";
}

TEST_F(HiddenItemTest, OnePickUpTakesTwoItemsUnderThePlayer) {
    SetVariable(m_player, var::x, 200);
    SetVariable(m_player, var::y, 200);
    CInstance* const jar = Make(obj::obj_quest_old_fishman_jar, 200, 200, "Instances");
    // Four pixels beside the player, which is still within reach.
    CInstance* const head = Make(obj::obj_quest_conrad_head, 204, 200, "Instances");
    EXPECT_EQ(InstanceCount(obj::obj_interactable_icon), 2) << "both glow from their creation";
    SetVariable(m_player, var::current_act, Value::Int64(14));
    SetVariable(m_player, var::image_index, 5);
    // Both steps see the same act and frame: taking the jar does not use up the player's action
    // before the head's step.
    obj_quest_old_fishman_jar_Step_0(jar, jar);
    obj_quest_conrad_head_Step_0(head, head);
    EXPECT_EQ(State(15).real(), 2);
    EXPECT_EQ(State(17).real(), 4);
    EXPECT_EQ(InstanceCount(obj::obj_quest_old_fishman_jar) + InstanceCount(obj::obj_quest_conrad_head), 0);
}

} // namespace
} // namespace vornak::game::testing
