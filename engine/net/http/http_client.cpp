/*
 * Puts requests on their way: a start opens the shared transport, makes a record, fills in what
 * the worker will read and hands it to Http_StartWorker. The transport is checked first, so a
 * false answer means that no record exists and the user data still belongs to the caller. A record
 * that gets no worker is parked in a waiting status, from which Http_StartWaiting takes it later.
 */
#include "engine/net/http/http_client.h"

#include <cstring>

#include "engine/net/http/http_worker.h"

namespace vornak {

bool HttpUsed = false;

namespace {

std::unique_ptr<HttpTransport>& Transport() {
    static auto* transport =
        new std::unique_ptr<HttpTransport>(); // workers may use it while the process ends
    return *transport;
}

// A parked request's status is what tells its worker kind; KindOfWaiting reads it back, so the two
// mappings must stay in step.
int32_t WaitingStatus(HttpWorkerKind kind) {
    switch (kind) {
    case HttpWorkerKind::Get:
        return REQUEST_WAITING_GET;
    case HttpWorkerKind::Post:
        return REQUEST_WAITING_POST;
    case HttpWorkerKind::General:
        break;
    }
    return REQUEST_WAITING_GENERAL;
}

/// Makes a request's record at the head of the queue, with no result buffer: the response has
/// a store of its own.
template <typename Record>
Record* MakeRecord(const char* url, HTTP_REQ_CONTEXT::CompletionHandler completion,
                   HTTP_REQ_CONTEXT::CleanupHandler cleanup, void* userData) {
    return new Record(url, 0, completion, cleanup, userData, false);
}

void SetBody(HTTP_REQ_CONTEXT_WIN32* record, const void* body, int32_t size) {
    if (body == nullptr) return;
    const auto* bytes = static_cast<const uint8_t*>(body);
    // A negative size measures the text without its terminator: "a=1" with -1 gives 3 bytes. An
    // explicit size is used as it is, so zero bytes inside the body are kept.
    const size_t length = size < 0 ? std::strlen(static_cast<const char*>(body)) : static_cast<size_t>(size);
    record->requestBody.assign(bytes, bytes + length);
    record->requestBodyLength = static_cast<int32_t>(length);
}

bool Start(HTTP_REQ_CONTEXT_WIN32* record, HttpWorkerKind kind, int32_t* id) {
    if (id != nullptr) *id = record->id;
    // After a true answer the status belongs to the worker thread, or is already done because the
    // start failed; writing it here would overwrite that.
    if (!Http_StartWorker(record, kind)) record->status = WaitingStatus(kind);
    return true;
}

} // namespace

HttpTransport* Http_OpenTransport() {
    std::unique_ptr<HttpTransport>& transport = Transport();
    // A failed opening is not remembered: the holder stays null and the next call tries again.
    if (!transport) {
        PlatformResult<std::unique_ptr<HttpTransport>> made = HttpTransport_Make(HttpBackend::Curl);
        if (!made) {
            Http_LogError("InternetOpen", made.Message());
            return nullptr;
        }
        transport = std::move(made).Value();
    }
    return transport.get();
}

void Http_SetTransport(std::unique_ptr<HttpTransport> transport) {
    // The assignment destroys the transport held before, to which running workers hold plain
    // references.
    Transport() = std::move(transport);
}

bool Http_StartGet(const char* url, int32_t, HTTP_REQ_CONTEXT::CompletionHandler completion,
                   HTTP_REQ_CONTEXT::CleanupHandler cleanup, void* userData, int32_t* id) {
    if (Http_OpenTransport() == nullptr) return false;
    return Start(MakeRecord<HTTP_REQ_CONTEXT_WIN32>(url, completion, cleanup, userData), HttpWorkerKind::Get,
                 id);
}

bool Http_StartPost(const char* url, const char* body, HTTP_REQ_CONTEXT::CompletionHandler completion,
                    HTTP_REQ_CONTEXT::CleanupHandler cleanup, void* userData, int32_t* id) {
    if (Http_OpenTransport() == nullptr) return false;
    auto* record = MakeRecord<HTTP_REQ_CONTEXT_WIN32>(url, completion, cleanup, userData);
    SetBody(record, body, -1);
    return Start(record, HttpWorkerKind::Post, id);
}

bool Http_StartRequest(const char* url, const char* method, const char* headers, const void* body,
                       HTTP_REQ_CONTEXT::CompletionHandler completion,
                       HTTP_REQ_CONTEXT::CleanupHandler cleanup, void* userData, int32_t bodySize,
                       int32_t* id) {
    if (Http_OpenTransport() == nullptr) return false;
    auto* record = MakeRecord<HTTP_REQ_CONTEXT_FULL>(url, completion, cleanup, userData);
    // Method, headers and body must be in place before Start, since the worker thread may read
    // them at once.
    record->method = method != nullptr ? method : "";
    record->headers = headers != nullptr ? headers : "";
    SetBody(record, body, bodySize);
    return Start(record, HttpWorkerKind::General, id);
}

} // namespace vornak
