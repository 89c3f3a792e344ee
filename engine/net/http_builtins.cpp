/*
 * Starts GET, POST and general HTTP transfers for scripts and answers the request id, or -1 when
 * none starts. Each request built-in calls Begin first, gathers an HttpTransfer from its arguments
 * and hands it through StartIfWeb to the request layer, with a completion that later delivers the
 * response as text, to a file or into a buffer. Refusals come before anything is queued, so a
 * refused request runs no completion. For the general request, Http_HeaderText turns a script map
 * into header lines under the data-structure lock.
 */
#include "engine/net/http_builtins.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/core/builtin.h"
#include "engine/core/function_table.h"
#include "engine/core/value_convert.h"
#include "engine/core/value_text.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_tables.h"
#include "engine/io/buffer_table.h"
#include "engine/io/load_save.h"

namespace vornak {

// Turns true at the first request built-in, even when no transfer starts, and nothing here clears
// it.
bool HttpUsed = false;

namespace {

constexpr size_t kDownloadPathCapacity = 1024;

bool IsWebUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

std::string TextOfValue(const RValue* value) {
    return RValue_Kind(value) == KIND_STRING ? RValue_GetStringOrEmpty(value) : RValue_ToStdString(value);
}

bool HoldsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

/// Starts a transfer when the URL is a web URL; the request id, or -1.
int32_t StartIfWeb(HttpTransfer transfer, HttpCompletion completion) {
    if (!IsWebUrl(transfer.url)) return -1;
    return Http_RequestLayer().Start(std::move(transfer), std::move(completion));
}

/// Every HTTP built-in sets the flag and starts from -1.
void Begin(RValue& result) {
    HttpUsed = true;
    // The callers later write only result.real, so the kind must already be real here.
    result = RValue_MakeReal(-1);
}

VORNAK_BUILTIN(F_HttpGet) {
    const BuiltinArgs args(argc, argv);
    Begin(result);
    result.real = StartIfWeb({args.String(0), "GET", "", {}}, HttpText_Complete);
}

VORNAK_BUILTIN(F_HttpPostString) {
    const BuiltinArgs args(argc, argv);
    Begin(result);
    std::string url = args.String(0);
    std::string body = args.String(1);
    result.real = StartIfWeb({url, "POST", "Content-Type: application/x-www-form-urlencoded\r\n",
                              std::vector<uint8_t>(body.begin(), body.end())},
                             HttpText_Complete);
}

VORNAK_BUILTIN(F_HttpGetFile) {
    const BuiltinArgs args(argc, argv);
    Begin(result);
    std::string url = args.String(0);
    // Checked ahead of StartIfWeb so that a refused URL leaves no folders behind.
    if (!IsWebUrl(url)) return;
    std::string path = LoadSave_MakeSavePath(args.String(1), kDownloadPathCapacity);
    if (path.empty()) return; // a refused name has nowhere to go
    LoadSave_CreateFoldersFor(path);
    result.real = StartIfWeb({url, "GET", "", {}}, [path](int32_t id, const std::string& from,
                                                          const HttpResponse& response, int32_t* map) {
        return HttpFile_Complete(path, id, from, response, map);
    });
}

VORNAK_BUILTIN(F_HttpRequest) {
    const BuiltinArgs args(argc, argv);
    Begin(result);
    HttpTransfer transfer{args.String(0), args.String(1), "", {}};
    std::optional<int64_t> bodyLength;
    int32_t receivingBuffer = -1;
    // A string is the body itself; a buffer with used bytes supplies the body, and one without any
    // receives the response instead. Any other value sends no body and takes the response as text.
    if (args.Kind(3) == KIND_STRING) {
        std::string_view body = RValue_GetStringOrEmpty(&args.Value(3));
        transfer.body.assign(body.begin(), body.end());
        bodyLength = static_cast<int64_t>(body.size());
    } else if (IBuffer* buffer = Buffer_Get(args.Int32(3))) {
        if (buffer->UsedSize() > 0) {
            transfer.body.assign(buffer->Data(), buffer->Data() + buffer->UsedSize());
            bodyLength = buffer->UsedSize();
        } else {
            receivingBuffer = args.Int32(3);
        }
    }
    std::optional<std::string> headers = Http_HeaderText(args.Int32(2), bodyLength);
    // Both refusals must come before the buffer's use count is raised, as no completion would
    // follow.
    if (!headers || !IsWebUrl(transfer.url)) return;
    transfer.headers = std::move(*headers);
    if (receivingBuffer < 0) {
        result.real = StartIfWeb(std::move(transfer), HttpText_Complete);
        return;
    }
    ++Buffer_Get(receivingBuffer)->InUseCount();
    result.real =
        StartIfWeb(std::move(transfer), [receivingBuffer](int32_t id, const std::string& url,
                                                          const HttpResponse& response, int32_t* map) {
            return HttpBuffer_Complete(receivingBuffer, id, url, response, map);
        });
}

VORNAK_BUILTIN(F_GetRequestCrossOrigin) {
    RValue_SetString(&result, "");
}

VORNAK_BUILTIN(F_SetRequestCrossOrigin) {}

constexpr BuiltinEntry kHttpBuiltins[] = {
    {"http_get", F_HttpGet, 1},
    {"http_get_file", F_HttpGetFile, 2},
    {"http_post_string", F_HttpPostString, 2},
    {"http_request", F_HttpRequest, 4},
    {"http_get_request_crossorigin", F_GetRequestCrossOrigin, 0},
    {"http_set_request_crossorigin", F_SetRequestCrossOrigin, 1},
};

} // namespace

std::optional<std::string> Http_HeaderText(int32_t index, std::optional<int64_t> bodyLength) {
    std::lock_guard<Mutex> lock(DsMutex());
    const CDS_Map* map = DS_MapTable().Get(index);
    std::string text;
    bool refused = false;
    // An index without a map means no extra headers, not a refusal.
    if (!map) return text;
    map->ForEach([&](const DsMapEntry& entry) {
        std::string key = TextOfValue(&entry.key);
        std::string value = TextOfValue(&entry.value);
        if (RValue_Kind(&entry.key) == KIND_STRING && key == "Content-Length") {
            // With a known body length the smaller number wins: declared 100 with a 20-byte body
            // gives 20, declared 10 gives 10. Without one, as for a receiving buffer, the declared
            // number stands.
            int64_t declared = RValue_GetInt32(&entry.value);
            value = std::to_string(bodyLength ? std::min(declared, *bodyLength) : declared);
        }
        // Each entry must stay one header line; a CR or LF inside it would begin another. One such
        // entry refuses the whole request.
        refused = refused || HoldsLineBreak(key) || HoldsLineBreak(value);
        text += key + ": " + value + "\r\n";
    });
    if (refused) return std::nullopt;
    return text;
}

void Builtins_RegisterHttp() {
    Builtins_AddAll(kHttpBuiltins);
}

} // namespace vornak
