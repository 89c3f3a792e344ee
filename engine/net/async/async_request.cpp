/*
 * Keeps a linked list of request records and walks it to turn their state into script events. A
 * record links itself in when constructed; once its status is done, the walk asks its completion
 * handler for a ds_map, shows the map's index through `asyncLoad` while the dispatcher runs, then
 * destroys the map and the record. HttpMutex is taken before DsMutex wherever both are held. Event
 * code may post or unlink records during a walk, so the walk finds its place again after each
 * event.
 */
#include "engine/net/async/async_request.h"

#include "engine/ds/ds_common.h"
#include "engine/ds/ds_tables.h"
#include "engine/net/http/http_client.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace vornak {
namespace {

struct Queue {
    HTTP_REQ_CONTEXT* head = nullptr;
    // Atomic because Async_TakeRequestId advances it without HttpMutex.
    std::atomic<int32_t> nextId{0};
    AsyncEventDispatcher dispatcher = nullptr;
    int32_t asyncLoad = -1;
};

Queue& TheQueue() {
    static Queue* queue = new Queue(); // records may still be posted while the process ends
    return *queue;
}

void DestroyMap(int32_t index) {
    std::lock_guard ds(DsMutex());
    DS_MapTable().Destroy(index);
}

/// Raises the event of `subtype` for the map in `async_load`, then destroys that map.
void FireEvent(int32_t subtype) {
    Queue& queue = TheQueue();
    if (Async_IsDispatchedSubtype(subtype) && queue.dispatcher != nullptr)
        queue.dispatcher(subtype, queue.asyncLoad);
    // Runs even when nothing was dispatched, so the map of a refused subtype is still destroyed;
    // an index of -1 means that the handler gave no map.
    if (queue.asyncLoad >= 0) DestroyMap(queue.asyncLoad);
}

/// The link that points at the first record for which `match` holds, or null.
template <typename Match> HTTP_REQ_CONTEXT** FindLink(Match match) {
    // The result is the address of a link, so a caller unlinks with one assignment and needs no
    // special case for the head. It holds only while HttpMutex is held.
    for (HTTP_REQ_CONTEXT** link = &TheQueue().head; *link != nullptr; link = &(*link)->next) {
        if (match(*link)) return link;
    }
    return nullptr;
}

/// Raises the completion event of a done record, already unlinked, and deletes it.
void Finish(HTTP_REQ_CONTEXT* record) {
    Queue& queue = TheQueue();
    queue.asyncLoad = -1;
    if (record->completion != nullptr) {
        // The argument is evaluated first, so the handler has stored its map index in `asyncLoad`
        // before FireEvent reads it.
        FireEvent(record->completion(record, record->userData, &queue.asyncLoad));
    }
    queue.asyncLoad = -1;
    // Cleanup must follow the event: it may free the `userData` that the completion handler has
    // just read.
    if (record->cleanup != nullptr) record->cleanup(record);
    delete record;
}

} // namespace

HTTP_REQ_CONTEXT* Async_FindRequest(int32_t id) {
    std::lock_guard http(HttpMutex());
    HTTP_REQ_CONTEXT** link = FindLink([id](const HTTP_REQ_CONTEXT* record) { return record->id == id; });
    return link != nullptr ? *link : nullptr;
}

int32_t Async_TakeRequestId() {
    return TheQueue().nextId.fetch_add(1);
}

Mutex& HttpMutex() {
    static Mutex* mutex = new Mutex("HttpMutex");
    return *mutex;
}

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(const char* url, int32_t bufferSize, CompletionHandler completion,
                                   CleanupHandler cleanup, void* userData, bool append)
    : resultBuffer(static_cast<size_t>(std::max(bufferSize, 0)), 0xFF), userData(userData),
      completion(completion), cleanup(cleanup), id(TheQueue().nextId.fetch_add(1)),
      bufferSize(std::max(bufferSize, 0)) {
    if (url != nullptr) this->url = url;
    std::lock_guard http(HttpMutex());
    {
        std::lock_guard ds(DsMutex());
        headerMap = DS_MapTable().Insert(std::make_unique<CDS_Map>());
    }
    // For a queue A, B a new record C gives A, B, C with `append` and C, A, B without.
    HTTP_REQ_CONTEXT** link = &TheQueue().head;
    if (append) {
        while (*link != nullptr)
            link = &(*link)->next;
    }
    next = *link;
    *link = this;
}

HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT() {
    std::lock_guard http(HttpMutex());
    if (headerMap != -1) DestroyMap(headerMap);
}

AsyncEventDispatcher Async_SetEventDispatcher(AsyncEventDispatcher dispatcher) {
    AsyncEventDispatcher previous = TheQueue().dispatcher;
    TheQueue().dispatcher = dispatcher;
    return previous;
}

void Async_ProcessQueue() {
    Http_ReapWorkers();
    Queue& queue = TheQueue();
    std::lock_guard http(HttpMutex());
    std::lock_guard ds(DsMutex());
    HTTP_REQ_CONTEXT** link = &queue.head;
    while (*link != nullptr) {
        HTTP_REQ_CONTEXT* record = *link;
        if (!record->active) {
            link = &record->next;
            continue;
        }
        // The hook runs before the status is read, so a record that its hook finishes is completed
        // in the same walk.
        if (record->stepHook != nullptr) record->stepHook(record);
        // Read once, so that both branches judge the same value while a worker may be changing it.
        const int32_t status = record->status.load();
        if (status == REQUEST_RECEIVING && record->completion != nullptr) {
            const int32_t id = record->id;
            queue.asyncLoad = -1;
            FireEvent(Async_HttpProgressMap(record, record->userData, &queue.asyncLoad));
            queue.asyncLoad = -1;
            // Differs from the script: the record is found again by its id (there a pointer into a
            // record event code may have deleted was kept). Event code may have unlinked records,
            // this one or the one before it among them; a new record may have taken its address.
            link = FindLink([id](const HTTP_REQ_CONTEXT* queued) { return queued->id == id; });
            if (link == nullptr) {
                // A restart visits the earlier records again, so a step hook must bear more than
                // one call per walk.
                link = &queue.head;
                continue;
            }
        } else if (status == REQUEST_DONE) {
            *link = record->next;
            // The record is already out of the list, so event code that tries to unlink it finds
            // nothing and cannot delete it a second time.
            Finish(record);
            link = &queue.head; // event code may have changed the queue: start again
            continue;
        }
        link = &record->next;
    }
}

// Does not run `cleanup`, unlike Finish and Async_ClearQueue, so whatever `userData` owns is left
// to the caller.
void HttpRequest_Unlink(HTTP_REQ_CONTEXT* record) {
    std::lock_guard http(HttpMutex());
    HTTP_REQ_CONTEXT** link = FindLink([record](const HTTP_REQ_CONTEXT* queued) { return queued == record; });
    if (link == nullptr) return;
    *link = record->next;
    delete record;
}

HTTP_REQ_CONTEXT* Async_LastActiveRecord(bool (*match)(const HTTP_REQ_CONTEXT* record)) {
    std::lock_guard http(HttpMutex());
    HTTP_REQ_CONTEXT* last = nullptr;
    for (HTTP_REQ_CONTEXT* record = TheQueue().head; record != nullptr; record = record->next) {
        if (record->active && match(record)) last = record;
    }
    return last;
}

void Async_ClearQueue() {
    // Comes before the lock, because a worker waiting for HttpMutex could not end while this
    // thread held it.
    Http_StopWorkers();
    std::lock_guard http(HttpMutex());
    Queue& queue = TheQueue();
    while (HTTP_REQ_CONTEXT* record = queue.head) {
        queue.head = record->next;
        if (record->cleanup != nullptr) record->cleanup(record);
        delete record;
    }
}

int32_t Async_NextRequestId() {
    // Only a forecast: another thread may take this id before the caller makes its record.
    return TheQueue().nextId.load();
}

int32_t Async_QueueLength() {
    std::lock_guard http(HttpMutex());
    int32_t length = 0;
    for (HTTP_REQ_CONTEXT* record = TheQueue().head; record != nullptr; record = record->next)
        ++length;
    return length;
}

int32_t Async_Load() {
    return TheQueue().asyncLoad;
}

int32_t Async_HttpProgressMap(HTTP_REQ_CONTEXT* record, void*, int32_t* mapIndex) {
    const DsMapPair pairs[] = {
        {"id", static_cast<double>(record->id), nullptr},
        {"status", 1.0, nullptr},
        {"url", 0.0, record->url ? record->url->c_str() : nullptr},
        {"contentLength", static_cast<double>(record->contentLength.load()), nullptr},
        {"sizeDownloaded", static_cast<double>(record->bytesReceived.load()), nullptr},
    };
    *mapIndex = DS_CreateMapFromPairs(pairs, static_cast<int32_t>(std::size(pairs)));
    return ev_async;
}

} // namespace vornak
