#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/async/async_request.h"
#include "engine/net/http/http_body.h"
#include "engine/net/http/http_limits.h"

/// The HTTP client: each transfer is a record of the asynchronous queue that a worker thread
/// fills through the platform's transport. At most eight workers run at once; a request that
/// finds them all busy waits in the queue (statuses 8, 9 and 10) until the reaper, which runs at
/// the start of every walk of the queue, frees a worker for it. Starts, the worker table and the
/// reaper are main-thread only.
namespace vornak {

class HttpTransport;

/// Set by every HTTP built-in; the reaper logs failed transfers' error texts only when it is set.
extern bool HttpUsed;

/// The user agent every request names.
inline constexpr const char* kHttpUserAgent = "Tarvex HTTP";
/// How many workers run at once.
inline constexpr int32_t kHttpMaxWorkers = 8;

/// A request with its worker's view of the transfer. The request body lives apart from the
/// response, so the response can never overwrite a body that is still being sent. The response
/// goes to `response` rather than to the record's result buffer, which stays empty: the worker
/// writes it, the main thread reads it once the worker has ended.
class HTTP_REQ_CONTEXT_WIN32 : public HTTP_REQ_CONTEXT {
  public:
    using HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT;

    int32_t requestBodyLength = 0;
    std::vector<uint8_t> requestBody;
    /// The failure of the transfer ("step: message\n", at most 511 bytes); none before one.
    std::optional<std::string> errorText;
    /// Taken from Http_Limits when the request starts.
    HttpLimits limits = Http_Limits();
    HttpBody response;
};

/// A general request: any method, with its own header text.
class HTTP_REQ_CONTEXT_FULL final : public HTTP_REQ_CONTEXT_WIN32 {
  public:
    using HTTP_REQ_CONTEXT_WIN32::HTTP_REQ_CONTEXT_WIN32;

    std::string method;
    std::string headers;
};

/// Each start makes a record at the head of the queue (its id through `id` when given) and
/// starts its worker. It answers false only when no record was made (the transport could not be
/// opened); a request that waits for a free worker, like one whose thread could not be made,
/// still completes with its event.
bool Http_StartGet(const char* url, int32_t ignored, HTTP_REQ_CONTEXT::CompletionHandler completion,
                   HTTP_REQ_CONTEXT::CleanupHandler cleanup, void* userData, int32_t* id = nullptr);
/// A POST of a zero-terminated text, as a form.
bool Http_StartPost(const char* url, const char* body, HTTP_REQ_CONTEXT::CompletionHandler completion,
                    HTTP_REQ_CONTEXT::CleanupHandler cleanup, void* userData, int32_t* id = nullptr);
/// Any method with header text (lines ending in CR LF) and a body; a negative `bodySize` means
/// the body is a zero-terminated text; a null body sends none.
bool Http_StartRequest(const char* url, const char* method, const char* headers, const void* body,
                       HTTP_REQ_CONTEXT::CompletionHandler completion,
                       HTTP_REQ_CONTEXT::CleanupHandler cleanup, void* userData, int32_t bodySize,
                       int32_t* id = nullptr);

/// Notices finished workers: logs their error texts, marks their records done (status 7) and
/// starts the oldest waiting requests in the workers freed. Called at the start of every walk.
void Http_ReapWorkers();
/// Asks every running transfer to end and waits for their workers; their records stay queued,
/// marked done. For shutdown and for tests.
void Http_StopWorkers();
/// Waits until every running worker has ended its transfer, asking none to stop; the next walk
/// of the queue reaps them. For tests that step a game until its answer comes.
void Http_WaitForWorkers();
/// The number of running workers.
int32_t Http_WorkerCount();

/// When set (unpaced runs), the reaper waits for every running transfer to end, so an answer
/// reaches the game at the first walk after its request whatever the machine's speed.
void Http_SetTransfersAwaited(bool awaited);

/// Installs the transport the workers use (null: the libcurl one again, opened by the next
/// start). Only while no worker runs.
void Http_SetTransport(std::unique_ptr<HttpTransport> transport);

/// Makes the worker threads; a failure is reported by throwing std::system_error, as
/// std::thread does. Tests install one that fails; null installs std::thread again.
using HttpThreadMaker = std::thread (*)(std::function<void()> body);
void Http_SetThreadMaker(HttpThreadMaker maker);

} // namespace vornak
