/*
 * Keeps a locked list of posts, mirrors it to a save file and feeds it to a service one post at a
 * time. Add and Load append and save; Step drives a small state machine in which Idle sends the
 * front post, Sent waits for ServiceAnswered, and the step after the answer either erases the post
 * or moves it to the back and pauses. ServiceAnswered only records the answer and leaves the list
 * to Step. Encode and Decode define the file's record layout.
 */
#include "engine/net/platform/achievement_cache.h"

#include <cstring>
#include <list>
#include <mutex>

#include "engine/io/files/load_save.h"

namespace vornak {
namespace {

constexpr char kCacheFile[] = "playerachievementcache.dat";

enum class SenderState : uint8_t { Idle, Sent, Accepted, Refused, Pausing };

struct AchievementCache {
    // Must be recursive: the service hooks run with the lock held, and an answer given inside a
    // hook would lock again on the same thread.
    std::recursive_mutex lock;
    // A linked list keeps sending valid while other posts are appended or moved.
    std::list<AchievementPost> posts;
    SenderState state = SenderState::Idle;
    // Meaningful only in Sent, Accepted and Refused; the other states must not read it.
    std::list<AchievementPost>::iterator sending;
    int32_t pause = 0;
};

AchievementCache& Cache() {
    static AchievementCache cache;
    return cache;
}

void PutWord(std::vector<uint8_t>& out, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(word >> shift));
}

uint32_t GetWord(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

/// The service's hooks: absent on this platform, so a post handed over gets no answer.
void PostScoreHook(const AchievementPost&) {}
void PostAchievementHook(const AchievementPost&) {}

void SaveLocked(AchievementCache& cache) {
    if (cache.posts.empty()) return;
    const std::vector<uint8_t> bytes =
        AchievementCache_Encode(std::vector<AchievementPost>(cache.posts.begin(), cache.posts.end()));
    (void)LoadSave_WriteFile(kCacheFile, bytes.data(), bytes.size());
}

// Refuses once more than the limit is held: with 2048 posts one more still fits, with 2049 none
// does.
bool AppendLocked(AchievementCache& cache, AchievementPost post) {
    if (cache.posts.size() > static_cast<size_t>(kAchievementPostLimit)) return false;
    cache.posts.push_back(std::move(post));
    return true;
}

// The list must not be empty and the caller must hold the lock.
void SendNext(AchievementCache& cache) {
    cache.sending = cache.posts.begin();
    // Set before the hook is called, or an answer given inside the hook would be ignored.
    cache.state = SenderState::Sent;
    switch (static_cast<AchievementPostKind>(cache.sending->kind)) {
    case AchievementPostKind::Score:
        PostScoreHook(*cache.sending);
        return;
    case AchievementPostKind::Achievement:
    case AchievementPostKind::AchievementIncrement:
        PostAchievementHook(*cache.sending);
        return;
    }
    // A kind no service knows is dropped, then the sender rests.
    cache.posts.erase(cache.sending);
    SaveLocked(cache);
    cache.pause = kAchievementRetrySteps;
    cache.state = SenderState::Pausing;
}

} // namespace

bool& AchievementService_Available() {
    static bool available = false;
    return available;
}

void AchievementCache_Add(int32_t kind, const std::string& name, uint32_t value) {
    AchievementCache& cache = Cache();
    const std::lock_guard guard(cache.lock);
    if (AppendLocked(cache, {kind, name, value})) SaveLocked(cache);
}

void AchievementCache_Save() {
    AchievementCache& cache = Cache();
    const std::lock_guard guard(cache.lock);
    SaveLocked(cache);
}

void AchievementCache_Load() {
    AchievementCache& cache = Cache();
    const std::lock_guard guard(cache.lock);
    // Loading into a list with posts would mix the file's records with ones it may already
    // contain.
    if (!cache.posts.empty()) return;
    const std::optional<std::vector<uint8_t>> bytes = LoadSave_ReadSaveFile(kCacheFile);
    if (!bytes) return;
    bool added = false;
    // AppendLocked stands left of the || so that it runs for each record even after added is true.
    for (AchievementPost& post : AchievementCache_Decode(*bytes))
        added = AppendLocked(cache, std::move(post)) || added;
    // Once for the whole file rather than after each record: the file written is the same.
    if (added) SaveLocked(cache);
}

void AchievementCache_Step() {
    AchievementCache& cache = Cache();
    if (!AchievementService_Available()) return;
    const std::lock_guard guard(cache.lock);
    if (cache.posts.empty()) return;
    switch (cache.state) {
    case SenderState::Idle:
        SendNext(cache);
        break;
    case SenderState::Sent:
        break;
    case SenderState::Accepted:
        cache.posts.erase(cache.sending);
        SaveLocked(cache);
        cache.state = SenderState::Idle;
        break;
    case SenderState::Refused:
        cache.pause = kAchievementRetrySteps;
        cache.state = SenderState::Pausing;
        // splice moves the node without copying it, so the posts behind the refused one get their
        // turn first.
        cache.posts.splice(cache.posts.end(), cache.posts, cache.sending);
        SaveLocked(cache);
        break;
    case SenderState::Pausing:
        // With 600 set on refusal, the 600th pausing step reaches 0 and turns Idle, and the step
        // after it sends.
        if (cache.pause > 0) --cache.pause;
        if (cache.pause == 0) cache.state = SenderState::Idle;
        break;
    }
}

void AchievementCache_ServiceAnswered(bool accepted) {
    AchievementCache& cache = Cache();
    const std::lock_guard guard(cache.lock);
    // An answer in any other state changes nothing, so a repeated one is ignored.
    if (cache.state == SenderState::Sent)
        cache.state = accepted ? SenderState::Accepted : SenderState::Refused;
}

std::vector<AchievementPost> AchievementCache_Pending() {
    AchievementCache& cache = Cache();
    const std::lock_guard guard(cache.lock);
    return {cache.posts.begin(), cache.posts.end()};
}

void AchievementCache_Clear() {
    AchievementCache& cache = Cache();
    const std::lock_guard guard(cache.lock);
    cache.posts.clear();
    cache.state = SenderState::Idle;
    cache.pause = 0;
}

// Each record is the kind as four bytes, lowest first, the name, a zero byte and the value as four
// bytes. Kind 1, name "ab" and value 5 give 01 00 00 00 61 62 00 05 00 00 00.
std::vector<uint8_t> AchievementCache_Encode(const std::vector<AchievementPost>& posts) {
    std::vector<uint8_t> out;
    for (const AchievementPost& post : posts) {
        PutWord(out, static_cast<uint32_t>(post.kind));
        out.insert(out.end(), post.name.begin(), post.name.end());
        out.push_back(0);
        PutWord(out, post.value);
    }
    return out;
}

std::vector<AchievementPost> AchievementCache_Decode(const std::vector<uint8_t>& bytes) {
    std::vector<AchievementPost> posts;
    size_t at = 0;
    // at never passes the size, so the unsigned subtraction cannot wrap.
    while (bytes.size() - at >= 4) {
        const uint8_t* start = bytes.data() + at + 4;
        const void* end = std::memchr(start, 0, bytes.size() - at - 4);
        if (end == nullptr) break;
        const size_t nameLength = static_cast<size_t>(static_cast<const uint8_t*>(end) - start);
        const size_t valueAt = at + 4 + nameLength + 1;
        if (bytes.size() - valueAt < 4) break;
        posts.push_back({static_cast<int32_t>(GetWord(bytes.data() + at)),
                         std::string(reinterpret_cast<const char*>(start), nameLength),
                         GetWord(bytes.data() + valueAt)});
        at = valueAt + 4;
    }
    return posts;
}

} // namespace vornak
