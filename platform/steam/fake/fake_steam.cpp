/*
 * Plays the Steam library in memory: a test fills and reads the public fields of FakeSteam, and
 * the layer reaches it through the FakeLibrary that Loader hands out. Many calls leave a line in
 * calls, such as "ReleaseQuery 7". Calls with a later answer build the result at once and return a
 * handle from QueueCallResult; RunCallbacks hands what is in m_pending to the registered handlers.
 * FakeSteam has to outlive both the loader and the library, as they refer to it without owning it.
 */
#include "platform/steam/fake/fake_steam.h"

#include <algorithm>
#include <cstring>

namespace vornak::steam {
namespace {

/// The library the layer holds: forwards the flat functions to the script.
class FakeLibrary final : public SteamLibrary {
  public:
    // A new load starts the interface count over, so interfacesGiven applies per load.
    explicit FakeLibrary(FakeSteam& fake) : m_fake(fake) {
        m_fake.libraryLoaded = true;
        m_fake.interfacesAsked = 0;
    }
    // The flag falls at destruction and not in Shutdown, so a test can tell the two apart.
    ~FakeLibrary() override { m_fake.libraryLoaded = false; }

    // A function exists unless the test lists it in missingFunctions; errorCode is written only
    // when the answer is false.
    bool HasFunction(std::string_view name, int32_t* errorCode) override {
        if (m_fake.missingFunctions.count(std::string(name)) == 0) return true;
        *errorCode = kProcedureNotFound;
        return false;
    }
    bool InitSafe() override { return m_fake.initSafe; }
    SteamClient* Client() override { return &m_fake; }
    int32_t GetHSteamUser() override { return 1; }
    int32_t GetHSteamPipe() override { return 2; }
    void RunCallbacks() override { m_fake.RunCallbacks(); }
    void RegisterCallback(CCallbackBase* callback, int32_t number) override {
        m_fake.RegisterCallback(callback, number);
    }
    void UnregisterCallback(CCallbackBase* callback) override { m_fake.UnregisterCallback(callback); }
    void RegisterCallResult(CCallbackBase* callback, CallHandle call) override {
        m_fake.RegisterCallResult(callback, call);
    }
    void UnregisterCallResult(CCallbackBase* callback, CallHandle call) override {
        m_fake.UnregisterCallResult(callback, call);
    }
    void Shutdown() override { m_fake.calls.push_back("Shutdown"); }

  private:
    static constexpr int32_t kProcedureNotFound = 127;
    FakeSteam& m_fake;
};

/// The interfaces without a role in the layer.
class OtherInterface final : public SteamInterface {};

} // namespace

// Each call of the loader makes a new FakeLibrary over this same object, so the scripted state and
// the log survive a reload.
SteamLibraryLoader FakeSteam::Loader() {
    return [this] { return SteamLibraryLoad{std::make_unique<FakeLibrary>(*this), 0}; };
}

// Delivers in order what was pending at the start. A call result goes to the one handler
// registered for its call, or is dropped when there is none; a callback goes to every handler
// registered for its number.
void FakeSteam::RunCallbacks() {
    std::deque<Delivery> due;
    due.swap(m_pending); // what the handlers queue now waits for the next run
    for (Delivery& delivery : due) {
        if (delivery.callResult) {
            const auto found = m_callResults.find(delivery.call);
            if (found == m_callResults.end()) continue;
            CCallbackBase* target = found->second;
            // Entry and flag are cleared before Run, so the handler can register itself for
            // another call; clearing them afterwards would wipe the flag of that new registration.
            m_callResults.erase(found);
            target->m_nCallbackFlags &= static_cast<uint8_t>(~CCallbackBase::kFlagRegistered);
            target->Run(delivery.payload.get(), delivery.ioFailure, delivery.call);
            continue;
        }
        // The targets are copied out first because a handler may register or unregister callbacks,
        // which would upset a walk over m_callbacks.
        std::vector<CCallbackBase*> targets;
        for (const auto& [callback, number] : m_callbacks) {
            if (number == delivery.number) targets.push_back(callback);
        }
        for (CCallbackBase* target : targets)
            target->Run(delivery.payload.get());
    }
}

void FakeSteam::RegisterCallback(CCallbackBase* callback, int32_t number) {
    callback->m_nCallbackFlags |= CCallbackBase::kFlagRegistered;
    callback->m_iCallback = number;
    m_callbacks.emplace_back(callback, number);
}

void FakeSteam::UnregisterCallback(CCallbackBase* callback) {
    callback->m_nCallbackFlags &= static_cast<uint8_t>(~CCallbackBase::kFlagRegistered);
    // Drops every entry of this callback, whatever its number.
    std::erase_if(m_callbacks, [callback](const auto& entry) { return entry.first == callback; });
}

void FakeSteam::RegisterCallResult(CCallbackBase* callback, CallHandle call) {
    callback->m_nCallbackFlags |= CCallbackBase::kFlagRegistered;
    // One handler per call: a second registration replaces the first.
    m_callResults[call] = callback;
}

void FakeSteam::UnregisterCallResult(CCallbackBase* callback, CallHandle call) {
    const auto found = m_callResults.find(call);
    // The entry goes only if this handler still holds it; one that has replaced it stays
    // registered.
    if (found != m_callResults.end() && found->second == callback) m_callResults.erase(found);
    callback->m_nCallbackFlags &= static_cast<uint8_t>(~CCallbackBase::kFlagRegistered);
}

// Logs before it counts, so a refused request is in calls too. With interfacesGiven at 3, the
// first three requests succeed and the fourth gets null.
SteamInterface* FakeSteam::GetInterface(int32_t, int32_t, const char* version) {
    calls.push_back(std::string("GetInterface ") + version);
    if (++interfacesAsked > interfacesGiven) return nullptr;
    const std::string_view asked(version);
    // Each interface is a different base of this object, so the cast decides which part the
    // returned pointer refers to.
    if (asked == "SteamUser018") return static_cast<UserInterface*>(this);
    if (asked == "SteamFriends015") return static_cast<FriendsInterface*>(this);
    if (asked == "STEAMUSERSTATS_INTERFACE_VERSION011") return static_cast<UserStatsInterface*>(this);
    if (asked == "STEAMAPPS_INTERFACE_VERSION007") return static_cast<AppsInterface*>(this);
    if (asked == "STEAMREMOTESTORAGE_INTERFACE_VERSION013") return static_cast<RemoteStorageInterface*>(this);
    if (asked == "STEAMSCREENSHOTS_INTERFACE_VERSION002") return static_cast<ScreenshotsInterface*>(this);
    if (asked == "STEAMUGC_INTERFACE_VERSION007") return static_cast<UgcInterface*>(this);
    // Other versions still get a non-null answer; one shared object is enough, as the class adds
    // no state.
    static OtherInterface other;
    return &other;
}

// Shares its counter with GetInterface, so the order of all requests decides which one is refused.
UtilsInterface* FakeSteam::GetUtils(int32_t, const char* version) {
    calls.push_back(std::string("GetInterface ") + version);
    if (++interfacesAsked > interfacesGiven) return nullptr;
    return this;
}

std::string FakeSteam::GetFriendPersonaName(SteamId user) {
    const auto found = names.find(user);
    return found != names.end() ? found->second : "[unknown]";
}

// True says that the name is still to come; nothing is queued for it here.
bool FakeSteam::RequestUserInformation(SteamId user, bool) {
    return namesToFetch.count(user) != 0;
}

void FakeSteam::ActivateGameOverlay(const char* dialog) {
    calls.push_back(std::string("Overlay ") + dialog);
}
void FakeSteam::ActivateGameOverlayToWebPage(const char* url) {
    calls.push_back(std::string("OverlayWeb ") + url);
}
void FakeSteam::ActivateGameOverlayToStore(uint32_t app, int32_t flag) {
    calls.push_back("OverlayStore " + std::to_string(app) + " " + std::to_string(flag));
}
void FakeSteam::ActivateGameOverlayToUser(const char* dialog, SteamId user) {
    calls.push_back(std::string("OverlayUser ") + dialog + " " + std::to_string(user));
}

bool FakeSteam::RequestCurrentStats() {
    calls.push_back("RequestCurrentStats");
    return true;
}

// The test has to put the name in achievements first; an unknown one gives false and leaves the
// output as it was.
bool FakeSteam::GetAchievement(const char* name, bool* achieved) {
    const auto found = achievements.find(name);
    if (found == achievements.end()) return false;
    *achieved = found->second;
    return true;
}

// Changes a known achievement but never adds one, so a misspelled name shows up as false.
bool FakeSteam::SetAchievement(const char* name) {
    const auto found = achievements.find(name);
    if (found == achievements.end()) return false;
    found->second = true;
    return true;
}

bool FakeSteam::ClearAchievement(const char* name) {
    const auto found = achievements.find(name);
    if (found == achievements.end()) return false;
    found->second = false;
    return true;
}

// Whole and float stats live in separate maps, so a name held only as a float is unknown to this
// overload.
bool FakeSteam::GetStat(const char* name, int32_t* value) {
    const auto found = intStats.find(name);
    if (found == intStats.end()) return false;
    *value = found->second;
    return true;
}

bool FakeSteam::GetStat(const char* name, float* value) {
    const auto found = floatStats.find(name);
    if (found == floatStats.end()) return false;
    *value = found->second;
    return true;
}

// The map changes at once, without waiting for StoreStats.
bool FakeSteam::SetStat(const char* name, int32_t value) {
    const auto found = intStats.find(name);
    if (found == intStats.end()) return false;
    found->second = value;
    return true;
}

bool FakeSteam::SetStat(const char* name, float value) {
    const auto found = floatStats.find(name);
    if (found == floatStats.end()) return false;
    found->second = value;
    return true;
}

// Stores the rate of this call alone, without averaging over earlier ones: count 30 over duration
// 60 gives 0.5. The check on duration keeps zero out of the division.
bool FakeSteam::UpdateAvgRateStat(const char* name, float count, double duration) {
    const auto found = floatStats.find(name);
    if (found == floatStats.end() || duration <= 0.0) return false;
    found->second = static_cast<float>(count / duration);
    return true;
}

// Counts refused calls too. Answers are taken from the front of storeAnswers, one per call; once
// they run out, the call succeeds.
bool FakeSteam::StoreStats() {
    ++storeCalls;
    if (storeAnswers.empty()) return true;
    const bool accepted = storeAnswers.front();
    storeAnswers.pop_front();
    return accepted;
}

// Zeroes the values but keeps the names, so later reads still find them.
bool FakeSteam::ResetAllStats(bool achievementsToo) {
    calls.push_back(achievementsToo ? "ResetAllStats achievements" : "ResetAllStats");
    for (auto& [name, value] : intStats)
        value = 0;
    for (auto& [name, value] : floatStats)
        value = 0.0f;
    if (achievementsToo) {
        for (auto& [name, achieved] : achievements)
            achieved = false;
    }
    return true;
}

// Boards are keyed by name, so a handle needs a search. The name output is optional and written
// only on a hit; the result points into boards and is not a copy.
FakeSteam::Board* FakeSteam::BoardOf(LeaderboardHandle handle, std::string* name) {
    for (auto& [boardName, board] : boards) {
        if (board.handle != handle) continue;
        if (name != nullptr) *name = boardName;
        return &board;
    }
    return nullptr;
}

// An unknown name still gets a call result, with handle 0 and found flag 0. With create, a new
// board without entries takes the next number from m_lastBoard; a known one keeps its handle.
CallHandle FakeSteam::FindResult(const char* name, bool create) {
    auto found = boards.find(name);
    if (found == boards.end() && create) found = boards.emplace(name, Board{++m_lastBoard, {}, {}}).first;
    const bool known = found != boards.end();
    return QueueCallResult(
        LeaderboardFindResult_t{known ? found->second.handle : 0, known ? uint8_t{1} : uint8_t{0}});
}

CallHandle FakeSteam::FindLeaderboard(const char* name) {
    calls.push_back(std::string("FindLeaderboard ") + name);
    return FindResult(name, false);
}

CallHandle FakeSteam::FindOrCreateLeaderboard(const char* name, int32_t sortMethod, int32_t displayType) {
    calls.push_back(std::string("FindOrCreateLeaderboard ") + name + " " + std::to_string(sortMethod) + " " +
                    std::to_string(displayType));
    return FindResult(name, true);
}

std::string FakeSteam::GetLeaderboardName(LeaderboardHandle board) {
    std::string name;
    return BoardOf(board, &name) != nullptr ? name : "";
}

// Keeps the upload for the test to read; the entries of the board do not change, so a later
// download does not show the score.
CallHandle FakeSteam::UploadLeaderboardScore(LeaderboardHandle board, int32_t method, int32_t score,
                                             const int32_t* details, int32_t detailCount) {
    // A negative count is taken as 0, so the copied range never ends before it starts.
    uploads.push_back(
        {board, method, score, std::vector<int32_t>(details, details + std::max(detailCount, 0))});
    return QueueCallResult(LeaderboardScoreUploaded_t{1, board, score, 1, 1, 2});
}

// Stores the indexes of the picked entries under a new number and passes that number in the
// result, for GetDownloadedLeaderboardEntry to use. An unknown board gives a count of 0.
CallHandle FakeSteam::DownloadLeaderboardEntries(LeaderboardHandle board, int32_t requestType, int32_t first,
                                                 int32_t last) {
    calls.push_back("Download " + std::to_string(requestType) + " " + std::to_string(first) + " " +
                    std::to_string(last));
    std::vector<int32_t> picked;
    if (Board* known = BoardOf(board); known != nullptr) {
        for (int32_t i = 0; i < static_cast<int32_t>(known->entries.size()); ++i) {
            const int32_t rank = known->entries[static_cast<size_t>(i)].globalRank;
            // Request type 0 picks by rank, both ends included: ranks 1 to 4 with first 2 and last
            // 3 give indexes 1 and 2. Other types take the whole board.
            if (requestType != 0 || (rank >= first && rank <= last)) picked.push_back(i);
        }
    }
    const uint64_t entries = ++m_lastCall;
    // Counted here because the next line moves picked away.
    const int32_t count = static_cast<int32_t>(picked.size());
    m_downloads[entries] = {board, std::move(picked)};
    return QueueCallResult(LeaderboardScoresDownloaded_t{board, entries, count});
}

// The index counts within the download, not the board: if indexes 1 and 2 were picked, index 0
// reads board entry 1.
bool FakeSteam::GetDownloadedLeaderboardEntry(uint64_t entries, int32_t index, LeaderboardEntry_t* entry,
                                              int32_t* details, int32_t maxDetails) {
    const auto found = m_downloads.find(entries);
    if (found == m_downloads.end() || index < 0 || index >= static_cast<int32_t>(found->second.second.size()))
        return false;
    Board* board = BoardOf(found->second.first);
    const size_t at = static_cast<size_t>(found->second.second[static_cast<size_t>(index)]);
    *entry = board->entries[at];
    // The details run parallel to the entries, so the test has to give each entry an item there,
    // if only an empty one.
    const std::vector<int32_t>& words = board->details[at];
    entry->detailCount = static_cast<int32_t>(words.size());
    // Copies at most maxDetails words, while detailCount tells how many are stored: 3 words with
    // room for 2 copies 2 and reports 3.
    std::copy_n(words.begin(), std::min<size_t>(words.size(), static_cast<size_t>(std::max(maxDetails, 0))),
                details);
    return true;
}

// A size of exactly quotaFree still passes. Writing replaces the whole file and does not lower
// quotaFree, which stays as the test set it.
bool FakeSteam::FileWrite(const char* name, const void* data, int32_t size) {
    if (size < 0 || size > quotaFree) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    files[name].assign(bytes, bytes + size);
    return true;
}

// Copies the shorter of the buffer and the file: 10 bytes asked of a 4-byte file give 4. A missing
// file gives 0, the same as an empty one.
int32_t FakeSteam::FileRead(const char* name, void* data, int32_t size) {
    const auto found = files.find(name);
    if (found == files.end()) return 0;
    const int32_t count = std::min(size, static_cast<int32_t>(found->second.size()));
    std::memcpy(data, found->second.data(), static_cast<size_t>(std::max(count, 0)));
    return count;
}

// Only logged; files and persisted stay as they are.
bool FakeSteam::FileForget(const char* name) {
    calls.push_back(std::string("FileForget ") + name);
    return true;
}

bool FakeSteam::FileDelete(const char* name) {
    // Cleared as well, so a file written again under this name does not meet an old entry; the
    // answer depends on files alone.
    persisted.erase(name);
    return files.erase(name) != 0;
}

// Answers with success for any name, whether or not files holds it.
CallHandle FakeSteam::FileShare(const char* name) {
    calls.push_back(std::string("FileShare ") + name);
    return QueueCallResult(RemoteStorageFileShareResult_t{kResultOk, 0x5151, name});
}

bool FakeSteam::SetSyncPlatforms(const char* name, int32_t platforms) {
    calls.push_back(std::string("SetSyncPlatforms ") + name + " " + std::to_string(platforms));
    return true;
}

int32_t FakeSteam::GetFileSize(const char* name) {
    const auto found = files.find(name);
    return found != files.end() ? static_cast<int32_t>(found->second.size()) : 0;
}

bool FakeSteam::GetQuota(int32_t* total, int32_t* available) {
    *total = quotaTotal;
    *available = quotaFree;
    return true;
}

uint32_t FakeSteam::AddScreenshotToLibrary(const char* file, const char*, int32_t width, int32_t height) {
    calls.push_back(std::string("Screenshot ") + file + " " + std::to_string(width) + "x" +
                    std::to_string(height));
    return ++m_lastScreenshot;
}

// Shared log line for calls on a handle, such as "SetItemTags 7 map,coop".
bool FakeSteam::Record(const char* what, uint64_t handle, const std::string& text) {
    calls.push_back(std::string(what) + " " + std::to_string(handle) + " " + text);
    return true;
}

// The id is 0x7000 plus the number of items, so 2 items give 0x7002. The new item is not put in
// items; a test that looks it up later has to add it.
CallHandle FakeSteam::CreateItem(uint32_t consumerAppId, int32_t fileType) {
    calls.push_back("CreateItem " + std::to_string(consumerAppId) + " " + std::to_string(fileType));
    return QueueCallResult(CreateItemResult_t{kResultOk, 0x7000 + items.size(), 1});
}

// A test can work out the update handle from the item: 0x7002 gives 0x17002.
uint64_t FakeSteam::StartItemUpdate(uint32_t, uint64_t item) {
    return item + 0x10000;
}

bool FakeSteam::SetItemTags(uint64_t update, const std::vector<std::string>& tags) {
    std::string joined;
    for (const std::string& tag : tags)
        joined += (joined.empty() ? "" : ",") + tag;
    return Record("SetItemTags", update, joined);
}

// The note must not be null, as it becomes a std::string for the log.
CallHandle FakeSteam::SubmitItemUpdate(uint64_t update, const char* changeNote) {
    Record("SubmitItemUpdate", update, changeNote);
    return QueueCallResult(SubmitItemUpdateResult_t{kResultOk, 0});
}

// Answers from the fields the test sets, whichever update is asked about.
int32_t FakeSteam::GetItemUpdateProgress(uint64_t, uint64_t* processed, uint64_t* total) {
    *processed = updateProcessed;
    *total = updateTotal;
    return updateStatus;
}

CallHandle FakeSteam::SubscribeItem(uint64_t item) {
    subscribed.push_back(item);
    return QueueCallResult(RemoteStorageSubscribePublishedFileResult_t{kResultOk, item});
}

// Drops every copy of the id and reports success even when it was not subscribed.
CallHandle FakeSteam::UnsubscribeItem(uint64_t item) {
    std::erase(subscribed, item);
    return QueueCallResult(RemoteStorageUnsubscribePublishedFileResult_t{kResultOk, item});
}

// Returns the number copied, not the number subscribed: 5 items with room for 3 give 3.
uint32_t FakeSteam::GetSubscribedItems(uint64_t* out, uint32_t maxItems) {
    const uint32_t count = std::min(maxItems, static_cast<uint32_t>(subscribed.size()));
    std::copy_n(subscribed.begin(), count, out);
    return count;
}

uint32_t FakeSteam::GetItemState(uint64_t item) {
    const auto found = items.find(item);
    return found != items.end() ? found->second.state : 0;
}

// Needs the bit of value 4 in state: 5 passes, 1 does not. The folder is cut to leave room for a
// terminator, so capacity 4 turns "/mods" into "/mo"; the capacity has to be at least 1 for the
// subtraction to hold.
bool FakeSteam::GetItemInstallInfo(uint64_t item, uint64_t* sizeOnDisk, std::string* folder,
                                   size_t folderCapacity, uint32_t* timeStamp) {
    const auto found = items.find(item);
    if (found == items.end() || (found->second.state & 4) == 0) return false;
    *sizeOnDisk = found->second.sizeOnDisk;
    *folder = found->second.folder.substr(0, folderCapacity - 1);
    *timeStamp = 0;
    return true;
}

// The downloadInfo switch lets a known item be without download figures.
bool FakeSteam::GetItemDownloadInfo(uint64_t item, uint64_t* downloaded, uint64_t* total) {
    const auto found = items.find(item);
    if (found == items.end() || !found->second.downloadInfo) return false;
    *downloaded = found->second.downloaded;
    *total = found->second.total;
    return true;
}

// An unknown item gets a result too, with code 9. The id is set after the copy, so it matches the
// request even when the test left it out of details.
CallHandle FakeSteam::RequestUGCDetails(uint64_t item, uint32_t) {
    const auto found = items.find(item);
    SteamUGCDetails_t details;
    if (found != items.end()) details = found->second.details;
    details.publishedFile = item;
    details.result = found != items.end() ? kResultOk : 9;
    return QueueCallResult(SteamUGCRequestUGCDetailsResult_t{details, 0});
}

// The handle is 0x9000 plus the next m_lastCall value, so a counter at 4 gives 0x9005.
// CreateQueryAllUGCRequest draws on the same counter, which keeps the two kinds of query apart.
uint64_t FakeSteam::CreateQueryUserUGCRequest(uint32_t accountId, int32_t listType, int32_t matchType,
                                              int32_t sortOrder, uint32_t creatorAppId,
                                              uint32_t consumerAppId, uint32_t page) {
    calls.push_back("QueryUser " + std::to_string(accountId) + " " + std::to_string(listType) + " " +
                    std::to_string(matchType) + " " + std::to_string(sortOrder) + " " +
                    std::to_string(creatorAppId) + " " + std::to_string(consumerAppId) + " " +
                    std::to_string(page));
    return 0x9000 + ++m_lastCall;
}

uint64_t FakeSteam::CreateQueryAllUGCRequest(int32_t queryType, int32_t matchType, uint32_t creatorAppId,
                                             uint32_t consumerAppId, uint32_t page) {
    calls.push_back("QueryAll " + std::to_string(queryType) + " " + std::to_string(matchType) + " " +
                    std::to_string(creatorAppId) + " " + std::to_string(consumerAppId) + " " +
                    std::to_string(page));
    return 0x9000 + ++m_lastCall;
}

// Reports the number of results and a second count 5 higher: 3 results go out as 3 and 8. The
// outcome comes from queryResult, so a test can script a failure.
CallHandle FakeSteam::SendQueryUGCRequest(uint64_t query) {
    const uint32_t count = static_cast<uint32_t>(queryResults.size());
    return QueueCallResult(SteamUGCQueryCompleted_t{query, queryResult, count, count + 5, 0});
}

// Reads queryResults as it stands now, whatever the query handle, so it also answers after
// ReleaseQueryUGCRequest.
bool FakeSteam::GetQueryUGCResult(uint64_t, uint32_t index, SteamUGCDetails_t* details) {
    if (index >= queryResults.size()) return false;
    *details = queryResults[index];
    return true;
}

bool FakeSteam::ReleaseQueryUGCRequest(uint64_t query) {
    calls.push_back("ReleaseQuery " + std::to_string(query));
    return true;
}

// Writes nothing to path; it logs the request and answers with kResultOk for the same content
// number.
CallHandle FakeSteam::UGCDownloadToLocation(uint64_t content, const char* path, uint32_t priority) {
    calls.push_back("UGCDownload " + std::to_string(content) + " " + path + " " + std::to_string(priority));
    return QueueCallResult(
        RemoteStorageDownloadUGCResult_t{kResultOk, content, appId, 10, "remote.bin", steamId});
}

} // namespace vornak::steam
