/*
 * Checks score uploads, score downloads and board creation, all of which depend on first finding a
 * board by name. Requests made before the board is known wait in the layer. One Pump completes the
 * lookup and sends what waited, and a further Pump brings the answers, which are then read as
 * asynchronous events. Tests compare the uploads recorded by the scripted client, the event pairs
 * and the log.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/net/steam/steam_leaderboard_download.h"
#include "tests/engine/net/steam/steam_fixture.h"

namespace vornak {
namespace {

using Upload = steam::FakeSteam::Upload;

constexpr steam::LeaderboardHandle kBoard = 0x200;

class SteamLeaderboards : public test::SteamTest {
  protected:
    /// The board "hi" with `count` entries ranked from 1, user i + 1 named `names[i]` when given.
    void MakeBoard(int32_t count, const std::vector<std::string>& names = {}) {
        // Scores fall by one per rank: entry 0 is user 1 with rank 1 and score 1000, entry 1 is
        // user 2 with rank 2 and score 999. Details run parallel to the entries, so details[1]
        // belongs to rank 2.
        steam::FakeSteam::Board board{kBoard, {}, {}};
        for (int32_t i = 0; i < count; ++i) {
            const uint64_t user = static_cast<uint64_t>(i) + 1;
            board.entries.push_back({user, i + 1, 1000 - i, 0, 0});
            board.details.emplace_back();
            if (static_cast<size_t>(i) < names.size()) fake.names[user] = names[static_cast<size_t>(i)];
        }
        fake.boards["hi"] = std::move(board);
    }
    /// A buffer whose bytes are all 0xFF, at position `position`.
    static Value FilledBuffer(int32_t position) {
        // The buffer has 512 bytes, all filled, so the final seek alone decides how many count as
        // written.
        const Value buffer = test::CallBuiltin("buffer_create", {512, 0, 1});
        test::CallBuiltin("buffer_fill", {buffer, 0, 1, 255, 512});
        test::CallBuiltin("buffer_seek", {buffer, 0, position});
        return buffer;
    }
    /// The events of the next walk that are of `type`.
    std::vector<Pairs> EventsOf(const std::string& type) {
        std::vector<Pairs> picked;
        // One walk takes the events of every type, and those of other types are dropped here
        // rather than kept for a later call.
        for (Pairs& event : Events()) {
            if (event["event_type"] == type) picked.push_back(event);
        }
        return picked;
    }
};

TEST_F(SteamLeaderboards, UploadsWaitingForTheirBoardGoOutNewestFirstWithTheMethodAsked) {
    MakeBoard(0);
    Start();
    const double first = test::CallBuiltin("steam_upload_score", {"hi", 10}).raw()->real;
    const double second = test::CallBuiltin("steam_upload_score_ext", {"hi", 20, 1}).raw()->real;
    // Ids are consecutive even while both uploads still wait.
    EXPECT_EQ(second, first + 1);
    EXPECT_TRUE(fake.uploads.empty()) << "nothing goes before the board is found";
    Pump();
    // The later call, score 20, leaves first. The second field is the method: the plain call gives
    // 1, and the extended call with argument 1 gives 2.
    EXPECT_EQ(fake.uploads, (std::vector<Upload>{{kBoard, 2, 20, {}}, {kBoard, 1, 10, {}}}));
    EXPECT_THAT(Log(),
                ::testing::HasSubstr("Sending queued LB post: hi, 20 \nSending queued LB post: hi, 10 \n"));
    // The first step only sent the uploads; their results arrive in this one.
    Pump();
    const std::vector<Pairs> uploads = EventsOf("leaderboard_upload");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0], (Pairs{{"event_type", "leaderboard_upload"},
                                 {"lb_name", "hi"},
                                 {"success", "1"},
                                 {"updated", "1"},
                                 {"post_id", std::to_string(static_cast<int64_t>(second))},
                                 {"score", "20"}}));
    test::CallBuiltin("steam_upload_score", {"hi", 30});
    EXPECT_EQ(fake.uploads.size(), 3u) << "a found board takes uploads at once";
}

TEST_F(SteamLeaderboards, DetailsAreTheBytesWrittenSoFarInWordsOfFour) {
    MakeBoard(0);
    Start();
    // Positions 5 and 300 test padding and the cap, position 0 an empty buffer, and index 99 a
    // buffer that does not exist. All four scores are still uploaded.
    test::CallBuiltin("steam_upload_score_buffer", {"hi", 1, FilledBuffer(5)});
    test::CallBuiltin("steam_upload_score_buffer", {"hi", 2, FilledBuffer(300)});
    test::CallBuiltin("steam_upload_score_buffer", {"hi", 3, FilledBuffer(0)});
    test::CallBuiltin("steam_upload_score_buffer", {"hi", 4, 99});
    Pump();
    ASSERT_EQ(fake.uploads.size(), 4u);
    // Uploads go out newest first, so index 3 is the first call. Its five 0xFF bytes make one full
    // word, -1, and a second padded with zeros, 0xFF.
    EXPECT_EQ(fake.uploads[3].details, (std::vector<int32_t>{-1, 0xFF}));
    // 300 bytes are cut to 256, which is 64 words of four bytes.
    EXPECT_EQ(fake.uploads[2].details, std::vector<int32_t>(64, -1));
    EXPECT_TRUE(fake.uploads[1].details.empty());
    EXPECT_TRUE(fake.uploads[0].details.empty());
    const std::string log = Log();
    EXPECT_THAT(
        log,
        ::testing::HasSubstr(
            "steam_upload_score_buffer: requested upload of 300 bytes was truncated to max of 256 bytes\n"));
    EXPECT_THAT(log, ::testing::HasSubstr("buffer index 99 does not exist - no data will be uploaded\n"));
}

TEST_F(SteamLeaderboards, ADownloadDeliversAtMostAHundredEntries) {
    MakeBoard(150);
    Start();
    const double id = test::CallBuiltin("steam_download_scores", {"hi", 1, 150}).raw()->real;
    // The first step finds the board and asks for the entries, and the second receives them.
    Pump();
    Pump();
    const std::vector<Pairs> downloads = EventsOf("leaderboard_download");
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].at("id"), std::to_string(static_cast<int64_t>(id)));
    EXPECT_EQ(downloads[0].at("status"), "0");
    EXPECT_EQ(downloads[0].at("num_entries"), "100");
    EXPECT_THAT(Log(), ::testing::HasSubstr("got scores for lb:hi 100 entries\n"));
}

TEST_F(SteamLeaderboards, TheEntriesTextIsJsonWhateverTheNames) {
    MakeBoard(2, {"say \"hi\"\\", "line\nfeed\x01"});
    // Only the second entry gets details, so only it may carry a "data" key. The word 1 is the
    // bytes 01 00 00 00, which are "AQAAAA==" in Base64.
    fake.boards["hi"].details[1] = {1};
    Start();
    test::CallBuiltin("steam_download_scores", {"hi", 1, 2});
    Pump();
    Pump();
    const std::vector<Pairs> downloads = EventsOf("leaderboard_download");
    ASSERT_EQ(downloads.size(), 1u);
    const std::string entries = downloads[0].at("entries");
    EXPECT_EQ(entries,
              "{\n\"entries\": [\n"
              "{ \"name\":\"say \\\"hi\\\"\\\\\" , \"score\":1000 , \"rank\":1 },\n"
              "{ \"name\":\"line\\nfeed\\u0001\" , \"score\":999 , \"rank\":2, \"data\":\"AQAAAA==\" }\n"
              "]}");
    // A map index of zero or more means the decoder accepted the text.
    EXPECT_GE(test::CallBuiltin("json_decode", {entries.c_str()}).raw()->real, 0);
}

TEST_F(SteamLeaderboards, NoEntriesGiveAnEmptyList) {
    // The text is built straight from an empty download, so neither a board nor a started layer is
    // needed.
    LeaderboardDownload download;
    EXPECT_EQ(LeaderboardDownload_EntriesText(download), "{\n\"entries\": [\n]}");
}

TEST_F(SteamLeaderboards, AnUnknownBoardFailsItsDownloadsAndDropsItsUploads) {
    Start();
    const double id = test::CallBuiltin("steam_download_friends_scores", {"nope"}).raw()->real;
    test::CallBuiltin("steam_upload_score", {"nope", 5});
    Pump();
    Pump();
    EXPECT_TRUE(fake.uploads.empty());
    // The failed download still posts its event under the id it returned, with status -1 and zeros
    // for the name, count and entries. The dropped upload posts nothing, so this is the whole
    // list.
    EXPECT_EQ(Events(), (std::vector<Pairs>{{{"event_type", "leaderboard_download"},
                                             {"id", std::to_string(static_cast<int64_t>(id))},
                                             {"status", "-1"},
                                             {"lb_name", "0"},
                                             {"num_entries", "0"},
                                             {"entries", "0"}}}));
    EXPECT_THAT(Log(), ::testing::HasSubstr("Failed to find leaderboard \"nope\"\n"));
}

TEST_F(SteamLeaderboards, ALookupFailingOnInputOrOutputIsRetried) {
    MakeBoard(0);
    Start();
    // One failure is scripted, so the first lookup fails and its retry succeeds. The waiting
    // upload must survive the failure to go out in the second step.
    fake.ioFailuresToCome = 1;
    test::CallBuiltin("steam_upload_score", {"hi", 7});
    Pump();
    EXPECT_TRUE(fake.uploads.empty());
    EXPECT_THAT(Log(), ::testing::HasSubstr("IO Error finding leaderboard \"hi\" - retrying\n"));
    Pump();
    EXPECT_EQ(fake.uploads, (std::vector<Upload>{{kBoard, 1, 7, {}}}));
}

TEST_F(SteamLeaderboards, CreatingAskedOnceWhileTheBoardIsUnknown) {
    // Without a logged-on user, creation answers 0 while uploads and downloads answer -1 instead
    // of an id.
    fake.loggedOn = false;
    Start();
    EXPECT_EQ(test::CallBuiltin("steam_create_leaderboard", {"new", 2, 1}).raw()->real, 0);
    EXPECT_EQ(test::CallBuiltin("steam_upload_score", {"new", 1}).raw()->real, -1);
    EXPECT_EQ(test::CallBuiltin("steam_download_scores", {"new", 1, 2}).raw()->real, -1);
    fake.loggedOn = true;
    EXPECT_EQ(test::CallBuiltin("steam_create_leaderboard", {"new", 2, 1}).raw()->real, 1);
    // The first request is still under way, so this one also answers 1 but must not reach the
    // client again; the count below proves it.
    EXPECT_EQ(test::CallBuiltin("steam_create_leaderboard", {"new", 2, 1}).raw()->real, 1);
    EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "FindOrCreateLeaderboard new 2 1"), 1);
    Pump();
    EXPECT_EQ(fake.boards.count("new"), 1u);
    EXPECT_THAT(Log(), ::testing::HasSubstr("found leaderboard: new\n"));
}

} // namespace
} // namespace vornak
