/*
 * Connects script function names to the engine's colour, shape, path and primitive drawing. Each
 * built-in reads its arguments by position through BuiltinArgs and passes them on to a drawing
 * function; the getters write their answer to result instead. No drawing state is kept here:
 * colour, alpha, circle precision and the open primitive belong to the functions called. A single
 * table gives the script names, and Builtins_RegisterGraphicsPrimitives must run before scripts
 * can reach them through it.
 */
#include "engine/gfx/draw/draw_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/draw/draw_path.h"
#include "engine/gfx/draw/draw_primitive.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "engine/gfx/textures/texture_builtins.h"
#include "engine/world/motion/motion_grid_builtins.h"

namespace vornak {

namespace {

VORNAK_BUILTIN(draw_set_colour) {
    const BuiltinArgs args(argc, argv);
    Draw_SetColour(args.Int32Bits(0));
}
VORNAK_BUILTIN(draw_get_colour) {
    // Only the low 24 bits are returned, so a stored 0xFF0000FF reads back as 255 and the top byte
    // never reaches the script.
    result = RValue_MakeReal(Draw_GetColour() & 0xFFFFFF);
}
VORNAK_BUILTIN(draw_set_alpha) {
    const BuiltinArgs args(argc, argv);
    Draw_SetAlpha(args.Float(0));
}
VORNAK_BUILTIN(draw_get_alpha) {
    result = RValue_MakeReal(Draw_GetAlpha());
}
VORNAK_BUILTIN(draw_set_circle_precision) {
    const BuiltinArgs args(argc, argv);
    Draw_SetCirclePrecision(args.Int32(0));
}
VORNAK_BUILTIN(draw_get_circle_precision) {
    result = RValue_MakeReal(Draw_GetCirclePrecision());
}
VORNAK_BUILTIN(draw_clear) {
    const BuiltinArgs args(argc, argv);
    // Passes a fixed alpha of 255, so the script's draw alpha plays no part in the value handed
    // over; draw_clear_alpha is the form that lets the script choose.
    Draw_Clear(Colour_WithAlpha(args.Int32Bits(0), 255));
}
VORNAK_BUILTIN(draw_clear_alpha) {
    const BuiltinArgs args(argc, argv);
    // The names on the left are bound in the order of the types on the right, and that order is
    // the script's argument order. Inserting or moving one without the other silently shifts every
    // later argument, here and in the other built-ins that use Read.
    const auto [colour, alpha] = args.Read<arg::Int32Bits, float>();
    Draw_ClearAlpha(colour, alpha);
}
VORNAK_BUILTIN(draw_point) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y] = args.Read<float, float>();
    Draw_Point(x, y);
}
VORNAK_BUILTIN(draw_point_colour) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y, colour] = args.Read<float, float, arg::Int32Bits>();
    // The colour travels with the call, so the script's current draw colour is not changed by it;
    // the same holds for the other _colour forms, which pass their colours as arguments.
    Draw_PointColour(x, y, colour);
}
VORNAK_BUILTIN(draw_line) {
    const BuiltinArgs args(argc, argv);
    const auto [x1, y1, x2, y2] = args.Read<float, float, float, float>();
    Draw_Line(x1, y1, x2, y2);
}
VORNAK_BUILTIN(draw_line_colour) {
    const BuiltinArgs args(argc, argv);
    const auto [x1, y1, x2, y2, colour1, colour2] =
        args.Read<float, float, float, float, arg::Int32Bits, arg::Int32Bits>();
    Draw_LineColour(x1, y1, x2, y2, colour1, colour2);
}
VORNAK_BUILTIN(draw_line_width) {
    const BuiltinArgs args(argc, argv);
    // The width comes after both end points and, in the coloured form, before the two colours.
    const auto [x1, y1, x2, y2, width] = args.Read<float, float, float, float, float>();
    Draw_LineWidth(x1, y1, x2, y2, width);
}
VORNAK_BUILTIN(draw_line_width_colour) {
    const BuiltinArgs args(argc, argv);
    const auto [x1, y1, x2, y2, width, colour1, colour2] =
        args.Read<float, float, float, float, float, arg::Int32Bits, arg::Int32Bits>();
    Draw_LineWidthColour(x1, y1, x2, y2, width, colour1, colour2);
}
VORNAK_BUILTIN(draw_rectangle) {
    const BuiltinArgs args(argc, argv);
    const auto [x1, y1, x2, y2, outline] = args.Read<float, float, float, float, bool>();
    Draw_Rectangle(x1, y1, x2, y2, outline);
}
VORNAK_BUILTIN(draw_rectangle_colour) {
    const BuiltinArgs args(argc, argv);
    // Four colours are passed straight through in script order; a plain fill needs the same colour
    // four times, as PaintGridCell does.
    const auto [x1, y1, x2, y2, colour1, colour2, colour3, colour4, outline] =
        args.Read<float, float, float, float, arg::Int32Bits, arg::Int32Bits, arg::Int32Bits, arg::Int32Bits,
                  bool>();
    Draw_RectangleColour(x1, y1, x2, y2, colour1, colour2, colour3, colour4, outline);
}
VORNAK_BUILTIN(draw_roundrect) {
    const BuiltinArgs args(argc, argv);
    const auto [x1, y1, x2, y2, outline] = args.Read<float, float, float, float, bool>();
    // The corner radii are fixed at 10 by 10 here and in draw_roundrect_colour; the _ext forms
    // take them from the script.
    Draw_RoundRect(x1, y1, x2, y2, 10.0f, 10.0f, outline);
}
VORNAK_BUILTIN(draw_roundrect_colour) {
    const BuiltinArgs args(argc, argv);
    const auto [x1, y1, x2, y2, colour1, colour2, outline] =
        args.Read<float, float, float, float, arg::Int32Bits, arg::Int32Bits, bool>();
    Draw_RoundRectColour(x1, y1, x2, y2, 10.0f, 10.0f, colour1, colour2, outline);
}
VORNAK_BUILTIN(draw_roundrect_ext) {
    const BuiltinArgs args(argc, argv);
    // The outline flag is read as a number and tested against 0, unlike in draw_roundrect: 0.3
    // draws an outline, while 0 and -1 fill. Reading it as bool would hand the decision to
    // BuiltinArgs' own conversion and could change what existing scripts draw.
    const auto [x1, y1, x2, y2, radiusX, radiusY, outline] =
        args.Read<float, float, float, float, float, float, float>();
    Draw_RoundRect(x1, y1, x2, y2, radiusX, radiusY, outline > 0.0f);
}
VORNAK_BUILTIN(draw_roundrect_colour_ext) {
    const BuiltinArgs args(argc, argv);
    // Unlike draw_roundrect_ext, this form reads the outline flag as bool, after the two colours.
    const auto [x1, y1, x2, y2, radiusX, radiusY, colour1, colour2, outline] =
        args.Read<float, float, float, float, float, float, arg::Int32Bits, arg::Int32Bits, bool>();
    Draw_RoundRectColour(x1, y1, x2, y2, radiusX, radiusY, colour1, colour2, outline);
}
VORNAK_BUILTIN(draw_circle) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y, radius, outline] = args.Read<float, float, float, bool>();
    Draw_Circle(x, y, radius, outline);
}
VORNAK_BUILTIN(draw_circle_colour) {
    const BuiltinArgs args(argc, argv);
    // The centre colour comes before the edge colour, and draw_ellipse_colour keeps the same
    // order.
    const auto [x, y, radius, centreColour, edgeColour, outline] =
        args.Read<float, float, float, arg::Int32Bits, arg::Int32Bits, bool>();
    Draw_CircleColour(x, y, radius, centreColour, edgeColour, outline);
}
VORNAK_BUILTIN(draw_ellipse) {
    const BuiltinArgs args(argc, argv);
    // An ellipse is given by two corner points, where draw_circle takes a centre and a radius.
    const auto [x1, y1, x2, y2, outline] = args.Read<float, float, float, float, bool>();
    Draw_Ellipse(x1, y1, x2, y2, outline);
}
VORNAK_BUILTIN(draw_ellipse_colour) {
    const BuiltinArgs args(argc, argv);
    const auto [x1, y1, x2, y2, centreColour, edgeColour, outline] =
        args.Read<float, float, float, float, arg::Int32Bits, arg::Int32Bits, bool>();
    Draw_EllipseColour(x1, y1, x2, y2, centreColour, edgeColour, outline);
}
VORNAK_BUILTIN(draw_triangle) {
    const BuiltinArgs args(argc, argv);
    // As in draw_roundrect_ext, the outline flag is a number that counts as set only above 0;
    // draw_triangle_colour reads it as bool.
    const auto [x1, y1, x2, y2, x3, y3, outline] =
        args.Read<float, float, float, float, float, float, float>();
    Draw_Triangle(x1, y1, x2, y2, x3, y3, outline > 0.0f);
}
VORNAK_BUILTIN(draw_triangle_colour) {
    const BuiltinArgs args(argc, argv);
    const auto [x1, y1, x2, y2, x3, y3, colour1, colour2, colour3, outline] =
        args.Read<float, float, float, float, float, float, arg::Int32Bits, arg::Int32Bits, arg::Int32Bits,
                  bool>();
    Draw_TriangleColour(x1, y1, x2, y2, x3, y3, colour1, colour2, colour3, outline);
}
VORNAK_BUILTIN(draw_arrow) {
    const BuiltinArgs args(argc, argv);
    const auto [x1, y1, x2, y2, size] = args.Read<float, float, float, float, float>();
    Draw_Arrow(x1, y1, x2, y2, size);
}
VORNAK_BUILTIN(draw_button) {
    const BuiltinArgs args(argc, argv);
    const auto [x1, y1, x2, y2, raised] = args.Read<float, float, float, float, bool>();
    Draw_Button(x1, y1, x2, y2, raised);
}
VORNAK_BUILTIN(draw_healthbar) {
    const BuiltinArgs args(argc, argv);
    const auto [x1, y1, x2, y2, amount, backColour, mincolour, maxcolour, direction, showBack, showBorder] =
        args.Read<float, float, float, float, float, arg::Int32Bits, arg::Int32Bits, arg::Int32Bits,
                  std::int32_t, bool, bool>();
    // Scripts give only the two end colours. The one between them is mixed here with a weight of
    // 0.5 and passed in the middle, so the drawing function receives three bar colours although
    // the script supplied two.
    Draw_Healthbar(x1, y1, x2, y2, amount, backColour, mincolour, Colour_Merge(mincolour, maxcolour, 0.5f),
                   maxcolour, direction, showBack, showBorder);
}
VORNAK_BUILTIN(draw_primitive_begin) {
    const BuiltinArgs args(argc, argv);
    // The -1 stands where draw_primitive_begin_texture passes a texture number, so this primitive
    // starts without one.
    Draw_PrimitiveBegin(args.Int32(0), -1);
}
VORNAK_BUILTIN(draw_primitive_begin_texture) {
    const BuiltinArgs args(argc, argv);
    const int32_t kind = args.Int32(0);
    // A texture argument may be a pointer to a texture entry or a plain number. The kind has to be
    // checked before the value is read, because the ptr member is meaningful only for a pointer;
    // every other kind goes through the integer conversion.
    if (args.Kind(1) == KIND_PTR)
        Draw_PrimitiveBeginEntry(kind, Entry_FromPointer(args.Value(1).ptr));
    else
        Draw_PrimitiveBegin(kind, args.Int32(1));
}
VORNAK_BUILTIN(draw_vertex) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y] = args.Read<float, float>();
    // No colour or alpha is passed here, unlike in draw_vertex_colour, which supplies both for its
    // own vertex. Begin, vertices and end are separate script calls, so the primitive being built
    // has to live in the drawing code between them.
    Draw_Vertex(x, y);
}
VORNAK_BUILTIN(draw_vertex_colour) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y, colour, alpha] = args.Read<float, float, arg::Int32Bits, float>();
    Draw_VertexColour(x, y, colour, alpha);
}
VORNAK_BUILTIN(draw_vertex_texture) {
    const BuiltinArgs args(argc, argv);
    const auto [x, y, u, v] = args.Read<float, float, float, float>();
    Draw_VertexTexture(x, y, u, v);
}
VORNAK_BUILTIN(draw_vertex_texture_colour) {
    const BuiltinArgs args(argc, argv);
    // The texture coordinates come before the colour and alpha, so this is draw_vertex_texture's
    // list with two arguments added at the end.
    const auto [x, y, u, v, colour, alpha] = args.Read<float, float, float, float, arg::Int32Bits, float>();
    Draw_VertexTextureColour(x, y, u, v, colour, alpha);
}
VORNAK_BUILTIN(draw_primitive_end) {
    Draw_PrimitiveEnd();
}

VORNAK_BUILTIN(draw_path) {
    const BuiltinArgs args(argc, argv);
    // Read one by one by index instead of with Read; the indexes must stay 0 to 3 to match the
    // count of 4 in the table.
    const int32_t path = args.Int32(0);
    const float x = args.Float(1), y = args.Float(2);
    const bool absolute = args.Bool(3);
    Draw_Path(path, x, y, absolute);
}

// Each entry holds the script name, the function and the number of arguments that function reads,
// 0 for the getters and draw_primitive_end. The count must follow any change to a Read list:
// draw_healthbar reads five floats, three colours, a direction and two flags, hence 11. Names with
// "colour" have a second entry spelled "color" that points to the same function, so a new coloured
// built-in needs both lines to be found under either spelling.
constexpr BuiltinEntry kDrawBuiltins[] = {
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
    {"draw_path", draw_path, 4},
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
    Draw_RectangleColour(x1, y1, x2, y2, colour, colour, colour, colour, 0);
}

} // namespace

void Builtins_RegisterGraphicsPrimitives() {
    Builtins_AddAll(kDrawBuiltins);
    // The motion grid code paints its cells through this function pointer, so PaintGridCell must
    // keep the signature the grid expects.
    MpGrid_SetCellPainter(PaintGridCell);
}

} // namespace vornak
