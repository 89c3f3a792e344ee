/*
 * Covers the Steam Workshop built-ins: item updates, subscriptions, install folders, queries,
 * downloads and the events these produce. Built-ins that answer at once return a number or fill a
 * caller's map or list. Requests return an id, and Delivered then pumps the layer and collects the
 * event carrying that id. Item and file handles travel as 64-bit values, so their printed form
 * ends in L. Files are looked up in the temporary save and game folders, and one outside folder
 * plays the part of the installed items.
 */
#include <string>
#include <vector>

#include <filesystem>

#include "engine/core/values/shared_array.h"
#include "engine/ds/ds_list_builtins.h"
#include "engine/ds/ds_map.h"
#include "engine/io/files/load_save.h"
#include "engine/net/async/async_request.h"
#include "tests/engine/net/steam/steam_fixture.h"

namespace vornak {
namespace {

class SteamWorkshop : public test::SteamTest {
  protected:
    static Value NewMap() { return test::CallBuiltin("ds_map_create"); }
    static Pairs PairsOf(const Value& map) { return MapPairs(static_cast<int32_t>(map.raw()->real)); }
    /// The events of the next walk, after one step of the layer.
    std::vector<Pairs> Delivered() {
        // The step must come first, since it completes the pending requests and posts the events
        // that the walk then hands out.
        Pump();
        return Events();
    }
};

TEST_F(SteamWorkshop, TagsNeedAtLeastOneText) {
    Start();
    const Value update = test::CallBuiltin("steam_ugc_start_item_update", {777, Value::Int64(5)});
    ASSERT_EQ(update.kind(), KIND_INT64);
    Value numbers;
    // Both elements are numbers, so no tag is left and the call answers 0 by itself.
    Array_SetValue(numbers.raw(), Value(3).raw(), 0);
    Array_SetValue(numbers.raw(), Value(3).raw(), 1);
    const size_t callsBefore = fake.calls.size();
    EXPECT_EQ(test::CallBuiltin("steam_ugc_set_item_tags", {update, numbers}).raw()->real, 0);
    EXPECT_EQ(fake.calls.size(), callsBefore) << "nothing reaches the client";
    Value mixed;
    Array_SetValue(mixed.raw(), Value("a").raw(), 0);
    Array_SetValue(mixed.raw(), Value("b").raw(), 1);
    // The number is skipped and does not spoil the call: the client receives only "a,b".
    Array_SetValue(mixed.raw(), Value(4).raw(), 2);
    EXPECT_EQ(test::CallBuiltin("steam_ugc_set_item_tags", {update, mixed}).raw()->real, 1);
    EXPECT_EQ(fake.calls.back(), "SetItemTags " + std::to_string(update.raw()->v64) + " a,b");
}

TEST_F(SteamWorkshop, UpdateProgressFillsTheMapOnlyForAMapIndex) {
    Start();
    const Value update = test::CallBuiltin("steam_ugc_start_item_update", {777, Value::Int64(5)});
    const Value map = NewMap();
    // This leftover entry shows whether the map is touched. With index -1 it stays, and with the
    // real index it is gone, because the map is emptied before it is filled.
    test::CallBuiltin("ds_map_add", {map, "old", 1});
    // The status is returned even when there is no map to fill.
    EXPECT_EQ(test::CallBuiltin("steam_ugc_get_item_update_progress", {update, -1}).raw()->real, 1);
    EXPECT_EQ(PairsOf(map), (Pairs{{"old", "1"}}));
    EXPECT_EQ(test::CallBuiltin("steam_ugc_get_item_update_progress", {update, map}).raw()->real, 1);
    EXPECT_EQ(PairsOf(map), (Pairs{{"status_code", "3"},
                                   {"status_string", "UploadingContent"},
                                   {"bytes_processed", "40"},
                                   {"bytes_total", "100"}}));
}

TEST_F(SteamWorkshop, TheSubscribedListIsEmptiedFirst) {
    Start();
    const Value list = test::CallBuiltin("ds_list_create");
    // The stale 99 must disappear even when there are no subscriptions to replace it.
    test::CallBuiltin("ds_list_add", {list, 99});
    EXPECT_EQ(test::CallBuiltin("steam_ugc_get_subscribed_items", {list}).raw()->real, 0);
    EXPECT_EQ(test::CallBuiltin("ds_list_size", {list}).raw()->real, 0);
    fake.subscribed = {11, 12};
    EXPECT_EQ(test::CallBuiltin("steam_ugc_get_subscribed_items", {list}).raw()->real, 2);
    const Value second = test::CallBuiltin("ds_list_find_value", {list, 1});
    ASSERT_EQ(second.kind(), KIND_INT64);
    EXPECT_EQ(second.raw()->v64, 12);
    // Two items are subscribed, but without a list to fill the answer is 0.
    EXPECT_EQ(test::CallBuiltin("steam_ugc_get_subscribed_items", {-1}).raw()->real, 0);
}

TEST_F(SteamWorkshop, InstalledItemsOpenTheirFoldersToTheGameFiles) {
    WriteText(outside + "ws/11/level.txt", "level");
    WriteText(outside + "ws/12/old.bin", "old");
    fake.subscribed = {11, 12};
    // The first number holds state flags: 4 marks an installed item, and the added 2 a legacy one.
    // The path of a legacy item names a single file instead of a folder.
    fake.items[11] = {4, 5, outside + "ws/11", false, 0, 0, {}};
    fake.items[12] = {4 | 2, 3, outside + "ws/12/old.bin", false, 0, 0, {}};
    EXPECT_FALSE(LoadSave_BundleFileExists(outside + "ws/11/level.txt")) << "closed before the start";
    Start();
    const std::string log = Log();
    EXPECT_THAT(log, ::testing::HasSubstr("Found 2 subscribed items\n"
                                          "Adding Workshop Item to whitelist: " +
                                          outside + "ws/11\nAdding Workshop Item to whitelist: " + outside +
                                          "ws/12\n"));
    // The same path was refused before the start, so it is the start that opened it.
    EXPECT_TRUE(LoadSave_BundleFileExists(outside + "ws/11/level.txt"));
    EXPECT_TRUE(LoadSave_BundleFileExists(outside + "ws/12/old.bin"))
        << "a legacy item opens its file's folder";
    const Value map = NewMap();
    ClearLines();
    // The reported "folder" of the legacy item is the file path as the client gave it, although
    // the folder opened for it is the parent, ws/12.
    EXPECT_EQ(test::CallBuiltin("steam_ugc_get_item_install_info", {Value::Int64(12), map}).raw()->real, 1);
    EXPECT_EQ(PairsOf(map),
              (Pairs{{"size_on_disk", "3"}, {"legacy_item", "1"}, {"folder", outside + "ws/12/old.bin"}}));
    EXPECT_EQ(Log(), "") << "a folder already open is not added again";
    // Item 13 is unknown to the client. The answer is 0, and the entries of item 12 are cleared
    // from the map so that they cannot be taken for its own.
    EXPECT_EQ(test::CallBuiltin("steam_ugc_get_item_install_info", {Value::Int64(13), map}).raw()->real, 0);
    EXPECT_TRUE(PairsOf(map).empty());
}

TEST_F(SteamWorkshop, ItemCallbacksOfThisGamePostTheirEvents) {
    Start();
    // 0x100000021 is 2^32 + 33 = 4294967329. The event keeps all 64 bits, while the log line
    // prints only the low half, 33.
    fake.QueueCallback(steam::kRemoteStoragePublishedFileSubscribed,
                       steam::RemoteStoragePublishedFileSubscribed_t{0x100000021, 777});
    // This callback names game 778, so it must leave no event between the other two.
    fake.QueueCallback(steam::kRemoteStoragePublishedFileUnsubscribed,
                       steam::RemoteStoragePublishedFileUnsubscribed_t{21, 778});
    // The log prints this id in hexadecimal, so 31 appears there as 1f.
    fake.QueueCallback(steam::kItemInstalled, steam::ItemInstalled_t{777, 31});
    EXPECT_EQ(Delivered(), (std::vector<Pairs>{
                               {{"event_type", "ugc_item_subscribed"}, {"published_file_id", "4294967329L"}},
                               {{"event_type", "ugc_item_installed"}, {"published_file_id", "31L"}}}));
    EXPECT_THAT(Log(),
                ::testing::HasSubstr(
                    "Steam UGC - an item was subscribed (33)\nSteamUGC - an item was installed (1f)\n"));
}

TEST_F(SteamWorkshop, AQueryWithoutResultsCarriesNoList) {
    Start();
    const Value query = test::CallBuiltin("steam_ugc_create_query_all", {0, 0, 1});
    ASSERT_EQ(query.kind(), KIND_INT64);
    EXPECT_EQ(fake.calls.back(), "QueryAll 0 0 0 777 1");
    const double id = test::CallBuiltin("steam_ugc_send_query", {query}).raw()->real;
    const std::vector<Pairs> events = Delivered();
    ASSERT_EQ(events.size(), 1u);
    // The client reports five matches in total but returns none, so num_results is 0 and the
    // results_list key is missing altogether.
    EXPECT_EQ(events[0], (Pairs{{"id", std::to_string(static_cast<int64_t>(id))},
                                {"event_type", "ugc_query"},
                                {"result", "1"},
                                {"num_results", "0"},
                                {"total_matching", "5"},
                                {"ugc_query_handle", std::to_string(query.raw()->v64) + "L"},
                                {"cached_data", "0"}}));
    // The layer releases the query itself once the answer has been handled, so the handle is good
    // for one sending.
    EXPECT_EQ(fake.calls.back(), "ReleaseQuery " + std::to_string(query.raw()->v64));
}

/// The item maps of a "ugc_query" event's results_list, read while the event runs.
std::vector<SteamWorkshop::Pairs> g_listedItems;

// The list is reached through an index stored in the event map. A missing map, key or list leaves
// the pointer null and the loop does not run. MapPairs copies each item to strings, so the result
// does not depend on the maps afterwards.
void ReadResultsList(int32_t, int32_t mapIndex) {
    CDS_Map* map = DS_GetMap(mapIndex);
    const Value key("results_list");
    DsMapEntry* entry = map != nullptr ? map->FindEntry(key.raw()) : nullptr;
    CDS_List* list = entry != nullptr ? DS_GetList(static_cast<int32_t>(entry->value.real)) : nullptr;
    for (int32_t i = 0; list != nullptr && i < list->Size(); ++i)
        g_listedItems.push_back(test::SteamTest::MapPairs(static_cast<int32_t>(list->GetItem(i)->real)));
}

TEST_F(SteamWorkshop, AQueryListsItsItemsAsMaps) {
    steam::SteamUGCDetails_t item;
    item.publishedFile = 41;
    item.result = 1;
    item.title = "Crypt";
    // The low 32 bits of the owner are 7, which is the account_id_owner expected below.
    item.owner = 0x0110000100000007ull;
    fake.queryResults = {item, item};
    Start();
    test::CallBuiltin("steam_ugc_send_query",
                      {test::CallBuiltin("steam_ugc_create_query_user", {6, 0, 0, 1})});
    EXPECT_EQ(fake.calls.back(), "QueryUser 11259375 6 0 0 0 777 1");
    Pump();
    // The vector is global and would keep the items of an earlier run.
    g_listedItems.clear();
    // Events would show results_list only as a number, so this test installs a dispatcher that
    // follows the index while the event runs.
    const AsyncEventDispatcher previous = Async_SetEventDispatcher(&ReadResultsList);
    Async_ProcessQueue();
    Async_SetEventDispatcher(previous);
    ASSERT_EQ(g_listedItems.size(), 2u);
    EXPECT_EQ(g_listedItems[0].size(), 27u) << "the item map's keys";
    EXPECT_EQ(g_listedItems[1].at("title"), "Crypt");
    EXPECT_EQ(g_listedItems[1].at("published_file_id"), "41L");
    EXPECT_EQ(g_listedItems[1].at("account_id_owner"), "7");
}

TEST_F(SteamWorkshop, RequestsEndInTheirEvents) {
    fake.items[7].details.title = "Seven";
    // The low 32 bits are 0xFF, so the owner's account id reads as 255.
    fake.items[7].details.owner = 0x01100001000000FFull;
    Start();
    const double created = test::CallBuiltin("steam_ugc_create_item", {777, 0}).raw()->real;
    const double details =
        test::CallBuiltin("steam_ugc_request_item_details", {Value::Int64(7), 60}).raw()->real;
    const double subscribed = test::CallBuiltin("steam_ugc_subscribe_item", {Value::Int64(7)}).raw()->real;
    // All request kinds draw from one sequence of ids.
    EXPECT_EQ(details, created + 1);
    EXPECT_EQ(subscribed, details + 1);
    // A single step completes all three requests, and their events arrive in the order of the
    // calls.
    const std::vector<Pairs> events = Delivered();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].at("event_type"), "ugc_create_item");
    EXPECT_EQ(events[0].at("legal_agreement_required"), "1");
    EXPECT_EQ(events[1].at("title"), "Seven");
    EXPECT_EQ(events[1].at("account_id_owner"), "255");
    // An item map has 27 keys. Without its result that leaves 26, and the four named here make 30.
    EXPECT_EQ(events[1].size(), 30u)
        << "id, event_type, result, cached_data and the item keys but its result";
    EXPECT_EQ(events[2], (Pairs{{"id", std::to_string(static_cast<int64_t>(subscribed))},
                                {"event_type", "ugc_subscribe_item"},
                                {"result", "1"},
                                {"published_file_id", "7L"}}));
}

TEST_F(SteamWorkshop, DownloadsLandInTheSaveAreaOrNowhere) {
    Start();
    const double id = test::CallBuiltin("steam_ugc_download", {Value::Int64(9), "maps/m.bin"}).raw()->real;
    // The client gets the full path in the save area, while the event repeats the relative name
    // that was asked for.
    EXPECT_EQ(fake.calls.back(), "UGCDownload 9 " + save + "maps/m.bin 0");
    const size_t calls = fake.calls.size();
    // The name climbs out of the save area, so the call answers -1 instead of an id. The single
    // event below belongs to the first download.
    EXPECT_EQ(test::CallBuiltin("steam_ugc_download", {Value::Int64(9), "../../escape.bin"}).raw()->real, -1);
    EXPECT_EQ(fake.calls.size(), calls) << "a refused name reaches no client";
    const std::vector<Pairs> events = Delivered();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (Pairs{{"id", std::to_string(static_cast<int64_t>(id))},
                                {"event_type", "ugc_download"},
                                {"result", "1"},
                                {"original_filename", "remote.bin"},
                                {"dest_filename", "maps/m.bin"},
                                {"ugc_handle", "9L"}}));
}

TEST_F(SteamWorkshop, ContentAndPreviewAreFoundInTheSaveAreaOrTheGameFiles) {
    // The content is a folder among the game files and the preview a file in the save area, so the
    // two calls between them cover both places.
    std::filesystem::create_directories(game + "content");
    WriteText(save + "preview.png", "png");
    Start();
    const Value update = test::CallBuiltin("steam_ugc_start_item_update", {777, Value::Int64(5)});
    EXPECT_EQ(test::CallBuiltin("steam_ugc_set_item_content", {update, "content"}).raw()->real, 1);
    // A missing folder answers 0 and is logged as an error, and the missing preview below behaves
    // alike.
    EXPECT_EQ(test::CallBuiltin("steam_ugc_set_item_content", {update, "nothing"}).raw()->real, 0);
    EXPECT_EQ(test::CallBuiltin("steam_ugc_set_item_preview", {update, "preview.png"}).raw()->real, 1);
    EXPECT_EQ(test::CallBuiltin("steam_ugc_set_item_preview", {update, "none.png"}).raw()->real, 0);
    const std::string log = Log();
    EXPECT_THAT(
        log, ::testing::HasSubstr("Found content directory: " + game + "content\nSetItemContent result=1\n"));
    EXPECT_THAT(log, ::testing::HasSubstr("ERROR:failed to find content directory nothing\n"));
    EXPECT_THAT(
        log, ::testing::HasSubstr("found preview file: " + save + "preview.png\nSetItemPreview result=1\n"));
    EXPECT_THAT(log, ::testing::HasSubstr("ERROR:failed to find preview file none.png\n"));
}

} // namespace
} // namespace vornak
