/*
 * Plays the comment service itself on a loopback port, points the program at it through
 * options.ini, and checks both ends: the log of the run and the requests the server recorded.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/vornak/vornak_run_test.h"
#include "tests/engine/app/run_vornak.h"
#include "tests/support/loopback_http_server.h"

namespace vornak::game::testing {
namespace {

using test::LoopbackHttpServer;
using test::LoopbackRequest;

/// The vornak program in developer mode: options.ini names the access code and a comment service
/// on 127.0.0.1, which answers the level's comment fetch with one comment.
class EditorInDeveloperModeRunTest : public VornakRunTest {};

TEST_F(EditorInDeveloperModeRunTest, ShoreGetsAHiddenEditorAndFetchesItsComments) {
    // The handler gives the same answer whatever is asked, so a wrong address would still get its
    // comment; the check of the target below catches that. The server comes first because
    // options.ini needs its port, and it lives until the test ends, past the run.
    LoopbackHttpServer service([](const LoopbackRequest&) {
        return LoopbackHttpServer::Answer(200, R"({"M0":"Look here","C0":"3000.1000","U0":"Test"})");
    });
    WriteProfileAfterTheIntro();
    std::ofstream(SaveRoot() / "Vornak" / "options.ini")
        << "[Developer]\naccess_code_sha1=dfd4c6c57f7e6975f7dc4bdb028b14ba3ee6437b\ncomment_service=http://"
           "127.0.0.1:"
        << service.Port() << "\n";
    const RunResult run =
        EnterLevel(404, "editor_in_developer_mode.txt",
                   "--watch obj_ingame_editor.current_zoom --watch obj_ingame_editor.activated");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Watched(run.output, "obj_ingame_editor.current_zoom"), (std::vector<std::string>{"noone", "1"}))
        << run.output;
    EXPECT_EQ(Watched(run.output, "obj_ingame_editor.activated"), (std::vector<std::string>{"noone", "0"}))
        << "made and hidden\n"
        << run.output;
    const std::vector<LoopbackRequest> requests = service.Requests();
    // Exactly one request means the level's comments are not fetched twice, and stopping here
    // keeps requests[0] from reading an empty list.
    ASSERT_EQ(requests.size(), 1u) << run.output;
    EXPECT_EQ(requests[0].target, "/Vornak_online/commentTracker.php?func=getComments&mapName=Shore");
    EXPECT_TRUE(InOrder(run.output, {"Messages fetched!\n"})) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("ERROR")));
}

} // namespace
} // namespace vornak::game::testing
