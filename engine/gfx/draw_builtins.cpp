/*
 * Exposes the draw_* functions to scripts as thin adapters: each unpacks its script arguments and
 * forwards them to the matching Draw_* call, and the getters write a real into the result. Colour,
 * alpha and precision live behind those calls, so nothing is remembered here between two
 * built-ins. A primitive spans several script calls: a begin, its vertices, then the end. The
 * kBuiltins table ties script names to functions and argument counts, and the registration
 * function at the bottom hands it over, together with the painter for motion grid cells.
 */
#include "engine/gfx/draw_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/function_table.h"
#include "engine/gfx/colour.h"
#include "engine/gfx/draw_primitive.h"
#include "engine/gfx/draw_shapes.h"
#include "engine/gfx/draw_state.h"
#include "engine/gfx/texture_builtins.h"
#include "engine/world/motion/motion_grid_builtins.h"

namespace vornak {

namespace {

float F(const RValue* args, int i) {
    return Arg_GetFloat(args, i);
}
uint32_t C(const RValue* args, int i) {
    // The argument is read as a signed number and its bits are kept, so -1 becomes 0xFFFFFFFF. The
    // upper byte is not masked off here.
    return static_cast<uint32_t>(Arg_GetInt32(args, i));
}
// Turns a script boolean into the int 0 or 1 that the shape calls take as their last parameter.
// Arg_GetBool decides what counts as true, which is the difference from Positive below.
int Flag(const RValue* args, int i) {
    return Arg_GetBool(args, i) ? 1 : 0;
}
/// Flags that count as set for any number above 0.
int Positive(const RValue* args, int i) {
    // Compared as a float, so a fraction is not truncated first: 0.25 gives 1, while 0 and -1 give
    // 0.
    return Arg_GetFloat(args, i) > 0.0f ? 1 : 0;
}

// Shared signature of the functions below. The two instances and the argument count have no names,
// so a body cannot test how many arguments arrived; it relies on the count given in kBuiltins.
#define VORNAK_BUILTIN(name)                                                                                 \
    void name([[maybe_unused]] RValue& result, CInstance*, CInstance*, int32_t, [[maybe_unused]] RValue* args)

VORNAK_BUILTIN(draw_set_colour) {
    Draw_SetColour(C(args, 0));
}
VORNAK_BUILTIN(draw_get_colour) {
    // Drops the top byte so that scripts see just the 24 colour bits: 0xFF0000FF comes back as
    // 255. The mask also keeps the real within 0 to 16777215.
    result = RValue_MakeReal(Draw_GetColour() & 0xFFFFFF);
}
VORNAK_BUILTIN(draw_set_alpha) {
    Draw_SetAlpha(F(args, 0));
}
VORNAK_BUILTIN(draw_get_alpha) {
    result = RValue_MakeReal(Draw_GetAlpha());
}
VORNAK_BUILTIN(draw_set_circle_precision) {
    Draw_SetCirclePrecision(Arg_GetInt32(args, 0));
}
VORNAK_BUILTIN(draw_get_circle_precision) {
    result = RValue_MakeReal(Draw_GetCirclePrecision());
}
VORNAK_BUILTIN(draw_clear) {
    // A plain clear is opaque: the alpha is set to 255 here and the current draw alpha is not
    // consulted.
    Draw_Clear(Colour_WithAlpha(C(args, 0), 255));
}
VORNAK_BUILTIN(draw_clear_alpha) {
    // The colour goes on as given and the alpha travels separately as a float, unlike in
    // draw_clear.
    Draw_ClearAlpha(C(args, 0), F(args, 1));
}
VORNAK_BUILTIN(draw_point) {
    Draw_Point(F(args, 0), F(args, 1));
}
VORNAK_BUILTIN(draw_point_colour) {
    Draw_PointColour(F(args, 0), F(args, 1), C(args, 2));
}
VORNAK_BUILTIN(draw_line) {
    Draw_Line(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}
VORNAK_BUILTIN(draw_line_colour) {
    Draw_LineColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5));
}
VORNAK_BUILTIN(draw_line_width) {
    Draw_LineWidth(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
VORNAK_BUILTIN(draw_line_width_colour) {
    Draw_LineWidthColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), C(args, 6));
}
VORNAK_BUILTIN(draw_rectangle) {
    Draw_Rectangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), Flag(args, 4));
}
VORNAK_BUILTIN(draw_rectangle_colour) {
    // Four corner colours sit between the coordinates and the flag, which moves the flag from
    // argument 4 in the plain version to argument 8.
    Draw_RectangleColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), C(args, 6),
                         C(args, 7), Flag(args, 8));
}
VORNAK_BUILTIN(draw_roundrect) {
    // The short form takes no radii and uses 10 by 10. draw_roundrect_ext reads them from
    // arguments 4 and 5, so its flag is argument 6 instead of 4.
    Draw_RoundRect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), 10.0f, 10.0f, Flag(args, 4));
}
VORNAK_BUILTIN(draw_roundrect_colour) {
    Draw_RoundRectColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), 10.0f, 10.0f, C(args, 4), C(args, 5),
                         Flag(args, 6));
}
VORNAK_BUILTIN(draw_roundrect_ext) {
    // The flag goes through Positive here, so 0.25 already sets it.
    Draw_RoundRect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Positive(args, 6));
}
VORNAK_BUILTIN(draw_roundrect_colour_ext) {
    // This variant reads its flag with Flag, so it need not agree with draw_roundrect_ext on a
    // fractional or negative value. Keep the two readers apart when merging code.
    Draw_RoundRectColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6),
                         C(args, 7), Flag(args, 8));
}
VORNAK_BUILTIN(draw_circle) {
    Draw_Circle(F(args, 0), F(args, 1), F(args, 2), Flag(args, 3));
}
VORNAK_BUILTIN(draw_circle_colour) {
    Draw_CircleColour(F(args, 0), F(args, 1), F(args, 2), C(args, 3), C(args, 4), Flag(args, 5));
}
VORNAK_BUILTIN(draw_ellipse) {
    Draw_Ellipse(F(args, 0), F(args, 1), F(args, 2), F(args, 3), Flag(args, 4));
}
VORNAK_BUILTIN(draw_ellipse_colour) {
    Draw_EllipseColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), Flag(args, 6));
}
VORNAK_BUILTIN(draw_triangle) {
    // Positive again, as in draw_roundrect_ext; the coloured triangle below uses Flag.
    Draw_Triangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Positive(args, 6));
}
VORNAK_BUILTIN(draw_triangle_colour) {
    Draw_TriangleColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6),
                        C(args, 7), C(args, 8), Flag(args, 9));
}
VORNAK_BUILTIN(draw_arrow) {
    Draw_Arrow(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
VORNAK_BUILTIN(draw_button) {
    Draw_Button(F(args, 0), F(args, 1), F(args, 2), F(args, 3), Arg_GetBool(args, 4));
}
VORNAK_BUILTIN(draw_healthbar) {
    // Both end colours are read first because each is used twice: as an end of the bar's colour
    // range and as an input to the blend between them.
    const uint32_t mincolour = C(args, 6), maxcolour = C(args, 7);
    // Scripts give two bar colours but Draw_Healthbar takes three. The middle one is the merge of
    // the two at 0.5, passed between them so that the order runs minimum, middle, maximum.
    Draw_Healthbar(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), mincolour,
                   Colour_Merge(mincolour, maxcolour, 0.5f), maxcolour, Arg_GetInt32(args, 8),
                   Arg_GetBool(args, 9), Arg_GetBool(args, 10));
}
VORNAK_BUILTIN(draw_primitive_begin) {
    // The -1 fills the place where draw_primitive_begin_texture passes its texture number, meaning
    // no texture.
    Draw_PrimitiveBegin(Arg_GetInt32(args, 0), -1);
}
VORNAK_BUILTIN(draw_primitive_begin_texture) {
    const int32_t kind = Arg_GetInt32(args, 0);
    // A texture argument comes in two forms. A pointer value is resolved to an entry and starts
    // the primitive through the entry call; any other kind is read as an integer texture number.
    // The kind must be tested before the pointer member is read, since a number stored there is
    // not an address.
    if (RValue_Kind(&args[1]) == KIND_PTR)
        Draw_PrimitiveBeginEntry(kind, Entry_FromPointer(args[1].ptr));
    else
        Draw_PrimitiveBegin(kind, Arg_GetInt32(args, 1));
}
VORNAK_BUILTIN(draw_vertex) {
    Draw_Vertex(F(args, 0), F(args, 1));
}
VORNAK_BUILTIN(draw_vertex_colour) {
    Draw_VertexColour(F(args, 0), F(args, 1), C(args, 2), F(args, 3));
}
VORNAK_BUILTIN(draw_vertex_texture) {
    Draw_VertexTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}
VORNAK_BUILTIN(draw_vertex_texture_colour) {
    Draw_VertexTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), F(args, 5));
}
VORNAK_BUILTIN(draw_primitive_end) {
    Draw_PrimitiveEnd();
}

#undef VORNAK_BUILTIN

// Script name, function and argument count. British and American spellings are separate rows
// sharing one function, so a change to a count must be made in both. The count equals the highest
// argument index the function reads plus one: draw_healthbar reads up to index 10 and is listed
// with 11. Since the functions do not check the count themselves, a number that is too small would
// let them read past the arguments.
constexpr BuiltinEntry kBuiltins[] = {
    {"draw_set_colour", draw_set_colour, 1},
    {"draw_set_color", draw_set_colour, 1},
    {"draw_get_colour", draw_get_colour, 0},
    {"draw_get_color", draw_get_colour, 0},
    {"draw_set_alpha", draw_set_alpha, 1},
    {"draw_get_alpha", draw_get_alpha, 0},
    {"draw_set_circle_precision", draw_set_circle_precision, 1},
    {"draw_get_circle_precision", draw_get_circle_precision, 0},
    {"draw_clear", draw_clear, 1},
    {"draw_clear_alpha", draw_clear_alpha, 2},
    {"draw_point", draw_point, 2},
    {"draw_point_colour", draw_point_colour, 3},
    {"draw_point_color", draw_point_colour, 3},
    {"draw_line", draw_line, 4},
    {"draw_line_colour", draw_line_colour, 6},
    {"draw_line_color", draw_line_colour, 6},
    {"draw_line_width", draw_line_width, 5},
    {"draw_line_width_colour", draw_line_width_colour, 7},
    {"draw_line_width_color", draw_line_width_colour, 7},
    {"draw_rectangle", draw_rectangle, 5},
    {"draw_rectangle_colour", draw_rectangle_colour, 9},
    {"draw_rectangle_color", draw_rectangle_colour, 9},
    {"draw_roundrect", draw_roundrect, 5},
    {"draw_roundrect_colour", draw_roundrect_colour, 7},
    {"draw_roundrect_color", draw_roundrect_colour, 7},
    {"draw_roundrect_ext", draw_roundrect_ext, 7},
    {"draw_roundrect_colour_ext", draw_roundrect_colour_ext, 9},
    {"draw_roundrect_color_ext", draw_roundrect_colour_ext, 9},
    {"draw_circle", draw_circle, 4},
    {"draw_circle_colour", draw_circle_colour, 6},
    {"draw_circle_color", draw_circle_colour, 6},
    {"draw_ellipse", draw_ellipse, 5},
    {"draw_ellipse_colour", draw_ellipse_colour, 7},
    {"draw_ellipse_color", draw_ellipse_colour, 7},
    {"draw_triangle", draw_triangle, 7},
    {"draw_triangle_colour", draw_triangle_colour, 10},
    {"draw_triangle_color", draw_triangle_colour, 10},
    {"draw_arrow", draw_arrow, 5},
    {"draw_button", draw_button, 5},
    {"draw_healthbar", draw_healthbar, 11},
    {"draw_primitive_begin", draw_primitive_begin, 1},
    {"draw_primitive_begin_texture", draw_primitive_begin_texture, 2},
    {"draw_vertex", draw_vertex, 2},
    {"draw_vertex_colour", draw_vertex_colour, 4},
    {"draw_vertex_color", draw_vertex_colour, 4},
    {"draw_vertex_texture", draw_vertex_texture, 4},
    {"draw_vertex_texture_colour", draw_vertex_texture_colour, 6},
    {"draw_vertex_texture_color", draw_vertex_texture_colour, 6},
    {"draw_primitive_end", draw_primitive_end, 0},
};

/// mp_grid_draw's cells: filled, one colour at every corner.
void PaintGridCell(float x1, float y1, float x2, float y2, uint32_t colour) {
    // The final 0 sits where draw_rectangle_colour passes its script flag.
    Draw_RectangleColour(x1, y1, x2, y2, colour, colour, colour, colour, 0);
}

} // namespace

void Builtins_RegisterGraphicsPrimitives() {
    Builtins_AddAll(kBuiltins);
    // The motion grid code receives the painter as a function pointer, so it has to be set before
    // a grid is drawn with it.
    MpGrid_SetCellPainter(PaintGridCell);
}

} // namespace vornak
