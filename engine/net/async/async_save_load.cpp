/*
 * Wraps a group of buffer saves or loads in a queue record whose step hook does the file work and
 * whose completion handler reports the outcome as a map. The hook marks the record done, and the
 * walk reads the status right after it, so work and event fall in the same walk.
 */
#include "engine/net/async/async_save_load.h"

#include "engine/ds/ds_map.h"
#include "engine/io/buffers/buffer_async.h"
#include "engine/net/async/async_request.h"

#include <iterator>
#include <memory>

namespace vornak {
namespace {

/// One submitted group of saves or loads.
class ASYNC_SAVE_LOAD_REQ_CONTEXT final : public HTTP_REQ_CONTEXT {
  public:
    // Links at the head, not the tail: groups A and B submitted in that order before one walk
    // complete as B, then A.
    explicit ASYNC_SAVE_LOAD_REQ_CONTEXT(std::unique_ptr<BufferAsyncWork> work)
        : HTTP_REQ_CONTEXT(nullptr, 0, &BufferAsync_Complete, nullptr, nullptr, false),
          m_work(std::move(work)) {
        stepHook = &BufferAsync_Process;
    }

  private:
    /// Does the whole group's file work in one walk, then marks the record done.
    static void BufferAsync_Process(HTTP_REQ_CONTEXT* record) {
        auto* self = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(record);
        if (self->status == REQUEST_DONE) return;
        self->m_work->Process();
        self->status = REQUEST_DONE;
    }

    static int32_t BufferAsync_Complete(HTTP_REQ_CONTEXT* record, void*, int32_t* mapIndex) {
        auto* self = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(record);
        self->m_work->Complete();
        const DsMapPair pairs[] = {
            {"id", static_cast<double>(self->id), nullptr},
            {"status", static_cast<double>(self->m_work->Status()), nullptr},
            {"error", static_cast<double>(self->m_work->Error()), nullptr},
            {"error_message", 0, self->m_work->ErrorMessage().c_str()},
        };
        *mapIndex = DS_CreateMapFromPairs(pairs, static_cast<int32_t>(std::size(pairs)));
        return ev_save_load;
    }

    // Freed with the record through the virtual destructor, which is why no cleanup handler is
    // passed.
    std::unique_ptr<BufferAsyncWork> m_work;
};

int32_t Submit(std::unique_ptr<BufferAsyncWork> work) {
    // The queue owns the record from its construction on.
    return (new ASYNC_SAVE_LOAD_REQ_CONTEXT(std::move(work)))->id;
}

} // namespace

void AsyncSaveLoad_Install() {
    BufferAsync_SetSubmitter(&Submit);
}

} // namespace vornak
