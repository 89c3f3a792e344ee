#pragma once

#include <cstdint>

/// Each code point's general category and simple case mappings, from the Unicode character
/// database (a generated two-stage table: blocks of 256 code points share record numbers).
namespace vornak {

/// General categories in table order.
enum JSGeneralCategory : std::int16_t {
    JS_CAT_CN,
    JS_CAT_LU,
    JS_CAT_LL,
    JS_CAT_LT,
    JS_CAT_LM,
    JS_CAT_LO,
    JS_CAT_MN,
    JS_CAT_MC,
    JS_CAT_ME,
    JS_CAT_ND,
    JS_CAT_NL,
    JS_CAT_NO,
    JS_CAT_PC,
    JS_CAT_PD,
    JS_CAT_PS,
    JS_CAT_PE,
    JS_CAT_PI,
    JS_CAT_PF,
    JS_CAT_PO,
    JS_CAT_SM,
    JS_CAT_SC,
    JS_CAT_SK,
    JS_CAT_SO,
    JS_CAT_ZS,
    JS_CAT_ZL,
    JS_CAT_ZP,
    JS_CAT_CC,
    JS_CAT_CF,
    JS_CAT_CS,
    JS_CAT_CO,
};

struct JSUnicodeRecord {
    std::int16_t category;
    std::int32_t upper; ///< simple mappings; -1 for none
    std::int32_t lower;
    std::int32_t title;
};

extern const std::uint16_t kUnicodeStage1[];
extern const std::uint16_t kUnicodeStage2[];
extern const JSUnicodeRecord kUnicodeRecords[];
extern const std::int32_t kUnicodeRecordCount;

/// The record of a code point; record 0 (unassigned, no mappings) above U+10FFFF.
inline const JSUnicodeRecord& JS_UnicodeRecord(char32_t codePoint) {
    if (codePoint > 0x10FFFF) return kUnicodeRecords[0];
    const std::uint32_t block = kUnicodeStage1[codePoint >> 8];
    return kUnicodeRecords[kUnicodeStage2[block * 256 + (codePoint & 0xFF)]];
}

/// The simple uppercase and lowercase of a code point (itself without a mapping).
inline char32_t JS_ToUpperCodePoint(char32_t codePoint) {
    const std::int32_t upper = JS_UnicodeRecord(codePoint).upper;
    return upper < 0 ? codePoint : static_cast<char32_t>(upper);
}
inline char32_t JS_ToLowerCodePoint(char32_t codePoint) {
    const std::int32_t lower = JS_UnicodeRecord(codePoint).lower;
    return lower < 0 ? codePoint : static_cast<char32_t>(lower);
}

} // namespace vornak
