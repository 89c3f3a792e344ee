/*
 * Checks that a reversed gate raises an ordinary spike gate when its fight begins and opens it
 * when the fight is over. The tests call the two user events directly, Close and then Release, and
 * use Tick to let the instances act on them. Close may come twice or not at all, and the reversed
 * gate may be destroyed in between; in each case no closed gate may be left behind.
 */
#include "tests/game/interactables/spikes_test.h"

// The reversed spike gate: its fighter's user event 11 raises one gate at its place, the plain
// activation of its fighter's death opens that gate and the reversed gate leaves.
namespace vornak::game::testing {
namespace {

class ReversedGateTest : public SpikesTest {
  protected:
    // The sprite is set by hand because the instance is made in code and not placed by a level.
    static CInstance* Reversed() {
        CInstance* reversed = Make(obj::obj_shortcut_spikes_reversed, 640, 200, "Asset_instances");
        SetVariable(reversed, var::sprite_index, spr::spr_1734);
        return reversed;
    }
    // Other_21 is user event 11 and Other_20 user event 10, since the engine numbers user events
    // from 10 upward.
    static void Close(CInstance* reversed) { obj_shortcut_spikes_reversed_Other_21(reversed, reversed); }
    static void Release(CInstance* reversed) { obj_shortcut_spikes_reversed_Other_20(reversed, reversed); }
};

TEST_F(ReversedGateTest, TheFightClosesThePassageWithARisingGateAndTheDeathOpensIt) {
    CInstance* reversed = Reversed();
    // Copied out early, because the instance is gone when its existence is checked.
    const int32_t id = reversed->id;
    EXPECT_TRUE(KeptActive(reversed));
    Close(reversed);
    ASSERT_EQ(InstanceCount(obj::obj_shortcut_spikes), 1);
    const CInstance* gate = FirstOf(obj::obj_shortcut_spikes);
    EXPECT_EQ(GetVariable(gate, var::x).real(), 640);
    EXPECT_EQ(GetVariable(gate, var::y).real(), 200);
    EXPECT_EQ(GetVariable(gate, var::sprite_index).real(), spr::spr_1742) << "it rises out of the ground";
    EXPECT_TRUE(static_cast<bool>(GetVariable(gate, var::solid)));
    Tick();
    // Release alone is a request; the following Tick is what removes the reversed gate and passes
    // the order on.
    Release(reversed);
    Tick();
    EXPECT_FALSE(WorldObjects::Exists(id));
    EXPECT_EQ(GetVariable(gate, var::die).real(), 1) << "told to open, it opens as any gate";
}

TEST_F(ReversedGateTest, AReleaseWithoutAFightRemovesTheReversedGateAndRaisesNothing) {
    CInstance* reversed = Reversed();
    const int32_t id = reversed->id;
    Release(reversed);
    Tick();
    EXPECT_FALSE(WorldObjects::Exists(id));
    EXPECT_EQ(InstanceCount(obj::obj_shortcut_spikes), 0);
    // The id must also leave the list of instances kept active, or the list would go on naming
    // something that no longer exists.
    EXPECT_EQ(CallBuiltin(builtin::ds_list_find_index, ActiveList(), id).real(), -1);
}

// A fighter that sends its fight's event twice must not leave a second gate that nothing opens.
TEST_F(ReversedGateTest, ASecondCloseRaisesNoSecondGateSoTheReleaseOpensThePassage) {
    CInstance* reversed = Reversed();
    Close(reversed);
    Close(reversed);
    ASSERT_EQ(InstanceCount(obj::obj_shortcut_spikes), 1);
    const CInstance* gate = FirstOf(obj::obj_shortcut_spikes);
    // With a second gate, this release could have opened one and left the other shut.
    Release(reversed);
    Tick();
    EXPECT_EQ(GetVariable(gate, var::die).real(), 1);
}

TEST_F(ReversedGateTest, RemovedWhileClosedItTakesItsGateWithIt) {
    CInstance* reversed = Reversed();
    Close(reversed);
    ASSERT_EQ(InstanceCount(obj::obj_shortcut_spikes), 1);
    // Destroyed with no release before it: the raised gate is removed outright and not told to
    // open.
    CallBuiltin(builtin::instance_destroy, reversed->id);
    EXPECT_EQ(InstanceCount(obj::obj_shortcut_spikes), 0);
}

} // namespace
} // namespace vornak::game::testing
