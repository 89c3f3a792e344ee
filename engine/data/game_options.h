#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vornak {

class ChunkReader;

/// A named constant of the options chunk; both texts view the loaded file.
struct OptionConstant {
    std::string_view name;
    std::string_view value;
    bool operator==(const OptionConstant&) const = default;
};

/// The options chunk ("OPTN"): the game's settings and its named constants.
struct GameOptions {
    enum class Layout : uint8_t { New, Old };

    Layout layout = Layout::New;
    /// A new-layout chunk whose layout version is not 2 is ignored whole: every option keeps
    /// its default and no constant is defined.
    bool ignored = false;
    uint32_t bits = kDefaultBits;
    uint32_t scale = 100;
    uint32_t windowColour = 0xFFFFFF;
    uint32_t colourDepth = 0;
    uint32_t resolution = 0;
    uint32_t frequency = 0;
    uint32_t vertexSync = 0;
    uint32_t priority = 0;
    uint32_t loadingImage = 0; ///< file offset of a texture-page entry, 0 for none
    bool loadingImageAlpha = true;
    /// Every constant entry in file order, the "@@" settings included.
    std::vector<OptionConstant> entries;

    /// From "@@SleepMargin" (milliseconds of the frame wait) and "@@DrawColour".
    std::optional<int32_t> sleepMargin;
    std::optional<uint32_t> drawColour;
    /// From the constants "VersionMajor" and "VersionMinor", which stay constants too.
    std::optional<int32_t> versionMajor;
    std::optional<int32_t> versionMinor;

    bool Bit(unsigned bit) const { return (bits >> bit) & 1u; }
    bool AudioOn() const { return Bit(2); }
    /// The window's clear colour: the window colour with alpha byte 0xFF.
    uint32_t ClearColour() const { return (windowColour & 0xFFFFFFu) | 0xFF000000u; }
    /// The constants the game defines: the entries other than "@@SleepMargin" and "@@DrawColour".
    std::vector<OptionConstant> Constants() const;

    /// Bits 4, 9 to 14, 16 and 18 are on before any options chunk is read.
    static constexpr uint32_t kDefaultBits = 1u << 4 | 0x3Fu << 9 | 1u << 16 | 1u << 18;

    bool operator==(const GameOptions&) const = default;
};

/// The options chunk's layouts, shared by reader and writer.
namespace options_layout {
// New layout: a negative marker, then the layout version.
inline constexpr uint32_t kMarker = 0;
inline constexpr uint32_t kLayoutVersion = 4;
inline constexpr uint32_t kSupportedLayoutVersion = 2;
inline constexpr uint32_t kBits = 8; // 8 bytes, only the low word is read
inline constexpr uint32_t kScale = 16;
inline constexpr uint32_t kWindowColour = 20;
inline constexpr uint32_t kColourDepth = 24;
inline constexpr uint32_t kResolution = 28;
inline constexpr uint32_t kFrequency = 32;
inline constexpr uint32_t kVertexSync = 36;
inline constexpr uint32_t kPriority = 40;
inline constexpr uint32_t kLoadingImage = 52;
inline constexpr uint32_t kLoadingImageAlpha = 56;
inline constexpr uint32_t kConstantCount = 60;
inline constexpr uint32_t kConstantSize = 8; // name, value (string offsets)

/// Old layout: one word per item, in this order, then the constant count and the constants.
struct OldWord {
    enum class Kind : uint8_t { Bit, Field, Alpha, Unread };
    Kind kind;
    uint8_t bit = 0;                   // Kind::Bit
    uint32_t GameOptions::*field = {}; // Kind::Field
};
/// The words for a file of this data version (bit 23's word exists above version 4).
std::span<const OldWord> OldWords(uint8_t dataVersion);
/// Reading the old layout turns these bits off; bit 28 keeps its value.
inline constexpr uint32_t kOldLayoutClearedBits = 1u << 24 | 1u << 25;

/// The size of one texture-page entry, which the loading image names.
inline constexpr uint32_t kTexturePageEntrySize = 22;
} // namespace options_layout

/// Reads the options chunk; `dataVersion` is the header's bytecode version. Throws DataError.
GameOptions ReadGameOptions(const ChunkReader& chunk, uint8_t dataVersion);

/// Lenient number texts of the constants: leading blanks, an optional sign and the leading
/// decimal digits (0 when there are none).
int32_t ParseLeadingDecimal(std::string_view text);
/// An unsigned number whose base follows its prefix: "0x" hexadecimal, a leading 0 octal,
/// otherwise decimal; 0 when there are no digits.
uint32_t ParseLeadingUnsigned(std::string_view text);

} // namespace vornak
