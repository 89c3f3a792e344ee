#include "engine/net/platform/os_locale.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace vornak {
namespace {

TEST(OsLocale, LanguageAndRegionOfALocale) {
    struct Case {
        const char* locale;
        const char* language;
        const char* region;
    };
    const Case cases[] = {
        {"da_DK.UTF-8", "da", "DK"},  {"nb_NO.UTF-8", "no", "NO"},
        {"nn_NO", "no", "NO"},        {"C", "--", ""},
        {"POSIX", "--", ""},          {"", "--", ""},
        {"tlh_XX.UTF-8", "--", "XX"}, {"en_GB@euro", "en", "GB"},
        {"de.UTF-8", "de", ""},       {"gsw_CH", "gsw", "CH"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Os_LanguageOf(c.locale), c.language) << c.locale;
        EXPECT_EQ(Os_RegionOf(c.locale), c.region) << c.locale;
    }
}

TEST(OsLocale, TheFirstSetVariableNamesTheLocale) {
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Os_UserLocale(), "fr_FR.UTF-8");
    setenv("LC_ALL", "sv_SE", 1);
    EXPECT_EQ(Os_UserLocale(), "sv_SE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(Os_UserLocale(), "");
}

} // namespace
} // namespace vornak
