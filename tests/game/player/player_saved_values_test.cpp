#include <array>
#include <utility>

#include "tests/game/player/player_object_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kGameStateSlot = 2;

/// The player's values that a profile's game state keeps, each with its key of section "player".
constexpr std::array<std::pair<int32_t, const char*>, 5> kSaved{
    {{var::player_hp, "hp"},
     {var::health_potions, "potions"},
     {var::gas_tanks, "gas_tanks"},
     {var::player_sanity, "sanity"},
     {var::player_sanity_potions, "sanity_potions"}}};

class PlayerSavedValuesTest : public PlayerObjectTest {
  protected:
    static double Stored(const char* key) {
        return Script(scr_data_read, "player", key, -100, kGameStateSlot).real();
    }
};

TEST_F(PlayerSavedValuesTest, TheFiveValuesGoIntoTheGameStateAndComeBack) {
    const int32_t player = MakePlayer();
    const double values[] = {40, 1, 5, 30, 0};
    for (size_t i = 0; i < kSaved.size(); ++i)
        SetVariable(player, kSaved[i].first, values[i]);
    Script(scr_game_save);
    for (size_t i = 0; i < kSaved.size(); ++i)
        EXPECT_EQ(Stored(kSaved[i].second), values[i]) << kSaved[i].second;

    const int32_t next = MakePlayer();
    Script(scr_game_load);
    for (size_t i = 0; i < kSaved.size(); ++i)
        EXPECT_EQ(GetVariable(next, kSaved[i].first).real(), values[i]) << kSaved[i].second;
}

// A new profile: its maxima are the starting counts, so a checkpoint (a death, a shrine, a new
// level) refills the consumables to what the game starts with, and the health the checkpoint
// clears comes back full.
TEST_F(PlayerSavedValuesTest, AfterACheckpointTheNextPlayerStartsFullAgain) {
    const int32_t first = MakePlayer();
    EXPECT_EQ(Stored("max_potions"), 2);
    EXPECT_EQ(Stored("max_gas"), 12);
    SetVariable(first, var::health_potions, 0);
    SetVariable(first, var::gas_tanks, 3);
    SetVariable(first, var::player_hp, 10);
    Script(scr_game_save);
    Script(scr_save_clear_checkpoint);
    CallBuiltin("instance_destroy", first);

    const int32_t next = MakePlayer();
    Script(scr_game_load);
    EXPECT_EQ(GetVariable(next, var::health_potions).real(), 2);
    EXPECT_EQ(GetVariable(next, var::gas_tanks).real(), 12);
    EXPECT_EQ(GetVariable(next, var::player_hp).real(), GetVariable(next, var::player_hp_max).real());
    EXPECT_EQ(GetVariable(next, var::player_sanity).real(), 50) << "absent: the starting sanity";
}

TEST_F(PlayerSavedValuesTest, StoredMaximaAreKeptByANewPlayer) {
    Script(scr_data_write, "player", "max_potions", 3, kGameStateSlot);
    Script(scr_data_write, "player", "max_gas", 17, kGameStateSlot);
    MakePlayer();
    EXPECT_EQ(Stored("max_potions"), 3);
    EXPECT_EQ(Stored("max_gas"), 17);
}

TEST_F(PlayerSavedValuesTest, WithoutAPlayerTheStoredValuesStay) {
    Script(scr_data_write, "player", "potions", 1, kGameStateSlot);
    Script(scr_game_save);
    Script(scr_game_load);
    EXPECT_EQ(Stored("potions"), 1);
    EXPECT_EQ(Stored("hp"), -100);
}

} // namespace
} // namespace vornak::game::testing
