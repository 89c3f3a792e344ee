/*
 * Moves a response into its record on the worker's thread: the head gives the status code, the
 * header map and the announced length, then each block of body is appended and the record's
 * counters are brought up to date. Both steps check the size limit before they store any body
 * bytes, and answer false with a stored reason when it would be passed.
 */
#include "engine/net/http/http_worker.h"

#include <algorithm>
#include <mutex>
#include <string>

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
        // The last piece may lack a line end, hence the cut to the text's size. "Content-Type:
        // text/html" splits at 12, so the value starts at 14; a piece like "A:b", with no space
        // after the colon, is skipped.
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
    // Checked before the cast below: the limit never exceeds kMaxBody, so an accepted length fits
    // in 32 bits. A negative length means that none was announced, and OnBody alone then guards
    // the limit.
    if (contentLength > m_maxBody) return Refuse();
    if (contentLength >= 0) {
        // The length is announced before it is written, so progress events never show it missing.
        m_record->contentLength = static_cast<int32_t>(contentLength);
        // Within the limit, the body's whole room is taken at once: it is then never copied.
        m_record->response.Expect(contentLength);
        m_record->bufferSize = static_cast<int32_t>(m_record->response.Capacity());
    }
    m_record->status = REQUEST_RECEIVING;
    return true;
}

bool Http_ReadResponse::OnBody(std::span<const uint8_t> bytes) {
    HttpBody& body = m_record->response;
    // Compares with the room left. With a limit of 4194304 and 4194000 bytes held, a block of 304
    // is taken and one of 305 refused whole; the earlier bytes stay.
    if (static_cast<int64_t>(bytes.size()) > m_maxBody - body.Size()) return Refuse();
    body.Append(bytes);
    m_record->bufferSize = static_cast<int32_t>(body.Capacity());
    m_record->bytesReceived = static_cast<int32_t>(body.Size());
    return true;
}

bool Http_ReadResponse::Refuse() {
    m_refusal = "The response is longer than the request's limit of " + std::to_string(m_maxBody) + " bytes";
    return false;
}

} // namespace vornak
