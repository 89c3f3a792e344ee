/*
 * Tests achievements and statistics, which the layer serves only once the client has delivered
 * them for this game. StartWithStats provides that delivery, and tests of the time before it use
 * Start alone. Changes take effect in the client at once but only mark a store, which the next
 * Pump sends. The scripted client's storeCalls and the log show how many were sent.
 */
#include <cstdint>

#include "tests/engine/net/steam/steam_fixture.h"

namespace vornak {
namespace {

class SteamStats : public test::SteamTest {
  protected:
    void SetUp() override {
        SteamTest::SetUp();
        // The client's values are in place before any test starts the layer, with one achievement
        // locked and one unlocked.
        fake.achievements = {{"FIRST_BLOOD", false}, {"OLD", true}};
        fake.intStats = {{"kills", 4}};
        fake.floatStats = {{"rate", 0.5f}};
    }
    int32_t StoreLines() const {
        int32_t count = 0;
        for (const std::string& line : Lines())
            count += line == "StoreStats called\n" ? 1 : 0;
        return count;
    }
};

TEST_F(SteamStats, ChangesBeforeTheStatisticsArriveAnswerZeroAndStoreNothing) {
    Start();
    EXPECT_EQ(test::CallBuiltin("steam_stats_ready").raw()->real, 0);
    EXPECT_EQ(test::CallBuiltin("steam_set_achievement", {"FIRST_BLOOD"}).raw()->real, 0);
    // The client holds 4 for "kills", so 0 shows that the layer does not pass the question on yet.
    EXPECT_EQ(test::CallBuiltin("steam_get_stat_int", {"kills"}).raw()->real, 0);
    Pump();
    EXPECT_EQ(fake.storeCalls, 0);
    EXPECT_FALSE(fake.achievements["FIRST_BLOOD"]);
}

TEST_F(SteamStats, StatisticsOfAnotherGameAreIgnored) {
    Start();
    // The second id is 777 + 2^32 = 4294968073. Its low 32 bits are 777, so a comparison of only
    // those would wrongly accept it.
    const uint64_t otherGames[] = {778, 777 | (uint64_t{1} << 32)};
    for (uint64_t gameId : otherGames) {
        fake.QueueCallback(steam::kUserStatsReceived,
                           steam::UserStatsReceived_t{gameId, steam::kResultOk, 1});
        Pump();
        EXPECT_EQ(test::CallBuiltin("steam_stats_ready").raw()->real, 0) << gameId;
    }
    // The game is right this time, but result 2 is a failure, so the statistics stay unready.
    fake.QueueCallback(steam::kUserStatsReceived, steam::UserStatsReceived_t{777, 2, 1});
    Pump();
    EXPECT_EQ(test::CallBuiltin("steam_stats_ready").raw()->real, 0);
    EXPECT_THAT(Log(), ::testing::HasSubstr("RequestStats - failed: 2\n"));
}

TEST_F(SteamStats, SeveralChangesInOneStepGiveOneStore) {
    StartWithStats();
    EXPECT_THAT(Log(), ::testing::HasSubstr("Received stats and achievements from Steam\n"));
    EXPECT_EQ(test::CallBuiltin("steam_set_achievement", {"FIRST_BLOOD"}).raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_set_stat_int", {"kills", 9}).raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_set_achievement", {"UNKNOWN"}).raw()->real, 0);
    Pump();
    // The first step sent the one store for both changes, and the second must find nothing left to
    // send.
    Pump();
    EXPECT_EQ(fake.storeCalls, 1);
    EXPECT_EQ(StoreLines(), 1);
    EXPECT_EQ(test::CallBuiltin("steam_get_achievement", {"FIRST_BLOOD"}).raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_get_stat_int", {"kills"}).raw()->real, 9);
}

TEST_F(SteamStats, ARefusedStoreIsRetriedNextStep) {
    StartWithStats();
    // Only the first store is refused. The mark stays, the second step stores again with success,
    // and the third has nothing to do: two calls and two log lines.
    fake.storeAnswers = {false};
    EXPECT_EQ(test::CallBuiltin("steam_clear_achievement", {"OLD"}).raw()->real, 1);
    Pump();
    Pump();
    Pump();
    EXPECT_EQ(fake.storeCalls, 2);
    EXPECT_EQ(StoreLines(), 2);
}

TEST_F(SteamStats, TheAverageRateReadsAsTheFloatStat) {
    StartWithStats();
    // 3 over 4.0 seconds gives 0.75, replacing the 0.5 set up for "rate".
    EXPECT_EQ(test::CallBuiltin("steam_set_stat_avg_rate", {"rate", 3, 4.0}).raw()->real, 1);
    const double rate = test::CallBuiltin("steam_get_stat_avg_rate", {"rate"}).raw()->real;
    EXPECT_EQ(rate, 0.75);
    EXPECT_EQ(rate, test::CallBuiltin("steam_get_stat_float", {"rate"}).raw()->real);
    EXPECT_EQ(test::CallBuiltin("steam_set_stat_float", {"rate", 0.25}).raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_get_stat_float", {"rate"}).raw()->real, 0.25);
}

TEST_F(SteamStats, TheResetsAnswerUndefinedAndMarkAStore) {
    StartWithStats();
    EXPECT_EQ(test::CallBuiltin("steam_reset_all_stats_achievements").kind(), KIND_UNDEFINED);
    EXPECT_FALSE(fake.achievements["OLD"]);
    Pump();
    // The reset alone, without any other change, must cause this store.
    EXPECT_EQ(fake.storeCalls, 1);
}

TEST_F(SteamStats, StoreCompletionsAreLoggedByResult) {
    StartWithStats();
    ClearLines();
    // Result 1 is success, 8 means that some values failed validation, and any other result, here
    // 2, is logged as an error.
    for (int32_t result : {1, 8, 2})
        fake.QueueCallback(steam::kUserStatsStored, steam::UserStatsStored_t{777, result});
    fake.QueueCallback(steam::kUserAchievementStored, steam::UserAchievementStored_t{777, "OLD"});
    // This completion belongs to another game and must add no line to the four below.
    fake.QueueCallback(steam::kUserStatsStored, steam::UserStatsStored_t{778, 1});
    Pump();
    EXPECT_EQ(Log(), "StoreStats - success\nStoreStats - some failed to validate\nError storing stats\n"
                     "achievement store SUCCESS\n");
}

} // namespace
} // namespace vornak
