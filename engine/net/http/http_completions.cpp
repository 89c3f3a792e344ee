#include <memory>

#include "engine/ds/ds_map.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/io/files/load_save.h"
#include "engine/net/http/http_builtins.h"

namespace vornak {
namespace {

// Differs from the script: there any byte received makes a finished reply, so an answer cut
// short, or ended by a time-out or a refused size after its first bytes, reaches game code as a
// success holding part of a body. A failed transfer is a failure here whatever arrived.
int32_t ReceivedStatus(const HttpResponse& response) {
    return response.failed || response.bytes.empty() ? -1 : 0;
}

/// The body as the event's text: the transfer's own text value, shared, not copied.
Value ResultText(const HttpResponse& response) {
    if (response.text == nullptr || response.text->kind() != KIND_STRING) return Value("");
    return *response.text;
}

} // namespace

int32_t HttpText_Complete(int32_t id, const std::string& url, const HttpResponse& response, int32_t* map) {
    auto built = std::make_unique<CDS_Map>();
    built->AddPair("id", id, nullptr);
    built->AddPair("url", 0, url.c_str());
    built->Add(Value("result").raw(), ResultText(response).raw());
    built->AddPair("http_status", response.httpStatus, nullptr);
    built->AddPair("response_headers", response.responseHeaders, nullptr);
    built->AddPair("status", ReceivedStatus(response), nullptr);
    *map = DS_StoreMap(std::move(built));
    return kAsyncHttpSubtype;
}

int32_t HttpFile_Complete(const std::string& path, int32_t id, const std::string& url,
                          const HttpResponse& response, int32_t* map) {
    // Differs from the script: there the bytes of a failed transfer are written as the file, so
    // a download cut short leaves a broken file that is reported as written. A failed transfer
    // writes nothing here.
    const bool written =
        !response.failed && LoadSave_WriteFile(path, response.bytes.data(), response.bytes.size());
    const DsMapPair pairs[] = {
        {"id", static_cast<double>(id), nullptr},
        {"url", 0, url.c_str()},
        {"result", 0, path.c_str()},
        {"http_status", static_cast<double>(response.httpStatus), nullptr},
        {"response_headers", static_cast<double>(response.responseHeaders), nullptr},
        {"status", written ? 0.0 : -1.0, nullptr},
    };
    *map = DS_CreateMapFromPairs(pairs, static_cast<int32_t>(std::size(pairs)));
    return kAsyncHttpSubtype;
}

int32_t HttpBuffer_Complete(int32_t bufferIndex, int32_t id, const std::string& url,
                            const HttpResponse& response, int32_t* map) {
    IBuffer* buffer = Buffer_Get(bufferIndex);
    int32_t position = buffer ? buffer->Position() : 0;
    const int32_t received = static_cast<int32_t>(std::min<size_t>(response.bytes.size(), IBuffer::kMaxSize));
    if (buffer && received > 0) {
        buffer->CopyIn(response.bytes.data(), received, 0, received, position);
        position = buffer->Seek(buffer_seek_start, position + received);
    }
    const DsMapPair pairs[] = {
        {"id", static_cast<double>(id), nullptr},
        {"url", 0, url.c_str()},
        {"result", static_cast<double>(position), nullptr},
        {"http_status", static_cast<double>(response.httpStatus), nullptr},
        {"response_headers", static_cast<double>(response.responseHeaders), nullptr},
        {"contentLength", static_cast<double>(received), nullptr},
        {"sizeDownloaded", static_cast<double>(received), nullptr},
        {"status", static_cast<double>(ReceivedStatus(response)), nullptr},
    };
    *map = DS_CreateMapFromPairs(pairs, static_cast<int32_t>(std::size(pairs)));
    if (buffer) buffer->Release();
    return kAsyncHttpSubtype;
}

} // namespace vornak
