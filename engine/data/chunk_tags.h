#pragma once

#include <cstdint>
#include <span>

/// Chunk tags of the game-data file and the rules on which of them may appear where.
/// Reader and writer both take them from here.
namespace vornak::chunk {

/// A tag as the 32-bit little-endian word of its four letters in reading order.
constexpr uint32_t Tag(const char (&letters)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(letters[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(letters[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(letters[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(letters[3])) << 24;
}

inline constexpr uint32_t kForm = Tag("FORM");
inline constexpr uint32_t kFormReversed = Tag("MROF");

inline constexpr uint32_t kGen8 = Tag("GEN8");
inline constexpr uint32_t kGen7 = Tag("GEN7");
inline constexpr uint32_t kGenL = Tag("GENL");
inline constexpr uint32_t kOptn = Tag("OPTN");
inline constexpr uint32_t kLang = Tag("LANG");
inline constexpr uint32_t kExtn = Tag("EXTN");
inline constexpr uint32_t kSond = Tag("SOND");
inline constexpr uint32_t kAgrp = Tag("AGRP");
inline constexpr uint32_t kSprt = Tag("SPRT");
inline constexpr uint32_t kBgnd = Tag("BGND");
inline constexpr uint32_t kPath = Tag("PATH");
inline constexpr uint32_t kScpt = Tag("SCPT");
inline constexpr uint32_t kGlob = Tag("GLOB");
inline constexpr uint32_t kTxen = Tag("TXEN");
inline constexpr uint32_t kShdr = Tag("SHDR");
inline constexpr uint32_t kFont = Tag("FONT");
inline constexpr uint32_t kTmln = Tag("TMLN");
inline constexpr uint32_t kObjt = Tag("OBJT");
inline constexpr uint32_t kRoom = Tag("ROOM");
inline constexpr uint32_t kTpag = Tag("TPAG");
inline constexpr uint32_t kCode = Tag("CODE");
inline constexpr uint32_t kFunc = Tag("FUNC");
inline constexpr uint32_t kTxtr = Tag("TXTR");
inline constexpr uint32_t kAudo = Tag("AUDO");
inline constexpr uint32_t kEmbi = Tag("EMBI");
inline constexpr uint32_t kTgin = Tag("TGIN");
inline constexpr uint32_t kStrg = Tag("STRG");
inline constexpr uint32_t kVari = Tag("VARI");
inline constexpr uint32_t kDafl = Tag("DAFL");
inline constexpr uint32_t kHelp = Tag("HELP");
inline constexpr uint32_t kRasp = Tag("RASP");
inline constexpr uint32_t kPsps = Tag("PSPS");
inline constexpr uint32_t kStat = Tag("STAT");

/// "GEN8", or the older "GEN7" and "GENL".
constexpr bool IsHeader(uint32_t tag) {
    return tag == kGen8 || tag == kGen7 || tag == kGenL;
}

/// Every tag the second pass knows, those it reads nothing from included.
bool IsKnown(uint32_t tag);

/// `first` must come before `then` when both are in the file: the reader of `then` relies on
/// what the reader of `first` set up.
struct OrderRule {
    uint32_t first;
    uint32_t then;
};
std::span<const OrderRule> OrderRules();

/// Chunks whose layout depends on the header's bytecode version: the header must precede them.
std::span<const uint32_t> NeedsHeaderFirst();

/// The chunk sizes and offsets are 32-bit words; a file cannot be larger than this.
inline constexpr uint64_t kMaxFileSize = 0xFFFFFFFFu;

} // namespace vornak::chunk
