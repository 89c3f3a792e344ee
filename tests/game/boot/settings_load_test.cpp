/*
 * Boots the game with a prepared settings file, locale and system type, and checks which settings
 * end up in the globals, what is logged and what is left on disk. The load goes through a shared
 * file queue, so the tests step until the game handler reports it done, and wait for the queue
 * again before reading a saved file. Unusable values fall back one by one to defaults, while a
 * file with nothing usable is kept aside under another name. Later tests save from the globals and
 * load the result back.
 */
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "game/registry/game_functions.h"
#include "game_content.h"
#include "tests/game/boot/boot_test_support.h"
#include "tests/game/boot/game_state_test_constants.h"
#include "tests/game/harness/os_type_shell.h"

namespace vornak::game::testing {
namespace {

/// Runs the boot with a settings.vsav of `text` (none when empty) on a system whose locale is
/// `locale`, until the settings are applied.
class SettingsLoadTest : public GameTest {
  protected:
    // LC_ALL belongs to the whole process, so it is put back here, where a failed assertion in the
    // test body cannot skip it.
    ~SettingsLoadTest() override {
        if (m_savedLocale) {
            ::setenv("LC_ALL", m_savedLocale->c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
    }
    // The order matters: the locale and the file must be in place before Boot, and the system type
    // is replaced after it. Without a value for os the desktop is used.
    void BootWith(const std::optional<std::string>& text, const char* locale, int32_t os = 0) {
        // Copied into a string at once, since the setenv below may invalidate the pointer getenv
        // returned. If the variable was not set, m_savedLocale stays empty and the destructor
        // unsets it.
        if (const char* previous = std::getenv("LC_ALL")) m_savedLocale = previous;
        ::setenv("LC_ALL", locale, 1);
        if (text) WriteFile(SettingsFile(), *text);
        Boot();
        m_shell = std::make_unique<OsTypeShell>(os);
    }
    bool StepUntilLoaded() {
        for (int i = 0; i < kLoadCap; ++i) {
            // Looked at before each step, so a load that completes in the very last step still
            // counts as not loaded.
            if (static_cast<bool>(GetVariable(obj::obj_game_handler, var::loaded_settings))) return true;
            Step();
        }
        return false;
    }
    std::filesystem::path SettingsFile() const { return SaveGameFolder(SaveRoot()) / "settings.vsav"; }
    /// Steps until the file queue has written what it was given.
    void WaitForSaves() {
        // Ends quietly at the cap, so a save that never completes shows up in the checks on the
        // file that follow.
        for (int i = 0; i < kLoadCap && static_cast<bool>(Script(scr_file_used)); ++i) {
            Step();
        }
    }

  private:
    std::optional<std::string> m_savedLocale;
    // Held by the fixture so that the replaced system type lasts for the whole test.
    std::unique_ptr<OsTypeShell> m_shell;
};

struct FileCase {
    const char* name;
    std::optional<std::string> text;
    double language; ///< -1: the system's language
    double width;
    double height;
    double music; ///< -1: not in the file
    bool loadedLine;
};

struct LocaleCase {
    const char* locale;
    double language;     ///< on the desktop (and every platform but the Xbox One)
    double xboxLanguage; ///< on the Xbox One
};

/// The Switch asks its own language query, which answers no code here: English.
constexpr int32_t kDesktop = 0, kXboxOne = 15, kSwitch = 21;
constexpr double kSwitchLanguage = 17;

// The locale is ignored on the Switch. fr_FR.UTF-8 gives 18 on the desktop, 4 on the Xbox One and
// 17 on the Switch.
double SystemLanguage(const LocaleCase& locale, int32_t os) {
    if (os == kXboxOne) return locale.xboxLanguage;
    return os == kSwitch ? kSwitchLanguage : locale.language;
}

// The first three hold no settings and give plain defaults. MissingKeys mixes 1280 from the file
// with the default height of 1080, SingleQuotes is accepted although strict JSON forbids such
// quotes, and each value in OutOfRange is refused.
const FileCase kFiles[] = {
    {"NoFile", std::nullopt, -1, 1920, 1080, -1, false},
    {"Blank", " ", -1, 1920, 1080, -1, false},
    {"NoBraces", "music 0.5", -1, 1920, 1080, -1, false},
    {"MissingKeys", R"({"settings|music":0.25,"settings|resolution_w":1280})", -1, 1280, 1080, 0.25, true},
    {"SingleQuotes", "{'settings|language':19,'settings|resolution_h':720}", 19, 1920, 720, -1, true},
    {"OutOfRange", R"({"settings|language":99,"settings|resolution_w":0,"settings|resolution_h":"big"})", -1,
     1920, 1080, -1, true},
};

// Portuguese gets the same codes as English and the bare "C" locale, so a locale without a
// language of its own ends in English.
const LocaleCase kLocales[] = {
    {"fr_FR.UTF-8", 18, 4},
    {"en_GB.UTF-8", 17, 3},
    {"pt_BR.UTF-8", 17, 3},
    {"C", 17, 3},
};

// Six files, four locales and three systems are combined, which makes 72 tests.
class SettingsTableTest : public SettingsLoadTest,
                          public ::testing::WithParamInterface<std::tuple<FileCase, LocaleCase, int32_t>> {};

TEST_P(SettingsTableTest, AppliesTheFileAndTakesTheDefaultsForWhatItLacks) {
    const auto& [file, locale, os] = GetParam();
    BootWith(file.text, locale.locale, os);
    ASSERT_TRUE(StepUntilLoaded());

    EXPECT_EQ(GetGlobal(var::language).real(),
              file.language < 0 ? SystemLanguage(locale, os) : file.language);
    EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), file.width);
    EXPECT_EQ(GetGlobal(var::target_resolution_height).real(), file.height);
    EXPECT_EQ(GetGlobal(var::target_fullscreen).real(), 1);
    EXPECT_EQ(GetGlobal(var::vsync).real(), 1);
    if (file.music >= 0) {
        EXPECT_EQ(GetGlobal(var::gain_music).real(), file.music);
    }
    // The request flag is cleared once the settings are applied. If it stayed set, the handler
    // would load them again.
    EXPECT_EQ(GetVariable(obj::obj_game_handler, var::load_settings).real(), 0);
    EXPECT_EQ(GetVariable(obj::obj_game_handler, var::load_start_settings).real(), -1);

    // One line starts this way whatever the file holds. OutOfRange adds three more, one for each
    // of its refused values: 99, 0 and "big".
    EXPECT_EQ(LogStartingWith("Settings: ").size(), 1u + (file.name == std::string("OutOfRange") ? 3u : 0u));
    if (file.text && file.text->find('{') == std::string::npos) {
        EXPECT_TRUE(Logged("Settings: " + *file.text)) << "the text that held no settings is shown";
    }
    EXPECT_EQ(Logged("Settings loaded"), file.loadedLine);
    // The prefix matches the "(pt1)" line as well as the plain one, so 2 means one pass through
    // the wait and one request.
    EXPECT_EQ(LogStartingWith("DEBUG: Settings start to load").size(), 2u) << "the file queue was free";
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsTableTest,
                         ::testing::Combine(::testing::ValuesIn(kFiles), ::testing::ValuesIn(kLocales),
                                            ::testing::Values(kDesktop, kXboxOne, kSwitch)),
                         [](const auto& info) {
                             // Test names may not hold the dot and dash of a name like
                             // fr_FR.UTF-8, so two letters are kept, as in Blank_fr_os15. For "C"
                             // substr returns the one letter there is.
                             std::string locale = std::get<1>(info.param).locale;
                             return std::string(std::get<0>(info.param).name) + "_" + locale.substr(0, 2) +
                                    "_os" + std::to_string(std::get<2>(info.param));
                         });

TEST_F(SettingsLoadTest, TheBootAsksForTheSettingsOnceAndMovesOnWhenTheyAreApplied) {
    BootWith(std::nullopt, "C");
    ASSERT_TRUE(StepUntilLoaded());
    ASSERT_TRUE(StepUntilLogged("-> Init Phase: Localization handler", 3));
    // Runs on well past the load, so that a repeated request would show in the counts.
    Step(kLoadCap);
    EXPECT_EQ(LogStartingWith("DEBUG: Settings start to load").size(), 2u) << "one request, the queue free";
    EXPECT_EQ(LogStartingWith("Settings: ").size(), 1u);
}

TEST_F(SettingsLoadTest, WaitsForABusyFileQueueLoggingEachStep) {
    BootWith(std::nullopt, "C");
    ASSERT_TRUE(StepUntilLogged("-> Init Phase: File handler", 3));
    // Queued before the settings are asked for, so that their request finds the queue occupied.
    Script(scr_file_save, "other.vsav", "busy");
    ASSERT_TRUE(StepUntilLogged("DEBUG: Settings start to load (pt1)", 20));
    for (int step = 0; step < 3; ++step) {
        // The step below logs another wait only if the queue is still busy, so this is checked
        // first on each round.
        ASSERT_TRUE(static_cast<bool>(Script(scr_file_used)));
        const size_t waited = LogStartingWith("DEBUG: Settings start to load (pt1)").size();
        Step();
        EXPECT_EQ(LogStartingWith("DEBUG: Settings start to load (pt1)").size(), waited + 1);
    }
    // Logged compares whole lines here. The "(pt1)" lines are already in the log and would
    // otherwise match.
    EXPECT_FALSE(Logged("DEBUG: Settings start to load")) << "nothing is asked for while the queue is busy";
    ASSERT_TRUE(StepUntilLoaded());
    // Each waiting step logged one "(pt1)" line, and the single request adds the one line more.
    EXPECT_EQ(LogStartingWith("DEBUG: Settings start to load").size(),
              LogStartingWith("DEBUG: Settings start to load (pt1)").size() + 1);
}

TEST_F(SettingsLoadTest, ATruncatedFileGivesTheDefaultsAndIsKeptAsideFromTheNextSave) {
    const std::string truncated = R"({"settings|language":19,"settings|resolution_w":1)";
    BootWith(truncated + "}", "C");
    // The brace and the last four characters go, so the text ends in the middle of the key
    // resolution_w. The cut is made after Boot but before the steps that load the file.
    std::filesystem::resize_file(SettingsFile(), truncated.size() - 4);
    // Read now, because the load moves these bytes aside and a later save writes a new file in
    // their place.
    const std::string onDisk = ReadFile(SettingsFile());
    ASSERT_TRUE(StepUntilLoaded());
    // The language of 19 stands complete before the cut, yet it is not used: a damaged text is
    // refused as a whole.
    EXPECT_EQ(GetGlobal(var::language).real(), 17);
    EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), 1920);
    EXPECT_FALSE(Logged("Settings loaded")) << "a text cut before its closing brace holds no settings";
    EXPECT_TRUE(Logged("Settings damaged, the defaults are used"));
    EXPECT_EQ(LogStartingWith("Settings damaged (savegame/settings.vsav is no JSON object), kept as "
                              "savegame/settings.vsav.damaged: ")
                  .size(),
              1u);

    // The save must write a fresh settings file and leave the kept copy alone.
    Script(scr_settings_save);
    for (int i = 0; i < kLoadCap && static_cast<bool>(Script(scr_file_used)); ++i) {
        Step();
    }
    const std::filesystem::path kept = SettingsFile().string() + ".damaged";
    ASSERT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(ReadFile(kept), onDisk) << "the damaged bytes are kept as they were";
    EXPECT_THAT(ReadFile(SettingsFile()), ::testing::HasSubstr("\"settings|language\""))
        << "a new file is saved";
}

TEST_F(SettingsLoadTest, AMissingOrEmptyFileIsNotKeptAside) {
    BootWith(" ", "C");
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_FALSE(std::filesystem::exists(SettingsFile().string() + ".damaged"));
    // A blank file counts as having no settings, not as damaged, so it is left under its own name.
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
}

TEST_F(SettingsLoadTest, LevelsAreBroughtIntoTheirRangesAndInfiniteNumbersRefused) {
    // A finite level outside its range moves to the nearest end: 7 becomes 1 and -1 becomes 0.
    // 1e999 is beyond what a double can hold, so those entries are dropped and the defaults apply,
    // not the end of a range.
    BootWith(R"({"settings|music":7,"settings|ambiance":-1,"settings|sfx":0.5,"settings|brightness":1e999,
                 "settings|vsync":-1e999,"settings|resolution_w":1e999})",
             "C");
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_EQ(GetGlobal(var::gain_music).real(), 1);
    EXPECT_EQ(GetGlobal(var::gain_ambiance).real(), 0);
    EXPECT_EQ(GetGlobal(var::gain_sfx).real(), 0.5);
    EXPECT_EQ(GetGlobal(var::brightness).real(), 60) << "the brightness the game starts with";
    EXPECT_EQ(GetGlobal(var::vsync).real(), 1);
    EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), 1920);
    EXPECT_TRUE(Logged("Settings: \"music\" of 7 is out of range, 1 is used"));
    EXPECT_TRUE(Logged("Settings: \"ambiance\" of -1 is out of range, 0 is used"));
    EXPECT_TRUE(
        Logged("Data store: \"settings|vsync\" holds a number beyond the double range and is dropped"));
    EXPECT_TRUE(Logged("Settings loaded"));
}

TEST_F(SettingsLoadTest, AFileWithoutOneUsableSettingIsReplacedWholeAndThePlayerTold) {
    // The JSON itself is well formed, but none of the six values can be used: texts that spell no
    // number, numbers out of range, and a height of 360.5 that is not whole. That makes the file
    // count as damaged.
    const std::string damaged = R"({"settings|music":"loud","settings|language":99,"settings|fullscreen":7,
        "settings|resolution_w":-5,"settings|resolution_h":360.5,"settings|vsync":"on"})";
    BootWith(damaged, "fr_FR.UTF-8");
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_EQ(GetGlobal(var::language).real(), 18) << "the system's language";
    EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), 1920);
    EXPECT_EQ(GetGlobal(var::target_resolution_height).real(), 1080);
    EXPECT_EQ(GetGlobal(var::target_fullscreen).real(), 1);
    EXPECT_EQ(GetGlobal(var::vsync).real(), 1);
    EXPECT_EQ(LogStartingWith("Settings damaged (savegame/settings.vsav holds no settings), kept as "
                              "savegame/settings.vsav.damaged: ")
                  .size(),
              1u);
    // The load leaves the text key of the notice in the data store under "notice" and "key". The
    // empty text is the default for when there is none.
    EXPECT_EQ(Script(scr_data_read, "notice", "key", "", 0).text(), "settings_notice");
    // The defaults are written through the queue, so the file is read after it has drained.
    WaitForSaves();
    EXPECT_EQ(ReadFile(SettingsFile().string() + ".damaged"), damaged);
    const std::string saved = ReadFile(SettingsFile());
    EXPECT_THAT(saved, ::testing::HasSubstr(R"("settings|resolution_h": 1080)")) << "the defaults are saved";
    EXPECT_THAT(saved, ::testing::HasSubstr(R"("settings|fullscreen": 1)"));
}

struct SizeCase {
    const char* name;
    const char* text;
    double width, height;
    const char* line; ///< the refusal logged, or null
};

// A damaged half discards the good one too, so a height of 360 beside the width "wide" gives 1920
// x 1080. An absent half merely takes its default, so a height of 720 alone gives 1920 x 720. The
// text "1280" spells a number and is taken as one.
const SizeCase kSizes[] = {
    {"DamagedWidth", R"({"settings|language":19,"settings|resolution_w":"wide","settings|resolution_h":360})",
     1920, 1080, "Settings: \"resolution_w\" of wide is no number, 1920 x 1080 is used"},
    {"DamagedHeight", R"({"settings|language":19,"settings|resolution_w":1280,"settings|resolution_h":0})",
     1920, 1080, "Settings: \"resolution_h\" of 0 is out of range, 1920 x 1080 is used"},
    {"SpelledWidth", R"({"settings|language":19,"settings|resolution_w":"1280","settings|resolution_h":720})",
     1280, 720, nullptr},
    {"HeightOnly", R"({"settings|language":19,"settings|resolution_h":720})", 1920, 720, nullptr},
};

class SettingsSizeTest : public SettingsLoadTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SettingsSizeTest, TheWindowSizeIsTakenWholeOrNotAtAll) {
    const SizeCase& c = GetParam();
    BootWith(std::string(c.text), "C");
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_EQ(GetGlobal(var::language).real(), 19);
    EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), c.width);
    EXPECT_EQ(GetGlobal(var::target_resolution_height).real(), c.height);
    // The quote after the prefix picks out the refusals, which name their key, and passes over the
    // other "Settings: " line.
    EXPECT_EQ(LogStartingWith("Settings: \"").size(), c.line ? 1u : 0u);
    if (c.line) {
        EXPECT_TRUE(Logged(c.line));
    }
    EXPECT_FALSE(std::filesystem::exists(SettingsFile().string() + ".damaged")) << "the rest was taken";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SettingsSizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsLoadTest, HugeNumbersAreLoggedShortAndOverlongIntegersByTheirMember) {
    // 1e300 still fits a double, so it is brought down to 1 like any level that is too high. 5000
    // nines do not fit, and the log names the member instead of repeating the digits.
    BootWith(R"({"settings|language":19,"settings|music":1e300,"settings|resolution_w":)" +
                 std::string(5000, '9') + "}",
             "C");
    ASSERT_TRUE(StepUntilLoaded());
    EXPECT_EQ(GetGlobal(var::gain_music).real(), 1);
    EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), 1920);
    EXPECT_TRUE(Logged("Settings: \"music\" of 1e+300 is out of range, 1 is used"));
    EXPECT_TRUE(Logged("Data store: \"settings|resolution_w\" holds a number beyond the double range and is "
                       "dropped"));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile().string() + ".damaged")) << "the language was taken";
}

TEST_F(SettingsLoadTest, FlagsHeldAsTextAreReadAsTheirNumberOrTakeTheirDefault) {
    // A hand-edited file: the display reset and the resolution handler take both for numbers.
    BootWith(R"({"settings|fullscreen":"yes","settings|vsync":"0"})", "C");
    ASSERT_TRUE(StepUntilLoaded());
    // Steps on after the load, so that the display reset and the resolution handler run with these
    // values.
    Step(12);
    EXPECT_EQ(GetGlobal(var::target_fullscreen).real(), 1);
    // The default is 1, so a 0 shows that the text was really read.
    EXPECT_EQ(GetGlobal(var::vsync).real(), 0) << "a text that spells a number";
    EXPECT_TRUE(Logged("Settings: \"fullscreen\" of yes is no number, 1 is used"));
}

TEST_F(SettingsLoadTest, AnInfiniteSettingIsSavedAsItsDefault) {
    BootWith(std::nullopt, "C");
    ASSERT_TRUE(StepUntilLoaded());
    // Written straight to the globals, past the checks of the load, so the save has to catch them
    // itself.
    SetGlobal(var::brightness, Value(std::numeric_limits<double>::infinity()));
    // Negative infinity is saved as the default of 1.0. Moving it to the nearest end of the range
    // would give 0.
    SetGlobal(var::gain_music, Value(-std::numeric_limits<double>::infinity()));
    Script(scr_settings_save);
    for (int i = 0; i < kLoadCap && static_cast<bool>(Script(scr_file_used)); ++i) {
        Step();
    }
    const std::string saved = ReadFile(SettingsFile());
    // Leaves out the first letter to match either spelling, Infinity or infinity.
    EXPECT_THAT(saved, ::testing::Not(::testing::HasSubstr("nfinity")));
    EXPECT_THAT(saved, ::testing::HasSubstr(R"("settings|brightness": 60.0)"));
    EXPECT_THAT(saved, ::testing::HasSubstr(R"("settings|music": 1.0)"));
}

TEST_F(SettingsLoadTest, TheSettingsSaveWritesWhatTheLoadReadsBack) {
    BootWith(R"({"settings|music":0.25,"settings|language":20,"settings|resolution_w":1280})", "C");
    ASSERT_TRUE(StepUntilLoaded());
    SetGlobal(var::gain_sfx, Value(0.75));
    Script(scr_settings_save);
    for (int i = 0; i < kLoadCap && static_cast<bool>(Script(scr_file_used)); ++i) {
        Step();
    }
    const std::string saved = ReadFile(SettingsFile());
    // The file lists three settings, but the save must write all nine, with the defaults among
    // them.
    for (const char* key : {"music", "ambiance", "sfx", "brightness", "language", "fullscreen", "vsync",
                            "resolution_w", "resolution_h"}) {
        EXPECT_THAT(saved, ::testing::HasSubstr(std::string("\"settings|") + key + "\""))
            << key << " in " << saved;
    }
    // Raising the flag again makes the running handler load the file a second time, without a new
    // boot.
    SetVariable(obj::obj_game_handler, var::load_settings, Value::Bool(true));
    // Cleared in memory, so the 0.75 expected below can come from nowhere but the saved file.
    SetGlobal(var::gain_sfx, Value(0));
    Step(kLoadCap);
    EXPECT_EQ(GetGlobal(var::gain_sfx).real(), 0.75);
    EXPECT_EQ(GetGlobal(var::gain_music).real(), 0.25);
    EXPECT_EQ(GetGlobal(var::language).real(), 20);
    EXPECT_EQ(GetGlobal(var::target_resolution_width).real(), 1280);
}

} // namespace
} // namespace vornak::game::testing
