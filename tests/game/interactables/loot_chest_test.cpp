/*
 * Opens chests by placing a player near them in a loot or interact action and stepping the world.
 * The chest's sprite decides what opening does: a plain one passes its links to the link holder,
 * which activates the loot, and an upgrade chest raises a saved maximum and the player's counter.
 * An opened chest is saved under the level's name and its position, so the fixture names a level
 * before a chest is made. Tests set the player's action again between steps, as its frame has to
 * be right for each try.
 */
#include <string>
#include <vector>

#include "tests/game/interactables/interactables_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kPlainChest = 1704;
constexpr double kStoneChest = 1706;
constexpr double kAmmunitionChest = 1714;
constexpr double kLootAct = 14;
constexpr double kInteractAct = 19;

class LootChestTest : public ItemInteractablesTest {
  protected:
    void SetUp() override {
        ItemInteractablesTest::SetUp();
        // The level's name is the section that opened chests are saved under; `Saved("Shore",
        // ...)` relies on it.
        SetVariable(obj::obj_game_handler, var::current_level, Value("Shore"));
    }
    /// A chest as its record's holder places it, with its sprite and its links.
    static CInstance* Chest(double sprite, const Value& links = Value(-1), double x = 300, double y = 200) {
        // The sprite and the links are set after creation but before the next step, in which the
        // chest may already open.
        CInstance* chest = Make(obj::obj_interactable_loot, x, y, "Asset_instances");
        SetVariable(chest, var::sprite_index, sprite);
        SetVariable(chest, var::linked_with, links);
        return chest;
    }
    static double Saved(const char* section, const char* key) {
        return Script(scr_data_read, section, key, 0, 2).real();
    }
};

TEST_F(LootChestTest, ALinkedChestOpensOnceAndItsLootLandsWhereThePlayerStood) {
    CInstance* holder = MakeLinkHolder();
    CInstance* loot = Make(obj::obj_editor_loot, 600, 300, "Asset_instances");
    SetVariable(loot, var::preset_id, kSwordId);
    // Lets the loot's alarm prepare it from its preset; it has to be ready before the chest
    // activates it.
    Step();
    CInstance* chest = Chest(kPlainChest, ListOf({loot}));
    CInstance* player = PlayerAt(310, 205, kInteractAct);
    Step();
    EXPECT_EQ(GetVariable(chest, var::looted).real(), 1);
    // The key is built from the chest's position, here the default (300, 200).
    EXPECT_EQ(Saved("Shore", "Loot300.200"), 1);
    EXPECT_EQ(GetVariable(player, var::new_action_ready).real(), 1);
    EXPECT_EQ(GetVariable(chest, var::linked_with).real(), -1) << "the link holder owns the list now";
    EXPECT_EQ(Queued(holder), 1);
    // The chest queued its links in the step before; the holder delivers them in this one. The
    // loot takes the player's position, 2 pixels lower: (310, 205) gives (310, 207).
    Step();
    EXPECT_EQ(GetVariable(loot, var::draw_item).real(), 1);
    EXPECT_EQ(GetVariable(loot, var::x).real(), 310);
    EXPECT_EQ(GetVariable(loot, var::y).real(), 207);
    Act(player, kInteractAct, 0);
    Step(3);
    EXPECT_EQ(Queued(holder), 0) << "an open chest fires nothing more";

    // A second chest at the same position stands for the same chest after a reload, because it has
    // the same saved key.
    CInstance* reloaded = Chest(kPlainChest, ListOf({loot}));
    Act(player, kInteractAct, 0);
    // Counted before the step, so a glow made by the reloaded chest would show as one more.
    const int32_t icons = InstanceCount(obj::obj_interactable_icon);
    Step();
    EXPECT_EQ(GetVariable(reloaded, var::looted).real(), 1)
        << "the profile remembers the chest at its position";
    EXPECT_EQ(InstanceCount(obj::obj_interactable_icon), icons) << "an open chest shows no glow";
    EXPECT_EQ(Queued(holder), 0);
}

TEST_F(LootChestTest, AnUpgradeChestOpensAtTheSixthFrameOfTheLootActionAndRaisesItsMaximum) {
    struct Row {
        double sprite;
        double x;
        const char* key;
        double step;
        int32_t counter;
    };
    // The rows stand 250 pixels apart, so a player is out of reach of the other row's chest. From
    // a counter of 2, the stone chest leads to 3 and the ammunition chest to 7.
    for (const Row& row : {Row{kStoneChest, 200, "max_potions", 1, var::health_potions},
                           Row{kAmmunitionChest, 450, "max_gas", 5, var::gas_tanks}}) {
        CInstance* chest = Chest(row.sprite, Value(-1), row.x, 200);
        CInstance* player = PlayerAt(row.x, 200, kLootAct, 5);
        SetVariable(player, row.counter, 2);
        // The saved maximum is read first and compared by its rise, whatever value the profile
        // starts with.
        const double before = Saved("player", row.key);
        Step();
        EXPECT_EQ(GetVariable(chest, var::looted).real(), 0) << "frame 5 is too early";
        Act(player, kLootAct, 6);
        Step();
        EXPECT_EQ(GetVariable(chest, var::looted).real(), 1) << row.key;
        EXPECT_EQ(Saved("player", row.key), before + row.step);
        EXPECT_EQ(GetVariable(player, row.counter).real(), 2 + row.step);
        CallBuiltin(builtin::instance_destroy, player->id);
    }
}

// Reach is measured from the chest's box (64 pixels wide here) to the player's position.
TEST_F(LootChestTest, OnlyAPlayerWithinReachOfTheChestsBoxOpensIt) {
    CInstance* chest = Chest(kStoneChest);
    CInstance* player = PlayerAt(360, 200, kInteractAct);
    Step();
    EXPECT_EQ(GetVariable(chest, var::looted).real(), 0);
    // The chest is at x 300: a player 60 pixels away was out of reach, and one 50 pixels away is
    // within it.
    SetVariable(player, var::x, 350);
    // The action is set again at frame 0, so the distance is what differs between the two tries.
    Act(player, kInteractAct, 0);
    Step();
    EXPECT_EQ(GetVariable(chest, var::looted).real(), 1);
}

TEST_F(LootChestTest, AStoneChestDiscoversTheStonesPageAnAmmunitionChestNone) {
    Chest(kAmmunitionChest, Value(-1), 450, 200);
    CInstance* player = PlayerAt(450, 200, kInteractAct);
    Step();
    // The first player is removed so that the stone chest is opened by the player made for it.
    CallBuiltin(builtin::instance_destroy, player->id);
    EXPECT_TRUE(LogStartingWith("New Bestiary entry! ").empty());
    Chest(kStoneChest);
    PlayerAt(300, 200, kInteractAct);
    Step();
    EXPECT_EQ(Saved("bestiary", "StoneOfDibrom"), 2);
    // The whole list is compared, so this also shows that the ammunition chest added no notice
    // later.
    EXPECT_EQ(LogStartingWith("New Bestiary entry! "),
              std::vector<std::string>{"New Bestiary entry! New bestiary entry: Stone of Dibrom"});
}

} // namespace
} // namespace vornak::game::testing
