#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/net/async/async_request.h"
#include "platform/steam/steam_payloads.h"

/// A leaderboard download as a request of the asynchronous queue: the record is made when the
/// game asks, filled when the client delivers the entries, and its completion turns it into the
/// "leaderboard_download" event. Main thread only.
namespace vornak {

struct LeaderboardDownload {
    static constexpr int32_t kMaxEntries = 100;
    static constexpr int32_t kMaxDetails = 64;
    static constexpr size_t kNameCapacity = 128; ///< terminator included

    uint64_t board = 0;
    std::string name; ///< at most kNameCapacity - 1 bytes
    int32_t entryCount = 0;
    std::array<steam::LeaderboardEntry_t, kMaxEntries> entries{};
    std::array<std::array<int32_t, kMaxDetails>, kMaxEntries> details{};
};

/// A new pending download request; its id is the built-in's answer.
HTTP_REQ_CONTEXT* LeaderboardDownload_MakeRequest();
/// The download a request record carries.
LeaderboardDownload& LeaderboardDownload_Of(HTTP_REQ_CONTEXT* record);
/// Ends the request: delivered (status 1) or failed (-1); the event follows in the next walk.
void LeaderboardDownload_Finish(HTTP_REQ_CONTEXT* record, bool delivered);

/// The entries text of a download, as the game's JSON reader takes it.
std::string LeaderboardDownload_EntriesText(const LeaderboardDownload& download);
/// A user name as the inside of a JSON string.
std::string LeaderboardDownload_EscapeName(const std::string& name);

} // namespace vornak
