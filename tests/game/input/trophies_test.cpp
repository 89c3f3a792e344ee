/*
 * Trophy progress is followed here through the handler's table, the stored data and the platform's
 * own achievements. The fixture boots the game without Steam, and a test then starts the scripted
 * client or swaps in a console's shell services. The unlock script stores the progress first and
 * turns to the platform afterwards, so a test can see the progress kept even when the call fails.
 */
#include <map>
#include <string>
#include <vector>

#include "engine/world/variables/variable_services.h"
#include "tests/game/input/fake_steam_client.h"
#include "tests/game/input/input_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

// The count includes the placeholder in row 0, so the trophies fill rows 1 to 25 and a new one
// lands in row 26.
constexpr int32_t kTrophyRows = 26;

// Reports a chosen system to the scripts, so that they take a console's branch on this machine.
// Only the system type is replaced.
class ConsoleShell final : public ShellVariableServices {
  public:
    explicit ConsoleShell(int32_t os) : m_os(os) {}
    std::int32_t OsType() override { return m_os; }

  private:
    int32_t m_os;
};

/// The booted game once the game handler has made the trophy table, with a scripted Steam
/// client that a test may start.
class TrophiesTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        BootHandlers();
        ASSERT_EQ(Rows(), kTrophyRows);
        m_caller = Caller();
    }
    void TearDown() override {
        m_steam.Stop();
        InputTest::TearDown();
    }

    /// Starts Steam over the scripted client; with `statsReady` its statistics arrive too.
    void StartSteam(bool statsReady) {
        for (const char* name : {"FishingVillage", "elite", "getgood", "perfection"}) {
            m_achievements[name] = false;
        }
        m_steam.Start((SaveRoot() / "vornak").string());
        if (!statsReady) return;
        m_steam.SendStatistics();
        Step();
    }

    static int32_t Rows() {
        const Value table = GetVariable(obj::obj_trophy_handler, var::trophy_data);
        // A table that is not an array counts as 0 rows, so SetUp fails on its row check instead
        // of measuring something that is no array.
        return table.kind() == KIND_ARRAY ? CallBuiltin("array_height_2d", table).int32() : 0;
    }
    static Value Cell(int32_t row, int32_t column) {
        return Element(GetVariable(obj::obj_trophy_handler, var::trophy_data), ElementIndex(row, column));
    }
    static double Stored(const char* name) { return Script(scr_data_read, "trophy", name, -7, 2).real(); }
    // Without an amount the script takes the progress to 100; with one, as in Advance, it adds the
    // amount to what is stored. Both return 1 for success and 0 for failure.
    double Unlock(int32_t row) const { return RunAs(m_caller, scr_trophy_unlock, row).real(); }
    double Advance(int32_t row, double amount) const {
        return RunAs(m_caller, scr_trophy_unlock, row, amount).real();
    }
    // The answer has two scales: 0 or 1 from Steam when it is ready, otherwise the progress up to
    // 100.
    double State(int32_t row) const { return RunAs(m_caller, scr_trophy_check_state, row).real(); }

    FakeSteamClient m_steam;
    // Refers into m_steam, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    std::map<std::string, bool>& m_achievements = m_steam.client.achievements;
    CInstance* m_caller = nullptr;
};

TEST_F(TrophiesTest, TheTableHoldsThePlaceholderAndTheTrophiesInCreationOrder) {
    EXPECT_EQ(InstanceCount(obj::obj_trophy_handler), 1);
    EXPECT_EQ(Cell(0, 0).text(), "NULL");
    EXPECT_EQ(Cell(0, 1).real(), 0);
    const std::pair<int32_t, const char*> rows[] = {
        {1, "masterful"}, {3, "elite"}, {8, "FishingVillage"}, {23, "Vaduru"}, {25, "Odius"}};
    for (const auto& [row, name] : rows) {
        EXPECT_EQ(Cell(row, 0).text(), name);
        EXPECT_EQ(Cell(row, 1).real(), 0);
    }
}

TEST_F(TrophiesTest, ANewTrophyTakesTheNextRowWithItsSavedProgress) {
    // The progress is stored before the trophy is created, because creation is what reads it into
    // the new row.
    Script(scr_data_write, "trophy", "extra", 42, 2);
    EXPECT_EQ(Script(scr_trophy_create, "extra").real(), kTrophyRows);
    EXPECT_EQ(Cell(kTrophyRows, 0).text(), "extra");
    EXPECT_EQ(Cell(kTrophyRows, 1).real(), 42);
}

TEST_F(TrophiesTest, WithoutSteamTheProgressIsKeptAndTheUnlockFails) {
    EXPECT_EQ(Unlock(8), 0);
    EXPECT_EQ(Stored("FishingVillage"), 100);
    EXPECT_EQ(Cell(8, 1).real(), 100);
    EXPECT_TRUE(Logged("->Trophy FishingVillage (8) progression: 100"));
    EXPECT_EQ(State(8), 100) << "the stored progress";
    // Progress goes from nothing to 2, so no achievement is due and the call succeeds even without
    // Steam.
    EXPECT_EQ(Advance(3, 2), 1) << "below 100 nothing is asked of Steam";
}

TEST_F(TrophiesTest, ReadySteamSetsTheAchievementOnceTheProgressReaches100) {
    StartSteam(true);
    EXPECT_EQ(Unlock(8), 1);
    EXPECT_TRUE(m_achievements["FishingVillage"]);

    // The starting value goes straight into the stored data: 48 + 2 gives 50 and no achievement,
    // and further down 98 + 2 gives 100 and sets it.
    Script(scr_data_write, "trophy", "elite", 48, 2);
    EXPECT_EQ(Advance(3, 2), 1);
    EXPECT_EQ(Stored("elite"), 50);
    EXPECT_TRUE(Logged("->Trophy elite (3) progression: 50"));
    EXPECT_FALSE(m_achievements["elite"]);
    Script(scr_data_write, "trophy", "elite", 98, 2);
    EXPECT_EQ(Advance(3, 2), 1);
    EXPECT_TRUE(m_achievements["elite"]);

    Script(scr_data_write, "trophy", "getgood", 99.999994, 2);
    // The sum is 99.999995, short of 100 by 0.000005, and still counts as complete.
    EXPECT_EQ(Advance(4, 0.000001), 1) << "within the tolerance of 100";
    EXPECT_TRUE(m_achievements["getgood"]);
}

TEST_F(TrophiesTest, SteamWithoutItsStatisticsFailsAndTheNextCallTriesAgain) {
    StartSteam(false);
    EXPECT_EQ(Unlock(8), 0);
    EXPECT_EQ(Stored("FishingVillage"), 100);
    EXPECT_FALSE(m_achievements["FishingVillage"]);
    m_steam.SendStatistics();
    Step();
    // The progress is already at 100 from the failed call, and that does not stop the achievement
    // from being set now.
    EXPECT_EQ(Unlock(8), 1);
    EXPECT_TRUE(m_achievements["FishingVillage"]);
}

TEST_F(TrophiesTest, TheStateComesFromSteamWhenItIsReady) {
    Script(scr_data_write, "trophy", "perfection", 30, 2);
    Script(scr_game_load);
    EXPECT_EQ(State(6), 30) << "no Steam: the progress";
    StartSteam(true);
    // The stored progress of 30 no longer matters: Steam says the achievement is not reached, so
    // the answer is 0.
    EXPECT_EQ(State(6), 0);
    m_achievements["perfection"] = true;
    EXPECT_EQ(State(6), 1);
}

TEST_F(TrophiesTest, ThePlayStationUnlocksForEveryConnectedPad) {
    Plug({0, 1});
    ConsoleShell ps4(14);
    // The pointer refers to a local object, so the previous services are put back before any
    // ASSERT that could end the test early.
    ShellVariableServices* previous = Variable_SetShellServices(&ps4);
    CallRecorder recorder({"psn_unlock_trophy"});
    EXPECT_EQ(Unlock(8), 1);
    EXPECT_EQ(Advance(3, 2), 1);
    Variable_SetShellServices(previous);
    const std::vector<RecordedCall> calls = recorder.CallsOf("psn_unlock_trophy");
    // Two calls in all, one for each pad, with the pad number and then the row. The advance of row
    // 3 to 2 adds none, as it is below 100.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Numbers(), (std::vector<double>{0, 8}));
    EXPECT_EQ(calls[1].Numbers(), (std::vector<double>{1, 8}));
}

// Here even progress below 100 needs a user: the call returns 0, where the other platforms return
// 1. The progress is stored all the same.
TEST_F(TrophiesTest, TheXboxWithoutASignedInUserFails) {
    ConsoleShell xbox(15);
    ShellVariableServices* previous = Variable_SetShellServices(&xbox);
    EXPECT_EQ(Advance(3, 2), 0);
    Variable_SetShellServices(previous);
    EXPECT_EQ(Stored("elite"), 2);
    EXPECT_TRUE(Logged("Trophy progression: Fail :)"));
}

} // namespace
} // namespace vornak::game::testing
