/*
 * Exercises the overlay, screenshot, persona name and user query built-ins against the scripted
 * client. Requests to open something are checked through the client's call record, while news from
 * the client is queued as callbacks and takes effect at the next Pump. Persona names come back as
 * asynchronous events matched by the id that the call returned.
 */
#include <set>
#include <string>
#include <vector>

#include "tests/engine/net/steam/steam_fixture.h"

namespace vornak {
namespace {

class SteamOverlay : public test::SteamTest {};

TEST_F(SteamOverlay, OnlyTheSixDialogsOpen) {
    Start();
    // Valid dialogs run from 0 to 5, so -1 and 6 are the nearest values outside, and 5 is the last
    // one that opens.
    EXPECT_EQ(test::CallBuiltin("steam_activate_overlay", {-1}).raw()->real, 0);
    EXPECT_EQ(test::CallBuiltin("steam_activate_overlay", {6}).raw()->real, 0);
    EXPECT_EQ(test::CallBuiltin("steam_activate_overlay", {5}).raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_activate_overlay_store", {480}).raw()->real, 1);
    // Starting the layer records calls too, so only the last two are compared.
    EXPECT_EQ(std::vector<std::string>(fake.calls.end() - 2, fake.calls.end()),
              (std::vector<std::string>{"Overlay Achievements", "OverlayStore 480 0"}));
}

TEST_F(SteamOverlay, TheOverlayAndScreenshotCallbacksFeedTheirFlags) {
    Start();
    EXPECT_TRUE(fake.screenshotsHooked);
    fake.QueueCallback(steam::kScreenshotRequested, steam::ScreenshotRequested_t{0});
    fake.QueueCallback(steam::kGameOverlayActivated, steam::GameOverlayActivated_t{1});
    Pump();
    // Reading clears the screenshot request, which is why the same call answers 0 next. The
    // overlay flag is a state instead and holds until the closing callback arrives.
    EXPECT_EQ(test::CallBuiltin("steam_is_screenshot_requested").raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_is_screenshot_requested").raw()->real, 0) << "a request is read once";
    EXPECT_EQ(test::CallBuiltin("steam_is_overlay_activated").raw()->real, 1);
    fake.QueueCallback(steam::kGameOverlayActivated, steam::GameOverlayActivated_t{0});
    Pump();
    EXPECT_EQ(test::CallBuiltin("steam_is_overlay_activated").raw()->real, 0);
    EXPECT_THAT(Log(), ::testing::HasSubstr("Steam overlay now active\nSteam overlay now inactive\n"));
}

TEST_F(SteamOverlay, AScreenshotIsSentFromTheSaveAreaOrTheGameFiles) {
    WriteText(game + "shot.png", "png");
    Start();
    // The save area has no shot.png, so the path sent is the one in the game folder.
    EXPECT_EQ(test::CallBuiltin("steam_send_screenshot", {"shot.png", 64, 32}).raw()->real, 1);
    EXPECT_EQ(fake.calls.back(), "Screenshot " + game + "shot.png 64x32");
    EXPECT_EQ(test::CallBuiltin("steam_send_screenshot", {"none.png", 64, 32}).raw()->real, -1);
    EXPECT_THAT(Log(), ::testing::HasSubstr("steam_send_screenshot: failed to find file none.png\n"));
}

TEST_F(SteamOverlay, PersonaNameRequestsAllGetIdsOfTheirOwn) {
    // User 5 has a name ready at once, while user 6 is marked as one whose name must be fetched
    // first.
    fake.names = {{5, "Ana"}};
    fake.namesToFetch = {6};
    Start();
    std::set<double> ids;
    const double cached = test::CallBuiltin("steam_get_user_persona_name", {Value::Int64(5)}).raw()->real;
    const double fetched = test::CallBuiltin("steam_get_user_persona_name", {Value::Int64(6)}).raw()->real;
    const double again = test::CallBuiltin("steam_get_user_persona_name", {Value::Int64(5)}).raw()->real;
    // A set drops duplicates, so size 3 proves that the ids differ, even for the two requests
    // about user 5.
    EXPECT_EQ((std::set<double>{cached, fetched, again}).size(), 3u);
    const std::vector<Pairs> events = Events();
    ASSERT_EQ(events.size(), 2u) << "a name still to be fetched posts nothing";
    EXPECT_EQ(events[0], (Pairs{{"id", std::to_string(static_cast<int64_t>(cached))},
                                {"event_type", "user_persona_name"},
                                {"persona_name", "Ana"},
                                {"steamid", "5L"}}));
    // The second event belongs to the third call, since the request for user 6 has posted nothing
    // yet.
    EXPECT_EQ(events[1].at("id"), std::to_string(static_cast<int64_t>(again)));
}

TEST_F(SteamOverlay, UserAndApplicationQueries) {
    Start();
    const Value steamId = test::CallBuiltin("steam_get_user_steam_id");
    // Steam ids use the full 64 bits, more than a real can hold exactly, so the kind matters as
    // much as the value.
    ASSERT_EQ(steamId.kind(), KIND_INT64);
    EXPECT_EQ(static_cast<uint64_t>(steamId.raw()->v64), fake.steamId);
    // The account id is the low 32 bits of the Steam id.
    EXPECT_EQ(test::CallBuiltin("steam_get_user_account_id").raw()->real,
              static_cast<uint32_t>(fake.steamId));
    EXPECT_EQ(test::CallBuiltin("steam_is_user_logged_on").raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_is_overlay_enabled").raw()->real, 1);
    EXPECT_EQ(test::TextOf(test::CallBuiltin("steam_get_persona_name")), "Player");
    EXPECT_EQ(test::TextOf(test::CallBuiltin("steam_current_game_language", {0})), "english");
    EXPECT_EQ(test::TextOf(test::CallBuiltin("steam_available_languages", {0})), "english,german");
}

} // namespace
} // namespace vornak
