/*
 * Checks the editor's map comments from end to end against a local HTTP server: typed records are
 * uploaded and stored comments are fetched back as records. SetUp writes the server's port into
 * options.ini, and Answer sets the reply that the server's handler builds for later requests. The
 * tests then create a fetcher or press Enter, step until the expected line is logged, and compare
 * the records or the request's target. The reply settings are shared between the test and the
 * server's handler, so both take m_mutex when they use them.
 */
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/http/http_client.h"
#include "tests/game/editor/ingame_editor_test.h"
#include "tests/support/loopback_http_server.h"

namespace vornak::game::testing {
namespace {

using test::LoopbackHttpServer;
using test::LoopbackRequest;

/// A comment service on 127.0.0.1 that the save folder's options.ini names, answering every
/// request with the reply the test sets, and the level Shore being edited.
class MapCommentsTest : public IngameEditorTest {
  protected:
    void SetUp() override {
        IngameEditorTest::SetUp();
        // The server is a member and already listening when SetUp runs, so its port is known here.
        WriteOptions("comment_service=http://127.0.0.1:" + std::to_string(m_server.Port()) + "\n");
        // The level's name is stored on the game handler, so one has to exist before current_level
        // is set; a second one is not made.
        if (InstanceCount(obj::obj_game_handler) == 0)
            Create(obj::obj_game_handler, 0, 0, "important_instances");
        SetVariable(obj::obj_game_handler, var::current_level, "Shore");
    }
    void WriteOptions(const std::string& developerLines) const {
        const std::filesystem::path folder = SaveRoot() / "Vornak";
        std::filesystem::create_directories(folder);
        // Opening the stream empties the file, so each call replaces all earlier options. The
        // stream is a temporary that closes at the end of the statement, which puts the text on
        // disk before anything reads it.
        std::ofstream(folder / "options.ini") << "[Developer]\n" << developerLines;
    }
    void Answer(int status, const std::string& body) {
        // Status and body change under one lock, so a request never gets the status of one reply
        // with the body of another.
        const std::lock_guard lock(m_mutex);
        m_status = status;
        m_body = body;
    }
    int Times(const std::string& line) const {
        int times = 0;
        for (const std::string& logged : Log())
            times += logged == line ? 1 : 0;
        return times;
    }
    /// Steps until the log holds `line` more than `before` times. Each step comes once the
    /// transfers in flight have ended, so the step after a request's raises its answer.
    bool StepUntilAnswered(const std::string& line, int before = 0) {
        for (int i = 0; i < kAnswerSteps; ++i) {
            // The log is checked before each step, so an answer that is already there costs no
            // step. The check after the loop covers what the last step logged.
            if (Times(line) > before) return true;
            Http_WaitForWorkers();
            Step();
        }
        return Times(line) > before;
    }
    struct Comment {
        double x;
        double y;
        double sprite;
        std::string text;
    };
    // The comments are read from the record instances in the order of their index, which the tests
    // compare with the order in the reply.
    static std::vector<Comment> Comments() {
        std::vector<Comment> comments;
        for (int32_t i = 0; i < InstanceCount(obj::obj_editor_data_holder); ++i) {
            const CInstance* record = Instance_Find(nullptr, nullptr, obj::obj_editor_data_holder, i);
            comments.push_back({GetVariable(record->id, var::x).real(),
                                GetVariable(record->id, var::y).real(),
                                GetVariable(record->id, var::sprite_index).real(),
                                GetVariable(record->id, var::my_message).text()});
        }
        return comments;
    }
    /// The query value `key` of a request target, decoded.
    static std::string QueryValue(const std::string& target, const std::string& key) {
        const size_t start = target.find(key + "=");
        // A missing key gives a marker text instead of an empty string, so it cannot pass for a
        // key with an empty value.
        if (start == std::string::npos) return "<missing>";
        const size_t begin = start + key.size() + 1;
        // For the last parameter find returns npos, and the resulting length is far past the end;
        // substr then simply takes the rest of the target.
        const std::string raw = target.substr(begin, target.find('&', begin) - begin);
        std::string decoded;
        for (size_t i = 0; i < raw.size(); ++i) {
            // A percent sign counts as an escape only if two more characters follow. In "a%26b"
            // the sign is at index 1, "26" is read as hex and gives '&', and i moves to 3 so that
            // the loop goes on with 'b'.
            if (raw[i] == '%' && i + 2 < raw.size()) {
                decoded.push_back(static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16)));
                i += 2;
            } else {
                decoded.push_back(raw[i]);
            }
        }
        return decoded;
    }

    // The limit keeps a test from stepping forever when the expected line never comes.
    static constexpr int kAnswerSteps = 3;
    std::mutex m_mutex;
    int m_status = 200;
    std::string m_body = "{}";
    /// With a split, the reply stops after that many bytes of its body until the test releases it.
    std::optional<size_t> m_split;
    // The handler uses the members above, so the server is declared last: it is built after them
    // and destroyed before them.
    LoopbackHttpServer m_server{[this](const LoopbackRequest&) {
        const std::lock_guard lock(m_mutex);
        LoopbackHttpServer::Reply reply = LoopbackHttpServer::Answer(m_status, m_body);
        if (m_split) {
            // The size of the reply without its body is the length of the headers, so the cut
            // falls m_split bytes into the body. The remainder must be copied to rest before
            // resize drops it.
            const size_t cut = reply.bytes.size() - m_body.size() + *m_split;
            reply.rest = reply.bytes.substr(cut);
            reply.bytes.resize(cut);
        }
        return reply;
    }};
};

TEST_F(MapCommentsTest, ATypedBugReportIsPostedWithEveryValueEncoded) {
    MakeEditor();
    const int32_t record = RecordAt(120, 340);
    SetVariable(record, var::sprite_index, spr::spr_1700);
    SetVariable(record, var::get_message, Value::Bool(true));
    // Text left from earlier input would otherwise become part of the message.
    IO_SetKeyboardString("");
    // The text holds characters with a meaning in a query ('&' and '='), a space and a letter
    // outside ASCII, which becomes the two bytes C3 A4 in UTF-8.
    for (const char32_t c : std::u32string(U"a&b=c d \u00e4"))
        IO_WindowChar(c);
    Step();
    // The reply is set before Enter is tapped, because the key sends the request.
    Answer(200, "stored");
    TapKey(input::kKeyEnter);
    ASSERT_TRUE(StepUntilAnswered("Upload result: stored"));
    ASSERT_EQ(m_server.Requests().size(), 1U);
    const std::string target = m_server.Requests()[0].target;
    EXPECT_EQ(target, "/Vornak_online/commentTracker.php?func=addComment&mapName=Shore&crd=120.340"
                      "&msg=a%26b%3Dc%20d%20%C3%A4&usr=Bug");
    // Decoding the target must give back the typed text, so the encoding loses nothing.
    EXPECT_EQ(QueryValue(target, "msg"), "a&b=c d \xC3\xA4");
    EXPECT_EQ(GetVariable(record, var::my_message).text(), "a&b=c d \xC3\xA4");
}

TEST_F(MapCommentsTest, AFailedUploadIsOnlyLogged) {
    MakeEditor();
    const int32_t record = RecordAt(10, 20);
    // The sprite decides the sender's name: spr_1699 is sent as Test, and spr_1700 in the test
    // above as Bug.
    SetVariable(record, var::sprite_index, spr::spr_1699);
    SetVariable(record, var::get_message, Value::Bool(true));
    IO_SetKeyboardString("note");
    Step();
    Answer(500, "broken");
    TapKey(input::kKeyEnter);
    ASSERT_TRUE(StepUntilAnswered("Upload failed?"));
    EXPECT_EQ(QueryValue(m_server.Requests()[0].target, "usr"), "Test");
    // A failed upload must not cost the user the record.
    EXPECT_TRUE(Exists(record));
}

TEST_F(MapCommentsTest, TheFetchedCommentsBecomeRecordsAndBadRepliesFail) {
    // The text becomes an object with the pairs M0 and C0 up to M1999 and C1999, such as
    // "M7":"c","C7":"7.1". It is used at the end, where only 1000 records may come of it.
    std::string many = "{";
    for (int i = 0; i < 2000; ++i)
        many += (i > 0 ? "," : "") + std::string("\"M") + std::to_string(i) + "\":\"c\",\"C" +
                std::to_string(i) + "\":\"" + std::to_string(i) + ".1\"";
    many += "}";
    const std::string longText(1500, 'x');
    struct Case {
        int status;
        std::string body;
        std::string logged;
        std::vector<Comment> comments;
    };
    // The coordinates are two whole numbers split at the dot, so "12.05" means x 12 and y 5.
    // Without a U entry the sprite is 1699. A gap in the numbering ends the list, so M2 is not
    // read when M1 is missing. An entry with a bad coordinate or a message that is no string is
    // skipped and counted, here two of three. Texts are cut to 1000 characters, and a status of
    // 500 fails even with a good body.
    for (const Case& c : std::vector<Case>{
             {200,
              R"({"M0":"hello","C0":"120.340","U0":"Test"})",
              "Messages fetched!",
              {{120, 340, 1699, "hello"}}},
             {200, R"({"M0":"bug","C0":"64.0","U0":"Bug"})", "Messages fetched!", {{64, 0, 1700, "bug"}}},
             {200, R"({"M0":"a","C0":"12.05"})", "Messages fetched!", {{12, 5, 1699, "a"}}},
             {200, R"({"M0":"a","C0":"1.1","M2":"c","C2":"3.3"})", "Messages fetched!", {{1, 1, 1699, "a"}}},
             {200,
              R"({"M0":"a","C0":"1.x","M1":"b","C1":"5.6","M2":7,"C2":"8.9"})",
              "[EditMode] Bad comment 2",
              {{5, 6, 1699, "b"}}},
             {200,
              "{\"M0\":\"" + longText + "\",\"C0\":\"1.2\"}",
              "Messages fetched!",
              {{1, 2, 1699, longText.substr(0, 1000)}}},
             {200, "this is {not json", "Fetch failed?", {}},
             {200, "{not json}", "Fetch failed?", {}},
             {200, R"(["M0", "C0"])", "Fetch failed?", {}},
             {500, R"({"M0":"a","C0":"1.1"})", "Fetch failed?", {}},
         }) {
        // Several cases log the same line and the log keeps the earlier ones, so only an
        // additional line counts as this case's answer.
        const int before = Times(c.logged);
        Answer(c.status, c.body);
        Create(obj::obj_editor_message_fetcher, 0, 0, "debug_instances");
        ASSERT_TRUE(StepUntilAnswered(c.logged, before)) << c.body.substr(0, 40);
        const std::vector<Comment> made = Comments();
        ASSERT_EQ(made.size(), c.comments.size()) << c.body.substr(0, 40);
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].x, c.comments[i].x);
            EXPECT_EQ(made[i].y, c.comments[i].y);
            EXPECT_EQ(made[i].sprite, c.comments[i].sprite);
            EXPECT_EQ(made[i].text, c.comments[i].text);
        }
        // The fetcher is gone after a success as well as after a failure.
        EXPECT_EQ(InstanceCount(obj::obj_editor_message_fetcher), 0);
        // The records of this case are removed, as Comments would otherwise return them in the
        // next one as well.
        CallBuiltin(builtin::instance_destroy, obj::obj_editor_data_holder);
        Step();
    }
    const int before = Times("Messages fetched!");
    Answer(200, many);
    Create(obj::obj_editor_message_fetcher, 0, 0, "debug_instances");
    ASSERT_TRUE(StepUntilAnswered("Messages fetched!", before));
    EXPECT_EQ(InstanceCount(obj::obj_editor_data_holder), 1000);
    const std::vector<LoopbackRequest> requests = m_server.Requests();
    EXPECT_EQ(requests.front().target, "/Vornak_online/commentTracker.php?func=getComments&mapName=Shore");
}

TEST_F(MapCommentsTest, AReplyStillArrivingIsNoFailedFetch) {
    Answer(200, R"({"M0":"hello","C0":"120.340"})");
    // The split is set before the fetcher exists, so no request can be reading it yet. Ten bytes
    // of the body, {"M0":"hel, arrive at first.
    m_split = 10;
    Create(obj::obj_editor_message_fetcher, 0, 0, "debug_instances");
    ASSERT_TRUE(m_server.WaitForRequests(1));
    // Plain steps are needed here: StepUntilAnswered waits for the transfers in flight to end, and
    // this one cannot end before the reply is released.
    Step(20);
    EXPECT_FALSE(Logged("Fetch failed?"));
    EXPECT_EQ(InstanceCount(obj::obj_editor_message_fetcher), 1);
    m_server.ReleaseAll();
    ASSERT_TRUE(StepUntilAnswered("Messages fetched!"));
    EXPECT_EQ(InstanceCount(obj::obj_editor_data_holder), 1);
}

TEST_F(MapCommentsTest, WithoutAServiceNothingIsAsked) {
    // This replaces the file written by SetUp, so the options no longer have a comment_service
    // line.
    WriteOptions("access_code_sha1=dfd4c6c57f7e6975f7dc4bdb028b14ba3ee6437b\n");
    Create(obj::obj_editor_message_fetcher, 0, 0, "debug_instances");
    // No step lies between the creation and these checks, so the fetcher must give up while it is
    // being created.
    EXPECT_TRUE(Logged("Map comments off"));
    EXPECT_EQ(InstanceCount(obj::obj_editor_message_fetcher), 0);
    // The steps give a request that was started after all the time to reach the server.
    Step(5);
    EXPECT_TRUE(m_server.Requests().empty());
}

} // namespace
} // namespace vornak::game::testing
