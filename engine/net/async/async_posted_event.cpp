#include "engine/net/async/async_posted_event.h"

#include "engine/ds/ds_common.h"
#include "engine/ds/ds_tables.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/net/async/async_request.h"

#include <mutex>

namespace vornak {
namespace {

int32_t Async_PostedEventCompletion(HTTP_REQ_CONTEXT*, void* userData, int32_t* mapIndex) {
    const auto* data = static_cast<const AsyncEventData*>(userData);
    *mapIndex = data->mapIndex;
    return data->subtype;
}

/// The map is normally gone by now (the walk destroys it after the event); one whose event
/// never ran is destroyed here.
void Async_PostedEventCleanup(HTTP_REQ_CONTEXT* record) {
    auto* data = static_cast<AsyncEventData*>(record->userData);
    {
        std::lock_guard ds(DsMutex());
        DS_MapTable().Destroy(data->mapIndex);
    }
    if (data->bufferIndex >= 0) Buffer_Free(data->bufferIndex);
    delete data;
    record->userData = nullptr;
}

} // namespace

void Async_PostEventEx(int32_t mapIndex, int32_t bufferIndex, int32_t subtype) {
    auto* record = new HTTP_REQ_CONTEXT(nullptr, 0, &Async_PostedEventCompletion, &Async_PostedEventCleanup,
                                        new AsyncEventData{mapIndex, subtype, bufferIndex}, true);
    record->status = REQUEST_DONE;
}

void Async_PostEvent(int32_t mapIndex, int32_t subtype) {
    Async_PostEventEx(mapIndex, -1, subtype);
}

} // namespace vornak
