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

/// One downloaded leaderboard entry.
struct LeaderboardEntry_t {
    uint64_t user;
    int32_t globalRank;
    int32_t score;
    int32_t detailCount;
    uint64_t content;
};

} // namespace vornak::steam
