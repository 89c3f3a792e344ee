#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Reading a localisation table from separated text: first into a grid of trimmed cells, then
// into a map of sections, each a map from key to the row's texts.
namespace vornak::game {
namespace {

/// An entry row's array: the section name, then the row's columns 1 to 26.
constexpr int32_t kEntryLength = 27;

constexpr const char* kQuote = "\"";

} // namespace

// scr_parse_csv_to_array(text[, separator]): a grid of the cells, cell i at [i div columns,
// i mod columns], the columns counted in the first line; undefined when there is no cell
RValue& scr_parse_csv_to_array(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_parse_csv_to_array", self, other, argc, args);
    code.Line(1);
    Value text = code.Argument(0);
    const Value separator = code.ArgumentCount() > 1 ? code.Argument(1) : Value("|");
    code.Line(2);
    const Value firstLine =
        code.Call(builtin::string_copy, text, 1, code.Call(builtin::string_pos, "\n", text));
    const Value columns = code.Call(builtin::string_count, separator, firstLine);
    code.Line(3);
    text = code.Call(builtin::string_replace_all, text, separator + Value(kQuote), separator);
    text = code.Call(builtin::string_replace_all, text, Value(kQuote) + separator, separator);
    text = code.Call(builtin::string_replace_all, text, "\"\"", kQuote);
    code.Line(4);
    const Value cells = code.Script(scr_string_split, text, separator);
    code.Line(5);
    Value grid;
    const int32_t cellCount = code.Call(builtin::array_length_1d, cells).int32();
    for (int32_t i = 0; i < cellCount - 1; ++i) {
        code.Line(6);
        const int32_t row = Div(Value(i), columns).int32();
        const int32_t column = (Value(i) % columns).int32();
        code.Line(7);
        grid.set(ElementIndex(row, column), code.Script(scr_string_trim, Element(cells, i)));
        code.Line(8);
        code.Call(builtin::show_debug_message, Element(grid, ElementIndex(row, column)));
    }
    code.Line(9);
    return code.Return(result, grid);
}

// scr_localization_parse_from_array(grid): a map from section name to a map from key to the
// entry's 27 texts; a row with column 0 starts a section, a row with a key is an entry of it
RValue& scr_localization_parse_from_array(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                          RValue** args) {
    GameCode code("wzl_Script_scr_localization_parse_from_array", self, other, argc, args);
    code.Line(1);
    const Value grid = code.Argument(0);
    const Value table = code.Call(builtin::ds_map_create);
    Value section(-1);
    Value sectionName("");
    code.Line(2);
    const int32_t rows = code.Call(builtin::array_height_2d, grid).int32();
    for (int32_t row = 0; row < rows; ++row) {
        code.Line(3);
        const Value first = Element(grid, ElementIndex(row, 0));
        if (first != "") {
            code.Line(4);
            if (section != -1) code.Call(builtin::ds_map_add_map, table, sectionName, section);
            section = code.Call(builtin::ds_map_create);
            sectionName = first;
            continue;
        }
        code.Line(5);
        const Value key = Element(grid, ElementIndex(row, 1));
        if (key == "") continue;
        code.Line(6);
        Value entry = code.Call(builtin::array_create, kEntryLength);
        entry.set(0, sectionName);
        for (int32_t column = 1; column < kEntryLength; ++column) {
            entry.set(column, Element(grid, ElementIndex(row, column)));
        }
        code.Line(7);
        code.Call(builtin::ds_map_set, section, key, entry);
    }
    code.Line(8);
    if (section != -1) code.Call(builtin::ds_map_add_map, table, sectionName, section);
    return code.Return(result, table);
}

} // namespace vornak::game
