#pragma once

#include <string>
#include <string_view>

/// The user's language and region as os_get_language and os_get_region give them, from the
/// POSIX locale. Main thread only.
namespace vornak {

/// The locale that names the user's language: the first set of LC_ALL, LC_MESSAGES and LANG.
std::string Os_UserLocale();

/// The two- or three-letter code of the locale's language among the languages the engine knows
/// ("nb" and "nn" are "no"); "--" for another language or none ("C", "POSIX", "").
std::string Os_LanguageOf(std::string_view locale);
/// The locale's territory ("DK" for "da_DK.UTF-8"); "" without one.
std::string Os_RegionOf(std::string_view locale);

} // namespace vornak
