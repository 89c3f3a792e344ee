/*
 * Walks zero-terminated text by code point, trusting the lead byte for a sequence's length and
 * checking for the terminator before taking each further byte. Decoding and stepping use the same
 * length rule, so positions counted by one agree with the other. Comparison is built on decoding,
 * and the forward searches try a comparison at each code-point start.
 */
#include "engine/builtins/utf8_text.h"

#include <cstring>

namespace vornak {
namespace {

// Payload masks for the lead byte, indexed by sequence length; lengths start at 1, so entry 0 is a
// filler.
constexpr int32_t kLeadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};

int32_t FoldAsciiCase(int32_t codePoint) {
    return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + ('a' - 'A') : codePoint;
}

} // namespace

int32_t Utf8_DecodeChar(const char** cursor) {
    const auto* p = reinterpret_cast<const unsigned char*>(*cursor);
    // E2 announces 3 bytes, and E2 82 AC builds up as 0x2, 0x82, 0x20AC. The first byte is always
    // taken, even a terminator, so a caller that loops must test for the end first.
    const int length = Utf8_SequenceLength(p[0]);
    int32_t codePoint = p[0] & kLeadBits[length];
    int taken = 1;
    for (; taken < length; ++taken) {
        // With E2 82 and then the end, one byte is missing and 0x82 shifts by 6 to 0x2080.
        if (p[taken] == 0) {
            // Cut short: the missing continuation bytes count as zero bits.
            codePoint <<= 6 * (length - taken);
            break;
        }
        codePoint = (codePoint << 6) | (p[taken] & 0x3F);
    }
    *cursor += taken;
    return codePoint;
}

int32_t Utf8_PeekChar(const char* text) {
    return Utf8_DecodeChar(&text);
}

const char* Utf8_Next(const char* text) {
    if (*text == '\0') return text;
    const int length = Utf8_SequenceLength(static_cast<unsigned char>(*text));
    int taken = 1;
    while (taken < length && text[taken] != '\0')
        ++taken;
    return text + taken;
}

const char* Utf8_Advance(const char* text, int64_t count) {
    for (; count > 0 && *text != '\0'; --count)
        text = Utf8_Next(text);
    return text;
}

void Utf8_EncodeChar(char** cursor, int32_t codePoint) {
    auto* out = reinterpret_cast<unsigned char*>(*cursor);
    const auto cp = static_cast<uint32_t>(codePoint);
    int length;
    // This test is signed while the later ones are unsigned, which sends negative values here: -1
    // writes the single byte 0x7F.
    if (codePoint < 0x80) {
        out[0] = static_cast<unsigned char>(cp & 0x7F);
        length = 1;
    } else if (cp < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        length = 2;
    } else if (cp < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | ((cp >> 12) & 0x0F));
        length = 3;
    } else {
        out[0] = static_cast<unsigned char>(0xF0 | ((cp >> 18) & 0x07));
        length = 4;
    }
    // Continuation bytes take six bits each, highest first: 0x20AC uses shifts 6 and 0 and writes
    // 82 and AC after the lead E2.
    for (int i = 1; i < length; ++i)
        out[i] = static_cast<unsigned char>(0x80 | ((cp >> (6 * (length - 1 - i))) & 0x3F));
    *cursor += length;
}

int64_t Utf8_Length(const char* text) {
    if (text == nullptr) return 0;
    int64_t count = 0;
    for (; *text != '\0'; text = Utf8_Next(text))
        ++count;
    return count;
}

int32_t String_CompareNUtf8(const char* a, const char* b, int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
        // The ends are noted before decoding, since decoding a terminator would step past it.
        const bool endA = *a == '\0';
        const bool endB = *b == '\0';
        const int32_t ca = endA ? 0 : Utf8_DecodeChar(&a);
        const int32_t cb = endB ? 0 : Utf8_DecodeChar(&b);
        if (ca != cb) return ca - cb;
        // The values are equal but a text has ended, so another round could read beyond its
        // terminator.
        if (endA || endB) return 0;
    }
    return 0;
}

int32_t String_CompareNoCaseUtf8(const char* a, const char* b) {
    while (*b != '\0') {
        const int32_t ca = *a == '\0' ? 0 : Utf8_DecodeChar(&a);
        const int32_t cb = Utf8_DecodeChar(&b);
        // Folding decides only whether the characters differ; the result uses the unfolded values,
        // so "B" against "a" gives 66 - 97 = -31.
        if (FoldAsciiCase(ca) != FoldAsciiCase(cb)) return ca - cb;
    }
    // `b` is used up, so a longer `a` reports its next code point and an equal length gives 0.
    return *a == '\0' ? 0 : Utf8_PeekChar(a);
}

const char* String_FindPtrUtf8(const char* text, const char* needle) {
    const int64_t needleLength = Utf8_Length(needle);
    for (const char* p = text; *p != '\0'; p = Utf8_Next(p)) {
        // A text that ends inside the needle compares as 0 against a needle character, so a
        // partial match at the end is rejected.
        if (String_CompareNUtf8(p, needle, needleLength) == 0) return p;
    }
    return nullptr;
}

const char* String_FindLastOfUtf8(const char* text, char c1, char c2) {
    const char* p = text + std::strlen(text);
    while (p > text) {
        --p;
        if ((static_cast<unsigned char>(*p) & 0x80) != 0) {
            // A multi-byte character: step back over its continuation bytes to its lead. A run
            // of stray continuation bytes may end on a single-byte character, which still counts.
            while (p > text && (static_cast<unsigned char>(*p) & 0xC0) == 0x80)
                --p;
            // The byte reached is still part of a multi-byte character, so it is skipped without
            // being compared.
            if ((static_cast<unsigned char>(*p) & 0x80) != 0) continue;
        }
        if (*p == c1 || *p == c2) return p;
    }
    return nullptr;
}

int64_t String_FindUtf8(const char* needle, const char* text) {
    if (needle == nullptr || text == nullptr || *needle == '\0' || *text == '\0') return -1;
    const int64_t needleLength = Utf8_Length(needle);
    int64_t position = 0;
    // The pointer and the count move together, so the result is in characters: "l" in "héllo" is
    // at 2, although its byte offset is 3.
    for (const char* p = text; *p != '\0'; p = Utf8_Next(p), ++position) {
        if (String_CompareNUtf8(p, needle, needleLength) == 0) return position;
    }
    return -1;
}

} // namespace vornak
