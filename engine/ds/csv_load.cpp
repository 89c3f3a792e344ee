/*
 * Turns comma-separated text into a grid of strings. CSV_LoadToGrid reads the bytes, counts the
 * lines, cuts the text in place and sizes the grid by the first line's fields and the line count;
 * CSV_FillGrid then copies the fields in. The line pointers lead into the byte buffer, so that
 * buffer must stay alive and unmoved until the grid is filled. CSV_CountFields and FillRow share
 * CsvLineScanner, so both split a line at the same commas.
 */
#include "engine/ds/csv_load.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/report/console.h"
#include "engine/core/values/value.h"
#include "engine/ds/ds_grid_builtins.h"
#include "engine/ds/ds_tables.h"
#include "engine/io/files/load_save.h"

namespace vornak {

namespace {

constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kComma = 44;
constexpr char kQuote = 34;

// What one character of a line is, by the quoting rules. The state runs over the whole line,
// not field by field.
enum class CsvChar { Separator, QuoteOpen, QuoteClose, Quote, Plain };

// Holds the quoting state of one line, so At must be called once for each position, in order from
// 0. For "a,b",c the first comma is Plain, the quote after b is a QuoteClose and the second comma
// is a Separator.
class CsvLineScanner {
  public:
    explicit CsvLineScanner(const char* line) : m_line(line) {}

    CsvChar At(std::size_t p) {
        const char c = m_line[p];
        if (c == kComma && !m_inQuotes) {
            m_afterComma = true;
            return CsvChar::Separator;
        }
        CsvChar kind = CsvChar::Plain;
        // The look-ahead stays inside the line: when p holds a quote, p + 1 is at worst the
        // terminating zero.
        if (c == kQuote && m_inQuotes && (m_line[p + 1] == kComma || m_line[p + 1] == 0)) {
            m_inQuotes = false; // a closing quote is followed by a comma or the line end
            kind = CsvChar::QuoteClose;
        } else if (c == kQuote && !m_inQuotes && (p == 0 || m_afterComma)) {
            m_inQuotes = true; // an opening quote starts the line or follows a comma
            kind = CsvChar::QuoteOpen;
        } else if (c == kQuote) {
            kind = CsvChar::Quote;
        }
        m_afterComma = false;
        return kind;
    }

  private:
    const char* m_line;
    bool m_inQuotes = false;
    bool m_afterComma = false;
};

// Stores a copy of `text` in a cell inside the grid; a cell outside is passed over.
void SetCell(CDS_Grid& grid, std::int32_t column, std::int32_t row, const std::string& text) {
    // This drops the extra fields of a row longer than the first line; the grid's own SetCell does
    // no bounds check.
    if (column < 0 || column >= grid.Width() || row < 0 || row >= grid.Height()) {
        return;
    }
    const Value field(text);
    grid.SetCell(column, row, field.raw());
}

void FillRow(CDS_Grid& grid, const char* line, std::int32_t row) {
    std::string field;
    std::int32_t column = 0;
    bool pendingQuote = false;
    CsvLineScanner scanner(line);
    for (std::size_t p = 0; line[p] != 0; ++p) {
        switch (scanner.At(p)) {
        case CsvChar::Separator:
            SetCell(grid, column++, row, field);
            field.clear();
            break;
        case CsvChar::QuoteOpen:
        case CsvChar::QuoteClose:
            break;
        case CsvChar::Quote:
            // Within a field, every second quote of a pair is kept.
            if (pendingQuote) {
                field += kQuote;
            }
            pendingQuote = !pendingQuote;
            break;
        case CsvChar::Plain:
            field += line[p];
            break;
        }
    }
    // No separator follows the last field, so it is stored here; the line a,b, gives three fields,
    // the last an empty string.
    SetCell(grid, column, row, field);
}

std::optional<std::vector<std::uint8_t>> ReadCsvFile(std::string_view name) {
    // A hit in the save area is final: whatever its read returns, the bundle is not tried.
    if (LoadSave_SaveFileExists(name)) {
        return LoadSave_ReadSaveFile(name);
    }
    if (LoadSave_BundleFileExists(name)) {
        return LoadSave_ReadBundleFile(name);
    }
    return std::nullopt;
}

} // namespace

std::int32_t CSV_CountLines(const char* text) {
    if (text == nullptr || *text == 0) {
        return 0;
    }
    std::int32_t count = 0;
    bool afterCr = false;
    for (const char* c = text; *c != 0; ++c) {
        if (*c == kCarriageReturn) {
            count += afterCr ? 0 : 1;
            afterCr = true;
        } else if (*c == kLineFeed) {
            // The LF of a CR LF adds nothing, as its CR was counted: a CR LF b gives 1 here plus 1
            // at the end, 2 in all.
            count += afterCr ? 0 : 1;
        } else {
            afterCr = false;
        }
    }
    return afterCr ? count : count + 1;
}

std::unique_ptr<char* []> CSV_SplitLines(char* text, std::int32_t count) {
    if (text == nullptr || *text == 0 || count <= 0) {
        return nullptr;
    }
    auto lines = std::make_unique<char*[]>(static_cast<std::size_t>(count)); // all null
    bool atLineStart = true;
    bool afterCr = false;
    std::int32_t i = 0;
    char* c = text;
    for (; i < count && *c != 0; ++c) {
        // True only at the first break after text, so blank lines do not advance i: a LF LF b
        // fills entries 0 and 1 of 3 and leaves entry 2 null.
        const bool plain = !afterCr && !atLineStart;
        if (*c == kCarriageReturn) {
            *c = 0;
            i += plain ? 1 : 0;
            afterCr = true;
            atLineStart = false;
        } else if (*c == kLineFeed) {
            *c = 0;
            i += plain ? 1 : 0;
            atLineStart = true;
            afterCr = false;
        } else {
            if (!plain) {
                lines[i] = c;
            }
            atLineStart = false;
            afterCr = false;
        }
    }
    if ((afterCr || atLineStart) && i < count) {
        lines[i] = c; // an empty last line
    }
    return lines;
}

std::int32_t CSV_CountFields(const char* line) {
    // Separators stand between fields, so there is one field more than separators.
    std::int32_t fields = 1;
    CsvLineScanner scanner(line);
    for (std::size_t p = 0; line[p] != 0; ++p) {
        fields += scanner.At(p) == CsvChar::Separator ? 1 : 0;
    }
    return fields;
}

bool CSV_FillGrid(const char* const* lines, std::int32_t count, std::int32_t, std::int32_t gridIndex) {
    CDS_Grid* grid = DS_GridTable().Get(gridIndex);
    if (grid == nullptr) {
        return false;
    }
    for (std::int32_t row = 0; row < count; ++row) {
        // Rows of blank lines have no text: they stay as the grid made them.
        if (lines[row] != nullptr) {
            FillRow(*grid, lines[row], row);
        }
    }
    return true;
}

std::int32_t CSV_LoadToGrid(std::string_view name) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadCsvFile(name);
    if (!bytes) {
        return -1;
    }
    // The scans below stop at a zero byte, so one is added; a zero byte within the file ends the
    // text there.
    bytes->push_back(0);
    char* text = reinterpret_cast<char*>(bytes->data());
    // Counting comes first because CSV_SplitLines overwrites the line breaks it relies on.
    const std::int32_t count = CSV_CountLines(text);
    const std::unique_ptr<char*[]> lines = CSV_SplitLines(text, count);
    if (lines == nullptr || lines[0] == nullptr) {
        return -1;
    }
    const std::int32_t width = CSV_CountFields(lines[0]);
    // Multiplied in 64 bits: 70000 fields by 40000 lines is 2,800,000,000, past the 32-bit limit
    // of 2,147,483,647.
    if (std::int64_t{width} * count > INT32_MAX) {
        // A grid that large cannot be made; refusing beats ending the game for a bad file.
        DebugConsole().Output("load_csv: %.*s has too many cells (%d by %d)\n", static_cast<int>(name.size()),
                              name.data(), width, count);
        return -1;
    }
    const std::int32_t grid = DS_GridCreate(width, count);
    if (!CSV_FillGrid(lines.get(), count, width, grid)) {
        DS_GridTable().Destroy(grid);
        return -1;
    }
    return grid;
}

} // namespace vornak
