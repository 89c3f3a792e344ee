/*
 * Implements the HTTP functions that game code calls. Each request built-in starts its result at
 * -1, checks its arguments, and starts a request with a completion attached; the request's id
 * replaces the -1. The completion later receives the response and fills the event's map.
 * Http_HeaderText turns a ds_map into the header lines that http_request sends.
 */
#include "engine/net/http/http_builtins.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/values/value_convert.h"
#include "engine/core/values/value_text.h"
#include "engine/ds/ds_common.h"
#include "engine/ds/ds_tables.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/io/files/load_save.h"

namespace vornak {

namespace {

constexpr size_t kDownloadPathCapacity = 1024;

bool IsWebUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

std::string TextOfValue(const RValue* value) {
    // A string is taken as it is; other kinds go through the general text conversion.
    return RValue_Kind(value) == KIND_STRING ? RValue_GetStringOrEmpty(value) : RValue_ToStdString(value);
}

// Differs from the script: a header key or value holding CR or LF refuses the request, so game
// text cannot add headers of its own.
bool HoldsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

/// Every HTTP built-in sets the flag and starts from -1.
void Begin(RValue& result) {
    HttpUsed = true;
    result = RValue_MakeReal(-1);
}

VORNAK_BUILTIN(F_HttpGet) {
    const BuiltinArgs args(argc, argv);
    Begin(result);
    const std::string url = args.String(0);
    if (IsWebUrl(url)) result.real = Http_GetThen(url, HttpText_Complete);
}

VORNAK_BUILTIN(F_HttpPostString) {
    const BuiltinArgs args(argc, argv);
    Begin(result);
    const std::string url = args.String(0);
    if (IsWebUrl(url)) result.real = Http_PostThen(url, args.String(1), HttpText_Complete);
}

VORNAK_BUILTIN(F_HttpGetFile) {
    const BuiltinArgs args(argc, argv);
    Begin(result);
    std::string url = args.String(0);
    // Checked before the path work, so a refused address creates no folders.
    if (!IsWebUrl(url)) return;
    std::string path = LoadSave_MakeSavePath(args.String(1), kDownloadPathCapacity);
    if (path.empty()) return; // a refused name has nowhere to go
    LoadSave_CreateFoldersFor(path);
    // The completion holds its own copy of the path, since this function's local is gone by the
    // time the response arrives.
    result.real =
        Http_GetThen(url, [path](int32_t id, const std::string& from, const HttpResponse& response,
                                 int32_t* map) { return HttpFile_Complete(path, id, from, response, map); });
}

VORNAK_BUILTIN(F_HttpRequest) {
    const BuiltinArgs args(argc, argv);
    Begin(result);
    const std::string url = args.String(0);
    // Unset means no body at all, which differs from a body of zero bytes: an empty string
    // argument gives the latter.
    std::optional<std::span<const uint8_t>> body;
    int32_t receivingBuffer = -1;
    if (args.Kind(3) == KIND_STRING) {
        std::string_view text = RValue_GetStringOrEmpty(&args.Value(3));
        // The string test comes first, so a text such as "3" is sent as a body and not taken for a
        // buffer number.
        body = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    } else if (IBuffer* buffer = Buffer_Get(args.Int32(3))) {
        // The buffer's content decides its role: with used bytes it is the body to send, and an
        // empty one receives the response instead.
        if (buffer->UsedSize() > 0)
            body = std::span<const uint8_t>(buffer->Data(), static_cast<size_t>(buffer->UsedSize()));
        else
            receivingBuffer = args.Int32(3);
    }
    // Worked out before the headers, because a Content-Length entry is limited by it.
    std::optional<int64_t> bodyLength;
    if (body) bodyLength = static_cast<int64_t>(body->size());
    std::optional<std::string> headers = Http_HeaderText(args.Int32(2), bodyLength);
    // Both refusals come before the buffer's use count is raised, so returning here leaves nothing
    // to undo.
    if (!headers || !IsWebUrl(url)) return;
    const std::span<const uint8_t>* sent = body ? &*body : nullptr;
    if (receivingBuffer < 0) {
        result.real = Http_RequestThen(url, args.String(1), *headers, sent, HttpText_Complete);
        return;
    }
    // The buffer cannot be deleted while the response is on its way into it.
    ++Buffer_Get(receivingBuffer)->InUseCount();
    // The completion captures the buffer's number and not its pointer.
    result.real = Http_RequestThen(
        url, args.String(1), *headers, sent,
        [receivingBuffer](int32_t id, const std::string& from, const HttpResponse& response, int32_t* map) {
            return HttpBuffer_Complete(receivingBuffer, id, from, response, map);
        });
    // A request that did not start has no completion to come, so the count raised above is taken
    // back here.
    if (result.real < 0) --Buffer_Get(receivingBuffer)->InUseCount();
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
    // Library callbacks may change maps from other threads; the lock covers the look-up and the
    // whole walk.
    std::lock_guard<Mutex> lock(DsMutex());
    const CDS_Map* map = DS_MapTable().Get(index);
    std::string text;
    bool refused = false;
    if (!map) return text;
    map->ForEach([&](const DsMapEntry& entry) {
        std::string key = TextOfValue(&entry.key);
        std::string value = TextOfValue(&entry.value);
        // Only a string key spelled exactly this way is adjusted; "content-length" passes through
        // unchanged.
        if (RValue_Kind(&entry.key) == KIND_STRING && key == "Content-Length") {
            int64_t declared = RValue_GetInt32(&entry.value);
            // With a body of 4 bytes, a declared 10 becomes 4 and a declared 2 stays 2. Without a
            // body the declared number is used.
            value = std::to_string(bodyLength ? std::min(declared, *bodyLength) : declared);
        }
        // Once set, it stays set: one bad entry refuses the whole header text, even if later
        // entries are fine.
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
