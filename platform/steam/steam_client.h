#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/steam/steam_callback.h"
#include "platform/steam/steam_payloads.h"

/// The Steam client as the engine's Steam layer drives it, in place of the client library:
/// a loaded library with its flat functions, the client object, and the versioned interfaces
/// asked of it. Backends: absent/ (the library does not load, as on a machine without the
/// client: what the program uses) and fake/ (a scripted client for tests). Main thread only.
namespace vornak::steam {

using CallHandle = uint64_t; ///< 0: no call was made
using LeaderboardHandle = uint64_t;
using SteamId = uint64_t;

/// Every interface the client gives derives from this; the roles below say what is called.
class SteamInterface {
  public:
    virtual ~SteamInterface() = default;
};

class UserInterface : public virtual SteamInterface {
  public:
    virtual bool BLoggedOn() = 0;
    virtual SteamId GetSteamID() = 0;
};

class FriendsInterface : public virtual SteamInterface {
  public:
    virtual std::string GetPersonaName() = 0;
    virtual std::string GetFriendPersonaName(SteamId user) = 0;
    /// True when the name must first be fetched (a callback follows later).
    virtual bool RequestUserInformation(SteamId user, bool nameOnly) = 0;
    virtual void ActivateGameOverlay(const char* dialog) = 0;
    virtual void ActivateGameOverlayToWebPage(const char* url) = 0;
    virtual void ActivateGameOverlayToStore(uint32_t appId, int32_t flag) = 0;
    virtual void ActivateGameOverlayToUser(const char* dialog, SteamId user) = 0;
};

using WarningHook = std::function<void(int32_t severity, const char* text)>;

class UtilsInterface : public virtual SteamInterface {
  public:
    virtual uint32_t GetAppID() = 0;
    virtual bool IsOverlayEnabled() = 0;
};

class UserStatsInterface : public virtual SteamInterface {
  public:
    virtual bool RequestCurrentStats() = 0;
    virtual bool GetAchievement(const char* name, bool* achieved) = 0;
    virtual bool SetAchievement(const char* name) = 0;
    virtual bool ClearAchievement(const char* name) = 0;
    virtual bool GetStat(const char* name, int32_t* value) = 0;
    virtual bool GetStat(const char* name, float* value) = 0;
    virtual bool SetStat(const char* name, int32_t value) = 0;
    virtual bool SetStat(const char* name, float value) = 0;
    virtual bool UpdateAvgRateStat(const char* name, float count, double duration) = 0;
    virtual bool StoreStats() = 0;
    virtual bool ResetAllStats(bool achievementsToo) = 0;

    virtual CallHandle FindLeaderboard(const char* name) = 0;
    virtual CallHandle FindOrCreateLeaderboard(const char* name, int32_t sortMethod, int32_t displayType) = 0;
    virtual std::string GetLeaderboardName(LeaderboardHandle board) = 0;
    virtual CallHandle UploadLeaderboardScore(LeaderboardHandle board, int32_t method, int32_t score,
                                              const int32_t* details, int32_t detailCount) = 0;
    virtual CallHandle DownloadLeaderboardEntries(LeaderboardHandle board, int32_t requestType, int32_t first,
                                                  int32_t last) = 0;
    /// Entry `index` of a download; at most `maxDetails` detail words are copied, while the
    /// entry's detail count is its own.
    virtual bool GetDownloadedLeaderboardEntry(uint64_t entries, int32_t index, LeaderboardEntry_t* entry,
                                               int32_t* details, int32_t maxDetails) = 0;
};

class AppsInterface : public virtual SteamInterface {
  public:
    virtual std::string GetCurrentGameLanguage() = 0;
    virtual std::string GetAvailableGameLanguages() = 0;
};

class RemoteStorageInterface : public virtual SteamInterface {
  public:
    virtual bool FileWrite(const char* name, const void* data, int32_t size) = 0;
    /// The number of bytes read.
    virtual int32_t FileRead(const char* name, void* data, int32_t size) = 0;
    virtual bool FileForget(const char* name) = 0;
    virtual bool FileDelete(const char* name) = 0;
    virtual CallHandle FileShare(const char* name) = 0;
    virtual bool SetSyncPlatforms(const char* name, int32_t platforms) = 0;
    virtual bool FileExists(const char* name) = 0;
    virtual bool FilePersisted(const char* name) = 0;
    virtual int32_t GetFileSize(const char* name) = 0;
    virtual bool GetQuota(int32_t* total, int32_t* available) = 0;
    virtual bool IsCloudEnabledForAccount() = 0;
    virtual bool IsCloudEnabledForApp() = 0;
    /// Downloads a workshop item's attached content to `path`.
    virtual CallHandle UGCDownloadToLocation(uint64_t content, const char* path, uint32_t priority) = 0;
};

class ScreenshotsInterface : public virtual SteamInterface {
  public:
    virtual uint32_t AddScreenshotToLibrary(const char* file, const char* thumbnail, int32_t width,
                                            int32_t height) = 0;
    virtual void HookScreenshots(bool hook) = 0;
};

/// Workshop items: ids, update and query handles are the client's 64-bit values.
class UgcInterface : public virtual SteamInterface {
  public:
    virtual CallHandle CreateItem(uint32_t consumerAppId, int32_t fileType) = 0;
    virtual uint64_t StartItemUpdate(uint32_t consumerAppId, uint64_t item) = 0;
    virtual bool SetItemTitle(uint64_t update, const char* title) = 0;
    virtual bool SetItemDescription(uint64_t update, const char* description) = 0;
    virtual bool SetItemVisibility(uint64_t update, int32_t visibility) = 0;
    virtual bool SetItemTags(uint64_t update, const std::vector<std::string>& tags) = 0;
    virtual bool SetItemContent(uint64_t update, const char* folder) = 0;
    virtual bool SetItemPreview(uint64_t update, const char* file) = 0;
    virtual CallHandle SubmitItemUpdate(uint64_t update, const char* changeNote) = 0;
    /// The update's status code.
    virtual int32_t GetItemUpdateProgress(uint64_t update, uint64_t* processed, uint64_t* total) = 0;
    virtual CallHandle SubscribeItem(uint64_t item) = 0;
    virtual CallHandle UnsubscribeItem(uint64_t item) = 0;
    virtual uint32_t GetNumSubscribedItems() = 0;
    virtual uint32_t GetSubscribedItems(uint64_t* items, uint32_t maxItems) = 0;
    /// Bits: 2 legacy item, 4 installed, 8 needs update, 16 downloading, 32 download pending.
    virtual uint32_t GetItemState(uint64_t item) = 0;
    /// The folder holds at most `folderCapacity` - 1 bytes.
    virtual bool GetItemInstallInfo(uint64_t item, uint64_t* sizeOnDisk, std::string* folder,
                                    size_t folderCapacity, uint32_t* timeStamp) = 0;
    virtual bool GetItemDownloadInfo(uint64_t item, uint64_t* downloaded, uint64_t* total) = 0;
    virtual CallHandle RequestUGCDetails(uint64_t item, uint32_t maxAgeSeconds) = 0;
    virtual uint64_t CreateQueryUserUGCRequest(uint32_t accountId, int32_t listType, int32_t matchType,
                                               int32_t sortOrder, uint32_t creatorAppId,
                                               uint32_t consumerAppId, uint32_t page) = 0;
    virtual uint64_t CreateQueryAllUGCRequest(int32_t queryType, int32_t matchType, uint32_t creatorAppId,
                                              uint32_t consumerAppId, uint32_t page) = 0;
    virtual bool SetCloudFileNameFilter(uint64_t query, const char* fileName) = 0;
    virtual bool SetMatchAnyTag(uint64_t query, bool matchAny) = 0;
    virtual bool SetSearchText(uint64_t query, const char* text) = 0;
    virtual bool SetRankedByTrendDays(uint64_t query, uint32_t days) = 0;
    virtual bool AddRequiredTag(uint64_t query, const char* tag) = 0;
    virtual bool AddExcludedTag(uint64_t query, const char* tag) = 0;
    virtual bool SetReturnLongDescription(uint64_t query, bool on) = 0;
    virtual bool SetReturnTotalOnly(uint64_t query, bool on) = 0;
    virtual bool SetAllowCachedResponse(uint64_t query, uint32_t maxAgeSeconds) = 0;
    virtual CallHandle SendQueryUGCRequest(uint64_t query) = 0;
    virtual bool GetQueryUGCResult(uint64_t query, uint32_t index, SteamUGCDetails_t* details) = 0;
    virtual bool ReleaseQueryUGCRequest(uint64_t query) = 0;
};

/// The client object: hands out the versioned interfaces.
class SteamClient {
  public:
    virtual ~SteamClient() = default;
    /// The interface of `version` for the user and pipe, or null when the client does not give it.
    virtual SteamInterface* GetInterface(int32_t user, int32_t pipe, const char* version) = 0;
    /// The utils interface is asked with the pipe and version only.
    virtual UtilsInterface* GetUtils(int32_t pipe, const char* version) = 0;
    virtual void SetWarningMessageHook(WarningHook hook) = 0;
};

/// The names of the library's flat functions, in the order they are fetched.
inline constexpr std::string_view kFlatFunctionNames[] = {
    "SteamAPI_Init",
    "SteamAPI_InitSafe",
    "SteamClient",
    "SteamAPI_GetHSteamUser",
    "SteamAPI_GetHSteamPipe",
    "SteamAPI_RunCallbacks",
    "SteamAPI_RegisterCallback",
    "SteamAPI_UnregisterCallback",
    "SteamAPI_RegisterCallResult",
    "SteamAPI_UnregisterCallResult",
    "SteamAPI_Shutdown",
};

/// The loaded library. Unloaded when destroyed.
class SteamLibrary {
  public:
    virtual ~SteamLibrary() = default;
    /// Whether the flat function exists; when not, `*errorCode` is the system's code.
    virtual bool HasFunction(std::string_view name, int32_t* errorCode) = 0;

    virtual bool InitSafe() = 0;
    /// Null when the client cannot be had.
    virtual SteamClient* Client() = 0;
    virtual int32_t GetHSteamUser() = 0;
    virtual int32_t GetHSteamPipe() = 0;
    /// Delivers the pending callbacks and call results to their registered objects.
    virtual void RunCallbacks() = 0;
    virtual void RegisterCallback(CCallbackBase* callback, int32_t number) = 0;
    virtual void UnregisterCallback(CCallbackBase* callback) = 0;
    virtual void RegisterCallResult(CCallbackBase* callback, CallHandle call) = 0;
    virtual void UnregisterCallResult(CCallbackBase* callback, CallHandle call) = 0;
    virtual void Shutdown() = 0;
};

/// What loading the library gives: the library, or null with the system's error code.
struct SteamLibraryLoad {
    std::unique_ptr<SteamLibrary> library;
    int32_t errorCode = 0;
};

using SteamLibraryLoader = std::function<SteamLibraryLoad()>;

/// The loader of the program: the absent client.
SteamLibraryLoad SteamLibrary_LoadAbsent();

} // namespace vornak::steam
