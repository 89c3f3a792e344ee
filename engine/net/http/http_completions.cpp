#include "engine/ds/ds_map.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/io/files/load_save.h"
#include "engine/net/http/http_builtins.h"

namespace vornak {
namespace {

int32_t ReceivedStatus(const HttpResponse& response) {
    return response.bytes.empty() ? -1 : 0;
}

} // namespace

int32_t HttpText_Complete(int32_t id, const std::string& url, const HttpResponse& response, int32_t* map) {
    std::string text(response.bytes.begin(), response.bytes.end());
    const DsMapPair pairs[] = {
        {"id", static_cast<double>(id), nullptr},
        {"url", 0, url.c_str()},
        {"result", 0, text.c_str()},
        {"http_status", static_cast<double>(response.httpStatus), nullptr},
        {"response_headers", static_cast<double>(response.responseHeaders), nullptr},
        {"status", static_cast<double>(ReceivedStatus(response)), nullptr},
    };
    *map = DS_CreateMapFromPairs(pairs, static_cast<int32_t>(std::size(pairs)));
    return kAsyncHttpSubtype;
}

int32_t HttpFile_Complete(const std::string& path, int32_t id, const std::string& url,
                          const HttpResponse& response, int32_t* map) {
    bool written = LoadSave_WriteFile(path, response.bytes.data(), response.bytes.size());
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
