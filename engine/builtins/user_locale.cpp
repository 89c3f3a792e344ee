/*
 * Builds one locale object on first use and hands the same handle to every caller.
 */
#include "engine/builtins/user_locale.h"

#include <langinfo.h>

#include <cstring>

namespace vornak {
namespace {

bool HasUtf8Characters(locale_t locale) {
    const char* codeset = nl_langinfo_l(CODESET, locale);
    return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

locale_t MakeUserLocale() {
    locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        // An environment naming a locale that is not installed: the C library's own.
        locale = duplocale(LC_GLOBAL_LOCALE);
    }
    if (!HasUtf8Characters(locale)) {
        // On success newlocale takes over the base object, so the old handle must not be used
        // again. Only the character category changes; on failure the base stays valid and is kept.
        if (locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale);
            utf8 != static_cast<locale_t>(nullptr)) {
            locale = utf8;
        }
    }
    return locale;
}

} // namespace

locale_t Locale_User() {
    // Initialising a function-local static is thread-safe, so simultaneous first callers get one
    // object.
    static const locale_t user = MakeUserLocale();
    return user;
}

} // namespace vornak
