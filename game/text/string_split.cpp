#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Cutting texts into pieces and stripping their whitespace, for the rich text layout, the CSV
// reader and the item panels. Positions count characters, as the string built-ins do.
namespace vornak::game {
namespace {

/// The separator in front of every piece after the first when keep is on.
Value Piece(const Value& piece, const Value& separator, bool keep, int32_t count) {
    return keep && count != 0 ? separator + piece : piece;
}

bool IsTrimmedWhitespace(const Value& character) {
    return character == Value("\n") || character == Value("\r") || character == Value("\t") ||
           character == Value(" ");
}

} // namespace

// scr_string_split(text, separator[, keep, mark...]): an array of the pieces between the
// separators, empty pieces kept. Every extra mark becomes a break point first: followed by a
// space when keep is on, replaced by a space otherwise.
RValue& scr_string_split(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_string_split", self, other, argc, args);
    code.Line(1);
    Value text = code.Argument(0);
    const Value separator = code.Argument(1);
    const bool keep = code.ArgumentCount() > 2 && static_cast<bool>(code.Argument(2));
    code.Line(2);
    for (int32_t i = 3; i < code.ArgumentCount(); ++i) {
        const Value mark = code.Argument(i);
        text = code.Call(builtin::string_replace_all, text, mark, keep ? mark + Value(" ") : Value(" "));
    }
    code.Line(3);
    Value pieces = code.Call(builtin::array_create, 0);
    int32_t count = 0;
    const Value separatorLength = code.Call(builtin::string_length, separator);
    Value position = code.Call(builtin::string_pos, separator, text);
    code.Line(4);
    while (position > Value(0)) {
        pieces.set(count, Piece(code.Call(builtin::string_copy, text, 1, position - Value(1)), separator,
                                keep, count));
        ++count;
        text = code.Call(builtin::string_copy, text, position + separatorLength,
                         code.Call(builtin::string_length, text));
        position = code.Call(builtin::string_pos, separator, text);
    }
    code.Line(5);
    pieces.set(count, Piece(text, separator, keep, count));
    return code.Return(result, pieces);
}

// scr_string_trim(text): the text without the newlines, carriage returns, tabs and spaces at
// either end
RValue& scr_string_trim(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_string_trim", self, other, argc, args);
    code.Line(1);
    const Value text = code.Argument(0);
    const int32_t length = code.Call(builtin::string_length, text).int32();
    code.Line(2);
    int32_t first = 1;
    while (first <= length && IsTrimmedWhitespace(code.Call(builtin::string_char_at, text, first))) {
        ++first;
    }
    code.Line(3);
    int32_t last = length;
    while (last > 0 && IsTrimmedWhitespace(code.Call(builtin::string_char_at, text, last))) {
        --last;
    }
    code.Line(4);
    return code.Return(result, code.Call(builtin::string_copy, text, first, last - first + 1));
}

} // namespace vornak::game
