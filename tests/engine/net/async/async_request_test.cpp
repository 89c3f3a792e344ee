/*
 * Drives the queue of asynchronous records by hand: tests post maps or create records, set their
 * status, call Async_ProcessQueue and compare the events that a fake collects. A done record
 * raises its event and leaves the queue, a receiving one reports progress and stays, and a started
 * one waits. Maps handed to an event are destroyed after it. A completion restarts the walk at the
 * head, so one walk can report the same progress twice.
 */
#include "engine/net/async/async_request.h"

#include "engine/net/async/async_posted_event.h"
#include "tests/engine/net/async_events_fake.h"

#include <gtest/gtest.h>

#include <thread>

namespace vornak {
namespace {

using Pairs = std::map<std::string, std::string>;

int32_t NewMap(const char* key, double value) {
    const DsMapPair pair{key, value, nullptr};
    return DS_CreateMapFromPairs(&pair, 1);
}

/// A record that completes with a map of its own id and the subtype it was given.
struct PlainRecord {
    // Constructing a record also links it into the queue, so there is no separate call to add it
    // and no delete in the tests. The subtype travels as an integer inside the user data pointer;
    // nothing is allocated behind it.
    static HTTP_REQ_CONTEXT* Make(int32_t subtype, bool append, int32_t status = REQUEST_DONE) {
        auto* record = new HTTP_REQ_CONTEXT(nullptr, 0, &Complete, nullptr,
                                            reinterpret_cast<void*>(static_cast<intptr_t>(subtype)), append);
        record->status = status;
        return record;
    }
    // Hands the new map back through mapIndex and the event subtype as the result; the walk raises
    // the event with both and then destroys the map.
    static int32_t Complete(HTTP_REQ_CONTEXT* record, void* userData, int32_t* mapIndex) {
        *mapIndex = NewMap("id", record->id);
        return static_cast<int32_t>(reinterpret_cast<intptr_t>(userData));
    }
};

TEST(AsyncQueue, PostedEventsArriveInPostingOrderEachWithAMapThatDiesAfterItsEvent) {
    test::AsyncEventsFake events;
    const int32_t first = NewMap("n", 1), second = NewMap("n", 2);
    Async_PostEvent(first, ev_networking);
    Async_PostEvent(second, ev_save_load);
    EXPECT_TRUE(events.seen.empty()) << "nothing fires before the walk";
    EXPECT_EQ(Async_Load(), -1);
    Async_ProcessQueue();
    EXPECT_EQ(events.seen, (std::vector<test::SeenEvent>{{ev_networking, first, Pairs{{"n", "1"}}},
                                                         {ev_save_load, second, Pairs{{"n", "2"}}}}));
    EXPECT_EQ(DS_GetMap(first), nullptr);
    EXPECT_EQ(DS_GetMap(second), nullptr);
    EXPECT_EQ(Async_Load(), -1) << "async_load reads -1 outside asynchronous events";
    EXPECT_EQ(Async_QueueLength(), 0);
}

TEST(AsyncQueue, AppendedRecordsGoToTheTailOthersToTheHeadAndTheWalkStartsAtTheHead) {
    test::AsyncEventsFake events;
    HTTP_REQ_CONTEXT* tail = PlainRecord::Make(ev_async, true);
    HTTP_REQ_CONTEXT* head = PlainRecord::Make(ev_dialog, false);
    // The ids are copied now because the records are gone once the walk has completed them.
    const int32_t tailId = tail->id, headId = head->id;
    EXPECT_EQ(tailId + 1, headId) << "ids are handed out in order";
    Async_ProcessQueue();
    ASSERT_EQ(events.seen.size(), 2u);
    EXPECT_EQ(events.seen[0].map, (Pairs{{"id", std::to_string(headId)}}));
    EXPECT_EQ(events.seen[1].map, (Pairs{{"id", std::to_string(tailId)}}));
}

TEST(AsyncQueue, UndispatchedSubtypesRaiseNothingButTheirMapsAreStillDestroyed) {
    test::AsyncEventsFake events;
    std::vector<int32_t> maps;
    // None of these subtypes raises an event, so no handler would ever see the maps and the walk
    // alone can release them.
    for (int32_t subtype : {59, 65, 76, -1}) {
        maps.push_back(NewMap("x", subtype));
        Async_PostEvent(maps.back(), subtype);
    }
    Async_ProcessQueue();
    EXPECT_TRUE(events.seen.empty());
    for (int32_t map : maps)
        EXPECT_EQ(DS_GetMap(map), nullptr) << map;
}

TEST(AsyncQueue, AReceivingRecordRaisesProgressEveryWalkAndAgainWhenALaterRecordCompletes) {
    test::AsyncEventsFake events;
    HTTP_REQ_CONTEXT* receiving = new HTTP_REQ_CONTEXT("http://example.invalid/file", 16,
                                                       &PlainRecord::Complete, nullptr, nullptr, true);
    receiving->status = REQUEST_RECEIVING;
    receiving->bytesReceived = 12;
    Async_ProcessQueue();
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].subtype, ev_async);
    // The content length reads -1 because the test never sets one, while the 12 bytes come from
    // the field set above.
    EXPECT_EQ(events.seen[0].map, (Pairs{{"id", std::to_string(receiving->id)},
                                         {"status", "1"},
                                         {"url", "http://example.invalid/file"},
                                         {"contentLength", "-1"},
                                         {"sizeDownloaded", "12"}}));
    EXPECT_EQ(DS_GetMap(events.seen[0].mapIndex), nullptr);

    events.seen.clear();
    PlainRecord::Make(ev_cloud, true);
    Async_ProcessQueue();
    // The receiving record reports, the cloud record behind it completes and is removed, and the
    // restarted walk meets the receiving record again: three events, one record left.
    ASSERT_EQ(events.seen.size(), 3u);
    EXPECT_EQ(events.seen[0].subtype, ev_async);
    EXPECT_EQ(events.seen[1].subtype, ev_cloud);
    EXPECT_EQ(events.seen[2].subtype, ev_async) << "the walk starts again after a completion";
    EXPECT_EQ(Async_QueueLength(), 1);
}

TEST(AsyncQueue, EventCodeMayPostAndUnlinkRecordsDuringTheWalk) {
    test::AsyncEventsFake events;
    HTTP_REQ_CONTEXT* receiving = PlainRecord::Make(ev_async, true, REQUEST_RECEIVING);
    events.onEvent = [&](const test::SeenEvent& event) {
        if (event.subtype == ev_async) {
            // Unlinks the very record whose event is running, so the walk can't rely on that
            // record once the handler returns.
            HttpRequest_Unlink(receiving); // a progress handler that cancels its own request
            // The posted event has another subtype, so the handler ignores it and the walk comes
            // to an end.
            Async_PostEvent(NewMap("posted", 1), ev_steam);
        }
    };
    Async_ProcessQueue();
    ASSERT_EQ(events.seen.size(), 2u);
    EXPECT_EQ(events.seen[1].subtype, ev_steam) << "a record posted by event code fires in the same walk";
    EXPECT_EQ(Async_QueueLength(), 0);
}

TEST(AsyncQueue, HeaderMapsLiveAsLongAsTheirRecords) {
    test::AsyncEventsFake events;
    HTTP_REQ_CONTEXT* record = PlainRecord::Make(ev_async, true, REQUEST_STARTED);
    // Keeps the index apart from the record, which no longer exists when the map is checked for
    // the last time.
    const int32_t headers = record->headerMap;
    ASSERT_NE(DS_GetMap(headers), nullptr);
    EXPECT_EQ(record->resultBuffer.size(), 0u);
    Async_ProcessQueue();
    EXPECT_TRUE(events.seen.empty()) << "a started record only waits";
    EXPECT_NE(DS_GetMap(headers), nullptr);
    // The test plays the part of the transfer here: changing the status is enough for the next
    // walk to complete the record.
    record->status = REQUEST_DONE;
    Async_ProcessQueue();
    EXPECT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(DS_GetMap(headers), nullptr);
}

TEST(AsyncQueue, OtherThreadsPostWhileTheMainThreadWalks) {
    test::AsyncEventsFake events;
    constexpr int kPerThread = 200;
    auto post = [](int first) {
        for (int i = first; i < first + kPerThread; ++i)
            Async_PostEvent(NewMap("n", i), ev_networking);
    };
    // One thread posts 0 to 199 and the other 200 to 399, so the number alone tells who posted an
    // event.
    std::thread a(post, 0), b(post, kPerThread);
    // These walks overlap with the posting and may catch any share of the events, even none.
    for (int walk = 0; walk < 50; ++walk)
        Async_ProcessQueue();
    a.join();
    b.join();
    // After both joins nothing more can arrive, so one last walk collects whatever the earlier
    // ones missed.
    Async_ProcessQueue();
    ASSERT_EQ(events.seen.size(), 2u * kPerThread);
    // Each counter starts one below its thread's first number, at -1 and 199, so the check for
    // last + 1 catches a lost, doubled or reordered event. How the two threads interleave is left
    // open.
    int lastOfA = -1, lastOfB = kPerThread - 1;
    for (const test::SeenEvent& event : events.seen) {
        const int n = std::stoi(event.map.at("n"));
        int& last = n < kPerThread ? lastOfA : lastOfB;
        EXPECT_EQ(n, last + 1) << "each thread's events arrive in its posting order";
        last = n;
    }
    EXPECT_EQ(Async_QueueLength(), 0);
}

} // namespace
} // namespace vornak
