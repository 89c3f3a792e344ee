#include "engine/core/strings/text_delete_utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vornak {
namespace {

std::size_t AnnouncedLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    return 2;
}

/// Bytes of the character at `p`, stopping at the terminator.
std::size_t CharLength(const char* p) {
    const std::size_t announced = AnnouncedLength(static_cast<unsigned char>(p[0]));
    std::size_t length = 1;
    while (length < announced && p[length] != '\0')
        ++length;
    return length;
}

} // namespace

void Text_DeleteUtf8(char* text, int index, int count) {
    if (text == nullptr || count <= 0 || index < 1) return;

    const std::int64_t first = std::int64_t(index) - 1;
    const std::int64_t last = first + count;
    char* cut = nullptr;
    char* rest = nullptr;
    char* p = text;
    for (std::int64_t n = 0; *p != '\0' && rest == nullptr; p += CharLength(p), ++n) {
        if (n == first) cut = p;
        if (n == last) rest = p;
    }
    if (cut == nullptr) return;
    if (rest == nullptr) rest = p;
    // Re-encoding well-formed UTF-8 gives back the same bytes, so moving them is the same
    // result; for malformed bytes it keeps them instead of turning them into other characters.
    std::memmove(cut, rest, std::strlen(rest) + 1);
}

} // namespace vornak
