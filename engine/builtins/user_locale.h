#pragma once

#include <clocale>
#include <locale.h>

/// The user's default locale as a locale object, for the built-ins that format or map case
/// "under the user's default locale". Using the object (the *_l functions) instead of switching
/// the process locale and back keeps other threads' number formatting untouched.
namespace vornak {

/// Built once from the environment ("" locale). Its character classes always come from a UTF-8
/// locale, falling back to "C.UTF-8" when the environment's own is not UTF-8, so case mapping
/// covers every code point as on the reference platform. Never null; lives for the process.
locale_t Locale_User();

} // namespace vornak
