/*
 * Writes small CSV files into the temporary save and game folders, loads them with CSV_LoadToGrid
 * and compares the resulting grid, spelled as rows of text, with the expected rows. The line
 * counter and the lower-level functions are also called directly with empty and null input. The
 * grids are not destroyed here; the fixture's teardown frees them.
 */
#include "engine/ds/csv_load.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/ds/ds_tables.h"
#include "tests/engine/ds/ds_builtin_fixture.h"

namespace vornak {
namespace {

// A cell as the tests spell it: a string's text, or "#0" for the number 0 of a cell no field
// reached.
std::string Shown(const RValue* cell) {
    if (RValue_Kind(cell) == KIND_STRING) {
        return SharedString_Text(cell->str);
    }
    // Anything but a string or the number 0 becomes "?", which no expected row contains, so an
    // unexpected cell shows up as a mismatch.
    return RValue_Kind(cell) == KIND_NUMBER && cell->real == 0.0 ? "#0" : "?";
}

using Rows = std::vector<std::vector<std::string>>;

class CsvLoad : public test::DsBuiltinTest {
  protected:
    void WriteFile(const std::string& folder, const std::string& name, const std::string& bytes) {
        // Binary mode keeps CR and LF exactly as given; the line-break cases depend on it.
        std::ofstream(folder + name, std::ios::binary) << bytes;
    }

    Rows Load(const std::string& bytes) {
        WriteFile(save, "table.csv", bytes);
        return RowsOf(CSV_LoadToGrid("table.csv"));
    }

    static Rows RowsOf(std::int32_t index) {
        Rows rows;
        const CDS_Grid* grid = DS_GridTable().Get(index);
        // A failed load gives -1, which finds no grid, so it appears as an empty list of rows
        // rather than a crash.
        if (grid == nullptr) {
            return rows;
        }
        // Cells are addressed by column and then row, so y runs outside to build one row at a
        // time.
        for (std::int32_t y = 0; y < grid->Height(); ++y) {
            rows.emplace_back();
            for (std::int32_t x = 0; x < grid->Width(); ++x) {
                rows.back().push_back(Shown(grid->Cell(x, y)));
            }
        }
        return rows;
    }
};

TEST_F(CsvLoad, LinesFieldsAndQuotes) {
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // The first line fixes the width: "x\n1,2,3" makes a grid one column wide, and the 2 and 3 are
    // dropped. Shorter rows keep the number 0 in cells that no field reached, which differs from
    // an empty string.
    const Case cases[] = {
        {"LF with a final break has an empty last row", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}, {"", "#0"}}},
        {"CR LF with a final break has none", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a lone CR ends a line", "a\rb", {{"a"}, {"b"}}},
        {"the first line sets the width", "x\n1,2,3", {{"x"}, {"1"}}},
        {"ragged rows keep zeros", "a,b,c\n1\n,2", {{"a", "b", "c"}, {"1", "#0", "#0"}, {"", "2", "#0"}}},
        {"a comma inside quotes", "a,\"b,c\",d", {{"a", "b,c", "d"}}},
        {"doubled quotes inside quotes", "\"\"\"hi\"\"\"", {{"\"hi\""}}},
        {"quotes inside an unquoted field", "a\"b\"c", {{"ab\"c"}}},
        {"an empty quoted field", "\"\",x", {{"", "x"}}},
        {"fields stay strings", "42", {{"42"}}},
        {"a byte-order mark is kept", "\xEF\xBB\xBFid,v", {{"\xEF\xBB\xBFid", "v"}}},
        {"blank lines leave rows as made", "a\n\nb", {{"a"}, {"b"}, {"#0"}}},
        {"only line breaks", "\n\n", {{""}, {"#0"}, {"#0"}}},
        {"an unterminated quote runs to the line end", "\"a,b\nc", {{"a,b"}, {"c"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.text), c.rows) << c.name;
    }
}

TEST_F(CsvLoad, TheSaveAreaComesBeforeTheGameFolder) {
    WriteFile(game, "shipped.csv", "from,game");
    EXPECT_EQ(RowsOf(CSV_LoadToGrid("shipped.csv")), (Rows{{"from", "game"}}));
    // The game folder's copy is still there, so the second load shows that the save copy wins, not
    // merely that it is found.
    WriteFile(save, "shipped.csv", "from,save");
    EXPECT_EQ(RowsOf(CSV_LoadToGrid("shipped.csv")), (Rows{{"from", "save"}}));
}

TEST_F(CsvLoad, MissingEmptyAndRefusedFilesGiveMinusOne) {
    WriteFile(save, "empty.csv", "");
    // The file really exists in the parent of the save folder, so the -1 for "../outside.csv"
    // comes from the refused path and not from a missing file.
    WriteFile(top + "/", "outside.csv", "a,b");
    for (const char* name : {"missing.csv", "empty.csv", "../outside.csv"}) {
        EXPECT_EQ(CSV_LoadToGrid(name), -1) << name;
    }
}

TEST_F(CsvLoad, LineCounts) {
    struct Case {
        const char* text;
        std::int32_t lines;
    };
    // A final LF starts another line, so "a\n" counts 2, while a final CR or CR LF does not, so
    // "a\r\n" counts 1.
    for (const Case& c : {Case{"", 0}, Case{"a", 1}, Case{"a\n", 2}, Case{"a\r\n", 1}, Case{"a\r", 1},
                          Case{"a\n\r", 2}, Case{"a\r\n\r\nb", 2}, Case{"\n\n", 3}}) {
        EXPECT_EQ(CSV_CountLines(c.text), c.lines) << c.text;
    }
    EXPECT_EQ(CSV_CountLines(nullptr), 0);
    EXPECT_EQ(CSV_SplitLines(nullptr, 1), nullptr);
    char text[] = "a";
    EXPECT_EQ(CSV_SplitLines(text, 0), nullptr);
    EXPECT_FALSE(CSV_FillGrid(nullptr, 0, 1, 100000));
}

} // namespace
} // namespace vornak
