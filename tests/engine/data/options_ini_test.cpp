/*
 * Checks where the options file is looked for and how its default section becomes options. The
 * path cases call OptionsIniPath directly, while the reading cases hand Options_ReadDefaultSection
 * an in-memory IniSource, so no file is touched.
 */
#include "engine/data/options_ini.h"

#include <gtest/gtest.h>

#include <map>

namespace vornak {
namespace {

TEST(OptionsIni, LiesBesideTheGameFile) {
    // A forward slash wins over a backslash: a\b/c\data.win is cut at its slash and loses c, while
    // C:\games\data.win has only backslashes and is cut at the last. Both are joined with a
    // forward slash. A bare file name gives no path.
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"/games/x/data.win", "/games/x/options.ini"},
        {"C:\\games\\data.win", "C:\\games/options.ini"},
        {"a\\b/c\\data.win", "a\\b/options.ini"},
        {"/data.win", "/options.ini"},
        {"data.win", std::nullopt},
    };
    for (const auto& [game, ini] : cases)
        EXPECT_EQ(OptionsIniPath(game), ini) << game;
}

class MapIni : public IniSource {
  public:
    explicit MapIni(std::map<std::string, std::string> keys) : m_keys(std::move(keys)) {}
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const override {
        // Keys are stored flat as section.key. The view returned points into m_keys, so it lasts
        // only as long as this object.
        const auto it = m_keys.find(std::string(section) + "." + std::string(key));
        if (it == m_keys.end()) return std::nullopt;
        return it->second;
    }

  private:
    std::map<std::string, std::string> m_keys;
};

TEST(OptionsIni, ReadsTheDefaultSection) {
    const MapIni ini({{"DEFAULT.OrientLandscape", "True"},
                      {"DEFAULT.OrientPortrait", "False"},
                      {"DEFAULT.OrientLandscapeFlipped", "2"},
                      {"DEFAULT.OrientPortraitFlipped", "true"},
                      {"DEFAULT.Debug", "1"},
                      {"Windows.Trace", "1"}});
    const DefaultSectionOptions o = Options_ReadDefaultSection(ini);
    EXPECT_EQ(o.orientLandscape, true);
    EXPECT_EQ(o.orientPortrait, false);
    EXPECT_EQ(o.orientLandscapeFlipped, true);
    EXPECT_EQ(o.orientPortraitFlipped, false) << "only \"True\" is read as a word; other text as a number";
    EXPECT_TRUE(o.debug);
    EXPECT_FALSE(o.trace) << "keys of other sections are not read";

    const DefaultSectionOptions empty = Options_ReadDefaultSection(MapIni({}));
    EXPECT_FALSE(empty.orientLandscape.has_value());
    EXPECT_FALSE(empty.debug);
}

} // namespace
} // namespace vornak
