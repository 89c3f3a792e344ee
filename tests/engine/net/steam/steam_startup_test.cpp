/*
 * Follows the Steam layer from configuration through loading, client start and interface lookup to
 * shutdown, with failures scripted at several of these stages. Start runs the whole sequence, so
 * each test sets its conditions beforehand and then reads the log, the client's state and what
 * steam_initialised answers. The log texts are compared literally, which makes the order of the
 * steps part of what is checked.
 */
#include <filesystem>

#include "engine/net/steam/steam_layer.h"
#include "tests/engine/net/steam/steam_fixture.h"

namespace vornak {
namespace {

class SteamStartup : public test::SteamTest {};

// The complete log of a successful start with no subscribed items. The line about
// g_bSteamInitialised has no line break of its own, so the next "Steam_Init" follows directly on
// it. The user id is the one the scripted client reports.
constexpr char kStartedLines[] = "Steam_Init\n"
                                 "Steam - SteamAPI_InitSafe\n"
                                 "Steam - SteamClient()->SetWarningMessageHook()\n"
                                 "Steam - Steam_UserStats_Init()\n"
                                 "Steam - Steam_RemoteStorage_Init()\n"
                                 "Steam - Steam_Screenshots_Init()\n"
                                 "Steam - Steam_Friends_Init()\n"
                                 "Steam - Steam_UGC_Init()\n"
                                 "Logged in steam user id 11259375\n"
                                 "Found 0 subscribed items\n"
                                 "g_bSteamInitialised being set to trueSteam_Init\n"
                                 "LoadSteamLib and _steamInit both ok\n";

TEST_F(SteamStartup, TheApplicationIdDecidesTheFileTheLinesAndWhetherTheClientStarts) {
    struct Case {
        int32_t appId;
        const char* fileText; ///< null: no file
        std::string lines;
        double initialised;
    };
    const std::string steamfile = "steamfile:" + game + "steam_appid.txt\n";
    // Id 0 leaves the layer off, with no file and no log. A positive id writes itself to the file
    // and starts the client. A negative id starts with its absolute value, so -777 runs as 777,
    // but writes no file.
    const Case cases[] = {
        {0, nullptr, "", 0},
        {777, "777", steamfile + kStartedLines, 1},
        {-777, nullptr, steamfile + "Steam being initialised with appId 777\n" + kStartedLines, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appId);
        ClearLines();
        Start(c.appId);
        EXPECT_EQ(Log(), c.lines);
        const std::string file = game + "steam_appid.txt";
        if (c.fileText != nullptr)
            EXPECT_EQ(ReadText(file), c.fileText);
        else
            EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(test::CallBuiltin("steam_initialised").raw()->real, c.initialised);
        EXPECT_EQ(test::CallBuiltin("steam_get_app_id").raw()->real, c.initialised == 1 ? 777 : -1);
        // Each case needs a stopped layer and no file; the one written for 777 would otherwise
        // break the check for -777.
        Steam_Shutdown();
        std::filesystem::remove(file);
    }
}

TEST_F(SteamStartup, WithoutTheClientTheLoadFailsAndTheLayerStaysFailed) {
    // The empty loader provides no library, so the start stops at the load.
    Steam_SetLibraryLoader({});
    Start();
    const std::string lines = Log();
    EXPECT_THAT(lines, ::testing::HasSubstr("Steam_Init\n"
                                            "ERROR: Failed to load steam_api.dll error 126\n"
                                            "Failed LoadSteamLib() call: Error loading steam_api.dll\n"
                                            "SteamInit failed: Error loading steam_api.dll\n"));
    EXPECT_EQ(test::CallBuiltin("steam_initialised").raw()->real, 0);
    ClearLines();
    // A failed start still counts as an attempt: a second one is turned away with this line,
    // although steam_initialised answers 0.
    Steam_Init();
    EXPECT_EQ(Log(), "Steam already initialised\n");
}

TEST_F(SteamStartup, AnUnwritableFolderLosesOnlyTheFile) {
    // The id file belongs beside the executable, and this folder does not exist. The failure is
    // logged and the start goes on.
    exe = outside + "missing/vornak";
    Start();
    EXPECT_THAT(Log(), ::testing::HasSubstr("Failed to open " + outside + "missing/steam_appid.txt\n"));
    EXPECT_EQ(test::CallBuiltin("steam_initialised").raw()->real, 1);
}

TEST_F(SteamStartup, AMissingFlatFunctionFailsTheLoadAndFreesTheLibrary) {
    // One absent function is enough to reject the library. The log must name that one and not
    // blame SteamAPI_RunCallbacks, which is present.
    fake.missingFunctions = {"SteamAPI_UnregisterCallResult"};
    Start();
    const std::string lines = Log();
    EXPECT_THAT(
        lines, ::testing::HasSubstr("Steam_Init\n"
                                    "ERROR: Failed to find function SteamAPI_UnregisterCallResult error 127\n"
                                    "Failed LoadSteamLib() call: Failed to find steam api functions\n"
                                    "SteamInit failed: Failed to find steam api functions\n"));
    EXPECT_THAT(lines, ::testing::Not(::testing::HasSubstr("Failed to find function SteamAPI_RunCallbacks")));
    EXPECT_FALSE(fake.libraryLoaded);
    EXPECT_EQ(test::CallBuiltin("steam_initialised").raw()->real, 0);
}

TEST_F(SteamStartup, AClientThatIsNotRunningFailsTheStart) {
    // Here the library loads and the client itself refuses, so the layer has to release the
    // library again.
    fake.initSafe = false;
    Start();
    EXPECT_THAT(Log(),
                ::testing::HasSubstr(
                    "SteamAPI_InitSafe() failed\nSteam_Init\nSteamInit failed: Steam must be running to play "
                    "this game (SteamAPI_InitSafe() failed)\n"));
    EXPECT_FALSE(fake.libraryLoaded);
}

TEST_F(SteamStartup, InterfacesAreAskedInOrderUntilTheFirstRefusal) {
    // Five interfaces are granted. The sixth request is refused and ends the search, so six names
    // are recorded.
    fake.interfacesGiven = 5;
    Start();
    std::vector<std::string> asked;
    for (const std::string& call : fake.calls) {
        // The prefix is 13 characters long, so the rest is the version name alone.
        if (call.rfind("GetInterface ", 0) == 0) asked.push_back(call.substr(13));
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"SteamUser018", "SteamFriends015", "SteamUtils007",
                                               "SteamMatchMaking009", "STEAMUSERSTATS_INTERFACE_VERSION011",
                                               "STEAMAPPS_INTERFACE_VERSION007"}));
    // User statistics come fifth and are present. Applications come sixth and were refused, and
    // remote storage was never reached, so both are null.
    EXPECT_NE(Steam_Interfaces().SteamUserStats(), nullptr);
    EXPECT_EQ(Steam_Interfaces().SteamApps(), nullptr);
    EXPECT_EQ(Steam_Interfaces().SteamRemoteStorage(), nullptr);
}

TEST_F(SteamStartup, ClientWarningsAreLoggedAsPlainText) {
    Start();
    ClearLines();
    // The placeholders must come out unchanged: the client's message is data, and formatting it
    // would read arguments that do not exist.
    fake.warningHook(1, "odd %s %d text\n");
    EXPECT_EQ(Log(), "odd %s %d text\n");
}

TEST_F(SteamStartup, ShutdownTearsDownInOrderWaitsASecondAndASecondCallOnlyLogs) {
    Start();
    ClearLines();
    const int64_t before = clock.NowMicroseconds();
    Steam_Shutdown();
    EXPECT_EQ(Log(), "Steam_Shutdown1\nSteam_Shutdown2\nSteam_Shutdown3\nSteam_Shutdown4\nSteam_Shutdown5\n"
                     "Steam_Shutdown6\nSteam_Shutdown7\nSteam_Shutdown8\nSteam_Shutdown9\n");
    // The wait is measured on the fake clock in microseconds, so 1000000 is one second.
    EXPECT_GE(clock.NowMicroseconds() - before, 1000000);
    EXPECT_FALSE(fake.libraryLoaded);
    EXPECT_EQ(fake.RegisteredCallbacks(), 0u) << "every callback handler is gone";
    EXPECT_EQ(test::CallBuiltin("steam_initialised").raw()->real, 0);
    ClearLines();
    Steam_Shutdown();
    EXPECT_EQ(Log(), "Not shutting down steam as it is not initialised\n");
}

} // namespace
} // namespace vornak
