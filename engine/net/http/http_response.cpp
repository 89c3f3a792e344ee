#include "engine/net/http/http_worker.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/ds/ds_common.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_tables.h"

namespace vornak {

void HttpRequest_ParseResponseHeaders(HTTP_REQ_CONTEXT* record, std::string_view text) {
    std::lock_guard ds(DsMutex());
    CDS_Map* map = DS_MapTable().Get(record->headerMap);
    if (map == nullptr) return;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        const std::string_view piece = text.substr(at, end - at);
        at = text.find_first_not_of("\r\n", end);
        if (at == std::string_view::npos) at = text.size();
        const size_t colon = piece.find(": ");
        if (colon == std::string_view::npos) continue;
        map->AddPair(std::string(piece.substr(0, colon)).c_str(), 0,
                     std::string(piece.substr(colon + 2)).c_str());
    }
}

bool Http_ReadResponse::OnHead(int32_t statusCode, std::string_view rawHeaders, int64_t contentLength) {
    m_headSeen = true;
    m_record->httpStatus = statusCode;
    if (!rawHeaders.empty()) HttpRequest_ParseResponseHeaders(m_record, rawHeaders);
    if (contentLength > kMaxBody) return Refuse();
    if (contentLength >= 0) {
        // The length is announced before it is written, so progress events never show it missing.
        m_record->contentLength = static_cast<int32_t>(contentLength);
        // A length is only a claim: the buffer follows it only as far as what may soon arrive.
        if (contentLength >= m_record->bufferSize)
            GrowBuffer(
                std::min(contentLength + 1, int64_t{m_record->bytesReceived.load()} + kMaxGrowthAhead));
    }
    m_record->status = REQUEST_RECEIVING;
    return true;
}

bool Http_ReadResponse::OnBody(std::span<const uint8_t> bytes) {
    const int64_t received = m_record->bytesReceived;
    const int64_t size = static_cast<int64_t>(bytes.size());
    if (size > kMaxBody - received) return Refuse();
    if (size > m_record->bufferSize - received)
        GrowBuffer(std::min(std::max(int64_t{m_record->bufferSize} * 3 / 2, received + size), kMaxBody + 1));
    std::memcpy(m_record->resultBuffer.data() + received, bytes.data(), bytes.size());
    m_record->bytesReceived = static_cast<int32_t>(received + size);
    return true;
}

void Http_ReadResponse::GrowBuffer(int64_t size) {
    m_record->resultBuffer.resize(static_cast<size_t>(size));
    m_record->bufferSize = static_cast<int32_t>(size);
}

bool Http_ReadResponse::Refuse() {
    m_refusal = "The response is larger than a request can hold";
    return false;
}

} // namespace vornak
