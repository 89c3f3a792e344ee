/*
 * Stands in for the Steam client in memory, with one object acting both as the client and as the
 * role interfaces it hands out. A test fills the public fields, lets the layer call in, then reads
 * back the recorded fields. Simple queries are answered at once from those fields, while
 * operations that return a call handle put their payload in a pending queue shared with plain
 * callbacks. Nothing in that queue reaches a handler until RunCallbacks runs, so a test has to
 * pump it before checking an asynchronous outcome.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/steam/steam_client.h"

/// A scripted Steam client for tests: a logged-on user with statistics and achievements,
/// leaderboards with entries, cloud files, and a queue of callbacks and call results that
/// RunCallbacks delivers. Every call the layer makes is answered from the script and the
/// notable ones are recorded in `calls`. The test owns it; Loader() hands the layer a library
/// that forwards to it.
namespace vornak::steam {

// The role interfaces inherit SteamInterface virtually, so this object holds a single
// SteamInterface base and converts to it without ambiguity. Going back from that base to a role
// needs dynamic_cast, because static_cast cannot go down from a virtual base. SteamClient lies
// outside that hierarchy.
class FakeSteam final : public SteamClient,
                        public UserInterface,
                        public FriendsInterface,
                        public UtilsInterface,
                        public UserStatsInterface,
                        public AppsInterface,
                        public RemoteStorageInterface,
                        public ScreenshotsInterface,
                        public UgcInterface {
  public:
    // A board does not hold its own name; that is the key in `boards`. The two vectors run in
    // parallel: details[i] belongs to entries[i], so add, remove or reorder both together.
    struct Board {
        LeaderboardHandle handle;
        std::vector<LeaderboardEntry_t> entries;
        std::vector<std::vector<int32_t>> details; ///< per entry
    };
    struct Upload {
        LeaderboardHandle board;
        int32_t method;
        int32_t score;
        std::vector<int32_t> details;
        // Memberwise equality lets a test compare a whole recorded upload with an expected one.
        // The details must match in length, order and value, so {1, 2} differs from {1, 2, 0}.
        bool operator==(const Upload&) const = default;
    };

    // What the script says.
    std::set<std::string> missingFunctions;
    bool initSafe = true;
    int32_t interfacesGiven = 20; ///< interfaces given, per load, before the first refusal
    bool loggedOn = true;
    // In a Steam id the low 32 bits are the account id, here 0x00ABCDEF, or 11259375. User queries
    // take that 32-bit part and not the full id.
    SteamId steamId = 0x0110000100ABCDEFull;
    uint32_t appId = 777;
    bool overlayEnabled = true;
    std::string personaName = "Player";
    std::map<SteamId, std::string> names;
    std::set<SteamId> namesToFetch; ///< users whose names are not cached yet
    std::string language = "english", languages = "english,german";

    std::map<std::string, bool> achievements;
    // Integer and float statistics live in separate maps, so the same name can exist in both with
    // unrelated values.
    std::map<std::string, int32_t> intStats;
    std::map<std::string, float> floatStats;
    std::deque<bool> storeAnswers; ///< answers of the next store calls; accepted when empty

    std::map<std::string, Board> boards;
    int32_t ioFailuresToCome = 0; ///< the next call results fail on input/output
    std::vector<Upload> uploads;

    std::map<std::string, std::vector<uint8_t>> files;
    // Kept apart from `files`: FileExists looks only there and FilePersisted only here. Adding a
    // file to one does not change the answer of the other, so a test sets both when it wants both
    // to be true.
    std::set<std::string> persisted;
    // Two independent switches, so a test can turn the cloud off for the account while it stays on
    // for the app, or the reverse.
    bool cloudForApp = true, cloudForAccount = true;
    int32_t quotaTotal = 1000, quotaFree = 600;

    // The state uses the bits listed at UgcInterface::GetItemState: an installed item that needs
    // an update is 4 + 8 = 12. The default 0 sets none of them.
    struct Item {
        uint32_t state = 0;
        uint64_t sizeOnDisk = 0;
        std::string folder;
        bool downloadInfo = false;
        uint64_t downloaded = 0, total = 0;
        SteamUGCDetails_t details;
    };
    // Keyed by item id and separate from `subscribed`: listing an id there does not create an
    // entry here, nor the other way round.
    std::map<uint64_t, Item> items;
    std::vector<uint64_t> subscribed;
    int32_t queryResult = kResultOk;
    std::vector<SteamUGCDetails_t> queryResults; ///< what every query finds
    int32_t updateStatus = 3;
    uint64_t updateProcessed = 40, updateTotal = 100;

    // What happened.
    std::vector<std::string> calls;
    int32_t storeCalls = 0;
    bool screenshotsHooked = false;
    bool libraryLoaded = false;
    int32_t interfacesAsked = 0; ///< since the library was loaded
    // Empty until the layer installs a hook. Invoking an empty std::function throws
    // std::bad_function_call, so test that it is set before calling it.
    WarningHook warningHook;

    /// The loader the layer is given.
    SteamLibraryLoader Loader();

    /// Queues a callback for the next RunCallbacks.
    template <typename Payload> void QueueCallback(int32_t number, Payload payload) {
        m_pending.push_back({false, number, 0, false, std::make_shared<Payload>(std::move(payload))});
    }
    /// The number of registered callback objects and call results.
    size_t RegisteredCallbacks() const { return m_callbacks.size(); }
    // Counts call handles still mapped to an object, so one object waiting on two calls counts
    // twice.
    size_t RegisteredCallResults() const { return m_callResults.size(); }

    // The library's flat functions (through the forwarding library).
    void RunCallbacks();
    void RegisterCallback(CCallbackBase* callback, int32_t number);
    void UnregisterCallback(CCallbackBase* callback);
    void RegisterCallResult(CCallbackBase* callback, CallHandle call);
    void UnregisterCallResult(CCallbackBase* callback, CallHandle call);

    // SteamClient
    SteamInterface* GetInterface(int32_t user, int32_t pipe, const char* version) override;
    UtilsInterface* GetUtils(int32_t pipe, const char* version) override;
    void SetWarningMessageHook(WarningHook hook) override { warningHook = std::move(hook); }
    // UserInterface
    bool BLoggedOn() override { return loggedOn; }
    SteamId GetSteamID() override { return steamId; }
    // FriendsInterface
    std::string GetPersonaName() override { return personaName; }
    std::string GetFriendPersonaName(SteamId user) override;
    bool RequestUserInformation(SteamId user, bool nameOnly) override;
    void ActivateGameOverlay(const char* dialog) override;
    void ActivateGameOverlayToWebPage(const char* url) override;
    void ActivateGameOverlayToStore(uint32_t app, int32_t flag) override;
    void ActivateGameOverlayToUser(const char* dialog, SteamId user) override;
    // UtilsInterface
    uint32_t GetAppID() override { return appId; }
    bool IsOverlayEnabled() override { return overlayEnabled; }
    // UserStatsInterface
    bool RequestCurrentStats() override;
    bool GetAchievement(const char* name, bool* achieved) override;
    bool SetAchievement(const char* name) override;
    bool ClearAchievement(const char* name) override;
    bool GetStat(const char* name, int32_t* value) override;
    bool GetStat(const char* name, float* value) override;
    // The overload is chosen by the argument's type: 3 selects the integer version and 1.5f the
    // float one. A plain 1.5 is a double and does not compile, since both conversions rank
    // equally.
    bool SetStat(const char* name, int32_t value) override;
    bool SetStat(const char* name, float value) override;
    bool UpdateAvgRateStat(const char* name, float count, double duration) override;
    bool StoreStats() override;
    bool ResetAllStats(bool achievementsToo) override;
    CallHandle FindLeaderboard(const char* name) override;
    CallHandle FindOrCreateLeaderboard(const char* name, int32_t sortMethod, int32_t displayType) override;
    std::string GetLeaderboardName(LeaderboardHandle board) override;
    CallHandle UploadLeaderboardScore(LeaderboardHandle board, int32_t method, int32_t score,
                                      const int32_t* details, int32_t detailCount) override;
    CallHandle DownloadLeaderboardEntries(LeaderboardHandle board, int32_t requestType, int32_t first,
                                          int32_t last) override;
    bool GetDownloadedLeaderboardEntry(uint64_t entries, int32_t index, LeaderboardEntry_t* entry,
                                       int32_t* details, int32_t maxDetails) override;
    // AppsInterface
    std::string GetCurrentGameLanguage() override { return language; }
    std::string GetAvailableGameLanguages() override { return languages; }
    // RemoteStorageInterface
    bool FileWrite(const char* name, const void* data, int32_t size) override;
    int32_t FileRead(const char* name, void* data, int32_t size) override;
    bool FileForget(const char* name) override;
    bool FileDelete(const char* name) override;
    CallHandle FileShare(const char* name) override;
    bool SetSyncPlatforms(const char* name, int32_t platforms) override;
    bool FileExists(const char* name) override { return files.count(name) != 0; }
    bool FilePersisted(const char* name) override { return persisted.count(name) != 0; }
    int32_t GetFileSize(const char* name) override;
    bool GetQuota(int32_t* total, int32_t* available) override;
    bool IsCloudEnabledForAccount() override { return cloudForAccount; }
    bool IsCloudEnabledForApp() override { return cloudForApp; }
    // ScreenshotsInterface
    uint32_t AddScreenshotToLibrary(const char* file, const char* thumbnail, int32_t width,
                                    int32_t height) override;
    void HookScreenshots(bool hook) override { screenshotsHooked = hook; }

    // UgcInterface
    CallHandle CreateItem(uint32_t consumerAppId, int32_t fileType) override;
    uint64_t StartItemUpdate(uint32_t consumerAppId, uint64_t item) override;
    // The setters that forward to Record leave a line in `calls` and do not touch `items`. Setting
    // visibility 2 on update 7 records "SetItemVisibility 7 2". The text becomes a std::string on
    // the way, so it must not be null.
    bool SetItemTitle(uint64_t update, const char* title) override {
        return Record("SetItemTitle", update, title);
    }
    bool SetItemDescription(uint64_t update, const char* text) override {
        return Record("SetItemDescription", update, text);
    }
    bool SetItemVisibility(uint64_t update, int32_t visibility) override {
        return Record("SetItemVisibility", update, std::to_string(visibility));
    }
    bool SetItemTags(uint64_t update, const std::vector<std::string>& tags) override;
    bool SetItemContent(uint64_t update, const char* folder) override {
        return Record("SetItemContent", update, folder);
    }
    bool SetItemPreview(uint64_t update, const char* file) override {
        return Record("SetItemPreview", update, file);
    }
    CallHandle SubmitItemUpdate(uint64_t update, const char* changeNote) override;
    int32_t GetItemUpdateProgress(uint64_t update, uint64_t* processed, uint64_t* total) override;
    CallHandle SubscribeItem(uint64_t item) override;
    CallHandle UnsubscribeItem(uint64_t item) override;
    // Reads the current size of `subscribed`, which tells a caller how large a buffer to pass to
    // GetSubscribedItems.
    uint32_t GetNumSubscribedItems() override { return static_cast<uint32_t>(subscribed.size()); }
    uint32_t GetSubscribedItems(uint64_t* out, uint32_t maxItems) override;
    uint32_t GetItemState(uint64_t item) override;
    bool GetItemInstallInfo(uint64_t item, uint64_t* sizeOnDisk, std::string* folder, size_t folderCapacity,
                            uint32_t* timeStamp) override;
    bool GetItemDownloadInfo(uint64_t item, uint64_t* downloaded, uint64_t* total) override;
    CallHandle RequestUGCDetails(uint64_t item, uint32_t maxAgeSeconds) override;
    uint64_t CreateQueryUserUGCRequest(uint32_t accountId, int32_t listType, int32_t matchType,
                                       int32_t sortOrder, uint32_t creatorAppId, uint32_t consumerAppId,
                                       uint32_t page) override;
    uint64_t CreateQueryAllUGCRequest(int32_t queryType, int32_t matchType, uint32_t creatorAppId,
                                      uint32_t consumerAppId, uint32_t page) override;
    bool SetCloudFileNameFilter(uint64_t query, const char* name) override {
        return Record("SetCloudFileNameFilter", query, name);
    }
    // Flags are recorded as "1" or "0", so switching this on for query 9 gives "SetMatchAnyTag 9
    // 1".
    bool SetMatchAnyTag(uint64_t query, bool on) override {
        return Record("SetMatchAnyTag", query, on ? "1" : "0");
    }
    bool SetSearchText(uint64_t query, const char* text) override {
        return Record("SetSearchText", query, text);
    }
    bool SetRankedByTrendDays(uint64_t query, uint32_t days) override {
        return Record("SetRankedByTrendDays", query, std::to_string(days));
    }
    bool AddRequiredTag(uint64_t query, const char* tag) override {
        return Record("AddRequiredTag", query, tag);
    }
    bool AddExcludedTag(uint64_t query, const char* tag) override {
        return Record("AddExcludedTag", query, tag);
    }
    bool SetReturnLongDescription(uint64_t query, bool on) override {
        return Record("SetReturnLongDescription", query, on ? "1" : "0");
    }
    bool SetReturnTotalOnly(uint64_t query, bool on) override {
        return Record("SetReturnTotalOnly", query, on ? "1" : "0");
    }
    bool SetAllowCachedResponse(uint64_t query, uint32_t maxAge) override {
        return Record("SetAllowCachedResponse", query, std::to_string(maxAge));
    }
    CallHandle SendQueryUGCRequest(uint64_t query) override;
    bool GetQueryUGCResult(uint64_t query, uint32_t index, SteamUGCDetails_t* details) override;
    bool ReleaseQueryUGCRequest(uint64_t query) override;
    // Declared by RemoteStorageInterface and not UgcInterface, so callers reach it through the
    // storage interface although it fetches workshop content.
    CallHandle UGCDownloadToLocation(uint64_t content, const char* path, uint32_t priority) override;

  private:
    /// Records "<what> <handle> <text>" and accepts.
    bool Record(const char* what, uint64_t handle, const std::string& text);

    // One queued item of either kind. A callback is identified by `number` and a call result by
    // `call`; the unused one is 0. The shared_ptr<void> remembers how to destroy the original
    // payload type, so entries dropped undelivered are still destroyed correctly.
    struct Delivery {
        bool callResult;
        int32_t number;
        CallHandle call;
        bool ioFailure;
        std::shared_ptr<void> payload;
    };
    /// A new call whose result is delivered by the next RunCallbacks.
    template <typename Payload> CallHandle QueueCallResult(Payload payload) {
        // Incrementing first makes the first handle 1, keeping 0 free for its meaning of "no call
        // was made".
        const CallHandle call = ++m_lastCall;
        bool ioFailure = ioFailuresToCome > 0;
        // Failure is decided when the call is made, not when it is delivered, and each call result
        // uses up one, whatever its kind. With ioFailuresToCome at 2, the next two calls fail and
        // the third succeeds. A failed call still carries its payload.
        if (ioFailure) --ioFailuresToCome;
        m_pending.push_back({true, 0, call, ioFailure, std::make_shared<Payload>(std::move(payload))});
        return call;
    }
    // The optional `name` gives the board's key, which the Board itself lacks. The returned
    // pointer goes into `boards` and stays valid while other boards are added, but not once that
    // board is erased.
    Board* BoardOf(LeaderboardHandle handle, std::string* name = nullptr);
    CallHandle FindResult(const char* name, bool create);

    std::deque<Delivery> m_pending;
    // Raw pointers, not owned: a handler must be unregistered before it is destroyed. A vector of
    // pairs lets several objects share one callback number.
    std::vector<std::pair<CCallbackBase*, int32_t>> m_callbacks;
    // Holds at most one object per call handle.
    std::map<CallHandle, CCallbackBase*> m_callResults;
    CallHandle m_lastCall = 0;
    LeaderboardHandle m_lastBoard = 0x100;
    uint32_t m_lastScreenshot = 0;
    /// Downloads: entries handle to the board and the indices delivered.
    std::map<uint64_t, std::pair<LeaderboardHandle, std::vector<int32_t>>> m_downloads;
};

} // namespace vornak::steam
