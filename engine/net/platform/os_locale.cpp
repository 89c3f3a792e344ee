/*
 * Finds the user's locale in the environment and cuts a locale into its language code and its
 * region. Os_UserLocale picks the text; Os_LanguageOf and Os_RegionOf each parse whatever locale
 * they are given and share no state. "nb_NO.UTF-8" gives "no" and "NO".
 */
#include "engine/net/platform/os_locale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace vornak {
namespace {

/// The language codes the engine reports, in the order the original platform's table searches
/// them (some appear twice there; the first wins, so once is enough here).
constexpr std::string_view kLanguages[] = {
    "af",  "sq", "gsw", "am",  "ar", "hy",  "as", "az",  "ba",  "eu",  "be",  "bn", "br",  "bg",  "ku",
    "chr", "ca", "zh",  "co",  "hr", "cs",  "da", "prs", "dv",  "nl",  "en",  "et", "fo",  "fil", "fi",
    "fr",  "fy", "gl",  "ka",  "de", "el",  "kl", "gu",  "ha",  "haw", "he",  "hi", "hu",  "is",  "ig",
    "id",  "iu", "ga",  "xh",  "zu", "it",  "ja", "kn",  "kk",  "kh",  "qut", "rw", "kok", "ko",  "ky",
    "lo",  "lv", "lt",  "dsb", "lb", "mk",  "ms", "ml",  "mt",  "mi",  "arn", "mr", "moh", "mn",  "ne",
    "no",  "oc", "or",  "ps",  "pl", "pt",  "ff", "pa",  "quz", "ro",  "rm",  "ru", "sah", "smn", "sa",
    "nso", "tn", "si",  "sk",  "sl", "es",  "sw", "sv",  "syr", "tg",  "tzm", "ta", "tt",  "te",  "th",
    "bo",  "ti", "tr",  "tk",  "uk", "hsb", "ur", "ug",  "uz",  "vi",  "cy",  "wo", "ii",  "yo",
};

constexpr std::string_view kNoLanguage = "--";

/// The language part: up to the first '_', '.' or '@'.
std::string_view LanguagePart(std::string_view locale) {
    // Without a separator the search gives npos and substr takes the whole text, so "da" stays
    // "da".
    return locale.substr(0, locale.find_first_of("_.@"));
}

} // namespace

std::string Os_UserLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to the empty text counts as unset, and the search goes on to the next
        // name.
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "";
}

std::string Os_LanguageOf(std::string_view locale) {
    std::string language(LanguagePart(locale));
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Must come before the search: the list holds "no" but neither "nb" nor "nn", which would
    // otherwise end as "--".
    if (language == "nb" || language == "nn") language = "no";
    const bool known =
        std::find(std::begin(kLanguages), std::end(kLanguages), language) != std::end(kLanguages);
    return known ? language : std::string(kNoLanguage);
}

std::string Os_RegionOf(std::string_view locale) {
    const size_t underscore = locale.find('_');
    // An underscore behind '.' or '@' belongs to the codeset or modifier, so "en.ISO_8859-1" has
    // no region. Without either sign the limit is npos and any underscore passes.
    if (underscore == std::string_view::npos || underscore > locale.find_first_of(".@")) return "";
    const std::string_view rest = locale.substr(underscore + 1);
    return std::string(rest.substr(0, rest.find_first_of(".@")));
}

} // namespace vornak
