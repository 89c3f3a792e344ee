#include <chrono>
#include <iostream>
#include <optional>
#include <string>

#include "tests/game/playthrough/playthrough_fixture.h"
#include "tests/support/logged_faults.h"

namespace vornak::game::testing {
namespace {

using level::test::GateStage;

/// Thalas's welcome quest.
constexpr int kMeetThalas = 1;
/// The passage quests of Kern, Gorn and Arn; Rufus's quest for his family's remains, which the
/// Rodu Rovu keeps, and Finley's for his bottle, which the undead mammoth beast keeps.
constexpr int kKernsPassage = 5, kGornsPassage = 6, kArnsPassage = 7, kRufusQuest = 10, kFinleysQuest = 11;
/// Their stages: given, the remains inspected, the bottle picked up.
constexpr double kGiven = 1, kRemainsSeen = 2, kBottleTaken = 3;
/// Step budgets: a walk across a level, a fight.
constexpr int kWalk = 3000, kFight = 6000;
/// How long a player placed at a shrine's foot takes to walk to the level's start beside it.
constexpr int kStepAway = 150;
/// Where Shore's chest with the sword and its stone of Dibrom stand.
constexpr double kSwordChestX = 1200, kSwordChestY = 640, kStoneX = 1152, kStoneY = 1024;
/// A credits page has faded in once its text's opacity rounds to one in tenths.
constexpr double kPageShown = 0.95;

// From the main menu with a new profile, on foot through the twelve levels to the credits and back
// to the main menu: Thalas's quest, the game quit to the main menu after his prayer and continued,
// Shore's stone of Dibrom, the Sword of Dibrom taken from Shore's chest and equipped in the inventory,
// a death at the hands of Shore's sword guard and the rise at the shrine's foot; Lorn, Tristana, Cornelius,
// Vulgus Calia, Putrus, Bibe's two minions and Odius fought with it, each boss's arena shut by its reversed
// gates while the fight lasts and open after it (Odius's for good); Kern's, Gorn's and Arn's passages opened
// by their quests, and the Rodu Rovu and the undead mammoth beast fought for what Rufus and Finley ask for.
TEST_F(PlaythroughTest, ANewProfilePlaysFromTheMainMenuThroughTheCreditsBackToTheMainMenu) {
    const auto started = std::chrono::steady_clock::now();
    StartNewGame();
    ASSERT_FALSE(HasFatalFailure());
    const GateStage shut{true, false}, arena{true, true}, open{false, false};
    // Thalas's welcome and a prayer at the shrine beside him move his quest on.
    ASSERT_TRUE(Talk(obj::obj_quest_thalas, kMeetThalas, kGiven, shut, kWalk) && Pray(kWalk))
        << Where("Thalas's quest");
    // Quit to the main menu and continued, the game puts the player at the shrine's foot with what
    // he had, the experience of the shrine's first prayer among it, and he walks on from there.
    const std::string prayed = Belongings() + "; " + Experience();
    ASSERT_TRUE(QuitToTheMainMenu(kWalk) && ContinueTheGame(kWalk)) << Where("quitting and continuing");
    EXPECT_TRUE(AtTheShrinesFoot()) << Where("the continued game");
    EXPECT_EQ(Belongings() + "; " + Experience(), prayed);
    ASSERT_TRUE(WalkToTheStart(kStepAway)) << Where("the continued game's first steps");
    // Thalas's word again completes his quest.
    ASSERT_TRUE(Talk(obj::obj_quest_thalas, kMeetThalas, kQuestCompleted, shut, kWalk))
        << Where("Thalas's quest");
    ASSERT_TRUE(OpenStone(kStoneX, kStoneY, shut, kWalk)) << Where("Shore's stone of Dibrom");
    const std::optional<Value> sword = Loot(kSwordChestX, kSwordChestY, shut, kWalk);
    ASSERT_TRUE(sword.has_value()) << Where("Shore's sword chest");
    // Every fight from here on is fought with the sword.
    ASSERT_TRUE(Equip(*sword, kWalk)) << Where("equipping the sword");
    // The sword guard on the way out kills the player once, who rises at the shrine's foot with
    // what he had and walks on from there.
    ASSERT_TRUE(Die(obj::obj_enemy_trguard_sword, kFight)) << Where("dying");
    const std::string died = Belongings() + "; " + Experience();
    ASSERT_TRUE(Rise(kWalk)) << Where("rising");
    EXPECT_TRUE(AtTheShrinesFoot()) << Where("the risen player");
    EXPECT_EQ(Belongings() + "; " + Experience(), died);
    ASSERT_TRUE(WalkToTheStart(kStepAway)) << Where("the risen player's first steps");
    ASSERT_TRUE(TakeWarp("FishingVillage", shut, kWalk)) << Where("Shore to FishingVillage");
    ASSERT_TRUE(TakeWarp("LornArena", shut, kWalk)) << Where("FishingVillage to LornArena");
    // Lorn's fight starts on the way through his arena's door.
    ASSERT_TRUE(WalkTo(500, 1300, 24, shut, kWalk)) << Where("into Lorn's arena");
    ASSERT_TRUE(FightBoss(obj::obj_boss_lorn, Arena::kOpens, kFight, BossDown(obj::obj_boss_lorn)))
        << Where("Lorn");
    ASSERT_TRUE(TakeWarp("DeprivedVillage", shut, kWalk)) << Where("LornArena to DeprivedVillage");
    ASSERT_TRUE(Talk(obj::obj_quest_yagamoer_rufus, kRufusQuest, kGiven, shut, kWalk))
        << Where("Rufus's quest");
    ASSERT_TRUE(TakeWarp("TristanasGarden", shut, kWalk)) << Where("DeprivedVillage to TristanasGarden");
    ASSERT_TRUE(FightBoss(obj::obj_boss_tristana, Arena::kOpens, kFight, BossDown(obj::obj_boss_tristana)))
        << Where("Tristana");
    ASSERT_TRUE(TakeWarp("SuicideForest", shut, kWalk)) << Where("TristanasGarden to SuicideForest");
    // The remains wake once the Rodu Rovu has fallen; Rufus waits for word of them at home.
    ASSERT_TRUE(Fight(obj::obj_enemy_yagamoer, shut, kFight, Fallen(obj::obj_enemy_yagamoer)) &&
                Talk(obj::obj_quest_yagamoer_wife, kRufusQuest, kRemainsSeen, shut, kWalk))
        << Where("the Rodu Rovu and the remains she kept");
    ASSERT_TRUE(TakeWarp("TristanasGarden", shut, kWalk)) << Where("SuicideForest back to TristanasGarden");
    ASSERT_TRUE(TakeWarp("DeprivedVillage", shut, kWalk)) << Where("TristanasGarden back to DeprivedVillage");
    ASSERT_TRUE(Talk(obj::obj_quest_yagamoer_rufus, kRufusQuest, kQuestCompleted, shut, kWalk))
        << Where("Rufus's quest");
    ASSERT_TRUE(TakeWarp("TristanasGarden", shut, kWalk))
        << Where("DeprivedVillage to TristanasGarden again");
    ASSERT_TRUE(TakeWarp("SuicideForest", shut, kWalk)) << Where("TristanasGarden to SuicideForest again");
    ASSERT_TRUE(TakeWarp("Reformatory", shut, kWalk)) << Where("SuicideForest to the Reformatory");
    ASSERT_TRUE(FightBoss(obj::obj_boss_cornelius, Arena::kOpens, kFight, BossDown(obj::obj_boss_cornelius)))
        << Where("Cornelius");
    ASSERT_TRUE(Talk(obj::obj_quest_gateslave_kern, kKernsPassage, kQuestCompleted, shut, kWalk))
        << Where("Kern's passage");
    ASSERT_TRUE(TakeWarp("Dazaziv", open, kWalk)) << Where("the Reformatory to Dazaziv");
    ASSERT_TRUE(Talk(obj::obj_quest_oldman_finley, kFinleysQuest, kGiven, shut, kWalk))
        << Where("Finley's quest");
    ASSERT_TRUE(
        FightBoss(obj::obj_boss_vulgus_calia, Arena::kOpens, kFight, BossDown(obj::obj_boss_vulgus_calia)))
        << Where("Vulgus Calia");
    ASSERT_TRUE(Talk(obj::obj_quest_gateslave_gorn, kGornsPassage, kQuestCompleted, shut, kWalk))
        << Where("Gorn's passage");
    ASSERT_TRUE(TakeWarp("Felfields", open, kWalk)) << Where("Dazaziv to the Felfields");
    // The bottle comes out where the mammoth beast falls; Finley waits for it in Dazaziv.
    ASSERT_TRUE(Fight(obj::obj_enemy_mammothbeast, shut, kFight, Fallen(obj::obj_enemy_mammothbeast)) &&
                PickUp(obj::obj_quest_finley_bottle, kFinleysQuest, kBottleTaken, shut, kWalk))
        << Where("the undead mammoth beast and Finley's bottle");
    ASSERT_TRUE(TakeWarp("Dazaziv", open, kWalk)) << Where("the Felfields back to Dazaziv");
    ASSERT_TRUE(Talk(obj::obj_quest_oldman_finley, kFinleysQuest, kQuestCompleted, open, kWalk))
        << Where("Finley's quest");
    ASSERT_TRUE(TakeWarp("Felfields", open, kWalk)) << Where("Dazaziv to the Felfields again");
    ASSERT_TRUE(FightBoss(obj::obj_boss_putrus, Arena::kOpens, kFight, BossDown(obj::obj_boss_putrus)))
        << Where("Putrus");
    ASSERT_TRUE(TakeWarp("Theatre", shut, kWalk)) << Where("the Felfields to the Theatre");
    // Bibe's show starts once the player sees him on his stage; his health is his minions'.
    ASSERT_TRUE(WalkTo(1024, 900, 48, shut, kWalk)) << Where("into Bibe's auditorium");
    ASSERT_TRUE(Wait([] { return Instance_Count(obj::obj_enemy_bibe_minion_melee) > 0; }, kWalk))
        << Where("Bibe's show");
    ASSERT_TRUE(
        Fight(obj::obj_enemy_bibe_minion_melee, arena, kFight, NoneLeft(obj::obj_enemy_bibe_minion_melee)))
        << Where("Bibe's melee minion");
    ASSERT_TRUE(
        Fight(obj::obj_enemy_bibe_minion_ranged, arena, kFight, NoneLeft(obj::obj_enemy_bibe_minion_ranged)))
        << Where("Bibe's ranged minion");
    ASSERT_TRUE(FightBoss(obj::obj_boss_bibe, Arena::kOpens, kFight, BossDown(obj::obj_boss_bibe)))
        << Where("Bibe");
    ASSERT_TRUE(Talk(obj::obj_quest_gateslave_arn, kArnsPassage, kQuestCompleted, shut, kWalk))
        << Where("Arn's passage");
    ASSERT_TRUE(TakeWarp("Necropolis", open, kWalk)) << Where("the Theatre to the Necropolis");
    ASSERT_TRUE(TakeWarp("Cathedral", shut, kWalk)) << Where("the Necropolis to the Cathedral");
    // Odius falls twice: he rises from the first fall into his second phase, and the blow that
    // finishes him after the second begins the game's end.
    const auto gameEnds = [] { return Instance_Count(obj::obj_game_end) > 0; };
    ASSERT_TRUE(FightBoss(obj::obj_boss_odius, Arena::kHolds, kFight, gameEnds)) << Where("Odius");
    ASSERT_TRUE(Wait([] { return Instance_Count(obj::obj_credits) > 0; }, kWalk)) << Where("the game end");
    Note("the credits roll");
    // The first page comes up; a confirm shows the prompt, the next one leaves.
    ASSERT_TRUE(
        Wait([] { return GetVariable(obj::obj_credits, var::text_alpha).real() >= kPageShown; }, kWalk))
        << Where("the credits' first page");
    ASSERT_TRUE(Press(
        input::kKeyEnter, [] { return Instance_Count(obj::obj_fadein_black) > 0; }, kWalk))
        << Where("leaving the credits");
    ASSERT_TRUE(ThroughTheSplash()) << Where("the credits to the main menu");
    Note("back at the main menu");
    // The game read back only what it wrote itself, and every sound found a row to play in.
    EXPECT_EQ(DamagedValuesNotice(), "") << "the damaged-values notice showed";
    for (const std::string& line : Log()) {
        EXPECT_THAT(line, vornak::test::LogsNoFault());
        EXPECT_THAT(line, vornak::test::LogsNoRefusalNorDroppedSound());
    }
    std::cout << "[playthrough] " << Frames() << " frames in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s"
              << std::endl;
}

} // namespace
} // namespace vornak::game::testing
