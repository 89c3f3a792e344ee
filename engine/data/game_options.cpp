/*
 * Reads the options chunk in either of its two layouts and parses the number texts among its
 * constants. The sign of the first word picks the layout: ReadNewLayout takes settings from fixed
 * offsets, while ReadOldLayout walks the kOldWords table one word at a time. Both paths end in
 * ReadConstants, which starts at the constant count, a fixed offset in the new layout and the end
 * of the walked words in the old one. The two parsers accept malformed text and return a number
 * for it, so a bad constant never stops the load.
 */
#include "engine/data/game_options.h"

#include "engine/data/chunk_reader.h"

#include <array>
#include <cctype>

namespace vornak {

namespace options_layout {

namespace {
using K = OldWord::Kind;
constexpr OldWord Bit(uint8_t bit) {
    return {K::Bit, bit, {}};
}
constexpr OldWord Field(uint32_t GameOptions::*field) {
    return {K::Field, 0, field};
}
constexpr OldWord kUnread{K::Unread, 0, {}};

// An entry's position is its place in the file, so the order is the format: scale is entry 5 and
// lies 20 bytes into the chunk. Words that are not used still need a kUnread entry, or all later
// ones would shift by 4 bytes. Bit 19 has no word.
constexpr std::array kOldWords{
    Bit(0),
    Bit(1),
    Bit(2),
    Bit(3),
    Bit(4),
    Field(&GameOptions::scale),
    Bit(5),
    Bit(6),
    Field(&GameOptions::windowColour),
    Bit(7),
    Field(&GameOptions::colourDepth),
    Field(&GameOptions::resolution),
    Field(&GameOptions::frequency),
    Bit(8),
    Field(&GameOptions::vertexSync),
    Bit(9),
    Bit(10),
    Bit(11),
    Bit(12),
    Bit(13),
    Bit(14),
    Field(&GameOptions::priority),
    Bit(15),
    Bit(16),
    kUnread,
    kUnread,
    Field(&GameOptions::loadingImage),
    Bit(17),
    OldWord{K::Alpha, 0, {}},
    Bit(18),
    kUnread,
    Bit(20),
    Bit(21),
    Bit(22),
    Bit(23), // bit 23's word only above data version 4
};
} // namespace

std::span<const OldWord> OldWords(uint8_t dataVersion) {
    // Only the last entry can be dropped this way, so bit 23 must stay at the end of the table.
    // The constant count then follows 35 words (offset 140) above version 4 and 34 words (offset
    // 136) otherwise.
    return std::span<const OldWord>(kOldWords).first(dataVersion > 4 ? kOldWords.size()
                                                                     : kOldWords.size() - 1);
}

} // namespace options_layout

namespace {

void ReadNewLayout(const ChunkReader& chunk, GameOptions& o) {
    using namespace options_layout;
    const size_t b = chunk.Begin();
    o.bits = chunk.U32(b + kBits, "option bits");
    o.scale = chunk.U32(b + kScale, "scale");
    o.windowColour = chunk.U32(b + kWindowColour, "window colour");
    o.colourDepth = chunk.U32(b + kColourDepth, "colour-depth code");
    o.resolution = chunk.U32(b + kResolution, "resolution code");
    o.frequency = chunk.U32(b + kFrequency, "frequency code");
    o.vertexSync = chunk.U32(b + kVertexSync, "vertex-sync value");
    o.priority = chunk.U32(b + kPriority, "priority value");
    o.loadingImage = chunk.U32(b + kLoadingImage, "loading image");
    o.loadingImageAlpha = chunk.U32(b + kLoadingImageAlpha, "loading-image alpha") != 0;
}

/// Returns the offset of the constant count.
size_t ReadOldLayout(const ChunkReader& chunk, uint8_t dataVersion, GameOptions& o) {
    using namespace options_layout;
    size_t at = chunk.Begin();
    for (const OldWord& word : OldWords(dataVersion)) {
        const uint32_t value = chunk.U32(at, "option word");
        switch (word.kind) {
        case OldWord::Kind::Bit:
            // A zero word has to clear its bit, not just leave it, because bits starts as
            // kDefaultBits, where bit 4, for one, is already on.
            o.bits = value != 0 ? o.bits | 1u << word.bit : o.bits & ~(1u << word.bit);
            break;
        case OldWord::Kind::Field:
            o.*word.field = value;
            break;
        case OldWord::Kind::Alpha:
            o.loadingImageAlpha = value != 0;
            break;
        case OldWord::Kind::Unread:
            break;
        }
        at += 4;
    }
    o.bits &= ~kOldLayoutClearedBits;
    return at;
}

void ReadConstants(const ChunkReader& chunk, size_t countAt, GameOptions& o) {
    using namespace options_layout;
    const uint32_t count = chunk.Count(countAt, kConstantSize, "constant count");
    o.entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = countAt + 4 + static_cast<size_t>(kConstantSize) * i;
        const OptionConstant entry{chunk.String(at, "constant name"), chunk.String(at + 4, "constant value")};
        // A repeated name overwrites the earlier value, so the last entry wins. A value without
        // digits sets the option to 0 rather than leaving it empty.
        if (entry.name == "@@SleepMargin")
            o.sleepMargin = ParseLeadingDecimal(entry.value);
        else if (entry.name == "@@DrawColour")
            o.drawColour = ParseLeadingUnsigned(entry.value);
        else if (entry.name == "VersionMajor")
            o.versionMajor = ParseLeadingDecimal(entry.value);
        else if (entry.name == "VersionMinor")
            o.versionMinor = ParseLeadingDecimal(entry.value);
        o.entries.push_back(entry);
    }
}

bool IsSpaceChar(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

uint32_t DigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes above 0x7F would be where char is signed.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'z') return static_cast<uint32_t>(lower - 'a' + 10);
    // 99 is above every base in use, so any other character ends the digit loop.
    return 99;
}

/// Accumulates the leading digits of `base` from `pos`, saturating at the largest 32-bit value.
uint64_t LeadingDigits(std::string_view text, size_t pos, uint32_t base, uint64_t limit) {
    uint64_t value = 0;
    for (; pos < text.size() && DigitValue(text[pos]) < base; ++pos) {
        value = value * base + DigitValue(text[pos]);
        // Clamping after each digit keeps the product far below 64 bits however long the text is,
        // and a value that has reached the limit stays there. The limit is the caller's: 2^31 for
        // signed numbers, 0xFFFFFFFF for unsigned.
        if (value > limit) value = limit;
    }
    return value;
}

} // namespace

std::vector<OptionConstant> GameOptions::Constants() const {
    std::vector<OptionConstant> kept;
    kept.reserve(entries.size());
    for (const OptionConstant& entry : entries)
        if (entry.name != "@@SleepMargin" && entry.name != "@@DrawColour") kept.push_back(entry);
    return kept;
}

GameOptions ReadGameOptions(const ChunkReader& chunk, uint8_t dataVersion) {
    using namespace options_layout;
    GameOptions o;
    const int32_t first = chunk.I32(chunk.Begin() + kMarker, "layout marker");
    // In the old layout this same word is the value of bit 0, so ReadOldLayout starts again from
    // the chunk's beginning.
    if (first < 0) {
        if (chunk.U32(chunk.Begin() + kLayoutVersion, "layout version") != kSupportedLayoutVersion) {
            o.ignored = true;
            return o;
        }
        ReadNewLayout(chunk, o);
        ReadConstants(chunk, chunk.Begin() + kConstantCount, o);
    } else {
        o.layout = GameOptions::Layout::Old;
        // ReadOldLayout is an argument here, so it has filled the settings before ReadConstants
        // starts at the offset it returns.
        ReadConstants(chunk, ReadOldLayout(chunk, dataVersion, o), o);
    }
    return o;
}

int32_t ParseLeadingDecimal(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsSpaceChar(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    // The limit is one above INT32_MAX so that "-2147483648" keeps its exact value; the positive
    // 2147483648 is cut to INT32_MAX below. " -12ms" gives -12.
    const uint64_t magnitude = LeadingDigits(text, pos, 10, uint64_t{1} << 31);
    const int64_t value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value);
}

uint32_t ParseLeadingUnsigned(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsSpaceChar(text[pos]))
        ++pos;
    uint32_t base = 10;
    // The prefix counts only when a hexadecimal digit follows: "0x1F" is 31, while "0xg" falls to
    // the octal branch, reads the 0 and stops at the x. "010" is 8 and "09" is 0. No sign is
    // accepted, so "-5" gives 0.
    if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
        pos + 2 < text.size() && DigitValue(text[pos + 2]) < 16) {
        base = 16;
        pos += 2;
    } else if (pos < text.size() && text[pos] == '0') {
        base = 8;
    }
    return static_cast<uint32_t>(LeadingDigits(text, pos, base, 0xFFFFFFFFu));
}

} // namespace vornak
