#pragma once

#include <cstdint>
#include <string>

/// What the client hands the callback objects, by callback number. The layer reads only the
/// fields named here; the sizes the handlers report are the client's own and live with them.
namespace vornak::steam {

inline constexpr int32_t kUserStatsReceived = 1101;
inline constexpr int32_t kUserStatsStored = 1102;
inline constexpr int32_t kUserAchievementStored = 1103;
inline constexpr int32_t kLeaderboardFindResult = 1104;
inline constexpr int32_t kLeaderboardScoresDownloaded = 1105;
inline constexpr int32_t kLeaderboardScoreUploaded = 1106;
inline constexpr int32_t kScreenshotRequested = 2302;
inline constexpr int32_t kGameOverlayActivated = 331;
inline constexpr int32_t kRemoteStorageFileShareResult = 1307;
inline constexpr int32_t kRemoteStoragePublishFileResult = 1309;
inline constexpr int32_t kRemoteStoragePublishedFileSubscribed = 1321;
inline constexpr int32_t kRemoteStoragePublishedFileUnsubscribed = 1322;
inline constexpr int32_t kItemInstalled = 3405;
inline constexpr int32_t kCreateItemResult = 3403;
inline constexpr int32_t kSubmitItemUpdateResult = 3404;
inline constexpr int32_t kSubscribePublishedFileResult = 1313;
inline constexpr int32_t kUnsubscribePublishedFileResult = 1315;
inline constexpr int32_t kRequestUGCDetailsResult = 3402;
inline constexpr int32_t kUGCQueryCompleted = 3401;
inline constexpr int32_t kDownloadUGCResult = 1317;

/// Service result codes the layer tells apart.
inline constexpr int32_t kResultOk = 1;
inline constexpr int32_t kResultInvalidParam = 8;

struct UserStatsReceived_t {
    uint64_t gameId;
    int32_t result;
    uint64_t user;
};
struct UserStatsStored_t {
    uint64_t gameId;
    int32_t result;
};
struct UserAchievementStored_t {
    uint64_t gameId;
    std::string achievementName;
};
struct ScreenshotRequested_t {
    uint8_t unused;
};
struct GameOverlayActivated_t {
    uint8_t active;
};
struct LeaderboardFindResult_t {
    uint64_t board;
    uint8_t found;
};
struct LeaderboardScoresDownloaded_t {
    uint64_t board;
    uint64_t entries;
    int32_t entryCount;
};
struct LeaderboardScoreUploaded_t {
    uint8_t success;
    uint64_t board;
    int32_t score;
    uint8_t scoreChanged;
    int32_t newGlobalRank;
    int32_t previousGlobalRank;
};
struct RemoteStorageFileShareResult_t {
    int32_t result;
    uint64_t file;
    std::string fileName;
};
struct RemoteStoragePublishFileResult_t {
    int32_t result;
    uint64_t publishedFile;
    uint8_t legalAgreementRequired;
};

struct RemoteStoragePublishedFileSubscribed_t {
    uint64_t publishedFile;
    uint32_t appId;
};
struct RemoteStoragePublishedFileUnsubscribed_t {
    uint64_t publishedFile;
    uint32_t appId;
};
struct ItemInstalled_t {
    uint32_t appId;
    uint64_t publishedFile;
};
struct CreateItemResult_t {
    int32_t result;
    uint64_t publishedFile;
    uint8_t legalAgreementRequired;
};
struct SubmitItemUpdateResult_t {
    int32_t result;
    uint8_t legalAgreementRequired;
};
struct RemoteStorageSubscribePublishedFileResult_t {
    int32_t result;
    uint64_t publishedFile;
};
struct RemoteStorageUnsubscribePublishedFileResult_t {
    int32_t result;
    uint64_t publishedFile;
};

/// One workshop item as the client describes it.
struct SteamUGCDetails_t {
    uint64_t publishedFile = 0;
    int32_t result = 0;
    int32_t fileType = 0;
    uint32_t creatorAppId = 0, consumerAppId = 0;
    std::string title, description;
    uint64_t owner = 0;
    uint32_t timeCreated = 0, timeUpdated = 0, timeAddedToUserList = 0;
    int32_t visibility = 0;
    bool banned = false, acceptedForUse = false, tagsTruncated = false;
    std::string tags;
    uint64_t file = 0, previewFile = 0;
    std::string fileName;
    int32_t fileSize = 0, previewFileSize = 0;
    std::string url;
    uint32_t votesUp = 0, votesDown = 0;
    float score = 0.0f;
    uint32_t numChildren = 0;
};
struct SteamUGCRequestUGCDetailsResult_t {
    SteamUGCDetails_t details;
    uint8_t cachedData;
};
struct SteamUGCQueryCompleted_t {
    uint64_t query;
    int32_t result;
    uint32_t resultsReturned;
    uint32_t totalMatching;
    uint8_t cachedData;
};
struct RemoteStorageDownloadUGCResult_t {
    int32_t result;
    uint64_t file;
    uint32_t appId;
    int32_t size;
    std::string fileName;
    uint64_t owner;
};

/// One downloaded leaderboard entry.
struct LeaderboardEntry_t {
    uint64_t user;
    int32_t globalRank;
    int32_t score;
    int32_t detailCount;
    uint64_t content;
};

} // namespace vornak::steam
