/*
 * Checks how editor loot comes into play through activators and randomizers that hold a list of
 * linked instances. A test makes loots, links a source to them with LinkedTo and then either steps
 * the level or calls the randomizer's event through ActivateAt. The result is read from the loot's
 * position, which ShownAt compares with the expected spot. Sources are gone after they have acted,
 * so their ids are taken beforehand.
 */
#include <vector>

#include "tests/game/interactables/interactables_test.h"

namespace vornak::game::testing {
namespace {

class LootActivationTest : public ItemInteractablesTest {
  protected:
    void SetUp() override {
        ItemInteractablesTest::SetUp();
        MakeLinkHolder();
    }
    /// A sword loot placed at (x, y), as its record's holder makes it.
    static CInstance* LootAt(double x, double y) {
        CInstance* loot = Make(obj::obj_editor_loot, x, y, "Asset_instances");
        // The preset is set once the loot has been made, so it is in place for the first step but
        // not yet while the instance is being created.
        SetVariable(loot, var::preset_id, kSwordId);
        return loot;
    }
    /// An activator or randomizer given its links as the holder's alarm gives them.
    static CInstance* LinkedTo(int32_t object, std::initializer_list<const CInstance*> targets) {
        CInstance* source = Make(object, 100, 100, "Asset_instances");
        // The list is new for each source, which allows a test to expect the source to free it.
        SetVariable(source, var::linked_with, ListOf(targets));
        return source;
    }
    /// Whether the loot was activated: it pops up two pixels below where it was activated.
    static bool ShownAt(const CInstance* loot, double x, double y) {
        // The two pixels tell an activated loot from one that merely lies there: a loot made at
        // (300, 400) counts as shown at that spot only once its y is 402.
        return GetVariable(loot, var::x).real() == x && GetVariable(loot, var::y).real() == y + 2;
    }
    static void ActivateAt(CInstance* randomizer, double x, double y) {
        // Both coordinates must be set before the event runs, as the event chooses the loot and
        // places it.
        SetVariable(randomizer, var::activator_x, x);
        SetVariable(randomizer, var::activator_y, y);
        obj_editor_loot_randomizer_Other_20(randomizer, randomizer);
    }
};

TEST_F(LootActivationTest, LootLinkedToAnActivatorLiesAtItsOwnSpotFromTheStart) {
    const CInstance* loot = LootAt(300, 400);
    const int32_t activator = LinkedTo(obj::obj_editor_loot_activator, {loot})->id;
    Step();
    EXPECT_TRUE(ShownAt(loot, 300, 400));
    EXPECT_EQ(GetVariable(loot, var::setup).real(), 1) << "prepared by its own alarm first";
    EXPECT_FALSE(Exists(activator));
}

TEST_F(LootActivationTest, ARandomizerShowsExactlyOneOfItsLootsWhereItWasActivated) {
    // Several seeds vary the draw, so the result does not hang on one lucky choice.
    for (const double seed : {1.0, 2.0, 3.0, 4.0}) {
        const std::vector<CInstance*> loots{LootAt(300, 300), LootAt(400, 300), LootAt(500, 300)};
        // The loots get a step of their own before the randomizer exists, so their preparation is
        // over when one of them is chosen.
        Step();
        CInstance* randomizer = LinkedTo(obj::obj_editor_loot_randomizer, {loots[0], loots[1], loots[2]});
        const int32_t randomizerId = randomizer->id;
        // Seeding comes directly before the activation, so no other draw of a random number falls
        // between the two.
        CallBuiltin("random_set_seed", seed);
        ActivateAt(randomizer, 700, 800);
        Step();
        int shown = 0;
        for (const CInstance* loot : loots)
            shown += ShownAt(loot, 700, 800) ? 1 : 0;
        // The sum catches both errors, no loot shown (0) and more than one shown (2 or 3).
        EXPECT_EQ(shown, 1) << "seed " << seed;
        EXPECT_FALSE(Exists(randomizerId));
        // The loots are removed so that the next seed starts with three fresh ones at the same
        // places.
        for (CInstance* loot : loots)
            Instance_DestroyWithEvents(loot);
    }
}

TEST_F(LootActivationTest, ARandomizerWithOneLootAlwaysShowsIt) {
    for (const double seed : {1.0, 2.0, 3.0}) {
        CInstance* loot = LootAt(300, 300);
        Step();
        CallBuiltin("random_set_seed", seed);
        ActivateAt(LinkedTo(obj::obj_editor_loot_randomizer, {loot}), 700, 800);
        Step();
        EXPECT_TRUE(ShownAt(loot, 700, 800)) << "seed " << seed;
        Instance_DestroyWithEvents(loot);
    }
}

TEST_F(LootActivationTest, AnActivatorMakesItsRandomizerChooseAtTheStartWithoutAPosition) {
    const CInstance* loot = LootAt(300, 400);
    const CInstance* randomizer = LinkedTo(obj::obj_editor_loot_randomizer, {loot});
    // The randomizer removes itself during the steps below, so its id is taken while it still
    // exists.
    const int32_t randomizerId = randomizer->id;
    // The activator's target is the randomizer and not the loot, and no activator_x or activator_y
    // is set. The loot must therefore appear at its own spot, (300, 402) after the pop-up.
    LinkedTo(obj::obj_editor_loot_activator, {randomizer});
    Step(2);
    EXPECT_FALSE(Exists(randomizerId));
    EXPECT_TRUE(ShownAt(loot, 300, 400));
}

TEST_F(LootActivationTest, ARandomizerWithNothingLinkedActivatesNothingAndIsGone) {
    // The two rounds cover a randomizer whose linked_with was never set and one with a list that
    // has no entries.
    for (const bool emptyList : {false, true}) {
        CInstance* loot = LootAt(300, 400);
        Step();
        CInstance* randomizer = emptyList
                                    ? LinkedTo(obj::obj_editor_loot_randomizer, {})
                                    : Make(obj::obj_editor_loot_randomizer, 100, 100, "Asset_instances");
        // The list's handle is read now because the randomizer is gone when the list is checked.
        const Value links = GetVariable(randomizer, var::linked_with);
        const int32_t randomizerId = randomizer->id;
        ActivateAt(randomizer, 700, 800);
        Step();
        EXPECT_FALSE(Exists(randomizerId));
        EXPECT_FALSE(ShownAt(loot, 700, 800));
        // This says more than the line above: the loot has not moved at all, neither to the
        // activation point nor by the two pixels at its own place.
        EXPECT_EQ(GetVariable(loot, var::y).real(), 400);
        if (emptyList) {
            EXPECT_FALSE(ListExists(links)) << "its own list is freed";
        }
        Instance_DestroyWithEvents(loot);
    }
}

} // namespace
} // namespace vornak::game::testing
