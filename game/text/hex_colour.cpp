#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Colours written as text: six hexadecimal digits, red first, read into the engine's colour
// value (red in the low byte).
namespace vornak::game {
namespace {

/// The value of one hexadecimal digit by its code point; any other character counts 0.
int32_t DigitValue(int32_t codePoint) {
    if (codePoint >= '0' && codePoint <= '9') return codePoint - '0';
    if (codePoint >= 'a' && codePoint <= 'f') return codePoint - 'a' + 10;
    if (codePoint >= 'A' && codePoint <= 'F') return codePoint - 'A' + 10;
    return 0;
}

} // namespace

// scr_hex_to_dec(text): the text read as a hexadecimal number from its last character back; a
// character that is no digit adds 0 and keeps its place
RValue& scr_hex_to_dec(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_hex_to_dec", self, other, argc, args);
    code.Line(1);
    const Value text = code.Argument(0);
    const int32_t length = code.Call(builtin::string_length, text).int32();
    code.Line(2);
    Value number(0);
    for (int32_t i = 0; i < length; ++i) {
        const int32_t codePoint = code.Call(builtin::string_ord_at, text, length - i).int32();
        number += Value(DigitValue(codePoint)) * code.Call(builtin::power, 16, i);
    }
    return code.Return(result, number);
}

// scr_parse_hex_color(text): make_colour_rgb of the digit pairs at 1, 3 and 5; a pair past the
// end of the text is 0
RValue& scr_parse_hex_color(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_parse_hex_color", self, other, argc, args);
    code.Line(1);
    const Value text = code.Argument(0);
    const int32_t length = code.Call(builtin::string_length, text).int32();
    Value components[3] = {Value(0), Value(0), Value(0)};
    code.Line(2);
    for (int32_t component = 0; component < 3; ++component) {
        const int32_t start = 1 + component * 2;
        if (length >= start + 1)
            components[component] =
                code.Script(scr_hex_to_dec, code.Call(builtin::string_copy, text, start, 2));
    }
    code.Line(5);
    return code.Return(result,
                       code.Call(builtin::make_colour_rgb, components[0], components[1], components[2]));
}

} // namespace vornak::game
