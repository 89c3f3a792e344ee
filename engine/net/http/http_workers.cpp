/*
 * Runs transfers on threads, at most kHttpMaxWorkers at a time, and hands their records back to
 * the main thread. Http_StartWorker adds a table entry and its thread, which performs the
 * transfer, fills the record and raises the entry's done flag. Http_ReapWorkers joins threads,
 * marks their records done and lets Http_StartWaiting fill the freed places. The table itself has
 * no lock, so its entries are the main thread's alone; the worker threads share just the stop flag
 * and their own done flags with it.
 */
#include "engine/net/http/http_worker.h"

#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/core/report/console.h"

namespace vornak {
namespace {

// An entry may be dropped only after its thread has been joined: destroying a joinable std::thread
// ends the program.
struct Worker {
    std::thread thread;
    HTTP_REQ_CONTEXT_WIN32* record;
    // Set by the thread as its last act: the record is the main thread's again from then on. The
    // reaper joins the thread before it frees the flag, so the thread's notify comes first.
    std::unique_ptr<std::atomic<bool>> done;
};

struct WorkerTable {
    std::vector<Worker> workers;
    // One flag for all transfers, handed to each by reference.
    std::atomic<bool> stop{false};
    HttpThreadMaker maker = nullptr;
    bool awaited = false;
};

WorkerTable& Table() {
    static WorkerTable* table = new WorkerTable(); // never destroyed: a worker may outlive main()
    return *table;
}

std::thread MakeStdThread(std::function<void()> body) {
    return std::thread(std::move(body));
}

const char* StepName(HttpStep step) {
    switch (step) {
    case HttpStep::Open:
        return "InternetOpen";
    case HttpStep::Canonicalize:
        return "InternetCanonicalizeUrl";
    case HttpStep::Connect:
        return "InternetConnect";
    case HttpStep::OpenRequest:
        return "HttpOpenRequest";
    case HttpStep::Send:
        return "HttpSendRequest";
    case HttpStep::Read:
        break;
    }
    return "InternetReadFile";
}

/// Runs the record's transfer with the worker's method, headers and accepted types.
void RunTransfer(HTTP_REQ_CONTEXT_WIN32* record, std::string method, std::string headers, bool acceptAnyType,
                 HttpTransport& transport, const std::atomic<bool>& stop) {
    HttpTransferRequest request;
    request.method = std::move(method);
    request.headers = std::move(headers);
    request.acceptAnyType = acceptAnyType;
    Http_UrlParts parts;
    // The answer is not looked at: after a failed split `parts` keeps its defaults, an empty host
    // and port 0, and the request goes to the transport with those.
    Http_CrackUrl(transport, record->url.value_or(""), parts);
    request.host = parts.host;
    request.port = parts.port;
    request.secure = parts.Secure();
    request.path = parts.path;
    request.user = parts.user;
    request.password = parts.password;
    request.userAgent = kHttpUserAgent;
    // A view of the record's own bytes, not a copy, so the request body must stay unchanged until
    // Perform returns.
    request.body =
        std::span<const uint8_t>(record->requestBody.data(), static_cast<size_t>(record->requestBodyLength));
    request.connectTimeout = record->limits.connectTimeout;
    request.stallTimeout = record->limits.stallTimeout;
    request.transferTimeout = record->limits.transferTimeout;
    Http_ReadResponse response(record);
    const std::optional<HttpTransferFailure> failure = transport.Perform(request, response, stop);
    // Here rather than in the completion: a long body of unknown length is joined off the game's
    // thread.
    record->response.Finish();
    if (!failure) return;
    // Without a head no status code came from a server, and 0 tells the completion so.
    if (!response.HeadSeen()) record->httpStatus = 0;
    // When the sink refused the body, its own reason, which names the limit, is recorded instead
    // of the transport's failure.
    if (!response.Refusal().empty())
        Http_RecordError(record, "InternetReadFile", response.Refusal());
    else
        Http_RecordError(record, StepName(failure->step), failure->message);
}

void RunWorker(HTTP_REQ_CONTEXT_WIN32* record, HttpWorkerKind kind, HttpTransport& transport,
               const std::atomic<bool>& stop) {
    switch (kind) {
    case HttpWorkerKind::Get:
        Http_GetWorker(record, transport, stop);
        return;
    case HttpWorkerKind::Post:
        Http_PostWorker(record, transport, stop);
        return;
    case HttpWorkerKind::General:
        Http_RequestWorker(static_cast<HTTP_REQ_CONTEXT_FULL*>(record), transport, stop);
        return;
    }
}

/// Leaves a record that got no worker done as a failed transfer, so its event still comes.
void FailToStart(HTTP_REQ_CONTEXT_WIN32* record, const char* where, const std::string& message) {
    Http_LogError(where, message);
    Http_RecordError(record, where, message);
    record->response.Finish();
    record->httpStatus = 0;
    // No thread holds this record, so it becomes done at once without passing through the reaper.
    record->status = REQUEST_DONE;
}

bool IsWaiting(const HTTP_REQ_CONTEXT* record) {
    const int32_t status = record->status;
    return status == REQUEST_WAITING_POST || status == REQUEST_WAITING_GET ||
           status == REQUEST_WAITING_GENERAL;
}

HttpWorkerKind KindOfWaiting(int32_t status) {
    if (status == REQUEST_WAITING_POST) return HttpWorkerKind::Post;
    if (status == REQUEST_WAITING_GET) return HttpWorkerKind::Get;
    return HttpWorkerKind::General;
}

} // namespace

void Http_GetWorker(HTTP_REQ_CONTEXT_WIN32* record, HttpTransport& transport, const std::atomic<bool>& stop) {
    record->status = REQUEST_SENT;
    RunTransfer(record, "GET", "", false, transport, stop);
}

void Http_PostWorker(HTTP_REQ_CONTEXT_WIN32* record, HttpTransport& transport,
                     const std::atomic<bool>& stop) {
    record->status = REQUEST_SENT;
    RunTransfer(record, "POST", "Content-Type: application/x-www-form-urlencoded\r\n", true, transport, stop);
}

void Http_RequestWorker(HTTP_REQ_CONTEXT_FULL* record, HttpTransport& transport,
                        const std::atomic<bool>& stop) {
    // The comparison is exact: "get" or "PUT" matches neither branch and leaves the status the
    // record was started with.
    if (record->method == "POST")
        record->status = REQUEST_SENT_POST;
    else if (record->method == "GET")
        record->status = REQUEST_SENT;
    // Derived from the status just set, so a "GET" gets false here as it does in Http_GetWorker.
    const bool acceptAnyType = record->status != REQUEST_SENT;
    RunTransfer(record, record->method, record->headers, acceptAnyType, transport, stop);
}

bool Http_StartWorker(HTTP_REQ_CONTEXT_WIN32* record, HttpWorkerKind kind) {
    WorkerTable& table = Table();
    // A worker that has ended but has not been reaped still takes up a place.
    if (static_cast<int32_t>(table.workers.size()) >= kHttpMaxWorkers) return false;
    HttpTransport* transport = Http_OpenTransport();
    if (transport == nullptr) {
        FailToStart(record, "InternetOpen", "The transport could not be opened");
        // True although nothing runs: the record is already done, and false would make Start put
        // it back among the waiting.
        return true;
    }
    auto done = std::make_unique<std::atomic<bool>>(false);
    // The flag is captured as a plain pointer. It lives on the heap, so its address holds when the
    // table grows or moves its entries.
    std::function<void()> body = [record, kind, transport, flag = done.get(), &stop = table.stop] {
        RunWorker(record, kind, *transport, stop);
        flag->store(true);
        flag->notify_all();
    };
    // If the thread cannot be made, no entry is added and no place is taken; the record still
    // completes, as a failure.
    try {
        std::thread thread = (table.maker ? table.maker : MakeStdThread)(std::move(body));
        table.workers.push_back({std::move(thread), record, std::move(done)});
    } catch (const std::system_error& error) {
        FailToStart(record, "Create Http Thread", error.what());
    }
    return true;
}

void Http_StartWaiting() {
    std::lock_guard http(HttpMutex());
    // A start that fails takes no place but leaves its record done, so the loop goes on to the
    // next waiting request.
    while (static_cast<int32_t>(Table().workers.size()) < kHttpMaxWorkers) {
        auto* record = static_cast<HTTP_REQ_CONTEXT_WIN32*>(Async_LastActiveRecord(&IsWaiting));
        if (record == nullptr) return;
        const HttpWorkerKind kind = KindOfWaiting(record->status);
        // Set after the kind has been read from the old status and before the thread starts. Left
        // waiting, the record could be found again by the next step and given a second worker.
        record->status = REQUEST_STARTED;
        Http_StartWorker(record, kind);
    }
}

void Http_ReapWorkers() {
    std::vector<Worker>& workers = Table().workers;
    const bool awaited = Table().awaited;
    bool freed = false;
    for (size_t i = 0; i < workers.size(); ++i) {
        if (!awaited && !workers[i].done->load()) continue;
        // Returns almost at once when the flag is up; with `awaited` set it blocks until the
        // transfer ends. The join also makes the worker's writes to the record visible here, so
        // the error text is read after it.
        workers[i].thread.join();
        HTTP_REQ_CONTEXT_WIN32* record = workers[i].record;
        if (record->errorText && HttpUsed)
            DebugConsole().Output("HttpError:%s\n", record->errorText->c_str());
        // The worker never sets this status itself, so a record is not seen as done while its
        // thread may still be using it.
        record->status = REQUEST_DONE;
        // The entry moved into this place is looked at in the next step.
        if (i + 1 != workers.size()) workers[i] = std::move(workers.back());
        workers.pop_back();
        freed = true;
    }
    if (freed) Http_StartWaiting();
}

void Http_StopWorkers() {
    WorkerTable& table = Table();
    // Raised before the first join, so all transfers are asked to end together rather than one
    // after another.
    table.stop = true;
    for (Worker& worker : table.workers) {
        worker.thread.join();
        worker.record->status = REQUEST_DONE;
    }
    table.workers.clear();
    // Lowered only after every thread has been joined; left up, it would also stop the transfers
    // started later.
    table.stop = false;
}

void Http_WaitForWorkers() {
    // Sleeps until each flag leaves false, without joining or changing a record; the entries stay
    // in the table for the reaper.
    for (const Worker& worker : Table().workers)
        worker.done->wait(false);
}

int32_t Http_WorkerCount() {
    return static_cast<int32_t>(Table().workers.size());
}

void Http_SetTransfersAwaited(bool awaited) {
    Table().awaited = awaited;
}

void Http_SetThreadMaker(HttpThreadMaker maker) {
    // Read at each start, so a change affects later threads only; null selects MakeStdThread.
    Table().maker = maker;
}

} // namespace vornak
