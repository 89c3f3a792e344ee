#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window/window.h"

/// The engine's one top-level window: its state, creation from the game data's window size and
/// flags, the message procedure and the message pump. Main thread only.
namespace vornak {

/// Header info flags that shape the window.
namespace window_flag {
constexpr uint32_t kStartFullscreen = 0x1;
constexpr uint32_t kKeepAspect = 0x10; ///< keep the aspect ratio when shrinking to the screen
constexpr uint32_t kShowCursor = 0x20;
constexpr uint32_t kResizable = 0x40;
constexpr uint32_t kBorderless = 0x4000;
} // namespace window_flag

struct WindowState {
    bool destroyed = false;
    int32_t clientWidth = 640, clientHeight = 480;
    int32_t headerWidth = 0, headerHeight = 0;     ///< the size the game data asked for
    uint32_t infoFlags = 0;                        ///< the window_flag bits it was made with
    int32_t windowedWidth = 0, windowedHeight = 0; ///< size to return to when leaving fullscreen
    WindowStyle style = WindowStyle::Fixed;
    bool hasFocus = true;
    bool skipNextSize = true; ///< the first restore or maximise size message is the creation's own
    bool resized = false;     ///< read by the display code
    int32_t pendingWidth = -1, pendingHeight = -1;
    /// The client size the engine itself last gave the platform window, until the window's size
    /// message reports it back; -1 when none is awaited.
    int32_t ownResizeWidth = -1, ownResizeHeight = -1;
    bool fullscreenWanted = false, fullscreenApplied = false;
    bool platformFullscreen = false; ///< the mode the platform window was last given
    int32_t captureCount = 0;        ///< mouse buttons held inside the window
    int32_t cursorKind = 0;          ///< the last kind given to window_set_cursor: 0 arrow, -1 none
    int32_t showCursorOption = 1;
    bool altEnterToggles = true; ///< Alt+Enter switches between window and fullscreen
    /// Client size limits for the user's resizing; 0 or less means none.
    int32_t minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    uint32_t backgroundColour = 0xFFFFFFFFu; ///< the clear colour, top byte always 0xFF
    std::string caption = "Made with Tarvex: Korvel";
    /// Frames until the frame loop resets the display; 0 when none is due. Counted down there.
    int32_t displayResetCountdown = 0;
    /// Set by the display while it resizes its buffers; size messages are ignored meanwhile.
    bool displayResizingBuffers = false;
    bool quitPosted = false;
};

/// What window creation takes from the game data and options.
struct WindowCreateOptions {
    int32_t width = 640, height = 480; ///< the header's window size
    uint32_t infoFlags = 0;            ///< window_flag bits
    int32_t showCursorOption = 1;
    bool altEnterFullscreen = true; ///< the options' Alt+Enter switch
};

WindowState& Window_State();

/// Installs the platform window (the backend chosen at start-up); null removes it.
void Window_SetPlatform(std::unique_ptr<PlatformWindow> platform);
/// The installed platform window, or null.
PlatformWindow* Window_Platform();

/// A requested client size shrunk to the screen: first to its width, then to its height minus the
/// window frame, keeping the aspect ratio when the info flags ask for it. An unknown (empty)
/// screen shrinks nothing.
WindowPoint Window_FitToScreen(int32_t width, int32_t height, uint32_t infoFlags, const WindowRect& screen,
                               int32_t frame);
/// Creates the main window, shrinking it to fit the screen. Returns false (after reporting) when
/// no platform is installed or the window cannot be made; later window calls then act on nothing.
bool Window_Create(const WindowCreateOptions& options);
void Window_Destroy();
void Window_BringToFront();
/// Client size as the system reports it; 0 without a window.
int32_t Window_GetClientWidth();
int32_t Window_GetClientHeight();

/// The message procedure. Returns true when the message is handled, false when it goes on to the
/// default procedure (`Window_DefaultProc`).
bool Window_Proc(const WindowMessage& message);
/// What the system does with a message the procedure leaves: Alt+F4 asks to close the window.
void Window_DefaultProc(const WindowMessage& message);
/// Asks the pump to end the game (WM_QUIT).
void Shell_PostQuit();
/// Delivers every waiting message to the procedure; a quit posted meanwhile stays posted.
void Window_PumpMessages();
/// Delivers every waiting message to the procedure. Returns true once a quit was posted; the
/// request is consumed by this report.
bool Window_ProcessMessages();

} // namespace vornak
