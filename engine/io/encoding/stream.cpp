/*
 * Keeps bytes in one buffer, either a vector the stream owns or memory it only views, and moves a
 * single cursor through it for reads and writes alike. Writes of numbers and texts end in
 * WriteBytes, which asks Reserve for room before it copies; reads end in ReadBytes, which copies
 * no more than BytesLeft. Because the cursor is shared, a caller has to Seek back before reading
 * what it has just written. m_buffer and m_capacity mirror m_owned in an owned stream, so code
 * that resizes the vector has to keep them in step.
 */
#include "engine/io/encoding/stream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>

namespace vornak {

// Numbers are stored as their in-memory bytes, which are the little-endian form on every
// target we build for.
static_assert(std::endian::native == std::endian::little, "CStream stores numbers little-endian");

CStream::CStream(std::int64_t capacity) {
    if (capacity <= 0) return;
    m_owned.resize(static_cast<std::size_t>(capacity));
    m_buffer = m_owned.data();
    m_capacity = capacity;
}

// Null data or a size of 0 or less gives capacity 0: BytesLeft then answers 0 and Reserve refuses,
// so the pointer is not used.
CStream::CStream(ExternalTag, std::uint8_t* data, std::int64_t size)
    : m_external(true), m_buffer(data), m_capacity(data != nullptr && size > 0 ? size : 0) {}

CStream CStream::External(std::uint8_t* data, std::int64_t size) {
    // Works although copying is deleted, because the returned temporary is constructed directly in
    // the caller's object.
    return CStream(ExternalTag{}, data, size);
}

void CStream::FreeBuffer() {
    if (m_external) return;
    // Swapping with an empty vector gives the memory back; clear() would keep it allocated.
    std::vector<std::uint8_t>().swap(m_owned);
    m_buffer = nullptr;
    m_capacity = 0;
    m_position = 0;
}

void CStream::TrimToPosition() {
    if (m_external || m_position < 0 || m_position > m_capacity) return;
    // Shrinking a vector does not reallocate it, so m_buffer stays valid without being set again.
    m_owned.resize(static_cast<std::size_t>(m_position));
    m_capacity = m_position;
}

std::int64_t CStream::BytesLeft() const {
    return m_position >= 0 && m_position <= m_capacity ? m_capacity - m_position : 0;
}

bool CStream::Reserve(std::int64_t k) {
    if (m_position < 0) return false;
    if (m_position <= m_capacity && m_capacity - m_position >= k) return true;
    if (m_external) return false;
    std::int64_t needed = 0;
    if (__builtin_add_overflow(m_position, k, &needed)) return false;
    // Doubling keeps a run of small writes from resizing each time. With capacity 8, position 6
    // and k = 4, needed is 10 and the buffer grows to 16; at position 20 needed is 24, which wins
    // over 16.
    const std::int64_t doubled =
        m_capacity > std::numeric_limits<std::int64_t>::max() / 2 ? needed : m_capacity * 2;
    const std::int64_t grown = std::max(doubled, needed);
    try {
        // A resize that throws leaves the vector as it was, so m_buffer and m_capacity still match
        // it after a refusal.
        m_owned.resize(static_cast<std::size_t>(grown));
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    m_buffer = m_owned.data();
    m_capacity = grown;
    return true;
}

std::int64_t CStream::WriteBytes(const void* source, std::int64_t n) {
    if (source == nullptr || n <= 0) return 0;
    // A source inside our own buffer would move when the buffer grows: keep its offset.
    const auto* from = static_cast<const std::uint8_t*>(source);
    const bool own = m_buffer != nullptr && std::less_equal<>()(m_buffer, from) &&
                     std::less<>()(from, m_buffer + m_capacity);
    const std::ptrdiff_t offset = own ? from - m_buffer : 0;
    if (!Reserve(n)) return 0;
    if (own) from = m_buffer + offset;
    // A source inside this buffer may overlap the target, which memcpy does not allow.
    std::memmove(m_buffer + m_position, from, static_cast<std::size_t>(n));
    m_position += n;
    return n;
}

bool CStream::WriteNumber(const void* bytes, std::int64_t width) {
    return WriteBytes(bytes, width) == width;
}

bool CStream::WriteInt32(std::int32_t value) {
    return WriteNumber(&value, sizeof value);
}
bool CStream::WriteInt64(std::int64_t value) {
    return WriteNumber(&value, sizeof value);
}
bool CStream::WriteDouble(double value) {
    return WriteNumber(&value, sizeof value);
}

bool CStream::WriteString(const char* text) {
    const std::size_t length = text == nullptr ? 0 : std::strlen(text);
    if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
    const std::int64_t before = m_position;
    if (!WriteInt32(static_cast<std::int32_t>(length))) return false;
    if (length == 0) return true;
    if (WriteBytes(text, static_cast<std::int64_t>(length)) == 0) {
        m_position = before; // no half-written record
        return false;
    }
    return true;
}

std::int64_t CStream::ReadBytes(void* destination, std::int64_t n) {
    if (destination == nullptr || n <= 0) return 0;
    const std::int64_t count = std::min(n, BytesLeft());
    if (count == 0) return 0;
    std::memcpy(destination, m_buffer + m_position, static_cast<std::size_t>(count));
    m_position += count;
    return count;
}

bool CStream::ReadNumber(void* bytes, std::int64_t width) {
    // Checked first because ReadBytes would take a part of the number and move the cursor.
    if (BytesLeft() < width) return false;
    ReadBytes(bytes, width);
    return true;
}

std::int32_t CStream::ReadInt32() {
    std::int32_t value = 0;
    return ReadNumber(&value, sizeof value) ? value : 0;
}

std::int64_t CStream::ReadInt64() {
    std::int64_t value = 0;
    return ReadNumber(&value, sizeof value) ? value : 0;
}

double CStream::ReadDouble() {
    double value = 0.0;
    return ReadNumber(&value, sizeof value) ? value : 0.0;
}

std::unique_ptr<char[]> CStream::ReadString() {
    const std::int32_t length = ReadInt32();
    if (length <= 0) return nullptr;
    // The length comes from the data: never allocate for more bytes than are there.
    const std::int64_t available = std::min<std::int64_t>(length, BytesLeft());
    // make_unique zero-fills the array, so the extra byte is already the terminator.
    auto text = std::make_unique<char[]>(static_cast<std::size_t>(available) + 1);
    ReadBytes(text.get(), available);
    return text;
}

std::int32_t CStream::Seek(std::int64_t offset, int origin) {
    std::int64_t base = 0;
    switch (origin) {
    case 0:
        base = 0;
        break;
    case 1:
        base = m_position;
        break;
    case 2:
        base = m_capacity;
        break;
    default:
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_position));
    }
    std::int64_t target = 0;
    // The target is not clamped: a position outside the buffer is kept, and BytesLeft and Reserve
    // deal with it.
    if (!__builtin_add_overflow(base, offset, &target)) m_position = target;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_position));
}

std::unique_ptr<char[]> CStream::ToHex() const {
    // Seek can leave the position outside the buffer; clamping keeps the loop on bytes that exist.
    const std::int64_t count = std::clamp<std::int64_t>(m_position, 0, m_capacity);
    if (count == 0) return nullptr;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    auto text = std::make_unique<char[]>(static_cast<std::size_t>(count) * 2 + 1);
    for (std::int64_t i = 0; i < count; ++i) {
        text[2 * i] = kDigits[m_buffer[i] >> 4];
        text[2 * i + 1] = kDigits[m_buffer[i] & 0x0F];
    }
    text[2 * count] = '\0';
    return text;
}

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

void CStream::LoadHex(const char* text) {
    if (text == nullptr || *text == '\0') return;
    std::size_t pairs = 0;
    // The terminator is no digit and && stops at the first half, so nothing past the end is read.
    // For "0aFF7" pairs is 2, giving 0x0A and 0xFF, and the lone 7 is dropped.
    while (HexDigitValue(text[2 * pairs]) >= 0 && HexDigitValue(text[2 * pairs + 1]) >= 0)
        ++pairs;

    std::vector<std::uint8_t> bytes(pairs);
    for (std::size_t i = 0; i < pairs; ++i)
        bytes[i] =
            static_cast<std::uint8_t>(HexDigitValue(text[2 * i]) << 4 | HexDigitValue(text[2 * i + 1]));
    m_owned = std::move(bytes);
    m_external = false;
    m_buffer = m_owned.empty() ? nullptr : m_owned.data();
    m_capacity = static_cast<std::int64_t>(pairs);
    m_position = 0;
}

} // namespace vornak
