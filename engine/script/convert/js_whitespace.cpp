/*
 * Decides whether a code point is white space, by a fixed list first and by Unicode category above
 * U+00A0.
 */
#include "engine/script/convert/js_whitespace.h"

#include "engine/script/strings/js_unicode.h"

namespace vornak {

bool JS_IsWhiteSpace(char32_t codePoint) {
    switch (codePoint) {
    case 0x20:
    case 0x09:
    case 0x0A:
    case 0x0D:
    case 0x0B:
    case 0xA0:
    case 0x0C:
    case 0x2028:
        return true;
    default:
        break;
    }
    // Low control characters such as U+0001 stop here, before the category range below could
    // accept them.
    if (codePoint <= 0xA0) return false;
    const std::int16_t category = JS_UnicodeRecord(codePoint).category;
    return category == JS_CAT_MC || (category >= JS_CAT_ZS && category <= JS_CAT_CO);
}

} // namespace vornak
