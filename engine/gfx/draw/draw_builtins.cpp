#include "engine/gfx/draw/draw_builtins.h"

#include "engine/core/builtin.h"
#include "engine/core/function_table.h"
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
    Draw_Clear(Colour_WithAlpha(args.Int32Bits(0), 255));
}
VORNAK_BUILTIN(draw_clear_alpha) {
    const BuiltinArgs args(argc, argv);
    Draw_ClearAlpha(args.Int32Bits(0), args.Float(1));
}
VORNAK_BUILTIN(draw_point) {
    const BuiltinArgs args(argc, argv);
    Draw_Point(args.Float(0), args.Float(1));
}
VORNAK_BUILTIN(draw_point_colour) {
    const BuiltinArgs args(argc, argv);
    Draw_PointColour(args.Float(0), args.Float(1), args.Int32Bits(2));
}
VORNAK_BUILTIN(draw_line) {
    const BuiltinArgs args(argc, argv);
    Draw_Line(args.Float(0), args.Float(1), args.Float(2), args.Float(3));
}
VORNAK_BUILTIN(draw_line_colour) {
    const BuiltinArgs args(argc, argv);
    Draw_LineColour(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Int32Bits(4),
                    args.Int32Bits(5));
}
VORNAK_BUILTIN(draw_line_width) {
    const BuiltinArgs args(argc, argv);
    Draw_LineWidth(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Float(4));
}
VORNAK_BUILTIN(draw_line_width_colour) {
    const BuiltinArgs args(argc, argv);
    Draw_LineWidthColour(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Float(4),
                         args.Int32Bits(5), args.Int32Bits(6));
}
VORNAK_BUILTIN(draw_rectangle) {
    const BuiltinArgs args(argc, argv);
    Draw_Rectangle(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Bool(4));
}
VORNAK_BUILTIN(draw_rectangle_colour) {
    const BuiltinArgs args(argc, argv);
    Draw_RectangleColour(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Int32Bits(4),
                         args.Int32Bits(5), args.Int32Bits(6), args.Int32Bits(7), args.Bool(8));
}
VORNAK_BUILTIN(draw_roundrect) {
    const BuiltinArgs args(argc, argv);
    Draw_RoundRect(args.Float(0), args.Float(1), args.Float(2), args.Float(3), 10.0f, 10.0f, args.Bool(4));
}
VORNAK_BUILTIN(draw_roundrect_colour) {
    const BuiltinArgs args(argc, argv);
    Draw_RoundRectColour(args.Float(0), args.Float(1), args.Float(2), args.Float(3), 10.0f, 10.0f,
                         args.Int32Bits(4), args.Int32Bits(5), args.Bool(6));
}
VORNAK_BUILTIN(draw_roundrect_ext) {
    const BuiltinArgs args(argc, argv);
    Draw_RoundRect(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Float(4), args.Float(5),
                   args.Float(6) > 0.0f);
}
VORNAK_BUILTIN(draw_roundrect_colour_ext) {
    const BuiltinArgs args(argc, argv);
    Draw_RoundRectColour(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Float(4),
                         args.Float(5), args.Int32Bits(6), args.Int32Bits(7), args.Bool(8));
}
VORNAK_BUILTIN(draw_circle) {
    const BuiltinArgs args(argc, argv);
    Draw_Circle(args.Float(0), args.Float(1), args.Float(2), args.Bool(3));
}
VORNAK_BUILTIN(draw_circle_colour) {
    const BuiltinArgs args(argc, argv);
    Draw_CircleColour(args.Float(0), args.Float(1), args.Float(2), args.Int32Bits(3), args.Int32Bits(4),
                      args.Bool(5));
}
VORNAK_BUILTIN(draw_ellipse) {
    const BuiltinArgs args(argc, argv);
    Draw_Ellipse(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Bool(4));
}
VORNAK_BUILTIN(draw_ellipse_colour) {
    const BuiltinArgs args(argc, argv);
    Draw_EllipseColour(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Int32Bits(4),
                       args.Int32Bits(5), args.Bool(6));
}
VORNAK_BUILTIN(draw_triangle) {
    const BuiltinArgs args(argc, argv);
    Draw_Triangle(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Float(4), args.Float(5),
                  args.Float(6) > 0.0f);
}
VORNAK_BUILTIN(draw_triangle_colour) {
    const BuiltinArgs args(argc, argv);
    Draw_TriangleColour(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Float(4),
                        args.Float(5), args.Int32Bits(6), args.Int32Bits(7), args.Int32Bits(8), args.Bool(9));
}
VORNAK_BUILTIN(draw_arrow) {
    const BuiltinArgs args(argc, argv);
    Draw_Arrow(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Float(4));
}
VORNAK_BUILTIN(draw_button) {
    const BuiltinArgs args(argc, argv);
    Draw_Button(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Bool(4));
}
VORNAK_BUILTIN(draw_healthbar) {
    const BuiltinArgs args(argc, argv);
    const uint32_t mincolour = args.Int32Bits(6), maxcolour = args.Int32Bits(7);
    Draw_Healthbar(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Float(4),
                   args.Int32Bits(5), mincolour, Colour_Merge(mincolour, maxcolour, 0.5f), maxcolour,
                   args.Int32(8), args.Bool(9), args.Bool(10));
}
VORNAK_BUILTIN(draw_primitive_begin) {
    const BuiltinArgs args(argc, argv);
    Draw_PrimitiveBegin(args.Int32(0), -1);
}
VORNAK_BUILTIN(draw_primitive_begin_texture) {
    const BuiltinArgs args(argc, argv);
    const int32_t kind = args.Int32(0);
    if (args.Kind(1) == KIND_PTR)
        Draw_PrimitiveBeginEntry(kind, Entry_FromPointer(args.Value(1).ptr));
    else
        Draw_PrimitiveBegin(kind, args.Int32(1));
}
VORNAK_BUILTIN(draw_vertex) {
    const BuiltinArgs args(argc, argv);
    Draw_Vertex(args.Float(0), args.Float(1));
}
VORNAK_BUILTIN(draw_vertex_colour) {
    const BuiltinArgs args(argc, argv);
    Draw_VertexColour(args.Float(0), args.Float(1), args.Int32Bits(2), args.Float(3));
}
VORNAK_BUILTIN(draw_vertex_texture) {
    const BuiltinArgs args(argc, argv);
    Draw_VertexTexture(args.Float(0), args.Float(1), args.Float(2), args.Float(3));
}
VORNAK_BUILTIN(draw_vertex_texture_colour) {
    const BuiltinArgs args(argc, argv);
    Draw_VertexTextureColour(args.Float(0), args.Float(1), args.Float(2), args.Float(3), args.Int32Bits(4),
                             args.Float(5));
}
VORNAK_BUILTIN(draw_primitive_end) {
    Draw_PrimitiveEnd();
}

VORNAK_BUILTIN(draw_path) {
    const BuiltinArgs args(argc, argv);
    const int32_t path = args.Int32(0);
    const float x = args.Float(1), y = args.Float(2);
    const bool absolute = args.Bool(3);
    Draw_Path(path, x, y, absolute);
}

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
    MpGrid_SetCellPainter(PaintGridCell);
}

} // namespace vornak
