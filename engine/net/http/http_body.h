#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/values/value.h"

namespace vornak {

/// A response body as it arrives, kept once: an announced length is received straight into the
/// text that game code will read, and a body of unknown length into pieces that become that
/// text at the end, each piece freed as soon as it is copied. So a body never takes much more
/// memory than its own size, and the event's map shares the text rather than copying it.
/// One thread at a time; the caller keeps the size within a text's reach.
class HttpBody {
  public:
    HttpBody() = default;
    HttpBody(const HttpBody&) = delete;
    HttpBody& operator=(const HttpBody&) = delete;
    ~HttpBody();

    /// Makes room for `length` bytes at once; only before the first bytes.
    void Expect(int64_t length);
    void Append(std::span<const uint8_t> bytes);
    /// Ends the reception: the bytes become one text, which reads (as every text does) up to
    /// its first NUL, while Bytes keeps them all.
    void Finish();

    int64_t Size() const { return m_size; }
    /// The room held, whether filled yet or not.
    int64_t Capacity() const { return m_capacity; }
    /// After Finish: every byte received, and the text that holds them.
    std::span<const uint8_t> Bytes() const;
    const Value& Text() const { return m_text; }

  private:
    struct Piece {
        SharedString* text; ///< owned; its length is its room
        int64_t used;
    };
    void AddPiece(int64_t room);

    std::vector<Piece> m_pieces;
    Value m_text;
    int64_t m_size = 0;
    int64_t m_capacity = 0;
};

} // namespace vornak
