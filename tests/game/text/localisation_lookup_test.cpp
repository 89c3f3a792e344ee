/*
 * Decodes a small text table from JSON, stores it in a global and checks what the lookup scripts
 * give for it. SetUp also sets the current language to 17, so a lookup without a language argument
 * reads element 17 of an entry. A test that needs another language or no table overwrites the
 * global before its first lookup.
 */
#include <string>

#include "tests/game/text/text_test.h"

namespace vornak::game::testing {
namespace {

/// A list of 24 texts: the base text at 2, the given texts at 17, 18 and 19, the rest empty.
std::string Entry(const std::string& base, const std::string& t17, const std::string& t18,
                  const std::string& t19) {
    // The texts go into the JSON unescaped, so a quote or backslash in one of them would break the
    // table.
    std::string list = "[";
    for (int i = 0; i < 24; ++i) {
        const std::string text = i == 2 ? base : i == 17 ? t17 : i == 18 ? t18 : i == 19 ? t19 : "";
        list += (i > 0 ? ",\"" : "\"") + text + "\"";
    }
    return list + "]";
}

class LocalisationLookupTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        // "blank" has a full list of empty texts, "short" a list that ends before index 2, "odd" a
        // number in place of a list, and "Odd" a text in place of a section.
        const std::string json = "{\"Pause\":{\"pause\":" + Entry("B", "T17", "T18", "") +
                                 ",\"blank\":" + Entry("", "", "", "") +
                                 ",\"short\":[\"a\"],\"odd\":-5},\"Odd\":\"text\"}";
        SetTable(CallBuiltin("json_decode", json.c_str()));
        SetGlobal(var::language, 17);
    }
    static void SetTable(const Value& table) { SetGlobal(var::localization_data, table); }
};

TEST_F(LocalisationLookupTest, GivesTheLanguagesTextOrTheBaseTextOrTheMissingKeyText) {
    struct Case {
        const char* section;
        const char* key;
        int language; // -1: global.language (17)
        const char* text;
    };
    // For "pause", element 19 is empty and 30 lies past the 24 elements, so both give the base
    // text "B". "blank" finds its list and gives the empty text, while "short" has neither element
    // 17 nor element 2 and gives the missing-key text.
    const Case cases[] = {
        {"Pause", "pause", -1, "T17"},
        {"Pause", "pause", 17, "T17"},
        {"Pause", "pause", 18, "T18"},
        {"Pause", "pause", 19, "B"},
        {"Pause", "pause", 30, "B"},
        {"Pause", "blank", 19, ""},
        {"Pause", "resume", -1, "[Pause | resume]"},
        {"Menu", "pause", -1, "[Menu | pause]"},
        {"Odd", "pause", -1, "[Odd | pause]"},
        {"Pause", "odd", -1, "[Pause | odd]"},
        {"Pause", "short", 17, "[Pause | short]"},
    };
    for (const Case& c : cases) {
        // A negative language is never passed on; the call leaves the argument out, which makes
        // the script take the global.
        const Value text = c.language < 0 ? Script(scr_localization_get_text, c.section, c.key)
                                          : Script(scr_localization_get_text, c.section, c.key, c.language);
        ASSERT_EQ(text.kind(), KIND_STRING) << c.section << " " << c.key << " " << c.language;
        EXPECT_EQ(text.text(), c.text) << c.section << " " << c.key << " " << c.language;
    }
    EXPECT_TRUE(LogStartingWith("Uninitialized").empty()) << "a gap in the table logs nothing";
}

TEST_F(LocalisationLookupTest, TheThirdArgumentWinsOverTheCurrentLanguage) {
    SetGlobal(var::language, 19);
    EXPECT_EQ(Script(scr_localization_get_text, "Pause", "pause").text(), "B");
    EXPECT_EQ(Script(scr_localization_get_text, "Pause", "pause", 18).text(), "T18");
}

TEST_F(LocalisationLookupTest, LineDataIsTheEntrysListOrMinusOne) {
    const Value entry = Script(scr_localization_get_line_data, "Pause", "pause");
    // The entry comes back as a list handle, so element 18 can be read from it directly; a missing
    // key and a missing section both give -1.
    EXPECT_TRUE(static_cast<bool>(CallBuiltin("ds_exists", entry, kDsTypeList)));
    EXPECT_EQ(CallBuiltin("ds_list_find_value", entry, 18).text(), "T18");
    EXPECT_EQ(Script(scr_localization_get_line_data, "Pause", "resume").real(), -1);
    EXPECT_EQ(Script(scr_localization_get_line_data, "Menu", "pause").real(), -1);
}

TEST_F(LocalisationLookupTest, WithoutATableEveryLookupLogsOnceAndGivesTheMissingKeyText) {
    SetTable(-1);
    EXPECT_EQ(Script(scr_localization_get_text, "Pause", "pause").text(), "[Pause | pause]");
    EXPECT_EQ(Script(scr_localization_get_text, "BATCH2", "loading").text(), "[BATCH2 | loading]");
    EXPECT_EQ(LogStartingWith(kUninitialised).size(), 2u);
}

TEST_F(LocalisationLookupTest, SectionAndKeyAreRequired) {
    // Arguments count from 0, so with the section at 0 the missing key is index 1.
    EXPECT_EQ(ErrorOf([] { Script(scr_localization_get_text, "Pause"); }),
              "referencing argument index out of range 1");
}

} // namespace
} // namespace vornak::game::testing
