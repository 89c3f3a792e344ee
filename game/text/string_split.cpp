#include <string>
#include <string_view>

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
    return character == "\n" || character == "\r" || character == "\t" || character == " ";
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
    const bool keep = code.ArgumentCount() > 2 && code.Argument(2);
    code.Line(2);
    for (int32_t i = 3; i < code.ArgumentCount(); ++i) {
        const Value mark = code.Argument(i);
        // Most texts hold none of the marks; those need no new copy.
        if (code.Call(builtin::string_pos, mark, text) == 0) continue;
        text = code.Call(builtin::string_replace_all, text, mark, keep ? mark + " " : Value(" "));
    }
    code.Line(3);
    Value pieces = code.Call(builtin::array_create, 0);
    // Cut in one pass over the bytes: a separator's bytes are found where its characters are, and
    // copying the rest after every piece made long texts quadratic.
    const std::string whole = text.text();
    const std::string cut = separator.text();
    int32_t count = 0;
    size_t begin = 0;
    code.Line(4);
    for (size_t found = cut.empty() ? std::string::npos : whole.find(cut); found != std::string::npos;
         found = whole.find(cut, begin)) {
        pieces.set(count, Piece(Value(std::string_view(whole).substr(begin, found - begin)), separator, keep,
                                count));
        ++count;
        begin = found + cut.size();
    }
    code.Line(5);
    pieces.set(count, Piece(Value(std::string_view(whole).substr(begin)), separator, keep, count));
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
