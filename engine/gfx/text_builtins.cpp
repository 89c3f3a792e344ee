/*
 * Makes text drawing, text measuring, fonts, alignment and colour arithmetic callable by name from
 * game code. A built-in unpacks its argument array by position, hands the values to the engine
 * function that does the work, and stores a number, pointer or array in `result` if it has
 * something to answer. Drawing accepts a value of any kind and turns it into text first, while
 * measuring insists on a string. The functions are local to this namespace, so the table at the
 * end is their way out: it pairs names with functions and argument counts, and registration passes
 * it on.
 */
#include "engine/gfx/text_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/error_report.h"
#include "engine/core/function_table.h"
#include "engine/core/runtime_error.h"
#include "engine/core/value_text.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/colour_conversions.h"
#include "engine/gfx/font_table.h"
#include "engine/gfx/result_arrays.h"
#include "engine/gfx/text_draw.h"
#include "engine/gfx/texture_uvs.h"

namespace vornak {

namespace {

/// A value as the text it draws: a string as it is, anything else in its printed form.
class ValueText {
  public:
    // m_text borrows its characters: from the value for a string, from m_printed for anything
    // else. Both the value and this object must therefore outlive the use of the pointer.
    explicit ValueText(const RValue& value) {
        if (RValue_Kind(&value) == KIND_STRING) {
            const char* text = RValue_GetCString(&value);
            // A string value without characters draws as empty text, so the drawing functions get
            // a real pointer.
            m_text = text != nullptr ? text : "";
        } else {
            // The printed form is kept in the member buffer, because a buffer local to the
            // constructor would be gone before get() is called.
            RValue_ToString(&m_printed, &value);
            m_text = m_printed.text();
        }
    }
    const char* get() const { return m_text; }

  private:
    PrintBuffer m_printed;
    const char* m_text = "";
};

/// The measuring built-ins take strings only; any other kind is an argument error.
const char* StringArg(const RValue* args, int32_t index, const char* builtin) {
    // The kind is tested before the characters are read, and a null string counts as empty, so
    // callers can pass the answer on without a null check.
    if (RValue_Kind(&args[index]) == KIND_STRING) {
        const char* text = RValue_GetCString(&args[index]);
        return text != nullptr ? text : "";
    }
    // The message counts arguments from 1, the array from 0: a wrong args[0] is reported as
    // argument 1.
    Code_RuntimeError("%s argument %d incorrect type (%s) expecting a String (WZGS)", builtin, index + 1,
                      RValue_TypeName(&args[index]));
    // If the error call returns, the built-in goes on and measures an empty text.
    return "";
}

float F(const RValue* args, int i) {
    return Arg_GetFloat(args, i);
}
int32_t I(const RValue* args, int i) {
    return Arg_GetInt32(args, i);
}
// Colours are read as signed 32-bit numbers and reinterpreted, which keeps the bits: -1 becomes
// 0xFFFFFFFF. The shifts and masks in the colour built-ins then work on an unsigned value.
uint32_t C(const RValue* args, int i) {
    return static_cast<uint32_t>(Arg_GetInt32(args, i));
}

// Gives the functions below one common signature, so that they fit the same table. The two
// instances and the argument count are left unnamed because nothing here reads them. A function
// that does not assign `result` leaves it as the caller set it.
#define VORNAK_BUILTIN(name)                                                                                 \
    void name([[maybe_unused]] RValue& result, CInstance*, CInstance*, int32_t, [[maybe_unused]] RValue* args)

VORNAK_BUILTIN(draw_text) {
    // Separate declarations convert the arguments from left to right; inside a single call's
    // argument list C++ leaves the order open.
    const float x = F(args, 0), y = F(args, 1);
    // The temporary ValueText lives until the end of this statement, so its text is still there
    // while Text_Draw runs. The two -1 stand where the _ext form passes its sep and w; a negative
    // wrap width means no wrapping.
    Text_Draw(x, y, ValueText(args[2]).get(), -1, -1);
}
VORNAK_BUILTIN(draw_text_ext) {
    const float x = F(args, 0), y = F(args, 1);
    // Named, not temporary: the text has to last past this line, until the draw call below.
    const ValueText text(args[2]);
    const int32_t sep = I(args, 3), w = I(args, 4);
    Text_Draw(x, y, text.get(), sep, w);
}
VORNAK_BUILTIN(draw_text_colour) {
    const float x = F(args, 0), y = F(args, 1);
    const ValueText text(args[2]);
    // Without sep and w the four colours follow the text directly at 3 to 6, and the closing float
    // sits at 7.
    const uint32_t c1 = C(args, 3), c2 = C(args, 4), c3 = C(args, 5), c4 = C(args, 6);
    Text_DrawColour(x, y, text.get(), -1, -1, c1, c2, c3, c4, F(args, 7));
}
VORNAK_BUILTIN(draw_text_ext_colour) {
    const float x = F(args, 0), y = F(args, 1);
    const ValueText text(args[2]);
    const int32_t sep = I(args, 3), w = I(args, 4);
    // sep and w take places 3 and 4, which moves the colours from 3..6 to 5..8 and the closing
    // float from 7 to 9.
    const uint32_t c1 = C(args, 5), c2 = C(args, 6), c3 = C(args, 7), c4 = C(args, 8);
    Text_DrawColour(x, y, text.get(), sep, w, c1, c2, c3, c4, F(args, 9));
}
VORNAK_BUILTIN(draw_text_transformed) {
    const float x = F(args, 0), y = F(args, 1);
    const ValueText text(args[2]);
    // The plain form has the two scales and the angle right after the text; the _ext form has them
    // two places later, at 5 to 7.
    const float xs = F(args, 3), ys = F(args, 4), angle = F(args, 5);
    Text_DrawTransformed(x, y, text.get(), -1, -1, xs, ys, angle);
}
VORNAK_BUILTIN(draw_text_ext_transformed) {
    const float x = F(args, 0), y = F(args, 1);
    const ValueText text(args[2]);
    const int32_t sep = I(args, 3), w = I(args, 4);
    const float xs = F(args, 5), ys = F(args, 6), angle = F(args, 7);
    Text_DrawTransformed(x, y, text.get(), sep, w, xs, ys, angle);
}
VORNAK_BUILTIN(draw_text_transformed_colour) {
    const float x = F(args, 0), y = F(args, 1);
    const ValueText text(args[2]);
    const float xs = F(args, 3), ys = F(args, 4), angle = F(args, 5);
    const uint32_t c1 = C(args, 6), c2 = C(args, 7), c3 = C(args, 8), c4 = C(args, 9);
    Text_DrawTransformedColour(x, y, text.get(), -1, -1, xs, ys, angle, c1, c2, c3, c4, F(args, 10));
}
VORNAK_BUILTIN(draw_text_ext_transformed_colour) {
    const float x = F(args, 0), y = F(args, 1);
    const ValueText text(args[2]);
    const int32_t sep = I(args, 3), w = I(args, 4);
    const float xs = F(args, 5), ys = F(args, 6), angle = F(args, 7);
    // The longest layout: position 0 and 1, text 2, sep and w 3 and 4, scales and angle 5 to 7,
    // colours 8 to 11, closing float 12. That makes the 13 arguments given in the table.
    const uint32_t c1 = C(args, 8), c2 = C(args, 9), c3 = C(args, 10), c4 = C(args, 11);
    Text_DrawTransformedColour(x, y, text.get(), sep, w, xs, ys, angle, c1, c2, c3, c4, F(args, 12));
}

VORNAK_BUILTIN(string_width) {
    // The built-in's own name goes along so that a type error names the function the game called.
    result = RValue_MakeReal(Text_Width(StringArg(args, 0, "string_width"), -1, -1));
}
VORNAK_BUILTIN(string_width_ext) {
    // The string is checked before the numbers are converted, so a wrong first argument is
    // reported first.
    const char* text = StringArg(args, 0, "string_width_ext");
    const int32_t sep = I(args, 1), w = I(args, 2);
    result = RValue_MakeReal(Text_Width(text, sep, w));
}
VORNAK_BUILTIN(string_height) {
    result = RValue_MakeReal(Text_Height(StringArg(args, 0, "string_height"), -1, -1));
}
VORNAK_BUILTIN(string_height_ext) {
    const char* text = StringArg(args, 0, "string_height_ext");
    const int32_t sep = I(args, 1), w = I(args, 2);
    result = RValue_MakeReal(Text_Height(text, sep, w));
}

/// The font of a texture query; null after the fatal error for a missing font.
CFontTX* QueriedFont(const RValue* args) {
    CFontTX* font = Font_Get(I(args, 0));
    // When the error call returns, the callers see null and leave `result` alone.
    if (font == nullptr) Error_ShowFatal("trying to get texture from non-existing font", true);
    return font;
}
VORNAK_BUILTIN(font_get_texture) {
    if (CFontTX* font = QueriedFont(args)) {
        result = RValue_MakeEmpty(KIND_PTR);
        // The pointer is the address of the entry inside the font, not of a copy.
        // Entry_FromPointer recognises it by comparing exactly this address, so it names the sheet
        // as long as that font is in the table.
        result.ptr = &font->entry;
    }
}
VORNAK_BUILTIN(font_get_uvs) {
    const CFontTX* font = QueriedFont(args);
    if (font == nullptr) return;
    // These defaults cover the whole page and are what a font with a negative entryIndex answers.
    std::array<float, 4> uvs{0.0f, 0.0f, 1.0f, 1.0f};
    if (font->entryIndex >= 0) Entry_PageUVs(font->entry, false, uvs);
    ReturnRealArray(result, {uvs[0], uvs[1], uvs[2], uvs[3]});
}

VORNAK_BUILTIN(font_add) {
    const char* name = Arg_GetString(args, 0);
    const float size = F(args, 1);
    const bool bold = Arg_GetBool(args, 2), italic = Arg_GetBool(args, 3);
    const int32_t first = I(args, 4), last = I(args, 5);
    // The number from Font_AddFromFile goes back to the game unchanged, whatever the outcome of
    // loading.
    result = RValue_MakeReal(Font_AddFromFile(name, size, bold, italic, first, last));
}
VORNAK_BUILTIN(font_exists) {
    result = RValue_MakeReal(Font_Exists(I(args, 0)) ? 1.0 : 0.0);
}
VORNAK_BUILTIN(font_delete) {
    // The existence test and the deletion are one call: a false answer is what raises the error.
    if (!Font_Delete(I(args, 0))) Error_ShowFatal("Trying to delete non-existing font.", true);
}

VORNAK_BUILTIN(draw_set_font) {
    Draw_SetFont(I(args, 0));
}
VORNAK_BUILTIN(draw_get_font) {
    result = RValue_MakeReal(Draw_GetFont());
}
VORNAK_BUILTIN(draw_set_halign) {
    Draw_SetHAlign(I(args, 0));
}
VORNAK_BUILTIN(draw_get_halign) {
    result = RValue_MakeReal(Draw_GetHAlign());
}
VORNAK_BUILTIN(draw_set_valign) {
    Draw_SetVAlign(I(args, 0));
}
VORNAK_BUILTIN(draw_get_valign) {
    result = RValue_MakeReal(Draw_GetVAlign());
}

VORNAK_BUILTIN(colour_get_red) {
    // Red is the lowest byte, green the next, blue the third. For 0x336699 the three getters
    // answer 153 (0x99), 102 (0x66) and 51 (0x33); bits above the third byte are masked away.
    result = RValue_MakeReal(C(args, 0) & 255);
}
VORNAK_BUILTIN(colour_get_green) {
    result = RValue_MakeReal((C(args, 0) >> 8) & 255);
}
VORNAK_BUILTIN(colour_get_blue) {
    result = RValue_MakeReal((C(args, 0) >> 16) & 255);
}
VORNAK_BUILTIN(colour_get_hue) {
    // The hue, saturation and value getters each run the full conversion and keep one field of it.
    result = RValue_MakeReal(Colour_RGBToHSV(C(args, 0)).hue);
}
VORNAK_BUILTIN(colour_get_saturation) {
    result = RValue_MakeReal(Colour_RGBToHSV(C(args, 0)).saturation);
}
VORNAK_BUILTIN(colour_get_value) {
    result = RValue_MakeReal(Colour_RGBToHSV(C(args, 0)).value);
}
VORNAK_BUILTIN(make_colour_rgb) {
    const int32_t red = I(args, 0), green = I(args, 1), blue = I(args, 2);
    result = RValue_MakeReal(static_cast<double>(Colour_MakeRGB(red, green, blue)));
}
VORNAK_BUILTIN(make_colour_hsv) {
    const float hue = F(args, 0), saturation = F(args, 1), value = F(args, 2);
    result = RValue_MakeReal(Colour_HSVToRGB(hue, saturation, value));
}
VORNAK_BUILTIN(merge_colour) {
    const uint32_t c1 = C(args, 0), c2 = C(args, 1);
    // The third argument is the blend amount and is passed on as given, without a clamp here.
    result = RValue_MakeReal(Colour_Merge(c1, c2, F(args, 2)));
}

#undef VORNAK_BUILTIN

// The count has to be the highest argument index a function reads plus one, since the functions do
// not look at the number of arguments themselves. British and American spellings are two rows for
// one function, so a new colour function needs both rows with equal counts.
const BuiltinEntry kTextBuiltins[] = {
    {"draw_text", draw_text, 3},
    {"draw_text_ext", draw_text_ext, 5},
    {"draw_text_colour", draw_text_colour, 8},
    {"draw_text_color", draw_text_colour, 8},
    {"draw_text_ext_colour", draw_text_ext_colour, 10},
    {"draw_text_ext_color", draw_text_ext_colour, 10},
    {"draw_text_transformed", draw_text_transformed, 6},
    {"draw_text_ext_transformed", draw_text_ext_transformed, 8},
    {"draw_text_transformed_colour", draw_text_transformed_colour, 11},
    {"draw_text_transformed_color", draw_text_transformed_colour, 11},
    {"draw_text_ext_transformed_colour", draw_text_ext_transformed_colour, 13},
    {"draw_text_ext_transformed_color", draw_text_ext_transformed_colour, 13},
    {"string_width", string_width, 1},
    {"string_width_ext", string_width_ext, 3},
    {"string_height", string_height, 1},
    {"string_height_ext", string_height_ext, 3},
    {"draw_set_font", draw_set_font, 1},
    {"draw_get_font", draw_get_font, 0},
    {"draw_set_halign", draw_set_halign, 1},
    {"draw_get_halign", draw_get_halign, 0},
    {"draw_set_valign", draw_set_valign, 1},
    {"draw_get_valign", draw_get_valign, 0},
    {"font_get_texture", font_get_texture, 1},
    {"font_get_uvs", font_get_uvs, 1},
    {"font_add", font_add, 6},
    {"font_exists", font_exists, 1},
    {"font_delete", font_delete, 1},
    {"colour_get_red", colour_get_red, 1},
    {"color_get_red", colour_get_red, 1},
    {"colour_get_green", colour_get_green, 1},
    {"color_get_green", colour_get_green, 1},
    {"colour_get_blue", colour_get_blue, 1},
    {"color_get_blue", colour_get_blue, 1},
    {"colour_get_hue", colour_get_hue, 1},
    {"color_get_hue", colour_get_hue, 1},
    {"colour_get_saturation", colour_get_saturation, 1},
    {"color_get_saturation", colour_get_saturation, 1},
    {"colour_get_value", colour_get_value, 1},
    {"color_get_value", colour_get_value, 1},
    {"make_colour_rgb", make_colour_rgb, 3},
    {"make_color_rgb", make_colour_rgb, 3},
    {"make_colour_hsv", make_colour_hsv, 3},
    {"make_color_hsv", make_colour_hsv, 3},
    {"merge_colour", merge_colour, 3},
    {"merge_color", merge_colour, 3},
};

} // namespace

void Builtins_RegisterText() {
    // The table has static storage, so its rows and name strings stay in place after this call.
    Builtins_AddAll(kTextBuiltins);
}

} // namespace vornak
