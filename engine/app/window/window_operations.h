#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/window.h"

/// The operations behind the window built-ins. All act on the main window and its state; those
/// that need the window do nothing while it does not exist. Main thread only.
namespace vornak {

/// Cursor kinds as game code names them (`cr_*`).
namespace cursor_kind {
constexpr int32_t kDefault = 0, kNone = -1, kArrow = -2, kCross = -3, kBeam = -4, kNoneAlias = -5;
constexpr int32_t kSizeNESW = -6, kSizeNS = -7, kSizeNWSE = -8, kSizeWE = -9, kUpArrow = -10;
constexpr int32_t kHourglass = -11, kDrag = -12, kNoDrop = -13, kSqlWait = -17, kNo = -18;
constexpr int32_t kAppStart = -19, kHelp = -20, kHandPoint = -21, kSizeAll = -22;
} // namespace cursor_kind

/// Where a client area of the given size goes so that the whole window, with a frame of height
/// `frame` above and below, is centred on `screen`.
WindowPoint Window_CentredClientOrigin(const WindowRect& screen, int32_t width, int32_t height,
                                       int32_t frame);

/// The client area's top-left corner in screen coordinates; 0 without a window.
int32_t Window_GetX();
int32_t Window_GetY();
/// Centres the window on the display, unless fullscreen.
void Window_Center();
/// Moves the client area's top-left corner to (x, y) on the screen, unless fullscreen.
void Window_SetPosition(int32_t x, int32_t y);
/// Asks for a new client size (both above 0, else ignored): the display reset applies it.
void Window_SetSize(int32_t width, int32_t height);
/// Position, then size, then the resized flag.
void Window_SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height);
/// Gives the platform window a new client size from the display reset's side. The window reports
/// the change back as a size message; that one message starts no display reset of its own, since
/// the reset that made the change is due already or has just read the new size.
void Window_ResizeClient(PlatformWindow& platform, int32_t width, int32_t height);
/// Limits of the user's resizing; 0 or less means none.
void Window_SetMinWidth(int32_t width);
void Window_SetMinHeight(int32_t height);
void Window_SetMaxWidth(int32_t width);
void Window_SetMaxHeight(int32_t height);

bool Window_GetFullscreen();
/// Asks for fullscreen or windowed mode; the next frame's display reset applies it.
void Window_SetFullscreen(bool on);
/// The display reset's part: the platform window takes the mode asked for (a window that has it
/// already is left alone), so the back buffer made next has the fullscreen or windowed size. Back
/// in a window it takes the size asked for meanwhile, else the size it had before fullscreen.
void Window_ApplyFullscreen();

/// Stores the kind and, when the show-cursor option is 1, shows the cursor it names. Kinds
/// outside the table are only stored.
void Window_SetCursor(int32_t kind);
int32_t Window_GetCursor();
/// The table entry a cursor kind names; false for kinds outside the table.
bool Window_CursorOfKind(int32_t kind, SystemCursor& cursor);

/// A null or empty text sets the empty caption.
void Window_SetCaption(const char* text);
const std::string& Window_GetCaption();

/// The clear colour; stored opaque, read back without the alpha byte.
void Window_SetColour(uint32_t colour);
uint32_t Window_GetColour();

/// Moves the system cursor to a client position; only while the window has the focus.
void Window_MouseSet(int32_t x, int32_t y);
bool Window_HasFocus();
bool Window_GetVisible();

/// For each monitor, eight numbers: the part of the rectangle (x1, y1)-(x2, y2) on it (all 0 when
/// none), then the monitor's desktop rectangle (left, top, right, bottom).
std::vector<double> Window_GetVisibleRects(double x1, double y1, double x2, double y2);

} // namespace vornak
