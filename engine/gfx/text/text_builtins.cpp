/*
 * Gives game scripts text drawing, text measuring, font handling and colour arithmetic. The
 * functions read their arguments by position through BuiltinArgs, call the text layer, the font
 * table or a colour helper, and put what they return into `result`. Drawing accepts a value of
 * another kind by printing it first, while measuring insists on a string. The font set here
 * affects later drawing and measuring, the alignment only drawing. The table at the end ties
 * script names to functions and is handed over by Builtins_RegisterText.
 */
#include "engine/gfx/text/text_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/value_text.h"
#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/colour_conversions.h"
#include "engine/gfx/device/result_arrays.h"
#include "engine/gfx/device/texture_uvs.h"
#include "engine/gfx/text/font_table.h"
#include "engine/gfx/text/text_draw.h"

namespace vornak {

namespace {

/// A value as the text it draws: a string as it is, anything else in its printed form.
class ValueText {
  public:
    // A string is borrowed from `value`, not copied, so `value` must outlive this object. A string
    // without characters behind it (null) becomes empty text.
    explicit ValueText(const RValue& value) {
        if (RValue_Kind(&value) == KIND_STRING) {
            const char* text = RValue_GetCString(&value);
            m_text = text != nullptr ? text : "";
        } else {
            // The printed form lives in m_printed, so the pointer from get() is good only while
            // this object exists.
            RValue_ToString(&m_printed, &value);
            m_text = m_printed.text();
        }
    }
    const char* get() const { return m_text; }

  private:
    // m_text may point into this buffer; a copied ValueText would still point at the original's.
    PrintBuffer m_printed;
    const char* m_text = "";
};

/// The measuring built-ins take strings only; any other kind is an argument error.
const char* StringArg(BuiltinArgs args, int32_t index, const char* builtin) {
    // A null string measures as empty text, so callers can pass the result on without a test.
    if (args.Kind(index) == KIND_STRING) {
        const char* text = RValue_GetCString(&args.Value(index));
        return text != nullptr ? text : "";
    }
    // Indices count from 0 but the message counts from 1: index 0 is reported as argument 1.
    Code_RuntimeError("%s argument %d incorrect type (%s) expecting a String (WZGS)", builtin, index + 1,
                      RValue_TypeName(&args.Value(index)));
    // If the error call returns, the caller goes on to measure an empty text, which gives 0.
    return "";
}

VORNAK_BUILTIN(draw_text) {
    const BuiltinArgs args(argc, argv);
    const float x = args.Float(0), y = args.Float(1);
    // The temporary ValueText lives until the end of this full expression, so its text stays valid
    // throughout Text_Draw. The two -1 values ask for the font's own line height and no wrapping,
    // as in the other forms without "ext".
    Text_Draw(x, y, ValueText(args.Value(2)).get(), -1, -1);
}
VORNAK_BUILTIN(draw_text_ext) {
    const BuiltinArgs args(argc, argv);
    const float x = args.Float(0), y = args.Float(1);
    const ValueText text(args.Value(2));
    // Only -1 is special for `sep`: a separation of 0 is taken literally and draws every line at
    // the same height.
    const int32_t sep = args.Int32(3), w = args.Int32(4);
    Text_Draw(x, y, text.get(), sep, w);
}
VORNAK_BUILTIN(draw_text_colour) {
    const BuiltinArgs args(argc, argv);
    const float x = args.Float(0), y = args.Float(1);
    const ValueText text(args.Value(2));
    const uint32_t c1 = args.Int32Bits(3), c2 = args.Int32Bits(4), c3 = args.Int32Bits(5),
                   c4 = args.Int32Bits(6);
    // One alpha serves all four corners, which is why it is a separate argument after the colours.
    Text_DrawColour(x, y, text.get(), -1, -1, c1, c2, c3, c4, args.Float(7));
}
VORNAK_BUILTIN(draw_text_ext_colour) {
    const BuiltinArgs args(argc, argv);
    const float x = args.Float(0), y = args.Float(1);
    const ValueText text(args.Value(2));
    const int32_t sep = args.Int32(3), w = args.Int32(4);
    // The separation and width push the colours and alpha two places along from draw_text_colour,
    // to 5..8 and 9.
    const uint32_t c1 = args.Int32Bits(5), c2 = args.Int32Bits(6), c3 = args.Int32Bits(7),
                   c4 = args.Int32Bits(8);
    Text_DrawColour(x, y, text.get(), sep, w, c1, c2, c3, c4, args.Float(9));
}
VORNAK_BUILTIN(draw_text_transformed) {
    const BuiltinArgs args(argc, argv);
    const float x = args.Float(0), y = args.Float(1);
    const ValueText text(args.Value(2));
    // Scale and angle change only how the finished layout is placed; lines are broken and aligned
    // in unscaled text pixels.
    const float xs = args.Float(3), ys = args.Float(4), angle = args.Float(5);
    Text_DrawTransformed(x, y, text.get(), -1, -1, xs, ys, angle);
}
VORNAK_BUILTIN(draw_text_ext_transformed) {
    const BuiltinArgs args(argc, argv);
    const float x = args.Float(0), y = args.Float(1);
    const ValueText text(args.Value(2));
    const int32_t sep = args.Int32(3), w = args.Int32(4);
    const float xs = args.Float(5), ys = args.Float(6), angle = args.Float(7);
    Text_DrawTransformed(x, y, text.get(), sep, w, xs, ys, angle);
}
VORNAK_BUILTIN(draw_text_transformed_colour) {
    const BuiltinArgs args(argc, argv);
    const float x = args.Float(0), y = args.Float(1);
    const ValueText text(args.Value(2));
    const float xs = args.Float(3), ys = args.Float(4), angle = args.Float(5);
    const uint32_t c1 = args.Int32Bits(6), c2 = args.Int32Bits(7), c3 = args.Int32Bits(8),
                   c4 = args.Int32Bits(9);
    Text_DrawTransformedColour(x, y, text.get(), -1, -1, xs, ys, angle, c1, c2, c3, c4, args.Float(10));
}
VORNAK_BUILTIN(draw_text_ext_transformed_colour) {
    const BuiltinArgs args(argc, argv);
    const float x = args.Float(0), y = args.Float(1);
    const ValueText text(args.Value(2));
    // The width is compared with unscaled advances, so with an xscale of 2 a wrap width of 100
    // allows lines about 200 wide on top of the font's own scale.
    const int32_t sep = args.Int32(3), w = args.Int32(4);
    const float xs = args.Float(5), ys = args.Float(6), angle = args.Float(7);
    const uint32_t c1 = args.Int32Bits(8), c2 = args.Int32Bits(9), c3 = args.Int32Bits(10),
                   c4 = args.Int32Bits(11);
    Text_DrawTransformedColour(x, y, text.get(), sep, w, xs, ys, angle, c1, c2, c3, c4, args.Float(12));
}

VORNAK_BUILTIN(string_width) {
    const BuiltinArgs args(argc, argv);
    // The answer depends on the font selected at this moment and includes that font's own
    // horizontal scale, but no scale given to a transformed draw.
    result = RValue_MakeReal(Text_Width(StringArg(args, 0, "string_width"), -1, -1));
}
VORNAK_BUILTIN(string_width_ext) {
    const BuiltinArgs args(argc, argv);
    const char* text = StringArg(args, 0, "string_width_ext");
    // Text_Width ignores `sep`; `w` matters because wrapping shortens the widest line.
    const int32_t sep = args.Int32(1), w = args.Int32(2);
    result = RValue_MakeReal(Text_Width(text, sep, w));
}
VORNAK_BUILTIN(string_height) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Text_Height(StringArg(args, 0, "string_height"), -1, -1));
}
VORNAK_BUILTIN(string_height_ext) {
    const BuiltinArgs args(argc, argv);
    const char* text = StringArg(args, 0, "string_height_ext");
    const int32_t sep = args.Int32(1), w = args.Int32(2);
    // The height is the line count times the separation: three lines at a separation of 20 give 60
    // with a font scale of 1.
    result = RValue_MakeReal(Text_Height(text, sep, w));
}

/// The font of a texture query; null after the fatal error for a missing font.
CFontTX* QueriedFont(BuiltinArgs args) {
    // Font_Get is used instead of Font_ForDrawing so that a bad index is reported, not silently
    // answered with the default font. Callers still test for null, because the error call can
    // return.
    CFontTX* font = Font_Get(args.Int32(0));
    if (font == nullptr) Error_ShowFatal("trying to get texture from non-existing font", true);
    return font;
}
VORNAK_BUILTIN(font_get_texture) {
    const BuiltinArgs args(argc, argv);
    if (CFontTX* font = QueriedFont(args)) {
        // The pointer refers to the entry inside the font itself, so it is valid only until the
        // font is freed, for example by font_delete. For a missing font `result` is left
        // untouched.
        result = RValue_MakeEmpty(KIND_PTR);
        result.ptr = &font->entry;
    }
}
VORNAK_BUILTIN(font_get_uvs) {
    const BuiltinArgs args(argc, argv);
    const CFontTX* font = QueriedFont(args);
    if (font == nullptr) return;
    // These corners span the whole page and are the answer for a font whose entryIndex is
    // negative; otherwise Entry_PageUVs fills in the entry's own.
    std::array<float, 4> uvs{0.0f, 0.0f, 1.0f, 1.0f};
    if (font->entryIndex >= 0) Entry_PageUVs(font->entry, false, uvs);
    ReturnRealArray(result, {uvs[0], uvs[1], uvs[2], uvs[3]});
}

VORNAK_BUILTIN(font_add) {
    const BuiltinArgs args(argc, argv);
    const char* name = args.String(0);
    const float size = args.Float(1);
    const bool bold = args.Bool(2), italic = args.Bool(3);
    const int32_t first = args.Int32(4), last = args.Int32(5);
    // The result is an index even when the file is missing or does not render, so a script cannot
    // detect failure from it. Glyphs are rendered at the first look-up, not here.
    result = RValue_MakeReal(Font_AddFromFile(name, size, bold, italic, first, last));
}
VORNAK_BUILTIN(font_exists) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Font_Exists(args.Int32(0)) ? 1.0 : 0.0);
}
VORNAK_BUILTIN(font_delete) {
    const BuiltinArgs args(argc, argv);
    // The current font is not reset when it is the one deleted. Its index then names an empty
    // slot, and because indices are never reused, drawing falls back to the default font and not
    // to a newer one.
    if (!Font_Delete(args.Int32(0))) Error_ShowFatal("Trying to delete non-existing font.", true);
}

VORNAK_BUILTIN(draw_set_font) {
    const BuiltinArgs args(argc, argv);
    // The value read back by draw_get_font can differ from the one given: an index without a font
    // is stored as -1.
    Draw_SetFont(args.Int32(0));
}
VORNAK_BUILTIN(draw_get_font) {
    result = RValue_MakeReal(Draw_GetFont());
}
VORNAK_BUILTIN(draw_set_halign) {
    const BuiltinArgs args(argc, argv);
    Draw_SetHAlign(args.Int32(0));
}
VORNAK_BUILTIN(draw_get_halign) {
    result = RValue_MakeReal(Draw_GetHAlign());
}
VORNAK_BUILTIN(draw_set_valign) {
    const BuiltinArgs args(argc, argv);
    Draw_SetVAlign(args.Int32(0));
}
VORNAK_BUILTIN(draw_get_valign) {
    result = RValue_MakeReal(Draw_GetVAlign());
}

VORNAK_BUILTIN(colour_get_red) {
    const BuiltinArgs args(argc, argv);
    // Colours keep red in the lowest byte, then green, then blue. For 0xFF8040 the three getters
    // give red 64, green 128 and blue 255.
    result = RValue_MakeReal(args.Int32Bits(0) & 255);
}
VORNAK_BUILTIN(colour_get_green) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal((args.Int32Bits(0) >> 8) & 255);
}
VORNAK_BUILTIN(colour_get_blue) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal((args.Int32Bits(0) >> 16) & 255);
}
VORNAK_BUILTIN(colour_get_hue) {
    const BuiltinArgs args(argc, argv);
    // The conversion works out hue, saturation and value together; each of the three getters keeps
    // one part.
    result = RValue_MakeReal(Colour_RGBToHSV(args.Int32Bits(0)).hue);
}
VORNAK_BUILTIN(colour_get_saturation) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Colour_RGBToHSV(args.Int32Bits(0)).saturation);
}
VORNAK_BUILTIN(colour_get_value) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Colour_RGBToHSV(args.Int32Bits(0)).value);
}
VORNAK_BUILTIN(make_colour_rgb) {
    const BuiltinArgs args(argc, argv);
    const int32_t red = args.Int32(0), green = args.Int32(1), blue = args.Int32(2);
    result = RValue_MakeReal(static_cast<double>(Colour_MakeRGB(red, green, blue)));
}
VORNAK_BUILTIN(make_colour_hsv) {
    const BuiltinArgs args(argc, argv);
    const float hue = args.Float(0), saturation = args.Float(1), value = args.Float(2);
    result = RValue_MakeReal(Colour_HSVToRGB(hue, saturation, value));
}
VORNAK_BUILTIN(merge_colour) {
    const BuiltinArgs args(argc, argv);
    const uint32_t c1 = args.Int32Bits(0), c2 = args.Int32Bits(1);
    result = RValue_MakeReal(Colour_Merge(c1, c2, args.Float(2)));
}

// Each entry holds the script name, the function and its argument count, which must cover the
// highest index the function reads: draw_text_ext_transformed_colour reads 0 to 12 and so has 13.
// The "colour" and "color" spellings share one function, so a new colour built-in needs two
// entries.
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
    Builtins_AddAll(kTextBuiltins);
}

} // namespace vornak
