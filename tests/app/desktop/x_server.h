#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

struct _XDisplay;

/// A virtual X server (Xvfb) of the test's own on a display it picks itself, and a client of it
/// that finds, reads, resizes and closes the program's window as a desktop would.
namespace vornak::testing {

class XServer {
  public:
    /// Starts Xvfb with one screen of width x height at 24 bits; "" from Display() when it failed.
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    /// ":<n>", the value of DISPLAY for its clients.
    const std::string& Display() const { return m_display; }

  private:
    pid_t m_pid = -1;
    std::string m_display;
};

struct XImageRgb {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb; ///< 3 bytes a pixel, rows top first
};

class XClient {
  public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool Connected() const { return m_display != nullptr; }
    /// The mapped top-level window of process `pid`, 0 when there is none (yet).
    unsigned long WindowOfProcess(pid_t pid);
    /// The mapped top-level window whose title is `title`, 0 when there is none (yet).
    unsigned long WindowTitled(const std::string& title);
    /// The window's size as the server has it.
    bool Size(unsigned long window, int& width, int& height);
    /// The window's pixels as the server shows them.
    bool Capture(unsigned long window, XImageRgb& image);
    void Resize(unsigned long window, int width, int height);
    /// Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
    void Close(unsigned long window);
    /// Presses and releases the key of `keySym` (an X key symbol such as XK_Return) in the window.
    void PressKey(unsigned long window, unsigned long keySym);

  private:
    ::_XDisplay* m_display = nullptr;
};

} // namespace vornak::testing
