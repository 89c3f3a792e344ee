/*
 * Drives the Steam cloud built-ins by name against a scripted client and checks three things: the
 * number each call returns, the bytes left in the client's file table, and the log text. Tests
 * prepare the client or the temporary folders, call Start to register the built-ins, and then call
 * them. Most answers come back at once. Sharing is the exception, because its result is logged
 * only after a Pump.
 */
#include <string>
#include <vector>

#include "tests/engine/net/steam/steam_fixture.h"

namespace vornak {
namespace {

class SteamCloud : public test::SteamTest {
  protected:
    // Indexing the table adds an empty entry for an unknown name, so an absent file and an empty
    // one both read as "". A test that must prove absence asks files.count instead.
    std::string CloudText(const char* name) {
        const std::vector<uint8_t>& bytes = fake.files[name];
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(SteamCloud, WritesStoreTheAskedBytesButNeverMoreThanTheText) {
    Start();
    struct Case {
        int32_t length;
        const char* stored;
    };
    // The length is capped at the text's five bytes, so 40 stores "hello". Each write replaces the
    // whole file, and the last case leaves it present with zero bytes, which is why the size below
    // is 0.
    for (const Case& c : {Case{3, "hel"}, Case{5, "hello"}, Case{40, "hello"}, Case{0, ""}}) {
        EXPECT_EQ(test::CallBuiltin("steam_file_write", {"a.txt", "hello", c.length}).raw()->real, 1)
            << c.length;
        EXPECT_EQ(CloudText("a.txt"), c.stored) << c.length;
    }
    EXPECT_EQ(fake.calls.back(), "SetSyncPlatforms a.txt -1");
    EXPECT_EQ(test::CallBuiltin("steam_file_size", {"a.txt"}).raw()->real, 0);
    // Five bytes do not fit in two free ones, so the client's refusal comes back as 0.
    fake.quotaFree = 2;
    EXPECT_EQ(test::CallBuiltin("steam_file_write", {"a.txt", "hello", 5}).raw()->real, 0)
        << "the client refuses";
}

// A negative length is the client's to refuse: nothing is written and the file keeps its bytes.
TEST_F(SteamCloud, ANegativeLengthIsRefusedAndTheFileKept) {
    Start();
    ASSERT_EQ(test::CallBuiltin("steam_file_write", {"a.txt", "hello", 5}).raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_file_write", {"a.txt", "bye", -2}).raw()->real, 0);
    EXPECT_EQ(CloudText("a.txt"), "hello");
}

TEST_F(SteamCloud, ALocalFileIsTakenFromTheSaveAreaFirst) {
    // slot.sav exists in both folders with different text, so the stored bytes show which one was
    // read.
    WriteText(save + "slot.sav", "saved");
    WriteText(game + "slot.sav", "shipped");
    WriteText(game + "only.txt", "game's");
    Start();
    EXPECT_EQ(test::CallBuiltin("steam_file_write_file", {"c1", "slot.sav"}).raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_file_write_file", {"c2", "only.txt"}).raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_file_write_file", {"c3", "none.txt"}).raw()->real, 0);
    EXPECT_EQ(CloudText("c1"), "saved");
    EXPECT_EQ(CloudText("c2"), "game's");
    EXPECT_EQ(fake.files.count("c3"), 0u);
    EXPECT_THAT(Log(), ::testing::HasSubstr("Failed to find local file none.txt\n"));
}

TEST_F(SteamCloud, AReadStopsAtTheFirstZeroByte) {
    Start();
    // Four bytes are stored, but the zero at index 2 ends the text, leaving "ab".
    fake.files["z"] = {'a', 'b', 0, 'c'};
    fake.files["empty"] = {};
    EXPECT_EQ(test::TextOf(test::CallBuiltin("steam_file_read", {"z"})), "ab");
    EXPECT_EQ(test::TextOf(test::CallBuiltin("steam_file_read", {"empty"})), "");
    // A missing file also reads as "", so only the log tells it from the empty one.
    ClearLines();
    EXPECT_EQ(test::TextOf(test::CallBuiltin("steam_file_read", {"missing"})), "");
    EXPECT_EQ(Log(), "File read failed: file does not exist\n");
}

TEST_F(SteamCloud, QueriesAnswerFromTheClient) {
    fake.cloudForAccount = false;
    Start();
    fake.files["f"] = {1, 2, 3};
    fake.persisted = {"f"};
    EXPECT_EQ(test::CallBuiltin("steam_is_cloud_enabled_for_app").raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_is_cloud_enabled_for_account").raw()->real, 0);
    EXPECT_EQ(test::CallBuiltin("steam_get_quota_total").raw()->real, 1000);
    EXPECT_EQ(test::CallBuiltin("steam_get_quota_free").raw()->real, 600);
    EXPECT_EQ(test::CallBuiltin("steam_file_exists", {"f"}).raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_file_persisted", {"f"}).raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_file_size", {"f"}).raw()->real, 3);
    EXPECT_EQ(test::CallBuiltin("steam_file_delete", {"f"}).raw()->real, 1);
    // The first delete removed the file, so the second has nothing to delete and answers 0.
    EXPECT_EQ(test::CallBuiltin("steam_file_delete", {"f"}).raw()->real, 0);
}

TEST_F(SteamCloud, SharingNeedsAWrittenFileAndOnlyLogsItsResult) {
    Start();
    ClearLines();
    EXPECT_EQ(test::CallBuiltin("steam_file_share", {"never"}).raw()->real, 0);
    EXPECT_EQ(Log(), "File share failed: \"never\" does not exist, must write first\n");
    fake.files["w"] = {1};
    EXPECT_EQ(test::CallBuiltin("steam_file_share", {"w"}).raw()->real, 1);
    // The call above only starts the upload; this step delivers its completion.
    Pump();
    EXPECT_THAT(Log(), ::testing::HasSubstr("Uploading w to cloud...\nFile share success\n"));
    EXPECT_TRUE(Events().empty());
}

} // namespace
} // namespace vornak
