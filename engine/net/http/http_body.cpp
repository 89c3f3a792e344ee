/*
 * Collects a response body in shared-string pieces and turns them into one text at the end. Expect
 * may reserve the full room first, Append fills and adds pieces, and Finish leaves the result in
 * `m_text`, after which Bytes can be read.
 */
#include "engine/net/http/http_body.h"

#include <algorithm>
#include <cstring>

namespace vornak {
namespace {

// Most answers are small; a long one of unknown length grows by doubling pieces up to a size
// that keeps the unused end of the last one small beside the body.
constexpr int64_t kFirstPiece = 16 << 10;
constexpr int64_t kLargestPiece = 1 << 20;

} // namespace

HttpBody::~HttpBody() {
    for (const Piece& piece : m_pieces)
        SharedString_Release(piece.text);
}

void HttpBody::AddPiece(int64_t room) {
    m_pieces.push_back({SharedString_CreateSized(static_cast<std::int32_t>(room)), 0});
    m_capacity += room;
}

void HttpBody::Expect(int64_t length) {
    if (length > 0 && m_pieces.empty()) AddPiece(length);
}

void HttpBody::Append(std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        if (m_pieces.empty() || m_pieces.back().used == m_pieces.back().text->length) {
            // Pieces of unknown length go 16 KB, 32 KB, 64 KB and so on up to 1 MB. The clamp also
            // covers the first piece (0 becomes 16 KB) and a body that outgrows its announced
            // length.
            const int64_t last = m_pieces.empty() ? 0 : m_pieces.back().text->length;
            AddPiece(std::clamp(last * 2, kFirstPiece, kLargestPiece));
        }
        Piece& piece = m_pieces.back();
        const size_t count = std::min(bytes.size(), static_cast<size_t>(piece.text->length - piece.used));
        std::memcpy(piece.text->text + piece.used, bytes.data(), count);
        piece.used += static_cast<int64_t>(count);
        m_size += static_cast<int64_t>(count);
        bytes = bytes.subspan(count);
    }
}

void HttpBody::Finish() {
    SharedString* whole = nullptr;
    // A single piece becomes the text itself, without a copy.
    if (m_pieces.size() == 1) {
        whole = m_pieces.front().text;
    } else {
        whole = SharedString_CreateSized(static_cast<std::int32_t>(m_size));
        char* at = whole->text;
        for (const Piece& piece : m_pieces) {
            std::memcpy(at, piece.text->text, static_cast<size_t>(piece.used));
            at += piece.used;
            SharedString_Release(piece.text);
        }
    }
    // The pieces have been released or handed on, so the destructor must not find them again.
    m_pieces.clear();
    // In a completely filled piece this is the byte just past its length.
    whole->text[m_size] = '\0';
    // For the five bytes "ab", NUL, "cd" the length becomes 2, while `m_size` stays 5.
    whole->length = static_cast<std::int32_t>(::strnlen(whole->text, static_cast<size_t>(m_size)));
    RValue_TakeString(m_text.raw(), whole);
}

std::span<const uint8_t> HttpBody::Bytes() const {
    // Before Finish there is no text yet, and the answer is an empty span.
    if (RValue_Kind(m_text.raw()) != KIND_STRING) return {};
    return {reinterpret_cast<const uint8_t*>(m_text.raw()->str->text), static_cast<size_t>(m_size)};
}

} // namespace vornak
