#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Achievement and score posts waiting for the platform's achievement service, kept in the save
/// area ("playerachievementcache.dat") so that posts made while the service is away survive the
/// session. A sender hands the oldest post to the service once per step while it is available;
/// a refused post goes to the end of the list after a pause. The list and the sender take one
/// lock, since a service may answer on its own thread.
namespace vornak {

enum class AchievementPostKind : int32_t { Score = 1, Achievement = 2, AchievementIncrement = 3 };

struct AchievementPost {
    int32_t kind = 0;
    std::string name;
    uint32_t value = 0; ///< an integer for scores, float bits for achievements
};

/// Posts kept beyond this many pending are dropped.
constexpr int32_t kAchievementPostLimit = 2048;
/// Steps the sender waits after a refused post.
constexpr int32_t kAchievementRetrySteps = 600;

/// Whether the platform's achievement service is there (never on this platform).
bool& AchievementService_Available();

/// Appends a post unless more than kAchievementPostLimit are pending, then saves the list.
void AchievementCache_Add(int32_t kind, const std::string& name, uint32_t value);
/// Writes the pending posts, in order, as the cache file; nothing while none are pending.
void AchievementCache_Save();
/// Reads the cache file when no post is pending: its records in order, up to the limit; a
/// record cut short by the file's end is dropped. Saves the list read.
void AchievementCache_Load();
/// The per-step sender.
void AchievementCache_Step();
/// The service's answer to the post being sent.
void AchievementCache_ServiceAnswered(bool accepted);

/// The pending posts, oldest first (tests).
std::vector<AchievementPost> AchievementCache_Pending();
/// Forgets every post and the sender's state (tests).
void AchievementCache_Clear();

/// The cache file's bytes for `posts`, and the posts of a file's bytes.
std::vector<uint8_t> AchievementCache_Encode(const std::vector<AchievementPost>& posts);
std::vector<AchievementPost> AchievementCache_Decode(const std::vector<uint8_t>& bytes);

} // namespace vornak
