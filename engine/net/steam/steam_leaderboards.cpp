/*
 * Runs the leaderboard built-ins on top of the client's asynchronous calls. An upload or download
 * names its board, but the client needs a handle, so the first use of a name starts a lookup and
 * the operation waits in a shared queue until the handle arrives. Each client call has a
 * heap-allocated handler that deletes itself after its final answer. Uploads end in a posted
 * "leaderboard_upload" event, while downloads fill and finish a request record that is found again
 * by its id. The board list and the queue live in one static state, which is reset at init and
 * emptied at shutdown.
 */
#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/io/buffers/buffer.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/net/steam/steam_call_handler.h"
#include "engine/net/steam/steam_callbacks.h"
#include "engine/net/steam/steam_events.h"
#include "engine/net/steam/steam_families.h"
#include "engine/net/steam/steam_layer.h"
#include "engine/net/steam/steam_leaderboard_download.h"

namespace vornak {
namespace {

constexpr int32_t kKeepBest = 1;
constexpr int32_t kForceUpdate = 2;
constexpr int32_t kRequestGlobal = 0;
constexpr int32_t kRequestAroundUser = 1;
constexpr int32_t kRequestFriends = 2;
constexpr int32_t kMaxDetailBytes = 256;

// An entry exists from the moment a lookup starts, so found being false means the answer is still
// awaited and handle is not usable yet. A lookup that fails removes its entry, which lets a later
// call try again.
struct Board {
    steam::LeaderboardHandle handle = 0;
    std::string name; ///< kept whole, and compared whole
    bool found = false;
    bool createRequested = false;
};

/// An upload or download waiting for its board's lookup.
struct PendingOperation {
    std::string name;
    bool upload;
    int32_t requestType, first, last, requestId; ///< downloads
    int32_t score, uploadId, method;             ///< uploads
    std::vector<int32_t> details;
};

// State shared by the built-ins and the handlers. A pending operation refers to its board by name,
// not by pointer, because the board list reallocates and reorders.
struct Leaderboards {
    std::vector<Board> boards;
    std::deque<PendingOperation> pending; ///< the newest first
    int32_t nextUploadId = 1;
};

Leaderboards& TheLeaderboards() {
    static Leaderboards state;
    return state;
}

// The pointer leads into the vector, so it holds only until a board is added or removed. Callers
// use it at once or look the name up again.
Board* FindBoard(const std::string& name) {
    for (Board& board : TheLeaderboards().boards) {
        if (board.name == name) return &board;
    }
    return nullptr;
}

void RemoveBoard(const std::string& name) {
    std::vector<Board>& boards = TheLeaderboards().boards;
    for (size_t i = 0; i < boards.size(); ++i) {
        if (boards[i].name != name) continue;
        // The last board fills the gap, so the order of the list is not kept. Nothing here relies
        // on that order, as boards are found by name.
        boards[i] = std::move(boards.back());
        boards.pop_back();
        return;
    }
}

/// A board lookup or find-or-create; retried on input/output failures, it frees itself once
/// the client has answered.
class CLeaderboardFindHandler final : public SteamCallHandler {
  public:
    // Sends the request at once. The creator keeps no pointer, so the object must come from new
    // and lives until OnResult deletes it.
    CLeaderboardFindHandler(std::string name, bool create, int32_t sort, int32_t display)
        : m_name(std::move(name)), m_create(create), m_sort(sort), m_display(display) {
        Request();
    }

  private:
    // Also called from OnResult to retry, which is why the name, the mode and the create settings
    // are kept as members.
    void Request() {
        const steam::CallHandle call =
            m_create ? Steam_UserStats().FindOrCreateLeaderboard(m_name.c_str(), m_sort, m_display)
                     : Steam_UserStats().FindLeaderboard(m_name.c_str());
        m_result.Set(call, this, &CLeaderboardFindHandler::OnResult);
    }
    void OnResult(steam::LeaderboardFindResult_t* found, bool ioFailure);

    std::string m_name;
    bool m_create;
    int32_t m_sort, m_display;
    CCallResult<CLeaderboardFindHandler, steam::LeaderboardFindResult_t, steam::kLeaderboardFindResult, 16>
        m_result;
};

class CLeaderboardUploadHandler final : public SteamCallHandler {
  public:
    // Keeps the id that the built-in returned to the game, so that the event can carry it as
    // post_id.
    CLeaderboardUploadHandler(int32_t uploadId, steam::CallHandle call) : m_uploadId(uploadId) {
        m_result.Set(call, this, &CLeaderboardUploadHandler::OnResult);
    }

  private:
    void OnResult(steam::LeaderboardScoreUploaded_t* uploaded, bool ioFailure) {
        const std::string name = Steam_UserStats().GetLeaderboardName(uploaded->board);
        tagIConsole& log = DebugConsole();
        bool success = false, updated = false;
        if (ioFailure) {
            log.Output("IO Error uploading score %d to \"%s\"\n", uploaded->score, name.c_str());
        } else if (uploaded->success != 0) {
            success = true;
            // Success and updated differ: with the keep-best method, a score that does not beat
            // the stored one can be accepted and still change nothing, giving success 1 and
            // updated 0.
            updated = uploaded->scoreChanged != 0;
            log.Output(updated ? "uploaded score %d to lb %s - score was updated\n"
                               : "uploaded score %d to lb %s - score was not updated\n",
                       uploaded->score, name.c_str());
        } else {
            log.Output("Failed to upload score %d to \"%s\"\n", uploaded->score, name.c_str());
        }
        SteamEvent event;
        event.Text("event_type", "leaderboard_upload")
            .Text("lb_name", name)
            .Real("success", success ? 1 : 0)
            .Real("updated", updated ? 1 : 0)
            .Real("post_id", m_uploadId)
            .Real("score", uploaded->score);
        event.Post();
        delete this;
    }

    int32_t m_uploadId;
    CCallResult<CLeaderboardUploadHandler, steam::LeaderboardScoreUploaded_t,
                steam::kLeaderboardScoreUploaded, 32>
        m_result;
};

class CLeaderboardDownloadHandler final : public SteamCallHandler {
  public:
    // Holds the request's id and not its record, since the record belongs to the asynchronous
    // queue and may be gone when the client answers.
    CLeaderboardDownloadHandler(int32_t requestId, steam::CallHandle call) : m_requestId(requestId) {
        m_result.Set(call, this, &CLeaderboardDownloadHandler::OnResult);
    }

  private:
    void OnResult(steam::LeaderboardScoresDownloaded_t* downloaded, bool ioFailure);

    int32_t m_requestId;
    CCallResult<CLeaderboardDownloadHandler, steam::LeaderboardScoresDownloaded_t,
                steam::kLeaderboardScoresDownloaded, 24>
        m_result;
};

// Copies the client's entries into the request record and finishes it. Each path deletes the
// handler, and each path that still has a record finishes it, so the game gets its event on
// failure too.
void CLeaderboardDownloadHandler::OnResult(steam::LeaderboardScoresDownloaded_t* downloaded, bool ioFailure) {
    tagIConsole& log = DebugConsole();
    HTTP_REQ_CONTEXT* record = Async_FindRequest(m_requestId);
    if (record == nullptr) {
        log.Output("ERROR: failed to identify context for leaderboard download result\n");
        delete this;
        return;
    }
    if (ioFailure) {
        log.Output("Download leaderboard scores: IO Failure\n");
        LeaderboardDownload_Finish(record, false);
        delete this;
        return;
    }
    LeaderboardDownload& download = LeaderboardDownload_Of(record);
    download.board = downloaded->board;
    // Cut to 127 bytes, which leaves room for a terminator within the 128 of kNameCapacity.
    download.name = Steam_UserStats()
                        .GetLeaderboardName(downloaded->board)
                        .substr(0, LeaderboardDownload::kNameCapacity - 1);
    // Bounds the loop below and the later building of the entries text to the fixed arrays: an
    // answer of 250 entries is taken as 100.
    download.entryCount = std::clamp(downloaded->entryCount, 0, LeaderboardDownload::kMaxEntries);
    log.Output("got scores for lb:%s %d entries\n", download.name.c_str(), download.entryCount);
    for (int32_t i = 0; i < download.entryCount; ++i) {
        steam::LeaderboardEntry_t& entry = download.entries[static_cast<size_t>(i)];
        Steam_UserStats().GetDownloadedLeaderboardEntry(downloaded->entries, i, &entry,
                                                        download.details[static_cast<size_t>(i)].data(),
                                                        LeaderboardDownload::kMaxDetails);
        // The count decides how many bytes of the details row are encoded later, so it must not
        // exceed the 64 words the row holds.
        entry.detailCount = std::clamp(entry.detailCount, 0, LeaderboardDownload::kMaxDetails);
    }
    LeaderboardDownload_Finish(record, true);
    delete this;
}

// Board must be a handle that a lookup has delivered. Empty details are passed on with a count of
// 0.
void SendUpload(steam::LeaderboardHandle board, int32_t method, int32_t score,
                const std::vector<int32_t>& details, int32_t uploadId) {
    const steam::CallHandle call = Steam_UserStats().UploadLeaderboardScore(
        board, method, score, details.data(), static_cast<int32_t>(details.size()));
    new CLeaderboardUploadHandler(uploadId, call);
}

// The new handler is not leaked: it registers for the call's result and deletes itself when that
// comes.
void SendDownload(steam::LeaderboardHandle board, int32_t type, int32_t first, int32_t last,
                  int32_t requestId) {
    new CLeaderboardDownloadHandler(requestId,
                                    Steam_UserStats().DownloadLeaderboardEntries(board, type, first, last));
}

// Sends one waiting operation under the ids already given to the game, so its event matches what
// the built-in returned earlier. The caller takes it off the queue.
void SendPending(const PendingOperation& operation, const Board& board) {
    tagIConsole& log = DebugConsole();
    if (operation.upload) {
        log.Output("Sending queued LB post: %s, %d \n",
                   Steam_UserStats().GetLeaderboardName(board.handle).c_str(), operation.score);
        // The method the call asked for: a forced score that waited is still forced.
        SendUpload(board.handle, operation.method, operation.score, operation.details, operation.uploadId);
    } else {
        log.Output("Sending queued LB get: %s, %d, %d, %d, %d \n", operation.name.c_str(),
                   operation.requestId, operation.requestType, operation.first, operation.last);
        SendDownload(board.handle, operation.requestType, operation.first, operation.last,
                     operation.requestId);
    }
}

// Settles a lookup in one of four ways: the board entry is gone, an input/output failure is
// retried, a found board releases its waiting operations, and a board that was not found fails
// them.
void CLeaderboardFindHandler::OnResult(steam::LeaderboardFindResult_t* found, bool ioFailure) {
    tagIConsole& log = DebugConsole();
    Board* board = FindBoard(m_name);
    if (board == nullptr) {
        log.Output("ERROR: failed to find entry for leaderboard: %s\n", m_name.c_str());
    } else if (ioFailure) {
        log.Output("IO Error finding leaderboard \"%s\" - retrying\n", m_name.c_str());
        Request();
        // Returns without the delete below, since the same handler waits for the repeated call.
        // The board stays marked as not found, so operations for it keep queueing meanwhile.
        return;
    } else if (found->found != 0) {
        log.Output("found leaderboard: %s\n", m_name.c_str());
        board->handle = found->board;
        board->found = true;
        std::deque<PendingOperation>& pending = TheLeaderboards().pending;
        // Sends every operation whose board is known by now and leaves the rest waiting. New
        // operations are pushed at the front, so of two waiting uploads to one board the later is
        // sent first. Erasing invalidates deque iterators, hence the step through erase's return
        // value.
        for (auto it = pending.begin(); it != pending.end();) {
            const Board* known = FindBoard(it->name);
            if (known == nullptr || !known->found) {
                ++it;
                continue;
            }
            SendPending(*it, *known);
            it = pending.erase(it);
        }
    } else {
        log.Output("Failed to find leaderboard \"%s\"\n", m_name.c_str());
        // Waiting downloads are finished as failed so that the game gets their event. Waiting
        // uploads are dropped without an event.
        std::erase_if(TheLeaderboards().pending, [this](const PendingOperation& operation) {
            if (operation.name != m_name) return false;
            if (!operation.upload) {
                if (HTTP_REQ_CONTEXT* record = Async_FindRequest(operation.requestId))
                    LeaderboardDownload_Finish(record, false);
            }
            return true;
        });
        // With the entry gone, the next upload or download for this name starts a fresh lookup
        // instead of waiting for an answer that has already come.
        RemoveBoard(m_name);
    }
    delete this;
}

/// The board's handle when it is known; else starts its lookup when nobody has yet.
const Board* Lookup(const std::string& name) {
    // Null covers both an unknown board and one still being looked up. In either case the caller
    // must queue its operation, and only the first case starts a request.
    if (const Board* board = FindBoard(name)) return board->found ? board : nullptr;
    // The entry has to be in the list for OnResult to store the handle, and it also keeps a second
    // call for the same name from starting another lookup.
    TheLeaderboards().boards.push_back({0, name, false, false});
    new CLeaderboardFindHandler(name, false, 0, 0);
    return nullptr;
}

bool LoggedOn() {
    steam::UserInterface* user = Steam_Interfaces().SteamUser();
    return user != nullptr && user->BLoggedOn();
}

/// Up to 256 bytes written to the buffer so far, as little-endian 32-bit words.
std::vector<int32_t> DetailWords(int32_t bufferIndex) {
    if (bufferIndex < 0) return {};
    IBuffer* buffer = Buffer_Get(bufferIndex);
    if (buffer == nullptr) {
        DebugConsole().Output("buffer index %d does not exist - no data will be uploaded\n", bufferIndex);
        return {};
    }
    // The write position sets the length, not the buffer's size, so a buffer rewound to 0 sends no
    // details.
    int32_t bytes = buffer->Position();
    if (bytes < 1) return {};
    if (bytes > kMaxDetailBytes) {
        DebugConsole().Output(
            "steam_upload_score_buffer: requested upload of %d bytes was truncated to max of 256 bytes\n",
            bytes);
        bytes = kMaxDetailBytes;
    }
    // The zeroed block pads the last word and any part of the position that lies beyond the
    // buffer's size.
    uint8_t block[kMaxDetailBytes] = {};
    std::memcpy(block, buffer->Data(), static_cast<size_t>(std::min(bytes, buffer->Size())));
    // Rounds up to whole words: 10 bytes make 3 words, the last two bytes being zero, and the full
    // 256 bytes make 64 words.
    std::vector<int32_t> words(static_cast<size_t>((bytes + 3) / 4));
    std::memcpy(words.data(), block, words.size() * 4);
    return words;
}

// Sends the score at once when the board's handle is known, else queues it. The answer is the
// upload's id, or -1 when nobody is logged on, in which case nothing is queued and no id is used
// up.
void Upload(RValue& result, const char* name, int32_t score, int32_t bufferIndex, bool force) {
    if (!LoggedOn()) {
        DebugConsole().Output("Upload score failed: must be logged on\n");
        result = RValue_MakeReal(-1);
        return;
    }
    std::vector<int32_t> details = DetailWords(bufferIndex);
    Leaderboards& state = TheLeaderboards();
    const int32_t method = force ? kForceUpdate : kKeepBest;
    if (const Board* board = Lookup(name))
        SendUpload(board->handle, method, score, details, state.nextUploadId);
    else
        state.pending.push_front(
            {name, true, 0, 0, 0, -1, score, state.nextUploadId, method, std::move(details)});
    // Incremented only here, after either branch has used the value, so the id returned equals the
    // post_id of the event. The first upload after init answers 1, the next 2.
    result = RValue_MakeReal(state.nextUploadId++);
}

void Download(RValue& result, const char* name, int32_t type, int32_t first, int32_t last) {
    if (!LoggedOn()) {
        DebugConsole().Output("Download scores failed: must be logged on\n");
        result = RValue_MakeReal(-1);
        return;
    }
    // The request is made before the board is looked up, so the game has its id at once whether
    // the download goes out now or waits.
    const int32_t requestId = LeaderboardDownload_MakeRequest()->id;
    if (const Board* board = Lookup(name))
        SendDownload(board->handle, type, first, last, requestId);
    else
        TheLeaderboards().pending.push_front({name, false, type, first, last, requestId, 0, 0, 0, {}});
    result = RValue_MakeReal(requestId);
}

// Answers 1 when the board is known or its creation is under way, 0 when nobody is logged on and
// -1 without the layer. A 1 therefore does not yet mean that the board exists.
VORNAK_BUILTIN(steam_create_leaderboard) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const std::string name = args.String(0);
    const int32_t sort = args.Int32(1), display = args.Int32(2);
    if (!LoggedOn()) {
        DebugConsole().Output("Create leaderboard failed: must be logged on\n");
        result = RValue_MakeReal(0);
        return;
    }
    Board* board = FindBoard(name);
    if (board == nullptr) {
        TheLeaderboards().boards.push_back({0, name, false, true});
        new CLeaderboardFindHandler(name, true, sort, display);
    } else if (!board->found && !board->createRequested) {
        // Set so that repeated calls before the answer do not send further create requests.
        board->createRequested = true;
        new CLeaderboardFindHandler(name, true, sort, display);
    }
    result = RValue_MakeReal(1);
}

VORNAK_BUILTIN(steam_upload_score) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    // The buffer index -1 makes DetailWords return no words, so the score goes out without
    // details.
    Upload(result, name, args.Int32(1), -1, false);
}

VORNAK_BUILTIN(steam_upload_score_ext) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    const int32_t score = args.Int32(1);
    Upload(result, name, score, -1, args.Bool(2));
}

VORNAK_BUILTIN(steam_upload_score_buffer) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    const int32_t score = args.Int32(1);
    Upload(result, name, score, args.Int32(2), false);
}

VORNAK_BUILTIN(steam_upload_score_buffer_ext) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    const int32_t score = args.Int32(1), buffer = args.Int32(2);
    Upload(result, name, score, buffer, args.Bool(3));
}

// The request type is a template argument, so the global and around-user built-ins share this body
// while each has its own function for the table. For around-user requests the range is relative to
// the user's own rank.
template <int32_t Type> VORNAK_BUILTIN(DownloadRange) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    const int32_t first = args.Int32(1), last = args.Int32(2);
    Download(result, name, Type, first, last);
}

VORNAK_BUILTIN(steam_download_friends_scores) {
    if (Steam_AnswerAbsent(result, -1)) return;
    // The client ignores the range for a friends request, so zeros serve.
    Download(result, BuiltinArgs(argc, argv).String(0), kRequestFriends, 0, 0);
}

constexpr BuiltinEntry kLeaderboardBuiltins[] = {
    {"steam_create_leaderboard", steam_create_leaderboard, 3},
    {"steam_upload_score", steam_upload_score, 2},
    {"steam_upload_score_ext", steam_upload_score_ext, 3},
    {"steam_upload_score_buffer", steam_upload_score_buffer, 3},
    {"steam_upload_score_buffer_ext", steam_upload_score_buffer_ext, 4},
    {"steam_download_scores", DownloadRange<kRequestGlobal>, 3},
    {"steam_download_scores_around_user", DownloadRange<kRequestAroundUser>, 3},
    {"steam_download_friends_scores", steam_download_friends_scores, 1},
};

} // namespace

// Assigning a fresh state drops boards and operations of an earlier run and starts upload ids at 1
// again.
void Steam_Leaderboards_Init() {
    TheLeaderboards() = Leaderboards{};
}

// Does not touch handlers whose calls are still out. A lookup answered after this would find no
// board entry, log that and delete itself.
void Steam_Leaderboards_Shutdown() {
    // Downloads still waiting stay pending in the queue; only the layer's own records go.
    TheLeaderboards().boards.clear();
    TheLeaderboards().pending.clear();
}

void Steam_Leaderboards_Register() {
    Builtins_AddAll(kLeaderboardBuiltins);
}

} // namespace vornak
