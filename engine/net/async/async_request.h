#pragma once

#include "engine/core/threads/mutex.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The asynchronous request queue. Everything that finishes outside the frame loop (buffer saves
// and loads, HTTP transfers, network and platform notices) is a record in one process-wide queue.
// Once per step the queue is walked on the main thread: a record that reports progress or is done
// hands over a ds_map, whose index `async_load` holds while the asynchronous "Other" event of that
// record's subtype runs; the map is destroyed right after the event.
//
// Threads: records are made on any thread. "HttpMutex" guards the list and the records' fields;
// whoever also needs DsMutex takes it second. The walk holds both while events run, so event
// code may post new records (the locks are re-entrant) and other threads wait for the walk.
namespace vornak {

/// Subtypes of the asynchronous "Other" event (event type 7) that the dispatch accepts; 65 and
/// values above 75 are never dispatched.
enum AsyncEventSubtype : int32_t {
    ev_image_loaded = 60,
    ev_sound_loaded = 61,
    ev_async = 62,
    ev_dialog = 63,
    ev_gui = 64,
    ev_iap = 66,
    ev_cloud = 67,
    ev_networking = 68,
    ev_steam = 69,
    ev_social = 70,
    ev_push_notification = 71,
    ev_save_load = 72,
    ev_audio_recording = 73,
    ev_audio_playback = 74,
    ev_system_event = 75,
};

/// True for the subtypes that reach instances.
inline bool Async_IsDispatchedSubtype(int32_t subtype) {
    return (subtype >= ev_image_loaded && subtype <= ev_gui) ||
           (subtype >= ev_iap && subtype <= ev_system_event);
}

/// Where a request stands.
enum RequestStatus : int32_t {
    REQUEST_STARTED = 1,
    REQUEST_RECEIVING = 3, ///< a progress event is raised on every walk
    REQUEST_SENT = 5,
    REQUEST_SENT_POST = 6,
    REQUEST_DONE = 7, ///< the completion event is raised and the record deleted
    REQUEST_WAITING_POST = 8,
    REQUEST_WAITING_GET = 9,
    REQUEST_WAITING_GENERAL = 10,
};

/// The base record of every queued request. Made with new; the constructor links it into the
/// queue, which owns it from then on and deletes it after its completion event.
class HTTP_REQ_CONTEXT {
  public:
    /// Gives the event map (its index through `mapIndex`) and returns the event subtype.
    using CompletionHandler = int32_t (*)(HTTP_REQ_CONTEXT* record, void* userData, int32_t* mapIndex);
    using CleanupHandler = void (*)(HTTP_REQ_CONTEXT* record);
    using StepHook = void (*)(HTTP_REQ_CONTEXT* record);

    /// Links the record into the queue: at the tail with `append` (records then fire in posting
    /// order), else at the head. `bufferSize` bytes of 0xFF make the result buffer.
    HTTP_REQ_CONTEXT(const char* url, int32_t bufferSize, CompletionHandler completion,
                     CleanupHandler cleanup, void* userData, bool append);
    /// Frees the header map. Unlinking is the caller's business.
    virtual ~HTTP_REQ_CONTEXT();
    HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
    HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;

    HTTP_REQ_CONTEXT* next = nullptr;
    std::vector<uint8_t> resultBuffer;
    void* userData;
    std::optional<std::string> url;
    CompletionHandler completion;
    CleanupHandler cleanup;
    StepHook stepHook = nullptr;
    bool active = true;
    // Workers write these without the lock; the main thread reads them.
    std::atomic<int32_t> status{REQUEST_STARTED};
    const int32_t id;
    std::atomic<int32_t> httpStatus{200};
    int32_t headerMap; ///< an empty ds_map for response headers, destroyed with the record
    int32_t kindMarker = 0;
    int32_t bufferSize;
    std::atomic<int32_t> bytesReceived{0};
    std::atomic<int32_t> contentLength{-1}; ///< -1: not announced
};

/// Takes the next request id without making a record (read, then advance): for requests whose
/// events are posted later under that id.
int32_t Async_TakeRequestId();

/// The lock of the queue and of the records' fields.
Mutex& HttpMutex();

/// Runs the asynchronous event of a subtype on the instances that have it, with `async_load`
/// holding `mapIndex`. The instance layer installs it.
using AsyncEventDispatcher = void (*)(int32_t subtype, int32_t mapIndex);
/// Installs `dispatcher` (nullptr: events reach nobody) and returns the previous one.
AsyncEventDispatcher Async_SetEventDispatcher(AsyncEventDispatcher dispatcher);

/// The per-step walk (main thread): reaps finished HTTP workers, runs step hooks, raises progress events of
/// receiving records and completion events of done ones, then deletes those.
void Async_ProcessQueue();
/// The queued record with `id`, or null. Main thread (or with HttpMutex held).
HTTP_REQ_CONTEXT* Async_FindRequest(int32_t id);
/// Removes a record from the queue and deletes it; nothing when it is not queued.
void HttpRequest_Unlink(HTTP_REQ_CONTEXT* record);
/// The last active record in queue order for which `match` holds (of the records linked at the
/// head, the oldest), or null. Hold HttpMutex while using it.
HTTP_REQ_CONTEXT* Async_LastActiveRecord(bool (*match)(const HTTP_REQ_CONTEXT* record));
/// Stops the HTTP workers, then cleans up and deletes every queued record without raising events
/// (shutdown).
void Async_ClearQueue();
/// The id the next record will take (the counter is not advanced).
int32_t Async_NextRequestId();
/// The number of queued records.
int32_t Async_QueueLength();

/// The map index that `async_load` reads: -1 outside asynchronous events.
int32_t Async_Load();

/// The progress map of a receiving record ("id", "status" 1, "url", "contentLength",
/// "sizeDownloaded"); returns ev_async.
int32_t Async_HttpProgressMap(HTTP_REQ_CONTEXT* record, void* userData, int32_t* mapIndex);

} // namespace vornak
