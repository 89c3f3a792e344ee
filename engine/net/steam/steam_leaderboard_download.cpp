/*
 * Builds the request record for one leaderboard download and turns its outcome into a
 * "leaderboard_download" event. The record's userData owns a LeaderboardDownload, which is filled
 * elsewhere through LeaderboardDownload_Of. LeaderboardDownload_Finish then stores the outcome and
 * marks the request done, and CompleteDownload reads that outcome to choose between the failed and
 * the delivered event. CleanupDownload frees the payload at the end.
 */
#include "engine/net/steam/steam_leaderboard_download.h"

#include <cstdio>

#include "engine/io/encoding/base64.h"
#include "engine/net/steam/steam_events.h"
#include "engine/net/steam/steam_layer.h"

namespace vornak {
namespace {

constexpr int32_t kDelivered = 1;
constexpr int32_t kFailed = -1;

// Only the sign of httpStatus matters here: 1 from a delivered download becomes event status 0,
// and -1 becomes event status -1.
int32_t CompleteDownload(HTTP_REQ_CONTEXT* record, void*, int32_t* mapIndex) {
    const LeaderboardDownload& download = LeaderboardDownload_Of(record);
    SteamEvent event;
    event.Text("event_type", "leaderboard_download").Real("id", record->id);
    if (record->httpStatus < 0) {
        // A failed event carries the same keys as a delivered one, but lb_name and entries are
        // then the number 0 instead of text.
        event.Real("status", -1).Real("lb_name", 0).Real("num_entries", 0).Real("entries", 0);
    } else {
        event.Real("status", 0)
            .Text("lb_name", download.name)
            .Real("num_entries", download.entryCount)
            .Text("entries", LeaderboardDownload_EntriesText(download));
    }
    *mapIndex = event.Release();
    return ev_steam;
}

void CleanupDownload(HTTP_REQ_CONTEXT* record) {
    delete static_cast<LeaderboardDownload*>(record->userData);
    // Cleared so that the record keeps no pointer to the freed download.
    record->userData = nullptr;
}

std::string UserName(uint64_t user) {
    steam::FriendsInterface* friends = Steam_Interfaces().SteamFriends();
    return friends != nullptr ? friends->GetFriendPersonaName(user) : std::string();
}

} // namespace

HTTP_REQ_CONTEXT* LeaderboardDownload_MakeRequest() {
    return new HTTP_REQ_CONTEXT(nullptr, 0, &CompleteDownload, &CleanupDownload, new LeaderboardDownload(),
                                false);
}

LeaderboardDownload& LeaderboardDownload_Of(HTTP_REQ_CONTEXT* record) {
    return *static_cast<LeaderboardDownload*>(record->userData);
}

void LeaderboardDownload_Finish(HTTP_REQ_CONTEXT* record, bool delivered) {
    record->httpStatus = delivered ? kDelivered : kFailed;
    record->status = REQUEST_DONE;
}

std::string LeaderboardDownload_EscapeName(const std::string& name) {
    std::string escaped;
    escaped.reserve(name.size());
    for (const char c : name) {
        switch (c) {
        case '"':
            escaped += "\\\"";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\b':
            escaped += "\\b";
            break;
        case '\f':
            escaped += "\\f";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
                escaped += code;
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

// Trusts entryCount and each detailCount to lie within the arrays, so whoever fills the download
// must clamp them first. No entries still gives a valid object with an empty list.
std::string LeaderboardDownload_EntriesText(const LeaderboardDownload& download) {
    std::string text = "{\n\"entries\": [\n";
    for (int32_t i = 0; i < download.entryCount; ++i) {
        const steam::LeaderboardEntry_t& entry = download.entries[static_cast<size_t>(i)];
        text += "{ \"name\":\"" + LeaderboardDownload_EscapeName(UserName(entry.user)) +
                "\" , \"score\":" + std::to_string(entry.score) +
                " , \"rank\":" + std::to_string(entry.globalRank);
        if (entry.detailCount > 0) {
            // The words go out as the little-endian bytes they are held in.
            const auto* bytes =
                reinterpret_cast<const uint8_t*>(download.details[static_cast<size_t>(i)].data());
            // Three detail words are 12 bytes and give 16 base64 characters.
            text +=
                ", \"data\":\"" + Base64_Encode(bytes, static_cast<size_t>(entry.detailCount) * 4) + "\" }";
        } else {
            text += " }";
        }
        text += i + 1 < download.entryCount ? ",\n" : "\n";
    }
    return text + "]}";
}

} // namespace vornak
