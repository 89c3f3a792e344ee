#pragma once

/// Character classes of the script object runtime's numeric text.
namespace vornak {

/// True for the code points that count as white space around numeric text: space, tab, line
/// feed, carriage return, vertical tab, form feed, U+00A0 and U+2028, and above U+00A0 every
/// code point of category Mc, Zs, Zl, Zp, Cc, Cf, Cs or Co (none above U+10FFFF, which reads as
/// unassigned).
bool JS_IsWhiteSpace(char32_t codePoint);

} // namespace vornak
