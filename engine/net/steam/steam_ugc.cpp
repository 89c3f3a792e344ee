/*
 * Opens the Steam Workshop to game code: built-ins create and update items, follow subscriptions,
 * build and send queries, and start downloads. An update or a query is a 64-bit handle that a
 * creator returns and that game code passes back as the first argument of the setters and of the
 * final submit or send. In the other direction, CUGCCallbacks turns Steam's notices into events
 * for the game. Folders of installed items are put on the save area's list of allowed folders at
 * start, on an install notice and when install info is asked for. Steam has to be initialised
 * before SteamUgc() is called.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/builtins/builtin.h"
#include "engine/core/report/console.h"
#include "engine/core/values/shared_array.h"
#include "engine/ds/ds_list_builtins.h"
#include "engine/ds/ds_map_builtins.h"
#include "engine/io/files/load_save.h"
#include "engine/io/files/path_routines.h"
#include "engine/io/files/save_area.h"
#include "engine/net/steam/steam_callbacks.h"
#include "engine/net/steam/steam_families.h"
#include "engine/net/steam/steam_layer.h"
#include "engine/net/steam/steam_local_file.h"
#include "engine/net/steam/steam_ugc_items.h"

namespace vornak {
namespace {

// Each value is a bit of its own in the item state, so several can hold at once: a state of 12 is
// an installed item (4) that needs an update (8). Test them with a mask, not by equality.
constexpr uint32_t kStateLegacy = 2, kStateInstalled = 4, kStateNeedsUpdate = 8, kStateDownloading = 16,
                   kStateDownloadPending = 32;
/// Room of an installed item's folder, terminator included: the start and the callback read
/// into this, the built-in into half of it.
constexpr size_t kFolderCapacity = 1024;
constexpr size_t kBuiltinFolderCapacity = 512;
constexpr size_t kContentPathCapacity = 1024;

// The members bind their handlers to `this` while the object is constructed, so it must stay at
// one address for as long as notices can come. UgcCallbacks() holds it by pointer from
// Steam_UGC_Init to Steam_UGC_Shutdown.
class CUGCCallbacks {
  private:
    void OnSubscribed(steam::RemoteStoragePublishedFileSubscribed_t* done) {
        // Notices about another app's items are dropped before anything is logged or posted; the
        // other two handlers do the same.
        if (!Steam_IsThisApp(done->appId)) return;
        DebugConsole().Output("Steam UGC - an item was subscribed (%ld)\n", LowWord(done->publishedFile));
        PostItemEvent("ugc_item_subscribed", done->publishedFile);
    }
    void OnUnsubscribed(steam::RemoteStoragePublishedFileUnsubscribed_t* done) {
        if (!Steam_IsThisApp(done->appId)) return;
        DebugConsole().Output("Steam UGC - an item was unsubscribed (%ld)\n", LowWord(done->publishedFile));
        PostItemEvent("ugc_item_unsubscribed", done->publishedFile);
    }
    void OnInstalled(steam::ItemInstalled_t* done) {
        if (!Steam_IsThisApp(done->appId)) return;
        DebugConsole().Output("SteamUGC - an item was installed (%x)\n",
                              static_cast<unsigned>(done->publishedFile & 0xFFFFFFFFu));
        // The folder is put on the allowed list before the event is posted, so game code that
        // reacts to the event finds the folder already open to it.
        SteamUgc_OpenItemFolder(done->publishedFile, kFolderCapacity);
        PostItemEvent("ugc_item_installed", done->publishedFile);
    }
    // Shortens an id for the log line: 0x100000005 gives 5. The event carries the full 64 bits, so
    // ids that look alike in the log can still be different items.
    static long LowWord(uint64_t item) { return static_cast<long>(static_cast<uint32_t>(item)); }
    static void PostItemEvent(const char* type, uint64_t item) {
        SteamEvent event;
        event.Text("event_type", type).Int64("published_file_id", static_cast<int64_t>(item));
        event.Post();
    }

    CCallback<CUGCCallbacks, steam::RemoteStoragePublishedFileSubscribed_t,
              steam::kRemoteStoragePublishedFileSubscribed, 16>
        m_subscribed{this, &CUGCCallbacks::OnSubscribed};
    CCallback<CUGCCallbacks, steam::RemoteStoragePublishedFileUnsubscribed_t,
              steam::kRemoteStoragePublishedFileUnsubscribed, 16>
        m_unsubscribed{this, &CUGCCallbacks::OnUnsubscribed};
    CCallback<CUGCCallbacks, steam::ItemInstalled_t, steam::kItemInstalled, 16> m_installed{
        this, &CUGCCallbacks::OnInstalled};
};

std::unique_ptr<CUGCCallbacks>& UgcCallbacks() {
    static std::unique_ptr<CUGCCallbacks> callbacks;
    return callbacks;
}

// The count sizes the buffer, and the second call says how many ids it really filled in. The
// vector is cut to that, so if 5 were announced and 4 delivered, no zero id is left at the end.
std::vector<uint64_t> SubscribedItems() {
    std::vector<uint64_t> items(SteamUgc().GetNumSubscribedItems());
    items.resize(SteamUgc().GetSubscribedItems(items.data(), static_cast<uint32_t>(items.size())));
    return items;
}

// Ids and handles are unsigned in Steam but signed in game code. The cast keeps all 64 bits, so a
// value survives the round trip: -1 from the game becomes the handle with every bit set, and back
// again.
uint64_t Handle(const BuiltinArgs& args, int32_t index) {
    return static_cast<uint64_t>(args.Int64(index));
}

double Flag(bool on) {
    return on ? 1.0 : 0.0;
}

VORNAK_BUILTIN(steam_ugc_create_item) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const uint32_t app = args.UInt32(0);
    const int32_t fileType = args.Int32(1);
    result = RValue_MakeReal(SteamUgc_CreateItem(app, fileType));
}

VORNAK_BUILTIN(steam_ugc_start_item_update) {
    if (!g_bSteamInitialised) return;
    const BuiltinArgs args(argc, argv);
    const uint32_t app = args.UInt32(0);
    const uint64_t item = Handle(args, 1);
    // The handle goes back as a 64-bit integer because a real is a double, which holds whole
    // numbers exactly only up to 2^53; a rounded handle would no longer name this update.
    result = RValue_MakeInt64(static_cast<int64_t>(SteamUgc().StartItemUpdate(app, item)));
}

/// A setter of an update or a query with a text argument.
template <bool (steam::UgcInterface::*Set)(uint64_t, const char*)> VORNAK_BUILTIN(SetText) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const uint64_t handle = Handle(args, 0);
    // The setter is a template argument, so each table entry gets a function of its own. The
    // handle belongs to an update for the title and description, and to a query for the search
    // text and tag filters.
    result = RValue_MakeReal(Flag((SteamUgc().*Set)(handle, args.String(1))));
}

/// A setter with a flag (non-zero is true).
template <bool (steam::UgcInterface::*Set)(uint64_t, bool)> VORNAK_BUILTIN(SetFlag) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const uint64_t handle = Handle(args, 0);
    result = RValue_MakeReal(Flag((SteamUgc().*Set)(handle, args.Int32(1) != 0)));
}

/// A setter with a number.
template <typename Number, bool (steam::UgcInterface::*Set)(uint64_t, Number)> VORNAK_BUILTIN(SetNumber) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const uint64_t handle = Handle(args, 0);
    // The argument is read as a signed 32-bit number and then cast to the type the setter takes:
    // int32_t for the visibility, uint32_t for the trend days and the age of a cached response.
    result = RValue_MakeReal(Flag((SteamUgc().*Set)(handle, static_cast<Number>(args.Int32(1)))));
}

// Only the first row of the array is read, and entries that are not strings are skipped: "map", 3,
// "coop" sets two tags. A value that is not an array, or an array with no strings, answers 0
// without calling Steam, so an empty array does not clear the tags of an update.
VORNAK_BUILTIN(steam_ugc_set_item_tags) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const uint64_t update = Handle(args, 0);
    std::vector<std::string> tags;
    const RValue& array = args.Value(1);
    // A null pointer here stands for both a value of another kind and an array without storage, so
    // the one test below covers the two cases.
    const SharedArray* shared = RValue_Kind(&array) == KIND_ARRAY ? array.arr : nullptr;
    if (shared != nullptr && shared->rowCount > 0) {
        const ArrayRow& row = shared->rows[0];
        for (int32_t i = 0; i < row.length; ++i) {
            if (RValue_Kind(&row.items[i]) == KIND_STRING)
                tags.emplace_back(RValue_GetStringOrEmpty(&row.items[i]));
        }
    }
    result = RValue_MakeReal(tags.empty() ? 0.0 : Flag(SteamUgc().SetItemTags(update, tags)));
}

/// The lines of a content folder or preview file handed to an update.
struct LocalPathLines {
    // These lines are used as format strings, so their placeholders must match what SetLocalPath
    // passes: the name as given for `missing`, the resolved path for `found`, and 1 or 0 as an
    // integer for `answer`.
    const char* missing;
    const char* found;
    const char* answer;
};

/// Hands the resolved `path` (none when the name was found nowhere) to the update.
template <bool (steam::UgcInterface::*Set)(uint64_t, const char*)>
void SetLocalPath(RValue& result, uint64_t update, const std::string& name,
                  const std::optional<std::string>& path, const LocalPathLines& lines) {
    tagIConsole& log = DebugConsole();
    // The result is 0 both when the name was not found and when Steam refuses the path. Only the
    // console tells them apart: the first case logs `missing` and stops, the second logs `found`
    // and then `answer` with 0.
    if (!path) {
        log.Output(lines.missing, name.c_str());
        result = RValue_MakeReal(0);
        return;
    }
    log.Output(lines.found, path->c_str());
    const bool accepted = (SteamUgc().*Set)(update, path->c_str());
    log.Output(lines.answer, accepted ? 1 : 0);
    result = RValue_MakeReal(Flag(accepted));
}

/// A folder in the save area, else among the game's files.
std::optional<std::string> ContentFolder(const std::string& name) {
    // The order decides which folder wins: when the same name exists in both places, the one in
    // the save area is used. Only directories count, so a plain file of that name is passed over.
    for (const std::string& path : {LoadSave_MakeSavePath(name, kContentPathCapacity),
                                    LoadSave_MakeBundlePath(name, kContentPathCapacity)}) {
        if (Dir_Exists(path)) return path;
    }
    return std::nullopt;
}

VORNAK_BUILTIN(steam_ugc_set_item_content) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const uint64_t update = Handle(args, 0);
    const std::string name = args.String(1);
    SetLocalPath<&steam::UgcInterface::SetItemContent>(result, update, name, ContentFolder(name),
                                                       {"ERROR:failed to find content directory %s\n",
                                                        "Found content directory: %s\n",
                                                        "SetItemContent result=%d\n"});
}

// Differs from the content setter in how the name is resolved: a preview is a single file, looked
// up with SteamLocalFile_Find, while content has to be a folder.
VORNAK_BUILTIN(steam_ugc_set_item_preview) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const uint64_t update = Handle(args, 0);
    const std::string name = args.String(1);
    SetLocalPath<&steam::UgcInterface::SetItemPreview>(
        result, update, name, SteamLocalFile_Find(name),
        {"ERROR:failed to find preview file %s\n", "found preview file: %s\n", "SetItemPreview result=%d\n"});
}

VORNAK_BUILTIN(steam_ugc_submit_item_update) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const uint64_t update = Handle(args, 0);
    result = RValue_MakeReal(SteamUgc_SubmitItemUpdate(update, args.String(1)));
}

// The status is used as an index, so the names have to stay in the order of Steam's status values.
// 3 gives "UploadingContent"; -1 and 6 fall outside the six names and give "unknown".
const char* StatusName(int32_t status) {
    static constexpr const char* kNames[] = {"Invalid",          "PreparingConfig",      "PreparingContent",
                                             "UploadingContent", "UploadingPreviewFile", "CommittingChanges"};
    return status >= 0 && status < static_cast<int32_t>(std::size(kNames)) ? kNames[status] : "unknown";
}

VORNAK_BUILTIN(steam_ugc_get_item_update_progress) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const uint64_t update = Handle(args, 0);
    const int32_t map = args.Int32(1);
    uint64_t processed = 0, total = 0;
    const int32_t status = SteamUgc().GetItemUpdateProgress(update, &processed, &total);
    // A negative map id means that the caller wants no details. Otherwise the map is emptied
    // first, so no keys from an earlier call remain among the new ones.
    if (map >= 0) {
        DsMap_ClearIndex(map);
        DsMap_AddReal(map, "status_code", status);
        DsMap_AddString(map, "status_string", StatusName(status));
        DsMap_AddReal(map, "bytes_processed", static_cast<double>(processed));
        DsMap_AddReal(map, "bytes_total", static_cast<double>(total));
    }
    // The answer is 1 whatever the status is. An invalid update shows only in the map, as the
    // status code and its name.
    result = RValue_MakeReal(1);
}

template <bool Subscribe> VORNAK_BUILTIN(Subscription) {
    if (Steam_AnswerAbsent(result, -1)) return;
    result = RValue_MakeReal(SteamUgc_Subscribe(Handle(BuiltinArgs(argc, argv), 0), Subscribe));
}

VORNAK_BUILTIN(steam_ugc_num_subscribed_items) {
    if (Steam_AnswerAbsent(result, -1)) return;
    result = RValue_MakeReal(SteamUgc().GetNumSubscribedItems());
}

VORNAK_BUILTIN(steam_ugc_get_subscribed_items) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const int32_t list = BuiltinArgs(argc, argv).Int32(0);
    // A negative list id answers 0 before Steam is asked, so here 0 can mean a bad list as well as
    // no subscriptions.
    if (list < 0) {
        result = RValue_MakeReal(0);
        return;
    }
    DS_ListDestroy(list);
    const std::vector<uint64_t> items = SubscribedItems();
    // The ids are added as 64-bit integers and not as reals, so that they can be handed back to
    // the other built-ins without losing digits.
    for (uint64_t item : items)
        DS_ListAddValue(list, static_cast<int64_t>(item));
    result = RValue_MakeReal(static_cast<double>(items.size()));
}

VORNAK_BUILTIN(steam_ugc_get_item_install_info) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const uint64_t item = Handle(args, 0);
    const int32_t map = args.Int32(1);
    // Cleared before Steam is asked: for an item that is not installed the caller gets 0 and an
    // empty map, not the details of an item looked up earlier.
    if (map >= 0) DsMap_ClearIndex(map);
    uint64_t size = 0;
    std::string folder;
    uint32_t stamp = 0;
    if (!SteamUgc().GetItemInstallInfo(item, &size, &folder, kBuiltinFolderCapacity, &stamp)) {
        result = RValue_MakeReal(0);
        return;
    }
    if (map >= 0) {
        DsMap_AddReal(map, "size_on_disk", static_cast<double>(size));
        DsMap_AddReal(map, "legacy_item", Flag((SteamUgc().GetItemState(item) & kStateLegacy) != 0));
        DsMap_AddString(map, "folder", folder.c_str());
    }
    // The folder is opened even when no map was given, and before the built-in returns, so the
    // game can read from it straight away. The helper asks Steam for the path again and handles
    // legacy items itself.
    SteamUgc_OpenItemFolder(item, kBuiltinFolderCapacity);
    result = RValue_MakeReal(1);
}

VORNAK_BUILTIN(steam_ugc_get_item_update_info) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const uint64_t item = Handle(args, 0);
    const int32_t map = args.Int32(1);
    uint64_t downloaded = 0, total = 0;
    // This result decides the answer and whether the map is filled. When Steam has no download
    // info for the item, the map is still cleared and the built-in answers 0. The flags come from
    // the state bits: a state of 12 sets needs_update and is_installed to 1 and the other flags to
    // 0.
    const bool known = SteamUgc().GetItemDownloadInfo(item, &downloaded, &total);
    const uint32_t state = SteamUgc().GetItemState(item);
    if (map >= 0) {
        DsMap_ClearIndex(map);
        if (known) {
            DsMap_AddReal(map, "needs_update", Flag((state & kStateNeedsUpdate) != 0));
            DsMap_AddReal(map, "is_downloading", Flag((state & kStateDownloading) != 0));
            DsMap_AddReal(map, "bytes_downloaded", static_cast<double>(downloaded));
            DsMap_AddReal(map, "bytes_total", static_cast<double>(total));
            DsMap_AddReal(map, "is_legacy", Flag((state & kStateLegacy) != 0));
            DsMap_AddReal(map, "is_download_pending", Flag((state & kStateDownloadPending) != 0));
            DsMap_AddReal(map, "is_installed", Flag((state & kStateInstalled) != 0));
        }
    }
    result = RValue_MakeReal(Flag(known));
}

VORNAK_BUILTIN(steam_ugc_request_item_details) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const uint64_t item = Handle(args, 0);
    result = RValue_MakeReal(SteamUgc_RequestItemDetails(item, args.UInt32(1)));
}

/// The query creators answer -1 as a 64-bit integer without the client.
bool QueryAbsent(RValue& result) {
    if (g_bSteamInitialised) return false;
    result = RValue_MakeInt64(-1);
    return true;
}

// Steam's invalid query handle has every bit set and so becomes -1 here, the same answer that
// QueryAbsent gives. Game code can test for both failures with one comparison.
void AnswerQuery(RValue& result, uint64_t query) {
    result = RValue_MakeInt64(static_cast<int64_t>(query));
}

// The account id is the low 32 bits of the 64-bit Steam id, and the cast drops the rest:
// 0x0110000100000005 gives 5.
uint32_t OwnAccountId() {
    return static_cast<uint32_t>(Steam_Interfaces().SteamUser()->GetSteamID());
}

VORNAK_BUILTIN(steam_ugc_create_query_user) {
    if (QueryAbsent(result)) return;
    const BuiltinArgs args(argc, argv);
    const int32_t list = args.Int32(0), match = args.Int32(1), sort = args.Int32(2);
    const uint32_t page = args.UInt32(3);
    // Queries the signed-in user's own lists, with the running app as the consumer and 0 as the
    // creator app. The _ex form lets the game choose all three ids.
    AnswerQuery(result,
                SteamUgc().CreateQueryUserUGCRequest(OwnAccountId(), list, match, sort, 0,
                                                     Steam_Interfaces().SteamUtils()->GetAppID(), page));
}

VORNAK_BUILTIN(steam_ugc_create_query_user_ex) {
    if (QueryAbsent(result)) return;
    const BuiltinArgs args(argc, argv);
    const int32_t list = args.Int32(0), match = args.Int32(1), sort = args.Int32(2);
    // The game passes the page before the ids, while Steam takes the account first and the page
    // last. All four are uint32_t, so a mix-up in the call below would compile without a warning.
    const uint32_t page = args.UInt32(3), account = args.UInt32(4), creator = args.UInt32(5),
                   consumer = args.UInt32(6);
    AnswerQuery(result,
                SteamUgc().CreateQueryUserUGCRequest(account, list, match, sort, creator, consumer, page));
}

VORNAK_BUILTIN(steam_ugc_create_query_all) {
    if (QueryAbsent(result)) return;
    const BuiltinArgs args(argc, argv);
    const int32_t type = args.Int32(0), match = args.Int32(1);
    const uint32_t page = args.UInt32(2);
    AnswerQuery(result, SteamUgc().CreateQueryAllUGCRequest(
                            type, match, 0, Steam_Interfaces().SteamUtils()->GetAppID(), page));
}

VORNAK_BUILTIN(steam_ugc_create_query_all_ex) {
    if (QueryAbsent(result)) return;
    const BuiltinArgs args(argc, argv);
    const int32_t type = args.Int32(0), match = args.Int32(1);
    // Here too the page comes before the app ids in the game's arguments but last in Steam's call.
    const uint32_t page = args.UInt32(2), creator = args.UInt32(3), consumer = args.UInt32(4);
    AnswerQuery(result, SteamUgc().CreateQueryAllUGCRequest(type, match, creator, consumer, page));
}

// Filters and options have to be set on the handle before this call, since Steam takes them along
// with the request.
VORNAK_BUILTIN(steam_ugc_send_query) {
    if (Steam_AnswerAbsent(result, -1)) return;
    result = RValue_MakeReal(SteamUgc_SendQuery(Handle(BuiltinArgs(argc, argv), 0)));
}

VORNAK_BUILTIN(steam_ugc_download) {
    if (Steam_AnswerAbsent(result, -1)) return;
    const BuiltinArgs args(argc, argv);
    const uint64_t content = Handle(args, 0);
    const std::string name = args.String(1);
    // The name comes from game code: it lands in the save area by the save rules or not at all.
    const std::string path = LoadSave_MakeSavePath(name);
    // An empty path means that the save rules gave the name no place. Nothing is requested then,
    // and the game gets -1, as it does without Steam.
    if (path.empty()) {
        result = RValue_MakeReal(-1);
        return;
    }
    result = RValue_MakeReal(SteamUgc_Download(content, path.c_str(), name.c_str()));
}

using Ugc = steam::UgcInterface;
// The number in an entry must cover the highest argument index its function reads:
// steam_ugc_create_query_user_ex reads indexes 0 to 6 and has 7. A setter whose signature does not
// fit its template fails to compile.
constexpr BuiltinEntry kUgcBuiltins[] = {
    {"steam_ugc_create_item", steam_ugc_create_item, 2},
    {"steam_ugc_start_item_update", steam_ugc_start_item_update, 2},
    {"steam_ugc_set_item_title", SetText<&Ugc::SetItemTitle>, 2},
    {"steam_ugc_set_item_description", SetText<&Ugc::SetItemDescription>, 2},
    {"steam_ugc_set_item_visibility", SetNumber<int32_t, &Ugc::SetItemVisibility>, 2},
    {"steam_ugc_set_item_tags", steam_ugc_set_item_tags, 2},
    {"steam_ugc_set_item_content", steam_ugc_set_item_content, 2},
    {"steam_ugc_set_item_preview", steam_ugc_set_item_preview, 2},
    {"steam_ugc_submit_item_update", steam_ugc_submit_item_update, 2},
    {"steam_ugc_get_item_update_progress", steam_ugc_get_item_update_progress, 2},
    {"steam_ugc_subscribe_item", Subscription<true>, 1},
    {"steam_ugc_unsubscribe_item", Subscription<false>, 1},
    {"steam_ugc_num_subscribed_items", steam_ugc_num_subscribed_items, 0},
    {"steam_ugc_get_subscribed_items", steam_ugc_get_subscribed_items, 1},
    {"steam_ugc_get_item_install_info", steam_ugc_get_item_install_info, 2},
    {"steam_ugc_get_item_update_info", steam_ugc_get_item_update_info, 2},
    {"steam_ugc_request_item_details", steam_ugc_request_item_details, 2},
    {"steam_ugc_create_query_user", steam_ugc_create_query_user, 4},
    {"steam_ugc_create_query_user_ex", steam_ugc_create_query_user_ex, 7},
    {"steam_ugc_create_query_all", steam_ugc_create_query_all, 3},
    {"steam_ugc_create_query_all_ex", steam_ugc_create_query_all_ex, 5},
    {"steam_ugc_query_set_cloud_filename_filter", SetText<&Ugc::SetCloudFileNameFilter>, 2},
    {"steam_ugc_query_set_match_any_tag", SetFlag<&Ugc::SetMatchAnyTag>, 2},
    {"steam_ugc_query_set_search_text", SetText<&Ugc::SetSearchText>, 2},
    {"steam_ugc_query_set_ranked_by_trend_days", SetNumber<uint32_t, &Ugc::SetRankedByTrendDays>, 2},
    {"steam_ugc_query_add_required_tag", SetText<&Ugc::AddRequiredTag>, 2},
    {"steam_ugc_query_add_excluded_tag", SetText<&Ugc::AddExcludedTag>, 2},
    {"steam_ugc_query_set_return_long_description", SetFlag<&Ugc::SetReturnLongDescription>, 2},
    {"steam_ugc_query_set_return_total_only", SetFlag<&Ugc::SetReturnTotalOnly>, 2},
    {"steam_ugc_query_set_allow_cached_response", SetNumber<uint32_t, &Ugc::SetAllowCachedResponse>, 2},
    {"steam_ugc_send_query", steam_ugc_send_query, 1},
    {"steam_ugc_download", steam_ugc_download, 2},
};

} // namespace

// The pointer is not checked, so callers must know that the interface is there. The built-ins test
// for Steam first, and Steam_UGC_Init tests the pointer itself.
steam::UgcInterface& SteamUgc() {
    return *Steam_Interfaces().SteamUGC();
}

void SteamUgc_OpenItemFolder(uint64_t item, size_t folderCapacity) {
    uint64_t size = 0;
    std::string folder;
    uint32_t stamp = 0;
    // An item that is subscribed but not yet installed has no folder, so it is left out here; its
    // install notice calls this function again later.
    if (!SteamUgc().GetItemInstallInfo(item, &size, &folder, folderCapacity, &stamp)) return;
    // For a legacy item Steam reports the path of the item's single file, so the folder around
    // that file is what goes on the list.
    if ((SteamUgc().GetItemState(item) & kStateLegacy) != 0) folder = Path_Folder(folder);
    // The log line comes first, as the list is asked and added to under its own lock.
    if (SaveArea_Global().AddBundleAllowedFolder(folder))
        DebugConsole().Output("Adding Workshop Item to whitelist: %s\n", folder.c_str());
}

// Adds one item's details to an event that the caller owns and posts. Ids and file handles go in
// as 64-bit integers because a double would round the large ones. account_id_owner is the low half
// of steam_id_owner, as in OwnAccountId.
void SteamUgc_AddItemKeys(SteamEvent& map, const steam::SteamUGCDetails_t& details) {
    map.Int64("published_file_id", static_cast<int64_t>(details.publishedFile))
        .Real("result", details.result)
        .Real("file_type", details.fileType)
        .Real("creator_app_id", details.creatorAppId)
        .Real("consumer_app_id", details.consumerAppId)
        .Text("title", details.title)
        .Text("description", details.description)
        .Int64("steam_id_owner", static_cast<int64_t>(details.owner))
        .Real("time_created", details.timeCreated)
        .Real("time_updated", details.timeUpdated)
        .Real("time_added_to_user_list", details.timeAddedToUserList)
        .Real("visibility", details.visibility)
        .Real("banned", Flag(details.banned))
        .Real("accepted_for_use", Flag(details.acceptedForUse))
        .Real("tags_truncated", Flag(details.tagsTruncated))
        .Text("tags", details.tags)
        .Int64("handle_file", static_cast<int64_t>(details.file))
        .Int64("handle_preview_file", static_cast<int64_t>(details.previewFile))
        .Text("filename", details.fileName)
        .Real("file_size", details.fileSize)
        .Real("preview_file_size", details.previewFileSize)
        .Text("url", details.url)
        .Real("votes_up", details.votesUp)
        .Real("votes_down", details.votesDown)
        .Real("score", details.score)
        .Real("num_children", details.numChildren)
        .Real("account_id_owner", static_cast<int32_t>(static_cast<uint32_t>(details.owner)));
}

void Steam_UGC_Init() {
    UgcCallbacks() = std::make_unique<CUGCCallbacks>();
    const SteamInterfaces& interfaces = Steam_Interfaces();
    tagIConsole& log = DebugConsole();
    steam::UserInterface* user = interfaces.SteamUser();
    if (user != nullptr && user->BLoggedOn())
        log.Output("Logged in steam user id %ld\n",
                   static_cast<long>(static_cast<uint32_t>(user->GetSteamID())));
    // This test has to come before SubscribedItems, which dereferences the interface. When it
    // stops the start, the callbacks made above stay in place until the shutdown.
    if (interfaces.SteamUGC() == nullptr) {
        log.Output("SteamUGC is NULL, stopping init\n");
        return;
    }
    const std::vector<uint64_t> items = SubscribedItems();
    log.Output("Found %d subscribed items\n", static_cast<int32_t>(items.size()));
    // Covers items installed in earlier runs; those that finish installing while the game runs are
    // handled by OnInstalled.
    for (uint64_t item : items)
        SteamUgc_OpenItemFolder(item, kFolderCapacity);
}

// Frees the handlers together with the object they are bound to. A second call finds the holder
// empty and does nothing.
void Steam_UGC_Shutdown() {
    UgcCallbacks().reset();
}

// Registration does not depend on Steam: each built-in tests for it when it is called, so game
// code can use the names even when the client is absent.
void Steam_UGC_Register() {
    Builtins_AddAll(kUgcBuiltins);
}

} // namespace vornak
