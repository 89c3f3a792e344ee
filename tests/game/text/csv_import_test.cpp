/*
 * Checks the two steps that turn localisation text into a lookup table: parsing separated text
 * into a two-dimensional array, and turning such an array into a map of sections, each of which
 * maps a key to its row of cells. The tests of the second step do not go through the parser; they
 * build their arrays with Table and Entry and read most results back with Lookup. Input that stops
 * the game is checked by its error text.
 */
#include <string>
#include <vector>

#include "tests/game/text/text_test.h"

namespace vornak::game::testing {
namespace {

using Grid = std::vector<std::vector<std::string>>;

// The length of a full entry row, and of the array the table stores for it.
constexpr int32_t kEntryCells = 27;

class CsvImportTest : public TextTest {
  protected:
    static Grid TextRows(const Value& array) {
        Grid grid;
        for (const std::vector<Value>& row : Rows(array)) {
            std::vector<std::string>& texts = grid.emplace_back();
            for (const Value& cell : row)
                texts.push_back(cell.text());
        }
        return grid;
    }

    /// A two-dimensional array of the rows; an entry row (a key) is padded with base texts
    /// to `cells` cells.
    static Value Table(const Grid& rows) {
        // Rows may differ in length, since a section row can be a single cell, so each cell is set
        // at its own row and column.
        Value array;
        for (size_t row = 0; row < rows.size(); ++row) {
            for (size_t column = 0; column < rows[row].size(); ++column) {
                array.set(ElementIndex(static_cast<int32_t>(row), static_cast<int32_t>(column)),
                          Value(rows[row][column]));
            }
        }
        return array;
    }
    // Cell 0 is empty, which sets an entry row apart from a section row, whose name stands there.
    // Each filler text carries its own index, so the last cell of a full row is text 26. With
    // cells at 3 or less nothing is added.
    static std::vector<std::string> Entry(const std::string& key, const std::string& base,
                                          int32_t cells = kEntryCells) {
        std::vector<std::string> row = {"", key, base};
        while (static_cast<int32_t>(row.size()) < cells)
            row.push_back("text " + std::to_string(row.size()));
        return row;
    }
    // The inner call finds the section's map in the table, the outer one finds the key in that
    // map. A key the section lacks gives undefined.
    static Value Lookup(const Value& table, const char* section, const char* key) {
        return CallBuiltin("ds_map_find_value", CallBuiltin("ds_map_find_value", table, section), key);
    }
};

// The separators in the first line give the column count, and the cells are dealt into rows of
// that width. In the third case the first line has one separator, so there is one column and the
// line break ends up inside the second cell. Text after the last separator is dropped. Spaces,
// tabs and carriage returns around a cell are trimmed. In the fifth case the outer quotes go and
// each doubled quote becomes one.
TEST_F(CsvImportTest, CellsFollowFromTheirPositionAndTheFirstLinesColumnCount) {
    struct Case {
        std::string text;
        std::string separator;
        Grid grid;
    };
    const Case cases[] = {
        {"a|b|\nc|d|\n", "|", {{"a", "b"}, {"c", "d"}}},
        {"a|b|c|\nd|e|\n", "|", {{"a", "b", "c"}, {"d", "e"}}},
        {"a|b\nc|\n", "|", {{"a"}, {"b\nc"}}},
        {"x;y;\n", ";", {{"x", "y"}}},
        {"x|\"b \"\"c\"\"\"|\n", "|", {{"x", "b \"c\""}}},
        {"\"a\"|b|\n", "|", {{"\"a", "b"}}},
        {" a \t| b |\r\n c|d|\n", "|", {{"a", "b"}, {"c", "d"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextRows(Script(scr_parse_csv_to_array, c.text.c_str(), c.separator.c_str())), c.grid)
            << c.text;
    }
}

TEST_F(CsvImportTest, EveryCellIsPrintedToTheLogAndTheSeparatorDefaultsToABar) {
    Script(scr_parse_csv_to_array, "alpha|beta|\ngamma|delta|\n");
    const std::vector<std::string> log = Log();
    const std::vector<std::string> cells = {"alpha", "beta", "gamma", "delta"};
    // With fewer than four lines, log.end() - 4 would lie before the start of the log. Other lines
    // may come before the cells, so only the tail is compared.
    ASSERT_GE(log.size(), cells.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()), cells);
}

TEST_F(CsvImportTest, ATextWithoutCellsGivesUndefinedAndWithoutColumnsStops) {
    // Without a separator there is no cell, and the answer is undefined. The text a|b has a
    // separator but no line end, so it has a cell but a column count of 0, which the script
    // divides by.
    EXPECT_EQ(Script(scr_parse_csv_to_array, "no separator\n").kind(), KIND_UNDEFINED);
    EXPECT_EQ(Script(scr_parse_csv_to_array, "").kind(), KIND_UNDEFINED);
    EXPECT_EQ(ErrorOf([] { Script(scr_parse_csv_to_array, "a|b"); }), "Divide by zero");
    EXPECT_EQ(ErrorOf([] { Script(scr_parse_csv_to_array); }), "referencing argument index out of range 0");
}

TEST_F(CsvImportTest, SectionRowsAndEntryRowsBecomeATableOfSections) {
    const Value table = Script(scr_localization_parse_from_array, Table({{"Pause"},
                                                                         Entry("pause", "Paused"),
                                                                         {"", ""},
                                                                         {"BATCH2"},
                                                                         Entry("loading", "Loading"),
                                                                         Entry("loading", "Loading again"),
                                                                         {"Empty"}}));
    const Value pause = Lookup(table, "Pause", "pause");
    ASSERT_EQ(CallBuiltin("array_length_1d", pause).real(), kEntryCells);
    // Cell 0 was empty in the input row; in the table it carries the section's name.
    EXPECT_EQ(pause.at(0).text(), "Pause");
    EXPECT_EQ(pause.at(1).text(), "pause");
    EXPECT_EQ(pause.at(2).text(), "Paused");
    EXPECT_EQ(pause.at(26).text(), "text 26");
    EXPECT_EQ(Lookup(table, "BATCH2", "loading").at(2).text(), "Loading again") << "the later row replaces";
    const Value empty = CallBuiltin("ds_map_find_value", table, "Empty");
    // A section without entries still gets a map of its own; the map is shown to exist before its
    // size is read.
    ASSERT_TRUE(static_cast<bool>(CallBuiltin("ds_exists", empty, kDsTypeMap)));
    EXPECT_EQ(CallBuiltin("ds_map_size", empty).real(), 0);
    // Pause, BATCH2 and Empty; the row of blank cells adds no section.
    EXPECT_EQ(CallBuiltin("ds_map_size", table).real(), 3);
}

TEST_F(CsvImportTest, ARepeatedSectionKeepsTheFirstAndAnEmptyArrayGivesAnEmptyTable) {
    const Value table = Script(scr_localization_parse_from_array,
                               Table({{"Pause"}, Entry("first", "1"), {"Pause"}, Entry("second", "2")}));
    EXPECT_EQ(Lookup(table, "Pause", "first").at(2).text(), "1");
    // Entries under a repeated heading do not reach the first section's map, unlike a repeated key
    // within a section, where the later row wins.
    EXPECT_EQ(Lookup(table, "Pause", "second").kind(), KIND_UNDEFINED);
    EXPECT_EQ(CallBuiltin("ds_map_size", Script(scr_localization_parse_from_array, Script(scr_array_create)))
                  .real(),
              0);
}

TEST_F(CsvImportTest, AShortEntryRowStops) {
    const Value rows = Table({{"Pause"}, Entry("pause", "Paused", 5)});
    // Row 1 has cells 0 to 4, so the first read past its end is at 1,5.
    EXPECT_EQ(ErrorOf([&] { Script(scr_localization_parse_from_array, rows); }),
              "second index out of bounds request 1,5 maximum size is 5");
}

} // namespace
} // namespace vornak::game::testing
