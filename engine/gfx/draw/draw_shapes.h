#pragma once

#include <cstdint>

/// Immediate-mode 2-D shapes: each writes its vertices straight into the vertex batch, batched
/// with the white texture at depth GR_Depth. Coordinates are floats; plain 24-bit colour
/// arguments take the current draw alpha, routines without colour arguments use the packed draw
/// colour as it is. Main thread only.
namespace vornak {

/// Clears the current target (colour with alpha byte, depth 1, stencil 0) after drawing the batch.
void Draw_Clear(uint32_t packed_colour);
/// The alpha byte is (int)(clamp(alpha, 0, 1) * 255); the colour is not masked.
void Draw_ClearAlpha(uint32_t colour, float alpha);
/// How many clears Draw_Clear has sent to the device since the start.
uint64_t Draw_ClearCount();

void Draw_Point(float x, float y);
void Draw_PointColour(float x, float y, uint32_t colour);
void Draw_Line(float x1, float y1, float x2, float y2);
void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2);
void Draw_LineWidth(float x1, float y1, float x2, float y2, float width);
void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t colour1,
                          uint32_t colour2);
/// Outline 1: a line strip with the corner pixels lit; any other value: filled.
void Draw_Rectangle(float x1, float y1, float x2, float y2, int outline);
void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3,
                          uint32_t c4, int outline);
void Draw_RoundRect(float x1, float y1, float x2, float y2, float xradius, float yradius, int outline);
void Draw_RoundRectColour(float x1, float y1, float x2, float y2, float xradius, float yradius,
                          uint32_t colour1, uint32_t colour2, int outline);
void Draw_Ellipse(float x1, float y1, float x2, float y2, int outline);
/// colour1 at the centre, colour2 on the rim.
void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                        int outline);
void Draw_Circle(float x, float y, float r, int outline);
void Draw_CircleColour(float x, float y, float r, uint32_t colour1, uint32_t colour2, int outline);
void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, int outline);
void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2,
                         uint32_t c3, int outline);
void Draw_Arrow(float x1, float y1, float x2, float y2, float size);
void Draw_Button(float x1, float y1, float x2, float y2, bool up);
/// Direction 0 left to right (also any value outside 1..3), 1 right to left, 2 top to bottom,
/// 3 bottom to top; amount is a percentage.
void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t backcolour,
                    uint32_t mincolour, uint32_t midcolour, uint32_t maxcolour, int direction, bool showback,
                    bool showborder);

} // namespace vornak
