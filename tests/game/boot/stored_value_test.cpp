/*
 * Writes values into the data store through its scripts, reads them back with a default, and
 * checks what happens when the two do not fit. A refused value gives way to the default, is
 * deleted from its slot, leaves one log line and raises a notice in the transient slot. The
 * parameterized suites share that scheme: a row's refusal text, or null, decides what is expected
 * of the log, the slot and the notice alike. A single test covers the slots that skip the check.
 */
#include <string>

#include "game/boot/data_slots.h"
#include "game/boot/stored_number.h"
#include "game/registry/game_functions.h"
#include "tests/game/harness/game_harness.h"

namespace vornak::game::testing {
namespace {

/// The data store's reading of values from the player's files, as a hand-edited or damaged file
/// holds them.
class StoredValueTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
    }
    /// What the slot holds under the key, undefined when nothing.
    static Value Raw(const char* section, const char* key, int32_t slot) {
        // The undefined default has no kind to hold the value against, so this read can neither
        // refuse nor delete what it looks at; the AnythingForNoDefault row shows the same.
        return Script(scr_data_read, section, key, Value(), slot);
    }
    /// The notice waiting to be shown, "" when none.
    static std::string Notice() {
        // A frame count of zero or less means that no notice is waiting, whatever key and detail
        // still hold. That is why a test can clear a notice by writing 0 to "frames" alone.
        if (Script(scr_data_read, "notice", "frames", 0, kTransientSlot).real() <= 0) return "";
        return Script(scr_data_read, "notice", "key", "", kTransientSlot).text() + ": " +
               Script(scr_data_read, "notice", "detail", "", kTransientSlot).text();
    }
    const GameCode m_code{"stored_value_test", nullptr, nullptr};
};

struct StoredRow {
    const char* name;
    Value stored;
    Value fallback;
    // Compared by kind as well as by value: a stored truth read with a numeric default stays a
    // truth and does not turn into 1.
    Value read;
    /// The log line of a refused value (it is then deleted and told); null when it is read.
    const char* refusal;
};

class StoredKindTest : public StoredValueTest, public ::testing::WithParamInterface<StoredRow> {};

TEST_P(StoredKindTest, AValueIsReadByItsDefaultsKindOrRefusedOnceWithANotice) {
    const StoredRow& row = GetParam();
    // Runs across both slots because the log is not emptied between them: a refused row expects
    // one line after the first slot and two after the second.
    size_t refusals = 0;
    for (const int32_t slot : {kGameStateSlot, kSettingsSlot}) {
        SCOPED_TRACE(slot);
        Script(scr_data_write, "sect", "key", row.stored, slot);
        // Clears the notice the previous slot's pass may have left, so that the one checked below
        // comes from this read.
        Script(scr_data_write, "notice", "frames", 0, kTransientSlot);
        const Value read = Script(scr_data_read, "sect", "key", row.fallback, slot);
        EXPECT_EQ(read.kind(), row.read.kind());
        EXPECT_TRUE(read == row.read) << read.typeName();
        EXPECT_EQ(Raw("sect", "key", slot).kind(), row.refusal ? KIND_UNDEFINED : row.stored.kind())
            << "a refused value is deleted, so that the next save no longer carries it";
        EXPECT_EQ(Notice(), row.refusal ? "value_notice: sect|key" : "");
        if (row.refusal) ++refusals;
        // A refused row counts its own full line, which is the same for both slots. A row that is
        // read counts every line of the data store, and the number must stay 0.
        EXPECT_EQ(LogStartingWith(row.refusal ? row.refusal : "Data store: ").size(), refusals);
        // After a refusal the key is gone, so this second read takes the default for a missing
        // value and has nothing left to report.
        Script(scr_data_read, "sect", "key", row.fallback, slot);
        EXPECT_EQ(LogStartingWith("Data store: ").size(), refusals) << "told once";
    }
}

// Text counts as a number when it spells a finite one: "250" is read as 250, while "1e999"
// overflows a double and is refused like "nan". Size alone is no ground for refusal here, so 1e9
// passes.
INSTANTIATE_TEST_SUITE_P(
    Profiles, StoredKindTest,
    ::testing::Values(StoredRow{"TextForANumber", Value("x"), Value(0), Value(0),
                                "Data store: \"sect|key\" holds \"x\", no number; 0 is used"},
                      StoredRow{"EmptyTextForANumber", Value(""), Value(7), Value(7),
                                "Data store: \"sect|key\" holds \"\", no number; 7 is used"},
                      StoredRow{"NotANumberSpelled", Value("nan"), Value(0), Value(0),
                                "Data store: \"sect|key\" holds \"nan\", no number; 0 is used"},
                      StoredRow{"InfinitySpelled", Value("1e999"), Value(-1), Value(-1),
                                "Data store: \"sect|key\" holds \"1e999\", no number; -1 is used"},
                      StoredRow{"NumberForAText", Value(5), Value("Shore"), Value("Shore"),
                                "Data store: \"sect|key\" holds \"5\", no text; \"Shore\" is used"},
                      StoredRow{"TruthForAText", Value::Bool(true), Value(""), Value(""),
                                "Data store: \"sect|key\" holds \"1\", no text; \"\" is used"},
                      StoredRow{"NumberSpelledAsText", Value("250"), Value(0), Value(250), nullptr},
                      StoredRow{"TruthForANumber", Value::Bool(true), Value(0), Value::Bool(true), nullptr},
                      StoredRow{"HugeNumber", Value(1e9), Value(0), Value(1e9), nullptr},
                      StoredRow{"TextForAText", Value("Lorn"), Value(""), Value("Lorn"), nullptr},
                      StoredRow{"AnythingForNoDefault", Value("x"), Value(), Value("x"), nullptr}),
    [](const ::testing::TestParamInfo<StoredRow>& info) { return std::string(info.param.name); });

TEST_F(StoredValueTest, TheSlotsTheGameFillsItselfAreReadAsStored) {
    // The same text against a numeric default is refused in the game state and settings slots.
    // Here it comes back as text, so a default does not guarantee the kind of the result in these
    // slots.
    for (const int32_t slot : {kTransientSlot, kLevelMapSlot, kEditorSlot}) {
        Script(scr_data_write, "sect", "key", "x", slot);
        EXPECT_EQ(Script(scr_data_read, "sect", "key", 0, slot).text(), "x") << slot;
    }
    EXPECT_TRUE(LogStartingWith("Data store: ").empty());
}

struct CountRow {
    const char* name;
    Value stored; ///< undefined: none
    double read;
    /// The log line of a refused count; null when it is read.
    const char* refusal = nullptr;
};

class StoredCountTest : public StoredValueTest, public ::testing::WithParamInterface<CountRow> {};

TEST_P(StoredCountTest, ACountIsAWholeNumberUpToTheLargestOrTheFallback) {
    const CountRow& row = GetParam();
    // The undefined row leaves the key unwritten, which tests a missing count: the fallback is
    // returned and nothing is logged.
    if (row.stored.kind() != KIND_UNDEFINED)
        Script(scr_data_write, "sect", "count", row.stored, kGameStateSlot);
    // The fallback is 1 and the largest count 5. No row stores a 1, so a result of 1 can only be
    // the fallback.
    EXPECT_EQ(StoredNumber_ReadCount(m_code, "sect", "count", 1, 5, kGameStateSlot).real(), row.read);
    EXPECT_EQ(LogStartingWith("Data store: ").size(), row.refusal ? 1u : 0u);
    if (!row.refusal) return;
    EXPECT_TRUE(Logged(row.refusal)) << LogStartingWith("Data store: ")[0];
    EXPECT_EQ(Raw("sect", "count", kGameStateSlot).kind(), KIND_UNDEFINED);
    EXPECT_EQ(Notice(), "value_notice: sect|count");
}

// Both ends belong to the range: 0 and 5 are read, -1 and 6 are refused. A fraction is refused
// rather than rounded, and 1e9, which a plain read lets through, fails here on the upper bound.
INSTANTIATE_TEST_SUITE_P(
    Profiles, StoredCountTest,
    ::testing::Values(CountRow{"None", Value(), 1}, CountRow{"Zero", Value(0), 0},
                      CountRow{"Largest", Value(5), 5}, CountRow{"Spelled", Value("4"), 4},
                      CountRow{
                          "Huge", Value(1e9), 1,
                          "Data store: \"sect|count\" holds \"1000000000\", no count from 0 to 5; 1 is used"},
                      CountRow{"PastTheLargest", Value(6), 1,
                               "Data store: \"sect|count\" holds \"6\", no count from 0 to 5; 1 is used"},
                      CountRow{"Negative", Value(-1), 1,
                               "Data store: \"sect|count\" holds \"-1\", no count from 0 to 5; 1 is used"},
                      CountRow{"Fraction", Value(2.5), 1,
                               "Data store: \"sect|count\" holds \"2.50\", no count from 0 to 5; 1 is used"},
                      CountRow{"Text", Value("x"), 1,
                               "Data store: \"sect|count\" holds \"x\", no count from 0 to 5; 1 is used"}),
    [](const ::testing::TestParamInfo<CountRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vornak::game::testing
