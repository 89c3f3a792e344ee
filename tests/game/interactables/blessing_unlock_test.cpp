/*
 * Fires the activation event of a marker that carries a card id and checks what it leaves in the
 * profile, the log, the HUD's quest texts and the trophy. The fixture makes the cards and the HUD;
 * a test then fills the list of cards in play before it activates a marker, because the trophy's
 * step depends on that list. Results are read back from the saved data and not from the marker,
 * which is gone after its event.
 */
#include <string>

#include "game/facade/array_element.h"
#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/interactables/interactables_test.h"

// The blessing unlock: its link's activation unlocks its card, announces it and raises the
// trophy of the blessings found to the share of the game's cards this profile has unlocked.
namespace vornak::game::testing {
namespace {

constexpr double kHealer = 1;
constexpr int32_t kBlessingTrophy = 7;

class BlessingUnlockTest : public ItemInteractablesTest {
  protected:
    void SetUp() override {
        ItemInteractablesTest::SetUp();
        MakeBlessingCards();
        m_hud = Instance_CreateLayerByName(obj::obj_UI, 0, 0, "important_instances");
    }
    /// The game's cards in play: 1 to `count`.
    static void CardsInGame(int count) {
        // A new list is made at each call and handed to the data object by its id. CardsInGame(15)
        // gives 1 to 15, so card 20 is out of play; CardsInGame(0) gives an empty list.
        const Value list = CallBuiltin(builtin::ds_list_create);
        for (int card = 1; card <= count; ++card)
            CallBuiltin(builtin::ds_list_add, list, card);
        SetVariable(obj::obj_blessings_data, var::blessings_in_game, list);
    }
    /// A marker for `card` at (x, y), activated as the link holder activates it.
    static int32_t Activate(const Value& card, double x = 200, double y = 300, double ax = -1,
                            double ay = -1) {
        CInstance* marker = Make(obj::obj_blessing_unlock, x, y, "Asset_instances");
        SetVariable(marker, var::preset_id, card);
        // An `ax` of -1 keeps the activator position the marker was made with. `ay` is not looked
        // at by itself, so pass both or neither.
        if (ax != -1) {
            SetVariable(marker, var::activator_x, ax);
            SetVariable(marker, var::activator_y, ay);
        }
        // The id is copied before the event, since the event removes the marker and its record
        // must not be read afterwards.
        const int32_t id = marker->id;
        obj_blessing_unlock_Other_20(marker, marker);
        return id;
    }
    static double Progress() {
        // The saved progress is keyed by the trophy's name, which is column 0 of its row in the
        // handler's table.
        const Value name =
            GetVariable(obj::obj_trophy_handler, var::trophy_data, ElementIndex(kBlessingTrophy, 0));
        return Script(scr_data_read, "trophy", name, 0, 2).real();
    }
    static Value QuestTexts(const CInstance* hud) { return GetVariable(hud, var::quest_texts); }

    CInstance* m_hud = nullptr;
};

TEST_F(BlessingUnlockTest, EachCardUnlockedRaisesTheTrophyByItsShareOfTheCardsInPlay) {
    CardsInGame(15);
    const int32_t marker = Activate(kHealer);
    EXPECT_FALSE(WorldObjects::Exists(marker));
    EXPECT_EQ(Script(scr_data_read, "blessing", "healerunlocked", 0, 2).real(), 1);
    EXPECT_EQ(Script(scr_data_read, "blessing", "unlocked", 0, 2).real(), 1);
    EXPECT_TRUE(Logged("Blessing healer unlocked! WOOOE!"));
    EXPECT_TRUE(Logged("Unlocked blessings: 1"));
    // One card of 15 is worth 100 / 15, about 6.67; the four different cards unlocked by the end
    // of the test give about 26.67.
    EXPECT_DOUBLE_EQ(Progress(), 100.0 / 15);
    for (double card = 2; card <= 4; ++card)
        Activate(card);
    EXPECT_DOUBLE_EQ(Progress(), 4 * (100.0 / 15));
    EXPECT_EQ(Script(scr_data_read, "bestiary", "World_Blessings", 0, 2).real(), 2);
}

TEST_F(BlessingUnlockTest, ADuplicateOrACardOutOfPlayAddsNothingToTheTrophy) {
    CardsInGame(15);
    Activate(kHealer);
    const double once = Progress();
    Activate(kHealer);
    EXPECT_DOUBLE_EQ(Progress(), once) << "the same card again";
    // Card 20 is still unlocked and saved under its own name; being out of play costs it just the
    // trophy's step.
    Activate(20);
    EXPECT_EQ(Script(scr_data_read, "blessing", "acrobatunlocked", 0, 2).real(), 1);
    EXPECT_DOUBLE_EQ(Progress(), once) << "card 20 is not among the 15 in play";
}

TEST_F(BlessingUnlockTest, AGameWithoutCardsInPlayGivesTheTrophyNoStep) {
    // With an empty list there is no share to work out, as 100 / 0 has no usable value. The trophy
    // stays at 0 while the unlock itself is still saved.
    CardsInGame(0);
    Activate(kHealer);
    EXPECT_EQ(Progress(), 0);
    EXPECT_EQ(Script(scr_data_read, "blessing", "healerunlocked", 0, 2).real(), 1);
}

TEST_F(BlessingUnlockTest, TheDiscoveryIsAnnouncedWithTheCardsName) {
    CardsInGame(15);
    Activate(kHealer);
    const Value texts = QuestTexts(m_hud);
    // Asserted, because the next line reads entry 0 and needs it to exist.
    ASSERT_EQ(CallBuiltin(builtin::ds_list_size, texts).real(), 1);
    EXPECT_EQ(CallBuiltin(builtin::ds_list_find_value, texts, 0).text(), "New blessing: Healer");
}

struct NoCardRow {
    double card;
    const char* warning;
};

TEST_F(BlessingUnlockTest, AMarkerWithoutACardUnlocksNothingAndLeaves) {
    CardsInGame(15);
    for (const NoCardRow& row :
         {NoCardRow{-1, ""}, NoCardRow{30, "[Warning] Blessing unlock without a card (30)"},
          NoCardRow{0, "[Warning] Blessing unlock without a card (0)"}}) {
        const int32_t marker = Activate(row.card);
        EXPECT_FALSE(WorldObjects::Exists(marker)) << row.card;
        if (row.warning[0] != '\0') {
            EXPECT_TRUE(Logged(row.warning)) << row.card;
        }
    }
    // Checked once after all three rows: the count, the texts and the progress add up over a test,
    // so an unlock by any row would show here.
    EXPECT_EQ(Script(scr_data_read, "blessing", "unlocked", 0, 2).real(), 0);
    EXPECT_EQ(CallBuiltin(builtin::ds_list_size, QuestTexts(m_hud)).real(), 0);
    EXPECT_EQ(Progress(), 0);
}

} // namespace
} // namespace vornak::game::testing
